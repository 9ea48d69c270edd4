#include "convert/gimp_palette.h"

#include <cstdio>

namespace quilbo::convert {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A decimal component 0..255 at the start of text, which moves past it and the blanks after it.
bool takeComponent(std::string_view& text, uint8_t& value) {
  size_t digits = 0;
  unsigned number = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    number = number * 10 + unsigned(text[digits] - '0');
    if (number > 255) return false;
    ++digits;
  }
  if (digits == 0) return false;
  if (digits < text.size() && !isBlank(text[digits])) return false;
  value = uint8_t(number);
  text.remove_prefix(digits);
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  return true;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string gimpPaletteText(const Palette8& palette, std::string_view name) {
  std::string text = "GIMP Palette\nName: " + std::string(name) + "\nColumns: 16\n#\n";
  char line[64];
  for (int i = 0; i < 256; ++i) {
    std::snprintf(line, sizeof line, "%3u %3u %3u\tIndex %d\n", palette[size_t(i) * 3],
                  palette[size_t(i) * 3 + 1], palette[size_t(i) * 3 + 2], i);
    text += line;
  }
  return text;
}

bool readGimpPalette(std::string_view text, Palette8& palette, std::string& reason) {
  palette.fill(0);
  if (startsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  int lineNumber = 0;
  int colours = 0;
  bool first = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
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
    if (colours == 256) {
      reason = "line " + std::to_string(lineNumber) + ": more than 256 colours";
      return false;
    }
    for (int c = 0; c < 3; ++c) palette[size_t(colours) * 3 + size_t(c)] = rgb[c];
    ++colours;
  }
  if (first) {
    reason = "empty file";
    return false;
  }
  if (colours == 0) {
    reason = "no colours";
    return false;
  }
  return true;
}

}  // namespace quilbo::convert
