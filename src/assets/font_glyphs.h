#pragma once
// The glyphs of the program's own font, which text/ draws with.
#include <cstdint>

namespace quilbo {

// The program's font: 44 glyphs of 8x8 pixels as image blocks, for the codes '0'..'Z' (index =
// code - 48) and the blank at index 43. Colours: 235 background, 255 stroke, 224 shadow.
constexpr int kGlyphCount = 44;
constexpr int kBlankGlyph = 43;
const uint8_t* fontGlyph(int index);
// 8x8, drawn transparent: the caret of name entry and the rule pattern of the help pages.
const uint8_t* caretImage();

}  // namespace quilbo
