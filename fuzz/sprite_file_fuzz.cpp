// Feeds arbitrary bytes to the sprite file reader: it accepts a header only when the bytes hold
// every pixel it claims, and an accepted sprite saves back to the same header and pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "formats/sprite_file.h"
#include "platform/dos_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exactly sized copy, so that the address sanitizer sees any read past the input's end.
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
  if (size > 0) std::memcpy(bytes.get(), data, size);
  std::span<const uint8_t> input(bytes.get(), size);

  quilbo::SpriteHeader header{1234, 4321};
  const uint8_t code = quilbo::readSpriteHeader(input, header);

  const bool holdsHeader = size >= 4;
  const uint64_t width = holdsHeader ? uint64_t(data[0] | data[1] << 8) + 1 : 0;
  const uint64_t height = holdsHeader ? uint64_t(data[2] | data[3] << 8) + 1 : 0;
  const bool holdsPixels = holdsHeader && 4 + width * height <= size;

  if (code == quilbo::dos::kReadError) {
    if (holdsPixels) std::abort();  // a complete sprite refused
    if (header.widthM1 != 1234 || header.heightM1 != 4321) std::abort();
    return 0;
  }
  if (code != quilbo::dos::kOk || !holdsPixels) std::abort();
  if (header.width() != width || header.height() != height) std::abort();

  // Saving the accepted sprite gives its header and pixels back, then zero filler.
  const std::vector<uint8_t> file = quilbo::spriteFileBytes(bytes.get());
  const size_t used = size_t(4 + width * height);
  if (file.size() != quilbo::spriteFileSize(uint32_t(width), uint32_t(height))) std::abort();
  if (file.size() < used || std::memcmp(file.data(), data, used) != 0) std::abort();
  for (size_t i = used; i < file.size(); ++i) {
    if (file[i] != 0) std::abort();
  }
  quilbo::SpriteHeader again;
  if (quilbo::readSpriteHeader(file, again) != quilbo::dos::kOk) std::abort();
  if (again.widthM1 != header.widthM1 || again.heightM1 != header.heightM1) std::abort();
  return 0;
}
