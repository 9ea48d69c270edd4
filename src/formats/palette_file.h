#pragma once
// The .pal file: 768 raw bytes, red, green and blue of colours 0..255 in DAC units (0..63), no
// header and no conversion either way.
#include <cstddef>
#include <span>

#include "platform/dac.h"

namespace quilbo {

constexpr size_t kPaletteFileSize = 768;

// Copies a palette file's bytes over the start of the palette: a short file changes only the
// components it covers (301 bytes: colours 0..99 and the red of colour 100), bytes past 768 are
// not used.
void readPaletteBytes(std::span<const uint8_t> bytes, Palette& palette);

}  // namespace quilbo
