// Feeds arbitrary bytes to the palette file reader: it copies exactly the components the bytes
// cover, unchanged, and leaves every other component as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "formats/palette_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
  if (size > 0) std::memcpy(bytes.get(), data, size);

  quilbo::Palette palette;
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t(i * 37 + 11);
  quilbo::readPaletteBytes(std::span<const uint8_t>(bytes.get(), size), palette);

  for (size_t i = 0; i < palette.size(); ++i) {
    const uint8_t expected = i < size ? data[i] : uint8_t(i * 37 + 11);
    if (palette[i] != expected) std::abort();
  }
  return 0;
}
