// Feeds arbitrary bytes to the converter's readers of outside files, the PNG decoder and the
// GIMP palette reader: each must answer with a picture or palette or a reason, never crash, and a
// decoded indexed picture must come back the same through the PNG encoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "convert/gimp_palette.h"
#include "convert/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quilbo::convert;
  const std::span<const uint8_t> bytes(data, size);
  std::string reason;

  PngPicture picture;
  if (decodePng(bytes, 320, 200, picture, reason)) {
    const size_t channels = picture.indexed ? 1 : 4;
    if (picture.width == 0 || picture.height == 0 || picture.width > 320 || picture.height > 200 ||
        picture.pixels.size() != size_t(picture.width) * picture.height * channels)
      std::abort();
    if (picture.indexed) {
      std::vector<uint8_t> file;
      PngPicture again;
      if (!encodeIndexedPng(picture.width, picture.height, picture.pixels, picture.palette, 0, file,
                            reason) ||
          !decodePng(file, 320, 200, again, reason) || again.pixels != picture.pixels)
        std::abort();
    }
  } else if (reason.empty() || reason.find('\n') != std::string::npos) {
    std::abort();
  }

  Palette8 palette;
  reason.clear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!readGimpPalette(text, palette, reason) &&
      (reason.empty() || reason.find('\n') != std::string::npos))
    std::abort();
  return 0;
}
