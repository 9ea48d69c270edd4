// Reading and writing the palette files other paint programs and palette sites use.
#include "convert/foreign_palettes.h"

#include "convert/text_lines.h"

namespace quilbo::convert {

namespace {

// Turns three foreign palette formats into a plain list of colours, and writes the hex list form
// back out. The two text readers step through a TextLines and stop at the first line that does not
// fit, while the binary reader goes by the size and the stored count. Each reader empties colours
// first and appends as it goes, so after a false return colours can still hold the entries read
// before the failure. isJascPalette lets a caller tell that format before choosing a reader.
std::string onLine(int number, const std::string& what) {
  return "line " + std::to_string(number) + ": " + what;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool readHexPalette(std::string_view text, Colours& colours, std::string& reason) {
  colours.clear();
  if (looksBinary(text)) {
    reason = "not a hex palette (binary data)";
    return false;
  }
  TextLines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    if (line.empty()) continue;
    // Only one '#' is dropped, so a line of '#' alone is left with no digits and is refused below,
    // not skipped as blank.
    if (line[0] == '#') line.remove_prefix(1);
    uint32_t rgb = 0;
    bool ok = line.size() == 6;
    for (size_t i = 0; ok && i < 6; ++i) {
      const int digit = hexDigit(line[i]);
      ok = digit >= 0;
      // The first digit ends up highest: ff8000 becomes 0xff8000, red in bits 16 to 23. A digit of
      // -1 spoils rgb, but ok is then false and rgb is not stored.
      rgb = rgb << 4 | uint32_t(digit);
    }
    if (!ok) {
      reason = onLine(lines.number(), "not a colour (six hex digits RRGGBB expected)");
      return false;
    }
    colours.push_back(rgb);
  }
  if (colours.empty()) {
    reason = "no colours";
    return false;
  }
  return true;
}

std::string hexPaletteText(const Palette8& palette) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) {
      const uint8_t value = palette[size_t(i) * 3 + size_t(c)];
      // High half first: 175 (0xaf) gives 'a', then 'f'.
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

bool readJascPalette(std::string_view text, Colours& colours, std::string& reason) {
  colours.clear();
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
  // At most five characters keep count to 99999, so it cannot overflow an int, yet leave room for
  // 65536.
  bool counted = lines.next(line) && !line.empty() && line.size() <= 5;
  for (char c : line) {
    counted = counted && c >= '0' && c <= '9';
    if (counted) count = count * 10 + (c - '0');
  }
  if (!counted || count < 1 || count > 65536) {
    reason = onLine(3, "not a number of colours from 1 to 65536");
    return false;
  }
  while (lines.next(line)) {
    if (line.empty()) continue;
    // Tested before the line is parsed, so a surplus line is reported as such even when it is no
    // colour; blank lines at the end still pass.
    if (colours.size() == size_t(count)) {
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
    colours.push_back(rgbOf(rgb[0], rgb[1], rgb[2]));
  }
  if (colours.size() < size_t(count)) {
    reason = "truncated palette (" + std::to_string(colours.size()) + " of the " +
             std::to_string(count) + " colours it says it holds)";
    return false;
  }
  return true;
}

bool readColourTable(std::span<const uint8_t> bytes, Colours& colours, std::string& reason) {
  colours.clear();
  if (bytes.size() != 768 && bytes.size() != 772) {
    reason = "not a colour table (" + std::to_string(bytes.size()) + " bytes, not 768 or 772)";
    return false;
  }
  size_t count = 256;
  if (bytes.size() == 772) {
    // High byte first: bytes 0 and 16 mean 16 colours, 1 and 0 mean 256. A larger count would run
    // the loop below past the 768 bytes of triples.
    count = size_t(bytes[768]) << 8 | bytes[769];
    if (count == 0 || count > 256) {
      reason = "damaged colour table (it says it holds " + std::to_string(count) + " colours)";
      return false;
    }
  }
  // Entries past the count are unused; the transparent entry has no place in the editor, whose
  // colour 0 is always the see-through one.
  for (size_t i = 0; i < count; ++i)
    colours.push_back(rgbOf(bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]));
  return true;
}

}  // namespace quilbo::convert
