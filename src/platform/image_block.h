#pragma once
// An image block: 16-bit width-1, 16-bit height-1 (little-endian), then width*height colour
// bytes row by row from the top-left. The form every capture, put and sprite file uses.
#include <cstdint>
#include <vector>

namespace quilbo {

inline uint16_t imageWidth(const uint8_t* block) {
  return uint16_t(block[0] | block[1] << 8) + 1;
}
inline uint16_t imageHeight(const uint8_t* block) {
  return uint16_t(block[2] | block[3] << 8) + 1;
}
inline const uint8_t* imagePixels(const uint8_t* block) {
  return block + 4;
}
inline uint8_t* imagePixels(uint8_t* block) {
  return block + 4;
}

// Writes the two size words of a block of width x height pixels.
inline void setImageSize(uint8_t* block, uint16_t width, uint16_t height) {
  uint16_t w = uint16_t(width - 1), h = uint16_t(height - 1);
  block[0] = uint8_t(w);
  block[1] = uint8_t(w >> 8);
  block[2] = uint8_t(h);
  block[3] = uint8_t(h >> 8);
}

// A block of width x height pixels, all of one colour.
inline std::vector<uint8_t> makeImage(uint16_t width, uint16_t height, uint8_t colour = 0) {
  std::vector<uint8_t> block(4 + size_t(width) * height, colour);
  setImageSize(block.data(), width, height);
  return block;
}

}  // namespace quilbo
