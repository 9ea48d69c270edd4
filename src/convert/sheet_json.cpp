// Writing and reading the JSON that game engines read beside a sprite sheet.
#include "convert/sheet_json.h"

#include <cstdio>

#ifndef QUILBO_VERSION
// Used when the build sets no version; one set by the build must be a string as well, since it
// goes through quoted().
#define QUILBO_VERSION "0"
#endif

namespace quilbo::convert {

namespace {

// The JSON is put together as plain text: the small helpers each render one value, and sheetJson
// joins them in a fixed order. Quotes, backslashes and control characters are escaped here, but
// all other bytes pass through unchecked, so callers test names with fitsJsonString first.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string number(uint32_t value) {
  return std::to_string(value);
}

std::string rectangle(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
  return "{\"x\": " + number(x) + ", \"y\": " + number(y) + ", \"w\": " + number(width) +
         ", \"h\": " + number(height) + "}";
}

std::string size(uint32_t width, uint32_t height) {
  return "{\"w\": " + number(width) + ", \"h\": " + number(height) + "}";
}

}  // namespace

bool fitsJsonString(std::string_view text) {
  // Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
  // past U+10FFFF.
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    uint32_t code = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, code = lead & 0x07;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, code = lead & 0x0F;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      // C0 and C1 could only begin overlong forms, so the range starts at C2 and they fall to the
      // refusal below along with stray continuation bytes.
      length = 2, code = lead & 0x1F;
    } else if (lead >= 0x80) {
      return false;
    }
    // A character cut off by the end of the text is refused here, before the loop would read past
    // it.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      code = code << 6 | (next & 0x3F);
    }
    // Two-byte forms need no test, as a lead of C2 or more already gives at least 0x80.
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
      return false;
    i += length;
  }
  return true;
}

// Needs at least one frame, because the tag's last index is the frame count less 1. In the keyed
// form each name becomes an object key, so names must differ there.
std::string sheetJson(const std::vector<SheetFrame>& frames, const SheetMeta& meta) {
  std::string text = meta.frameList ? "{\n  \"frames\": [\n" : "{\n  \"frames\": {\n";
  for (size_t i = 0; i < frames.size(); ++i) {
    const SheetFrame& f = frames[i];
    // A 20x30 frame in a 62x39 cell counts as trimmed; its offset in the cell is still 0,0, as
    // frames are drawn at the top-left corner.
    const bool trimmed = f.width != f.cellWidth || f.height != f.cellHeight;
    text += meta.frameList ? "    {\"filename\": " + quoted(f.name) + ", "
                           : "    " + quoted(f.name) + ": {";
    text += "\"frame\": " + rectangle(f.x, f.y, f.width, f.height) +
            ", \"rotated\": false, \"trimmed\": " + (trimmed ? "true" : "false") +
            ", \"spriteSourceSize\": " + rectangle(0, 0, f.width, f.height) +
            ", \"sourceSize\": " + size(f.cellWidth, f.cellHeight) +
            ", \"duration\": " + number(f.milliseconds) + "}" +
            (i + 1 < frames.size() ? ",\n" : "\n");
  }
  text += meta.frameList ? "  ],\n" : "  },\n";
  // The whole animation as the frames' names in order, and as a tag from the first frame to the
  // last: engines make an animation from the one or the other.
  text += "  \"animations\": {" + quoted(meta.animation) + ": [";
  for (size_t i = 0; i < frames.size(); ++i) text += (i ? ", " : "") + quoted(frames[i].name);
  text += "]},\n";
  text += "  \"meta\": {\"app\": \"quilbo-convert\", \"version\": " + quoted(QUILBO_VERSION) +
          ", \"image\": " + quoted(meta.image) + ", \"format\": " + quoted(meta.format) +
          ", \"size\": " + size(meta.width, meta.height) +
          ", \"scale\": " + quoted(std::to_string(meta.scale)) +
          ",\n    \"frameTags\": [{\"name\": " + quoted(meta.animation) +
          ", \"from\": 0, \"to\": " + number(uint32_t(frames.size() - 1)) +
          ", \"direction\": \"forward\"}]}\n}\n";
  return text;
}

}  // namespace quilbo::convert
