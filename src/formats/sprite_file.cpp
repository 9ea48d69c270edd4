// The header and pixels of the .spr file, checked against the bytes there are.
#include "formats/sprite_file.h"

#include <algorithm>
#include <cstring>

#include "platform/dos_files.h"

namespace quilbo {

uint32_t spriteFileSize(uint32_t width, uint32_t height) {
  // Rounds the width up to a multiple of 8: 62 gives 8 * (69 / 8) = 64.
  return 8 * ((width + 7) / 8) * height + 6;
}

uint8_t readSpriteHeader(std::span<const uint8_t> bytes, SpriteHeader& header) {
  if (bytes.size() < 4) return dos::kReadError;
  SpriteHeader read;
  read.widthM1 = uint16_t(bytes[0] | bytes[1] << 8);
  read.heightM1 = uint16_t(bytes[2] | bytes[3] << 8);
  // Counted in 64 bits: 65536 x 65536 pixels would wrap a 32-bit count to 0.
  const uint64_t needed = 4 + uint64_t(read.width()) * read.height();
  if (bytes.size() < needed) return dos::kReadError;
  // Assigned only now, so a refusal leaves the caller's header unchanged.
  header = read;
  return dos::kOk;
}

std::vector<uint8_t> spriteFileBytes(const uint8_t* imageBlock) {
  SpriteHeader header;
  header.widthM1 = uint16_t(imageBlock[0] | imageBlock[1] << 8);
  header.heightM1 = uint16_t(imageBlock[2] | imageBlock[3] << 8);
  const uint32_t used = 4 + header.pixelCount();
  // At 65535x65536 the size formula wraps to 6; taking the larger value keeps the copy inside the
  // vector.
  std::vector<uint8_t> bytes(std::max(spriteFileSize(header.width(), header.height()), used), 0);
  std::memcpy(bytes.data(), imageBlock, used);
  return bytes;
}

}  // namespace quilbo
