// Drawing texts in the program's own font.
#include "text/font.h"

#include "assets/font_glyphs.h"

namespace quilbo {

namespace {

constexpr size_t kLongestText = 255;

// The glyph index of a character, or -1 when the font has no glyph for it.
int glyphIndex(uint8_t c) {
  if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
  if (c == ' ') return kBlankGlyph;
  if (c >= '0' && c <= 'Z') return c - '0';
  return -1;
}

}  // namespace

void drawText(Program& p, int16_t x, int16_t y, std::string_view text) {
  if (text.size() > kLongestText) text = text.substr(0, kLongestText);
  // Wide arithmetic: a long text run off the right edge must not wrap back onto the screen.
  int cellX = x;
  for (char c : text) {
    int glyph = glyphIndex(uint8_t(c));
    if (glyph < 0) return;
    // The library skips a glyph whose cell would pass the right edge.
    if (cellX <= 319) p.m.graphics.putImage(int16_t(cellX), y, fontGlyph(glyph), PutMode::Copy);
    cellX += 7;
  }
  // A one-digit number written where a two-digit one stood leaves no stale digit.
  if (text.size() == 1 && cellX <= 319) {
    p.m.graphics.putImage(int16_t(cellX), y, fontGlyph(kBlankGlyph), PutMode::Copy);
  }
}

void showMessage(Program& p, std::string_view text) {
  drawText(p, 60, 193, text);
}

}  // namespace quilbo
