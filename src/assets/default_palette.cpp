// The built-in start-up colours, computed from their rule.
#include "assets/default_palette.h"

namespace quilbo {

namespace {

Palette buildDefaultPalette() {
  // Red and blue take six levels, green seven; entry i is red i mod 6, green (i div 6) mod 7,
  // blue i div 42.
  constexpr uint8_t kSix[6] = {0, 21, 32, 42, 53, 63};
  constexpr uint8_t kSeven[7] = {0, 10, 21, 32, 42, 53, 63};
  constexpr uint8_t kGreys[5] = {15, 26, 37, 48, 63};
  Palette palette{};
  for (int i = 0; i < 251; ++i) {
    palette[3 * i] = kSix[i % 6];
    palette[3 * i + 1] = kSeven[(i / 6) % 7];
    palette[3 * i + 2] = kSix[i / 42];
  }
  for (int i = 251; i < 256; ++i) {
    palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = kGreys[i - 251];
  }
  return palette;
}

}  // namespace

const Palette& defaultPalette() {
  static const Palette palette = buildDefaultPalette();
  return palette;
}

}  // namespace quilbo
