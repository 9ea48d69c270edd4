#pragma once
// Animated GIF pictures in memory, through giflib.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/colours.h"

namespace quilbo::convert {

struct GifFrame {
  std::vector<uint8_t> pixels;  // the whole picture, width * height indices
  uint16_t hundredths = 0;      // how long it stays
};

// A GIF89a that loops for ever, every frame covering the whole picture; with transparentIndex
// 0..255 that colour is transparent, and each frame is cleared before the next is drawn so that
// nothing of it shows through the next one's transparent pixels.
bool encodeAnimatedGif(uint32_t width, uint32_t height, const std::vector<GifFrame>& frames,
                       const Palette8& palette, int transparentIndex, std::vector<uint8_t>& file,
                       std::string& reason);

}  // namespace quilbo::convert
