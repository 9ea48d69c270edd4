// Feeds arbitrary bytes to the converter's readers of outside files: the PNG decoder, and the
// palettes of other programs (GIMP, hex lists, JASC-PAL text, colour tables, palette pictures).
// Each must answer with a picture or colours or a one-line reason, never crash; a decoded indexed
// picture must come back the same through the PNG encoder, and every palette read must keep to
// what its file can give.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "convert/foreign_palettes.h"
#include "convert/gimp_palette.h"
#include "convert/palette_pictures.h"
#include "formats/png_codec.h"

namespace {

using namespace quilbo;
using namespace quilbo::convert;

// A refusal is one line that says something.
void checkReason(const std::string& reason) {
  if (reason.empty() || reason.find('\n') != std::string::npos) std::abort();
}

// Reads the bytes with one palette reader: a refusal gives its reason.
template <typename Reader>
bool readPalette(Reader reader, Colours& colours) {
  std::string reason;
  if (!reader(colours, reason)) {
    checkReason(reason);
    return false;
  }
  return true;
}

// A palette picture's colours are colours of the picture; one of at most 256 pixels gives them
// in order, one a pixel; and the way it was read is told.
void checkPaletteImage(const PngPicture& picture, const Colours& read, const std::string& reading,
                       bool byItself) {
  const size_t pixels = size_t(picture.width) * picture.height;
  std::unordered_set<uint32_t> colours;
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* rgb =
        picture.indexed ? &picture.palette[size_t(picture.pixels[i]) * 3] : &picture.pixels[i * 4];
    const uint32_t colour = rgbOf(rgb[0], rgb[1], rgb[2]);
    if (byItself && pixels <= 256 && (read.size() != pixels || read[i] != colour)) std::abort();
    colours.insert(colour);
  }
  if (reading.empty() || read.empty() || read.size() > pixels) std::abort();
  for (uint32_t colour : read)
    if (!colours.contains(colour)) std::abort();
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

  Colours colours;
  readPalette([&](Colours& out, std::string& why) { return readGimpPalette(text, out, why); },
              colours);

  // A hex list of up to 256 colours read back from its own text is the same palette.
  if (readPalette([&](Colours& out, std::string& why) { return readHexPalette(text, out, why); },
                  colours) &&
      colours.size() <= 256) {
    Palette8 palette{};
    for (size_t i = 0; i < colours.size(); ++i)
      for (size_t c = 0; c < 3; ++c) palette[i * 3 + c] = uint8_t(colours[i] >> (16 - 8 * c));
    Colours again;
    std::string why;
    if (!readHexPalette(hexPaletteText(palette), again, why) || again.size() != 256 ||
        !std::equal(colours.begin(), colours.end(), again.begin()))
      std::abort();
  }

  // Only a text whose first line says JASC-PAL is one.
  const bool jasc = isJascPalette(text);
  if (readPalette([&](Colours& out, std::string& why) { return readJascPalette(text, out, why); },
                  colours) &&
      !jasc)
    std::abort();

  // A colour table is 768 or 772 bytes; its colours are those it counts.
  if (readPalette([&](Colours& out, std::string& why) { return readColourTable(bytes, out, why); },
                  colours)) {
    if (size != 768 && size != 772) std::abort();
    const size_t count = size == 772 ? size_t(data[768]) << 8 | data[769] : 256;
    if (colours.size() != count) std::abort();
    for (size_t i = 0; i < count; ++i)
      if (colours[i] != rgbOf(data[i * 3], data[i * 3 + 1], data[i * 3 + 2])) std::abort();
  }

  // Every way of reading a palette picture: by itself, by a number of swatches, by their size.
  if (decoded) {
    const SwatchHint hints[] = {
        {},
        {size > 0 ? 1 + data[0] : 1, 0, 0},
        {0, size > 1 ? 1 + data[1] % 16 : 1, size > 2 ? 1 + data[2] % 16 : 1}};
    for (const SwatchHint& hint : hints) {
      std::string reading;
      if (readPalette(
              [&](Colours& out, std::string& why) {
                return readPaletteImage(picture, hint, out, reading, why);
              },
              colours))
        checkPaletteImage(picture, colours, reading, &hint == &hints[0]);
    }
  }
  return 0;
}
