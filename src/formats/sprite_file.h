#pragma once
// The .spr file: an image block byte for byte. W-1 and H-1 as unsigned 16-bit little-endian
// numbers, then W*H pixels row by row from the top-left, then filler without meaning up to the
// block's reserved size, 8*ceil(W/8)*H + 6 bytes (2502 for 62x39, 14 for 1x1). Readers use only
// the first 4 + W*H bytes.
#include <cstdint>
#include <span>
#include <vector>

namespace quilbo {

struct SpriteHeader {
  uint16_t widthM1 = 0, heightM1 = 0;
  uint32_t width() const { return uint32_t(widthM1) + 1; }
  uint32_t height() const { return uint32_t(heightM1) + 1; }
  // Wraps to 0 for 65536x65536; readSpriteHeader counts in 64 bits.
  uint32_t pixelCount() const { return width() * height(); }
};

// The length of a saved sprite of width x height pixels: 8*ceil(W/8)*H + 6.
uint32_t spriteFileSize(uint32_t width, uint32_t height);

// Reads the header of a sprite file's bytes. 0 when the bytes hold the header and every pixel it
// claims; dos::kReadError (100) when they are fewer than 4 or than 4 + W*H (a truncated file or
// a header that lies), and then nothing may be drawn from them.
uint8_t readSpriteHeader(std::span<const uint8_t> bytes, SpriteHeader& header);

// The bytes of a sprite file for an image block: its header and pixels as they are, zero filler
// up to spriteFileSize.
std::vector<uint8_t> spriteFileBytes(const uint8_t* imageBlock);

}  // namespace quilbo
