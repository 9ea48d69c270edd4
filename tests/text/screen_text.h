#pragma once
// Reading and drawing the program's font on a screen, for the text tests. The expected pictures
// are put together here cell by cell, without the program's own text drawing.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "assets/font_glyphs.h"
#include "platform/machine.h"

namespace quilbo::testing {

// The glyph index of a character as the font knows it; -1 for none.
inline int glyphOf(char c) {
  if (c == ' ') return kBlankGlyph;
  if (c >= '0' && c <= 'Z') return c - '0';
  return -1;
}

// The character whose glyph fills the 7-pixel cell at (x, y): its first seven columns and the
// rows of it that lie on the screen. '~' when no glyph matches.
inline char cellAt(const Machine& m, int x, int y) {
  for (int g = 0; g < kGlyphCount; ++g) {
    const uint8_t* pixels = fontGlyph(g) + 4;
    bool same = true;
    for (int row = 0; row < 8 && same; ++row) {
      if (y + row > 199) break;
      for (int col = 0; col < 7 && same; ++col) {
        same = m.video.pixel(x + col, y + row) == pixels[row * 8 + col];
      }
    }
    if (same) return g == kBlankGlyph ? ' ' : char('0' + g);
  }
  return '~';
}

// The text shown in `cells` cells from (x, y). Glyphs drawn alike ('0' and 'O', '5' and 'S') read
// as the first of them; compare with asShown.
inline std::string textAt(const Machine& m, int x, int y, int cells) {
  std::string text;
  for (int i = 0; i < cells; ++i) text += cellAt(m, x + 7 * i, y);
  return text;
}

// A text as textAt reads it back from the screen: upper case, each character as the first
// character whose glyph looks the same.
inline std::string asShown(std::string_view text) {
  std::string shown;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    int g = glyphOf(c);
    if (g < 0) {
      shown += '~';
      continue;
    }
    int first = 0;
    while (std::memcmp(fontGlyph(first), fontGlyph(g), 4 + 64) != 0) ++first;
    shown += first == kBlankGlyph ? ' ' : char('0' + first);
  }
  return shown;
}

// Reads a screen dump (the 64,000 visible bytes) into a machine's video memory, so that it can
// be read like the live screen.
inline bool loadScreenDump(const std::string& path, Machine& into) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::vector<uint8_t> screen(64000);
  bool complete = std::fread(screen.data(), 1, screen.size(), file) == screen.size();
  std::fclose(file);
  for (size_t i = 0; i < screen.size(); ++i) into.video.write(uint16_t(i), screen[i]);
  return complete;
}

// A 320x200 picture to compare with the visible screen.
struct Picture {
  std::vector<uint8_t> pixels;

  static Picture of(const Machine& m) {
    const auto& bytes = m.video.bytes();
    return Picture{std::vector<uint8_t>(bytes.begin(), bytes.begin() + 64000)};
  }
  uint8_t& at(int x, int y) { return pixels[size_t(320 * y + x)]; }

  // A glyph as the library puts it: not at all when its cell would pass the right edge, and
  // without its rows below the screen.
  void glyph(int x, int y, int index) {
    if (x < 0 || y < 0 || x + 7 > 319) return;
    const uint8_t* source = fontGlyph(index) + 4;
    for (int row = 0; row < 8 && y + row <= 199; ++row) {
      for (int col = 0; col < 8; ++col) at(x + col, y + row) = source[row * 8 + col];
    }
  }
  // Text the way the program's font lays it out: 7-pixel steps, upper case, the first character
  // outside the font ends it.
  void text(int x, int y, const std::string& text) {
    for (char c : text) {
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      int g = glyphOf(c);
      if (g < 0) return;
      glyph(x, y, g);
      x += 7;
    }
  }
};

// The first position where the screen differs from the picture, as "(x, y): screen s, expected
// e", or empty when they are the same.
inline std::string firstDifference(const Machine& m, const Picture& expected) {
  for (int i = 0; i < 64000; ++i) {
    if (m.video.read(uint16_t(i)) != expected.pixels[size_t(i)]) {
      return "(" + std::to_string(i % 320) + ", " + std::to_string(i / 320) + "): screen " +
             std::to_string(m.video.read(uint16_t(i))) + ", expected " +
             std::to_string(expected.pixels[size_t(i)]);
    }
  }
  return {};
}

}  // namespace quilbo::testing
