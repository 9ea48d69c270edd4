// The program's font as pixel art, turned into image blocks on first use.
#include "assets/font_glyphs.h"

#include <array>

namespace quilbo {

namespace {

// Holds the program's font and the text caret as 8x8 image blocks, built by constant evaluation
// from rows of characters. Each art character becomes one colour byte behind a four-byte size
// header, and callers receive pointers into the finished tables. Glyphs have an opaque background
// colour, while the caret's surroundings are colour 0. The tables are constant and last as long as
// the program, so the pointers stay valid and nobody has to free them.
constexpr uint8_t kBackground = 235;
constexpr uint8_t kStroke = 255;
// Label drawing in the picture builder finds ink by comparing with these stroke and shadow values;
// a change here alone would make labels lose their strokes or shadows.
constexpr uint8_t kShadow = 224;

// Rows 1..7 of every glyph, one character a pixel: '.' background, 'o' stroke, '#' shadow.
// Row 0 is background throughout and so is the eighth column, so that the next glyph, drawn
// 7 pixels on, covers nothing but background.
using GlyphArt = std::array<const char*, 7>;
// The order is part of the interface: a glyph's index is its character code minus that of '0', so
// ':' is 10 and 'A' is 17. Inserting or moving an entry would shift the letters that callers look
// up.
constexpr std::array<GlyphArt, kGlyphCount> kGlyphArt = {{
    {{"..oooo..", ".#o##o..", ".#o.#o..", ".#o.#o..", ".#oooo..", ".####...", "........"}},  // '0'
    {{"..oo....", ".##o....", "..#o....", "..#o....", "..ooo...", ".###....", "........"}},  // '1'
    {{"...oo...", "..o#.o..", ".#..o...", "...o....", "..oooo..", ".####...", "........"}},  // '2'
    {{"...oo...", "..o#.o..", ".#..o...", "..o#.o..", ".#.oo...", "..###...", "........"}},  // '3'
    {{"..o..o..", ".#o.#o..", ".#oooo..", ".####o..", "....#o..", "....#...", "........"}},  // '4'
    {{"..oooo..", ".#o##...", ".#oooo..", ".####o..", "..oooo..", ".####...", "........"}},  // '5'
    {{"...ooo..", "..o##...", ".#oooo..", ".#o##o..", ".#oooo..", ".####...", "........"}},  // '6'
    {{"..oooo..", ".####o..", "....o...", "...o....", "..o.....", ".#......", "........"}},  // '7'
    {{"..oooo..", ".#o##o..", ".#oooo..", ".#o##o..", ".#oooo..", ".####...", "........"}},  // '8'
    {{"..oooo..", ".#o##o..", ".#oooo..", ".####o..", "..oooo..", ".####...", "........"}},  // '9'
    {{"........", "...o....", "..#.....", "...o....", "..#.....", "........", "........"}},  // ':'
    {{"........", "...o....", "..#.....", "...o....", "..#.o...", "...#....", "........"}},  // ';'
    {{"....o...", "..oo....", ".##.....", "..oo....", ".##.o...", "...#....", "........"}},  // '<'
    {{"........", "..oooo..", ".####...", "..oooo..", ".####...", "........", "........"}},  // '='
    {{"..oo....", ".##.oo..", "...##...", "....oo..", "..oo#...", ".##.....", "........"}},  // '>'
    {{"..oooo..", ".####o..", "...oo...", "..#o....", "..#o....", "..#.....", "........"}},  // '?'
    {{"...oo...", "..o##o..", ".#o.o...", ".#o#....", ".#.oo...", "..##....",
      "........"}},  // code 64
    {{"..oooo..", ".#o##o..", ".#oooo..", ".#o##o..", ".#o.#o..", ".#..#...", "........"}},  // 'A'
    {{"..oooo..", ".#o##o..", ".#ooo...", ".#o##o..", ".#oooo..", ".####...", "........"}},  // 'B'
    {{"..oooo..", ".#o##...", ".#o.....", ".#o.....", ".#oooo..", ".####...", "........"}},  // 'C'
    {{"..ooo...", ".#o#.o..", ".#o.#o..", ".#o.#o..", ".#ooo...", ".###....", "........"}},  // 'D'
    {{"..oooo..", ".#o##...", ".#oooo..", ".#o##...", ".#oooo..", ".####...", "........"}},  // 'E'
    {{"..oooo..", ".#o##...", ".#oooo..", ".#o##...", ".#o.....", ".#......", "........"}},  // 'F'
    {{"..oooo..", ".#o##...", ".#o.oo..", ".#o##o..", ".#oooo..", ".####...", "........"}},  // 'G'
    {{"..o..o..", ".#o.#o..", ".#oooo..", ".#o##o..", ".#o.#o..", ".#..#...", "........"}},  // 'H'
    {{"..ooo...", ".##o....", "..#o....", "..#o....", "..ooo...", ".###....", "........"}},  // 'I'
    {{"....oo..", "...##o..", "....#o..", "..o.#o..", ".#oooo..", ".####...", "........"}},  // 'J'
    {{"..o..o..", ".#o.o...", ".#oo....", ".#o.o...", ".#o#.o..", ".#..#...", "........"}},  // 'K'
    {{"..o.....", ".#o.....", ".#o.....", ".#o.....", ".#oooo..", ".####...", "........"}},  // 'L'
    {{"..o...o.", ".#oo.oo.", ".#o.o#o.", ".#o#.#o.", ".#o..#o.", ".#...#..", "........"}},  // 'M'
    {{"..o..o..", ".#oo#o..", ".#o.oo..", ".#o##o..", ".#o.#o..", ".#..#...", "........"}},  // 'N'
    {{"..oooo..", ".#o##o..", ".#o.#o..", ".#o.#o..", ".#oooo..", ".####...", "........"}},  // 'O'
    {{"..oooo..", ".#o##o..", ".#oooo..", ".#o##...", ".#o.....", ".#......", "........"}},  // 'P'
    {{"..oooo..", ".#o##o..", ".#o.#o..", ".#o.oo..", ".#oooo..", ".####.o.", ".....#.."}},  // 'Q'
    {{"..oooo..", ".#o##o..", ".#ooo...", ".#o#.o..", ".#o.#o..", ".#..#...", "........"}},  // 'R'
    {{"..oooo..", ".#o##...", ".#oooo..", ".####o..", "..oooo..", ".####...", "........"}},  // 'S'
    {{".ooooo..", "###o#...", "..#o....", "..#o....", "..#o....", "..#.....", "........"}},  // 'T'
    {{"..o..o..", ".#o.#o..", ".#o.#o..", ".#o.#o..", ".#oooo..", ".####...", "........"}},  // 'U'
    {{".o...o..", "#o..#o..", "#o..#o..", "#.o.o...", ".#.o....", "..#.....", "........"}},  // 'V'
    {{".o...o..", "#o.o#o..", "#o#o#o..", "#oo.oo..", "#o.##o..", "#...#...", "........"}},  // 'W'
    {{".o...o..", "#.o.o...", ".#.o....", "..o.o...", ".o.#.o..", "#...#...", "........"}},  // 'X'
    {{".o...o..", "#.o.o...", ".#.o....", "..#o....", "..#o....", "..#.....", "........"}},  // 'Y'
    {{"..oooo..", ".####o..", "....o...", "...o....", "..oooo..", ".####...", "........"}},  // 'Z'
    {{"........", "........", "........", "........", "........", "........",
      "........"}},  // blank
}};

// Four header bytes and 64 pixels make 68 bytes a glyph.
constexpr int kGlyphBytes = 4 + 8 * 8;
using GlyphBlock = std::array<uint8_t, kGlyphBytes>;

// Any character other than 'o' and '#' turns into background, so a mistyped one in the art leaves
// a hole without an error.
constexpr uint8_t colourOf(char c) {
  return c == 'o' ? kStroke : c == '#' ? kShadow : kBackground;
}

// The image blocks are made from the art once, when the program is compiled.
constexpr std::array<GlyphBlock, kGlyphCount> makeGlyphs() {
  // Starts zeroed, which also sets bytes 1 and 3, the high halves of the two 16-bit size fields
  // written below.
  std::array<GlyphBlock, kGlyphCount> glyphs{};
  for (int g = 0; g < kGlyphCount; ++g) {
    GlyphBlock& block = glyphs[g];
    block[0] = 7;  // width - 1
    block[2] = 7;  // height - 1
    // Row 0 has no art, so it gets its background colour only from this loop; otherwise it would
    // stay colour 0.
    for (int i = 4; i < kGlyphBytes; ++i) block[i] = kBackground;
    for (int row = 1; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        // Art row 0 lands on pixel row 1. The third character of the first row of '0' is 'o', so
        // byte 4 + 8 + 2 = 14 becomes 255. A row string too short to supply eight readable
        // characters, its terminator included, stops the build, because the read happens in
        // constant evaluation.
        block[4 + row * 8 + col] = colourOf(kGlyphArt[g][row - 1][col]);
      }
    }
  }
  return glyphs;
}

// Being constexpr, the table needs no set-up call before the first text is drawn.
constexpr std::array<GlyphBlock, kGlyphCount> kGlyphs = makeGlyphs();

// The caret: a short stroke on row 6 with its shadow on row 7; everything else transparent.
constexpr GlyphBlock makeCaret() {
  // The zeros left here are the transparent colour, unlike the glyphs' background, so the caret
  // must be drawn with colour 0 skipped.
  GlyphBlock block{};
  block[0] = 7;
  block[2] = 7;
  for (int col = 2; col <= 5; ++col) block[4 + 6 * 8 + col] = kStroke;
  // The shadow lies one pixel down and to the left of the stroke: the stroke fills bytes 54 to 57
  // and the shadow bytes 61 to 64.
  for (int col = 1; col <= 4; ++col) block[4 + 7 * 8 + col] = kShadow;
  return block;
}

constexpr GlyphBlock kCaret = makeCaret();

}  // namespace

const uint8_t* fontGlyph(int index) {
  // Callers may pass a character code minus '0' unchecked: '!' gives 33 - 48 = -15 and shows as a
  // blank instead of reading outside the table.
  if (index < 0 || index >= kGlyphCount) index = kBlankGlyph;
  return kGlyphs[index].data();
}

const uint8_t* caretImage() {
  return kCaret.data();
}

}  // namespace quilbo
