// Feeds arbitrary bytes to the converter's readers of outside files: the PNG decoder, and the
// palettes of other programs (GIMP, hex lists, JASC-PAL text, colour tables, palette pictures).
// Each must answer with a picture or palette or a one-line reason, never crash; a decoded indexed
// picture must come back the same through the PNG encoder, and every palette read must keep to
// what its file can give.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "convert/foreign_palettes.h"
#include "convert/gimp_palette.h"
#include "formats/png_codec.h"

namespace {

using namespace quilbo;
using namespace quilbo::convert;

// A refusal is one line that says something.
void checkReason(const std::string& reason) {
  if (reason.empty() || reason.find('\n') != std::string::npos) std::abort();
}

// The editor takes an accepted palette narrowed to its 6-bit colours.
void checkNarrowed(const Palette8& palette) {
  for (uint8_t value : narrowPalette(palette))
    if (value > 63) std::abort();
}

// Reads the bytes with one palette reader: a refusal gives its reason, an accepted palette
// narrows to the editor's range.
template <typename Reader>
bool readPalette(Reader reader, Palette8& palette) {
  std::string reason;
  if (!reader(palette, reason)) {
    checkReason(reason);
    return false;
  }
  checkNarrowed(palette);
  return true;
}

uint32_t colourAt(const Palette8& palette, size_t entry) {
  return uint32_t(palette[entry * 3]) << 16 | uint32_t(palette[entry * 3 + 1]) << 8 |
         palette[entry * 3 + 2];
}

// A palette picture's palette holds only colours of the picture (and black past its last entry);
// one of at most 256 pixels gives them in order.
void checkPaletteImage(const PngPicture& picture, const Palette8& palette) {
  const size_t pixels = size_t(picture.width) * picture.height;
  std::unordered_set<uint32_t> colours;
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* rgb =
        picture.indexed ? &picture.palette[size_t(picture.pixels[i]) * 3] : &picture.pixels[i * 4];
    const uint32_t colour = uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
    if (pixels <= 256 && colourAt(palette, i) != colour) std::abort();
    colours.insert(colour);
  }
  for (size_t entry = 0; entry < 256; ++entry) {
    const uint32_t colour = colourAt(palette, entry);
    if (colour != 0 && !colours.contains(colour)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string reason;

  PngPicture picture;
  const bool decoded = decodePng(bytes, 320, 200, picture, reason);
  if (decoded) {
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
  } else {
    checkReason(reason);
  }

  Palette8 palette;
  readPalette([&](Palette8& out, std::string& why) { return readGimpPalette(text, out, why); },
              palette);

  // A hex list read back from its own text is the same palette.
  if (readPalette([&](Palette8& out, std::string& why) { return readHexPalette(text, out, why); },
                  palette)) {
    Palette8 again;
    std::string why;
    if (!readHexPalette(hexPaletteText(palette), again, why) || again != palette) std::abort();
  }

  // Only a text whose first line says JASC-PAL is one.
  const bool jasc = isJascPalette(text);
  if (readPalette([&](Palette8& out, std::string& why) { return readJascPalette(text, out, why); },
                  palette) &&
      !jasc)
    std::abort();

  // A colour table is 768 or 772 bytes; its palette is the colours it counts, the rest black.
  if (readPalette([&](Palette8& out, std::string& why) { return readColourTable(bytes, out, why); },
                  palette)) {
    if (size != 768 && size != 772) std::abort();
    const size_t count = size == 772 ? size_t(data[768]) << 8 | data[769] : 256;
    for (size_t i = 0; i < 768; ++i)
      if (palette[i] != (i < count * 3 ? data[i] : 0)) std::abort();
  }

  if (decoded && readPalette([&](Palette8& out,
                                 std::string& why) { return readPaletteImage(picture, out, why); },
                             palette))
    checkPaletteImage(picture, palette);
  return 0;
}
