// The drawing surface the built-in pictures are made on: pixels, lines, bevels and labels.
#include "assets/art_picture.h"

#include <algorithm>
#include <cstdlib>

#include "assets/font_glyphs.h"
#include "platform/image_block.h"

namespace quilbo {

namespace {

// Builds pictures in memory, one colour byte a pixel, and hands them over as image blocks. Shapes,
// pixel art and labels all draw through one setter, which drops points outside the current clip
// rectangle. Labels take their shapes from the font's glyph blocks and recognise stroke and shadow
// by colour value, so these two values must equal the ones the font is made with.
constexpr uint8_t kGlyphStroke = 255, kGlyphShadow = 224;

const uint8_t* glyphFor(char c) {
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  if (c == ' ') return fontGlyph(kBlankGlyph);
  // Glyphs are indexed from '0', so 'A' (65 - 48) is glyph 17; a character outside the font's
  // range gets the blank.
  return fontGlyph(c - '0');
}

// The columns of a glyph that hold stroke or shadow; -1, -1 for the blank.
void glyphInk(const uint8_t* glyph, int& first, int& last) {
  first = last = -1;
  const uint8_t* pixels = imagePixels(glyph);
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 8; ++y) {
      const uint8_t c = pixels[y * 8 + x];
      if (c == kGlyphStroke || c == kGlyphShadow) {
        // Columns are scanned left to right, so the first hit fixes the left edge and later hits
        // only move the right one.
        if (first < 0) first = x;
        last = x;
      }
    }
  }
}

}  // namespace

ArtPicture::ArtPicture(int width, int height, uint8_t background)
    : width_(width),
      height_(height),
      pixels_(size_t(width) * height, background),
      clip_{0, 0, width - 1, height - 1} {}

void ArtPicture::set(int x, int y, uint8_t colour) {
  if (x < clip_.x1 || y < clip_.y1 || x > clip_.x2 || y > clip_.y2) return;
  pixels_[size_t(y) * width_ + x] = colour;
}

void ArtPicture::fill(int x1, int y1, int x2, int y2, uint8_t colour) {
  // Corners given in reverse order draw nothing, as the loops never start.
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) set(x, y, colour);
  }
}

void ArtPicture::frame(int x1, int y1, int x2, int y2, uint8_t colour) {
  fill(x1, y1, x2, y1, colour);
  fill(x1, y2, x2, y2, colour);
  fill(x1, y1, x1, y2, colour);
  fill(x2, y1, x2, y2, colour);
}

void ArtPicture::line(int x1, int y1, int x2, int y2, uint8_t colour) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    set(x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    // Both tests use the error from before either step, so one pass can move in x and y together.
    // From (0,0) to (3,1) the error starts at 2 and the points are (0,0), (1,0), (2,1), (3,1).
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void ArtPicture::drawArt(int x, int y, const std::vector<std::string_view>& rows,
                         const Legend& legend) {
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t column = 0; column < rows[row].size(); ++column) {
      const char c = rows[row][column];
      for (const auto& [key, colour] : legend) {
        if (key == c) {
          set(x + int(column), y + int(row), colour);
          break;
        }
      }
    }
  }
}

void ArtPicture::drawLabel(int x, int y, std::string_view text, uint8_t stroke, uint8_t shadow) {
  for (char c : text) {
    const uint8_t* glyph = glyphFor(c);
    const uint8_t* pixels = imagePixels(glyph);
    for (int gy = 0; gy < 8; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        const uint8_t g = pixels[gy * 8 + gx];
        if (g == kGlyphStroke) set(x + gx, y + gy, stroke);
        if (g == kGlyphShadow) set(x + gx, y + gy, shadow);
      }
    }
    x += 7;
  }
}

int ArtPicture::labelInkLeft(std::string_view text) {
  if (text.empty()) return 0;
  int first, last;
  glyphInk(glyphFor(text.front()), first, last);
  // A leading blank has no ink and reports -1, which counts as offset 0.
  return std::max(first, 0);
}

int ArtPicture::labelInkWidth(std::string_view text) {
  if (text.empty()) return 0;
  int first, last;
  glyphInk(glyphFor(text.back()), first, last);
  // Only the last glyph's right edge matters: for "AB" it is 7 + 5 = 12, and with A's ink starting
  // at 1 the width is 12.
  const int right = 7 * int(text.size() - 1) + std::max(last, 0);
  return right - labelInkLeft(text) + 1;
}

std::vector<uint8_t> ArtPicture::toImageBlock() const {
  std::vector<uint8_t> block(4 + pixels_.size());
  setImageSize(block.data(), uint16_t(width_), uint16_t(height_));
  std::copy(pixels_.begin(), pixels_.end(), imagePixels(block.data()));
  return block;
}

}  // namespace quilbo
