// 320 x 200 PCX pictures to PNG and back.
#include "convert/picture_conversions.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/pcx_picture.h"

namespace quilbo::convert {

// Both conversions read the input, check that it is a 320x200 picture, convert it and only then
// hand the result to a writer, so a refused input never reaches the output step. A decoded PCX
// already holds one palette index per pixel and its own colours, which go on unchanged. A PNG may
// instead hold RGBA pixels, and then the palette has to be built first.
bool pcxToPng(const ConvertRequest& request, Outcome& outcome) {
  std::vector<uint8_t> bytes;
  if (!readInput(request, kLargestSmallFile, bytes, outcome)) return false;
  PcxPicture picture;
  const uint8_t code = decodePcxPicture(bytes, picture);
  if (code == pcx::kNotEightBit)
    return fail(outcome, request.input, "not a picture of 8 bits per pixel in one plane");
  if (code == pcx::kNot320x200) return fail(outcome, request.input, "not a 320x200 picture");
  if (code != 0) return fail(outcome, request.input, "not a PCX picture (truncated header)");
  // A picture cut short still decodes with code 0, so only the count of decoded pixels shows it.
  if (picture.decodedPixels < uint32_t(pcx::kPixels))
    return fail(
        outcome, request.input,
        "truncated picture (" + std::to_string(picture.decodedPixels) + " of 64000 pixels)");
  if (!picture.hasPalette)
    return fail(outcome, request.input, "has no 256-colour palette at its end");
  // The -1 marks no palette entry as transparent, so colour 0 stays visible.
  return writePng(request, kPictureWidth, kPictureHeight, picture.pixels, picture.palette, -1,
                  outcome);
}

bool pngToPcx(const ConvertRequest& request, Outcome& outcome) {
  PngPicture picture;
  if (!readPngInput(request, kPictureWidth, kPictureHeight, picture, outcome)) return false;
  if (picture.width != kPictureWidth || picture.height != kPictureHeight)
    return fail(
        outcome, request.input,
        "is " + sizeText(picture.width, picture.height) + " pixels; a PCX picture is 320x200");
  std::vector<uint8_t> indices;
  Palette8 palette{};
  if (picture.indexed) {
    // An indexed picture keeps its numbering, even where two entries hold the same colour.
    indices = picture.pixels;
    palette = picture.palette;
  } else {
    // Every colour the picture uses gets an entry of its own, in the order they first appear.
    std::unordered_map<uint32_t, uint8_t> entries;
    indices.resize(size_t(pcx::kPixels));
    for (size_t i = 0; i < indices.size(); ++i) {
      const uint8_t* rgba = &picture.pixels[i * 4];
      if (rgba[3] != 255)
        return fail(outcome, request.input, "has transparent pixels, which a picture cannot hold");
      // Red 1, green 2 and blue 3 give the key 0x010203; alpha is left out because it is 255 for
      // every pixel that gets here.
      const uint32_t key = uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
      auto found = entries.find(key);
      if (found == entries.end()) {
        // Tested only for a colour not met before: the 256th gets entry 255, and the 257th is
        // refused before its number could wrap to 0 in a uint8_t.
        if (entries.size() == 256)
          return fail(outcome, request.input,
                      "has more than 256 colours (reduce it to 256 or save it indexed)");
        const size_t entry = entries.size();
        std::memcpy(&palette[entry * 3], rgba, 3);
        found = entries.emplace(key, uint8_t(entry)).first;
      }
      indices[i] = found->second;
    }
  }
  return writeOutput(request, encodePcxPicture(indices, palette), outcome);
}

}  // namespace quilbo::convert
