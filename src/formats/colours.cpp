// Colours between the DAC's 6-bit values and 8-bit ones, and the nearest colour of a palette.
#include "formats/colours.h"

namespace quilbo {

// Converts whole palettes one component at a time between 6-bit DAC values and 8-bit ones, and
// finds a colour's closest entry by a linear search.
Palette8 widenPalette(const Palette& palette) {
  Palette8 wide{};
  for (size_t i = 0; i < wide.size(); ++i) wide[i] = widenDacValue(palette[i]);
  return wide;
}

Palette narrowPalette(const Palette8& palette) {
  Palette narrow{};
  for (size_t i = 0; i < narrow.size(); ++i) narrow[i] = narrowToDac(palette[i]);
  return narrow;
}

uint8_t nearestColour(const Palette8& palette, uint8_t r, uint8_t g, uint8_t b, int first) {
  int best = first;
  long bestDistance = -1;
  for (int i = first; i < 256; ++i) {
    const long dr = long(palette[size_t(i) * 3]) - r;
    const long dg = long(palette[size_t(i) * 3 + 1]) - g;
    const long db = long(palette[size_t(i) * 3 + 2]) - b;
    const long distance = dr * dr + dg * dg + db * db;
    // The -1 stands for nothing measured yet, so entry `first` is taken whatever its distance.
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
      // No later entry can beat distance 0, and stopping keeps the lowest index.
      if (distance == 0) break;
    }
  }
  return uint8_t(best);
}

}  // namespace quilbo
