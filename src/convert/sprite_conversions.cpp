// Sprites to PNG pictures and back.
#include "convert/sprite_conversions.h"

#include <algorithm>
#include <unordered_map>

#include "convert/palette_sources.h"
#include "formats/sprite_file.h"

namespace quilbo::convert {

bool spriteFromBytes(const std::vector<uint8_t>& bytes, const std::string& file, uint32_t maxWidth,
                     uint32_t maxHeight, Sprite& sprite, Outcome& outcome) {
  SpriteHeader header;
  if (readSpriteHeader(bytes, header) != 0) {
    if (bytes.size() < 4)
      return fail(outcome, file, "not a sprite file (" + std::to_string(bytes.size()) + " bytes)");
    return fail(outcome, file,
                "truncated or damaged sprite (its header says " +
                    sizeText(header.width(), header.height()) + " pixels, the file holds " +
                    std::to_string(bytes.size()) + " bytes)");
  }
  if (header.width() > maxWidth || header.height() > maxHeight)
    return fail(outcome, file,
                "sprite of " + sizeText(header.width(), header.height()) + " pixels, larger than " +
                    sizeText(maxWidth, maxHeight));
  sprite.width = header.width();
  sprite.height = header.height();
  sprite.pixels.assign(bytes.begin() + 4, bytes.begin() + 4 + header.pixelCount());
  return true;
}

bool spriteToPng(const ConvertRequest& request, Outcome& outcome) {
  std::vector<uint8_t> bytes;
  if (!readInput(request, kLargestSmallFile, bytes, outcome)) return false;
  Sprite sprite;
  if (!spriteFromBytes(bytes, request.input, kPictureWidth, kPictureHeight, sprite, outcome))
    return false;
  Palette palette;
  if (!choosePalette(request, palette, outcome)) return false;
  return writePng(request, sprite.width, sprite.height, sprite.pixels, widenPalette(palette),
                  request.opaque ? -1 : 0, outcome);
}

namespace {

// Colour 0 is the sprite's empty pixel: an opaque pixel takes it only when no other colour comes
// as near, so that opaque black stays black where the palette has a second black.
uint8_t nearestOpaqueColour(const Palette8& palette, uint8_t r, uint8_t g, uint8_t b) {
  const uint8_t other = nearestColour(palette, r, g, b, 1);
  auto distance = [&](uint8_t i) {
    const long dr = long(palette[size_t(i) * 3]) - r, dg = long(palette[size_t(i) * 3 + 1]) - g,
               db = long(palette[size_t(i) * 3 + 2]) - b;
    return dr * dr + dg * dg + db * db;
  };
  return distance(other) <= distance(0) ? other : 0;
}

}  // namespace

bool pngToSprite(const ConvertRequest& request, Outcome& outcome) {
  const uint32_t maxWidth = request.picture ? kPictureWidth : kSpriteWidth;
  const uint32_t maxHeight = request.picture ? kPictureHeight : kSpriteHeight;
  PngPicture picture;
  if (!readPngInput(request, maxWidth, maxHeight, picture, outcome)) {
    if (!request.picture && outcome.reason.find("larger than") != std::string::npos)
      outcome.reason += ", the largest sprite (--picture allows up to 320x200)";
    return false;
  }
  // The palette matters only to an RGB picture, but one the user names must be readable.
  Palette palette;
  if ((!picture.indexed || !request.palette.empty()) && !choosePalette(request, palette, outcome))
    return false;
  std::vector<uint8_t> indices;
  if (picture.indexed) {
    indices = picture.pixels;
  } else {
    const Palette8 wide = widenPalette(palette);
    std::unordered_map<uint32_t, uint8_t> known;
    indices.resize(size_t(picture.width) * picture.height);
    for (size_t i = 0; i < indices.size(); ++i) {
      const uint8_t* rgba = &picture.pixels[i * 4];
      if (rgba[3] == 0) {
        indices[i] = 0;
        continue;
      }
      if (rgba[3] != 255)
        return fail(outcome, request.input,
                    "has partly transparent pixels, which a sprite cannot hold (pixel " +
                        std::to_string(i % picture.width) + "," +
                        std::to_string(i / picture.width) + ")");
      const uint32_t key = uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
      auto found = known.find(key);
      if (found == known.end())
        found = known.emplace(key, nearestOpaqueColour(wide, rgba[0], rgba[1], rgba[2])).first;
      indices[i] = found->second;
    }
  }
  std::vector<uint8_t> block(4 + indices.size());
  const uint16_t widthM1 = uint16_t(picture.width - 1), heightM1 = uint16_t(picture.height - 1);
  block[0] = uint8_t(widthM1);
  block[1] = uint8_t(widthM1 >> 8);
  block[2] = uint8_t(heightM1);
  block[3] = uint8_t(heightM1 >> 8);
  std::copy(indices.begin(), indices.end(), block.begin() + 4);
  return writeOutput(request, spriteFileBytes(block.data()), outcome);
}

}  // namespace quilbo::convert
