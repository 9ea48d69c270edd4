/*
 * Fills a palette of 256 three-byte entries from hex text, JASC-PAL text, a raw colour table or a
 * decoded PNG picture, and writes one back as hex text. Each reader zeroes the palette first, so
 * entries the input doesn't give stay black. On failure it returns false with a reason, and the
 * palette may already hold some of the colours. The text and picture readers pack a colour into
 * one number and store it through putColour, while the colour table is copied straight across.
 */
#include "convert/foreign_palettes.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>
#include <vector>

#include "convert/text_lines.h"

namespace quilbo::convert {

namespace {

std::string onLine(int number, const std::string& what) {
  return "line " + std::to_string(number) + ": " + what;
}

// Gives -1 for anything but a hex digit, so the caller must test the result before using it.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The entry must be 0 to 255, which the callers ensure as nothing is checked here. For example,
// 0xFF8000 at entry 2 puts 255, 128 and 0 in bytes 6 to 8.
void putColour(Palette8& palette, int entry, uint32_t rgb) {
  palette[size_t(entry) * 3] = uint8_t(rgb >> 16);
  palette[size_t(entry) * 3 + 1] = uint8_t(rgb >> 8);
  palette[size_t(entry) * 3 + 2] = uint8_t(rgb);
}

}  // namespace

bool readHexPalette(std::string_view text, Palette8& palette, std::string& reason) {
  palette.fill(0);
  if (looksBinary(text)) {
    reason = "not a hex palette (binary data)";
    return false;
  }
  TextLines lines(text);
  std::string_view line;
  int colours = 0;
  while (lines.next(line)) {
    if (line.empty()) continue;
    // Drops a single '#', so "#ff8000" and "ff8000" read alike, while a lone '#' leaves nothing
    // and is refused as not six digits.
    if (line[0] == '#') line.remove_prefix(1);
    uint32_t rgb = 0;
    bool ok = line.size() == 6;
    for (size_t i = 0; ok && i < 6; ++i) {
      const int digit = hexDigit(line[i]);
      ok = digit >= 0;
      rgb = rgb << 4 | uint32_t(digit);
    }
    if (!ok) {
      reason = onLine(lines.number(), "not a colour (six hex digits RRGGBB expected)");
      return false;
    }
    // Tested only once another colour has been read, so blank lines after the 256th do no harm,
    // and before putColour could write past the end.
    if (colours == 256) {
      reason = onLine(lines.number(), "more than 256 colours");
      return false;
    }
    putColour(palette, colours++, rgb);
  }
  if (colours == 0) {
    reason = "no colours";
    return false;
  }
  return true;
}

std::string hexPaletteText(const Palette8& palette) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  // Writes all 256 entries, black ones at the end included, since the palette doesn't record how
  // many were filled.
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) {
      const uint8_t value = palette[size_t(i) * 3 + size_t(c)];
      text += kDigits[value >> 4];
      text += kDigits[value & 15];
    }
    text += '\n';
  }
  return text;
}

bool isJascPalette(std::string_view text) {
  TextLines lines(text);
  std::string_view first;
  return lines.next(first) && first == "JASC-PAL";
}

bool readJascPalette(std::string_view text, Palette8& palette, std::string& reason) {
  palette.fill(0);
  TextLines lines(text);
  std::string_view line;
  if (!lines.next(line) || line != "JASC-PAL") {
    reason = "not a JASC-PAL palette (no \"JASC-PAL\" line first)";
    return false;
  }
  if (!lines.next(line) || line != "0100") {
    reason = onLine(2, "not a JASC-PAL version this program knows (0100 expected)");
    return false;
  }
  int count = 0;
  // At most four digits keeps the count below 10000, so the sum can't overflow; "0016" gives 16.
  // With no third line, counted is already false and the loop changes nothing.
  bool counted = lines.next(line) && !line.empty() && line.size() <= 4;
  for (char c : line) {
    counted = counted && c >= '0' && c <= '9';
    if (counted) count = count * 10 + (c - '0');
  }
  if (!counted || count < 1 || count > 256) {
    reason = onLine(3, "not a number of colours from 1 to 256");
    return false;
  }
  int colours = 0;
  while (lines.next(line)) {
    if (line.empty()) continue;
    if (colours == count) {
      reason = onLine(lines.number(),
                      "more colours than the " + std::to_string(count) + " the file says it holds");
      return false;
    }
    uint8_t rgb[3];
    for (uint8_t& component : rgb) {
      if (!takeComponent(line, component)) {
        reason = onLine(lines.number(), "not a colour (three numbers 0..255 expected)");
        return false;
      }
    }
    putColour(palette, colours++, uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]);
  }
  // The count must match exactly: extra colours are refused inside the loop, missing ones here.
  if (colours < count) {
    reason = "truncated palette (" + std::to_string(colours) + " of the " + std::to_string(count) +
             " colours it says it holds)";
    return false;
  }
  return true;
}

