// Reading and writing GIMP palette text.
#include "convert/gimp_palette.h"

#include <cstdio>

#include "convert/text_lines.h"

namespace quilbo::convert {

namespace {

// Writes a palette as GIMP text and reads such text back into a list of colours. The reader wants
// the header line first, skips blank, '#', "Name:" and "Columns:" lines wherever they stand after
// it, and takes three numbers from any other line. startsWith copes with a text shorter than the
// prefix, since substr stops at the end and the comparison then fails.
bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string gimpPaletteText(const Palette8& palette, std::string_view name) {
  std::string text = "GIMP Palette\nName: " + std::string(name) + "\nColumns: 16\n#\n";
  char line[64];
  for (int i = 0; i < 256; ++i) {
    // The longest line, that of index 255, has 22 characters, well within the buffer.
    std::snprintf(line, sizeof line, "%3u %3u %3u\tIndex %d\n", palette[size_t(i) * 3],
                  palette[size_t(i) * 3 + 1], palette[size_t(i) * 3 + 2], i);
    text += line;
  }
  return text;
}

bool readGimpPalette(std::string_view text, Colours& colours, std::string& reason) {
  colours.clear();
  TextLines lines(text);
  std::string_view line;
  bool first = true;
  while (lines.next(line)) {
    const int lineNumber = lines.number();
    if (first) {
      if (line != "GIMP Palette") {
        reason = "not a GIMP palette (no \"GIMP Palette\" line first)";
        return false;
      }
      first = false;
      continue;
    }
    if (line.empty() || line[0] == '#' || startsWith(line, "Name:") || startsWith(line, "Columns:"))
      continue;
    uint8_t rgb[3];
    for (uint8_t& component : rgb) {
      if (!takeComponent(line, component)) {
        reason =
            "line " + std::to_string(lineNumber) + ": not a colour (three numbers 0..255 expected)";
        return false;
      }
    }
    colours.push_back(rgbOf(rgb[0], rgb[1], rgb[2]));
  }
  // Still true only when no line was read at all; a header without colours is caught by the next
  // check.
  if (first) {
    reason = "empty file";
    return false;
  }
  if (colours.empty()) {
    reason = "no colours";
    return false;
  }
  return true;
}

}  // namespace quilbo::convert
