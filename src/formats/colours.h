#pragma once
// Colours between the display's 6-bit DAC values and the 8-bit values of today's files.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dac.h"

namespace quilbo {

// 256 entries x (red, green, blue), 0..255 each.
using Palette8 = std::array<uint8_t, 768>;

// The colours a palette file gives, in its order, each 0xRRGGBB; as many as it holds.
using Colours = std::vector<uint32_t>;

constexpr uint32_t rgbOf(uint8_t r, uint8_t g, uint8_t b) {
  return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// 63 becomes 255 and every DAC value keeps a distinct 8-bit value; only the low 6 bits of a
// stored component count, as on the display.
constexpr uint8_t widenDacValue(uint8_t value) {
  return uint8_t(((value & 63) * 255 + 31) / 63);
}

// The nearest DAC value; exact for every value widenDacValue gives.
constexpr uint8_t narrowToDac(uint8_t value) {
  return uint8_t((value * 63 + 127) / 255);
}

Palette8 widenPalette(const Palette& palette);
Palette narrowPalette(const Palette8& palette);

// The index of the entry nearest to (r, g, b) among entries first..255, by squared distance;
// the lowest index wins a tie.
uint8_t nearestColour(const Palette8& palette, uint8_t r, uint8_t g, uint8_t b, int first);

}  // namespace quilbo