bool readColourTable(std::span<const uint8_t> bytes, Palette8& palette, std::string& reason) {
  palette.fill(0);
  if (bytes.size() != 768 && bytes.size() != 772) {
    reason = "not a colour table (" + std::to_string(bytes.size()) + " bytes, not 768 or 772)";
    return false;
  }
  size_t count = 256;
  if (bytes.size() == 772) {
    // The 772-byte form ends in four more bytes, the first two being the count, high byte first: 0
    // and 16 mean 16 colours, so 48 bytes are copied.
    count = size_t(bytes[768]) << 8 | bytes[769];
    if (count == 0 || count > 256) {
      reason = "damaged colour table (it says it holds " + std::to_string(count) + " colours)";
      return false;
    }
  }
  // Entries past the count are unused; the transparent entry has no place in the editor, whose
  // colour 0 is always the see-through one.
  std::copy_n(bytes.begin(), count * 3, palette.begin());
  return true;
}

bool readPaletteImage(const PngPicture& picture, Palette8& palette, std::string& reason) {
  palette.fill(0);
  const uint32_t width = picture.width, height = picture.height;
  std::vector<uint32_t> colours(size_t(width) * height);
  for (size_t i = 0; i < colours.size(); ++i) {
    // An indexed pixel is one byte that picks a palette entry; any other pixel is four bytes with
    // alpha last. Hence alpha is tested only for pictures that aren't indexed.
    const uint8_t* rgb =
        picture.indexed ? &picture.palette[size_t(picture.pixels[i]) * 3] : &picture.pixels[i * 4];
    if (!picture.indexed && rgb[3] != 255) {
      reason = "has transparent pixels, which a palette picture cannot hold";
      return false;
    }
    colours[i] = uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
  }
  auto colourAt = [&](uint32_t x, uint32_t y) { return colours[size_t(y) * width + x]; };
  // Whether every side x side square from the top-left corner is of one colour.
  auto swatchesOf = [&](uint32_t side) {
    // Compares each pixel with the top-left one of its square: with side 8, pixel (13, 5) is held
    // against (8, 0).
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x)
        if (colourAt(x, y) != colourAt(x - x % side, y - y % side)) return false;
    return true;
  };
  // The program's own swatch sheet, an indexed picture of entry 16y+x at swatch (x, y), is read
  // as such: a palette whose neighbouring entries are alike could pass for larger swatches.
  auto ownSheet = [&](uint32_t side) {
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = 0; x < width; ++x)
        if (picture.pixels[size_t(y) * width + x] != (y / side) * 16 + x / side) return false;
    return true;
  };
  uint32_t side = 1;
  // With 256 pixels or fewer, side stays 1 and each pixel becomes an entry, repeats included.
  if (colours.size() > 256) {
    // A 128 x 128 sheet gives side 8. The size tests come first so that side is at least 1 and
    // divides the picture into exactly 16 by 16 swatches.
    if (picture.indexed && width == height && width % 16 == 0 && ownSheet(width / 16)) {
      side = width / 16;
    } else {
      const uint32_t common = std::gcd(width, height);
      // Tries the largest side first, as smaller divisors of a fitting side fit too: two 32-pixel
      // squares in a 64 x 32 picture give 2 entries, where side 16 would give 8.
      for (uint32_t s = common; s > 1 && side == 1; --s)
        if (common % s == 0 && swatchesOf(s)) side = s;
    }
  }
  const uint32_t across = width / side, down = height / side;
  int entries = 0;
  if (size_t(across) * down <= 256) {
    for (uint32_t y = 0; y < down; ++y)
      for (uint32_t x = 0; x < across; ++x)
        putColour(palette, entries++, colourAt(x * side, y * side));
    return true;
  }
  // Without a usable grid, the distinct colours become entries in order of first appearance, row
  // by row, so repeats are merged here, unlike in the swatch case.
  std::unordered_set<uint32_t> seen;
  for (uint32_t colour : colours) {
    if (!seen.insert(colour).second) continue;
    if (entries == 256) {
      reason = "has more than 256 colours and no equal square swatches, so it is not a palette";
      return false;
    }
    putColour(palette, entries++, colour);
  }
  return true;
}

}  // namespace quilbo::convert
