// The bytes of the .pal file read into a palette and written back.
#include "formats/palette_file.h"

#include <algorithm>

namespace quilbo {

void readPaletteBytes(std::span<const uint8_t> bytes, Palette& palette) {
  std::copy_n(bytes.begin(), std::min(bytes.size(), kPaletteFileSize), palette.begin());
}

}  // namespace quilbo
