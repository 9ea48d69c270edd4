#pragma once
// The graphics library's built-in 8x8 font, drawn by us.
#include <cstdint>

namespace quilbo {

// The graphics library's built-in 8x8 font, used by OutText: the printable characters 32..126.
constexpr int kDefaultFontFirst = 32;
constexpr int kDefaultFontCount = 95;

// The eight rows of a character, top first, bit 7 the leftmost pixel; nullptr for a character the
// font does not have.
const uint8_t* defaultFontRows(unsigned char code);

}  // namespace quilbo
