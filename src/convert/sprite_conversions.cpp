// Sprites to PNG pictures and back.
#include "convert/sprite_conversions.h"

#include <algorithm>

#include "convert/palette_sources.h"
#include "formats/picture_sprites.h"
#include "formats/sprite_file.h"

namespace quilbo::convert {

// A sprite file is a four-byte header followed by one palette index per pixel, and it is turned
// into a Sprite before any PNG is made. The way back goes from a PNG through a sprite block to
// file bytes. Colours come from choosePalette and are widened to 8 bits for either direction.
bool spriteFromBytes(const std::vector<uint8_t>& bytes, const std::string& file, uint32_t maxWidth,
                     uint32_t maxHeight, Sprite& sprite, Outcome& outcome) {
  SpriteHeader header;
  if (readSpriteHeader(bytes, header) != 0) {
    // Fewer than 4 bytes cannot hold a header, so the message gives no picture size.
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
  // Relies on readSpriteHeader having refused a file with fewer pixels than its header claims;
  // bytes after the last pixel are ignored.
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
  // Colour 0 becomes transparent unless the request asks for an opaque picture.
  return writePng(request, sprite.width, sprite.height, sprite.pixels, widenPalette(palette),
                  request.opaque ? -1 : 0, outcome);
}

bool pngToSprite(const ConvertRequest& request, Outcome& outcome) {
  const uint32_t maxWidth = request.picture ? kPictureWidth : kSpriteWidth;
  const uint32_t maxHeight = request.picture ? kPictureHeight : kSpriteHeight;
  PngPicture picture;
  if (!readPngInput(request, maxWidth, maxHeight, picture, outcome)) {
    // The hint is chosen by the wording of the reason, so it depends on the size refusal
    // containing "larger than".
    if (!request.picture && outcome.reason.find("larger than") != std::string::npos)
      outcome.reason += ", the largest sprite (--picture allows up to 320x200)";
    return false;
  }
  // The palette matters only to an RGB picture, but one the user names must be readable.
  Palette palette;
  // An indexed picture without --palette skips this, so an unreadable pal1.pal beside it cannot
  // stop the conversion.
  if ((!picture.indexed || !request.palette.empty()) && !choosePalette(request, palette, outcome))
    return false;
  std::vector<uint8_t> block;
  std::string reason;
  if (!spriteBlockOfPicture(picture, widenPalette(palette), block, reason))
    return fail(outcome, request.input, reason);
  return writeOutput(request, spriteFileBytes(block.data()), outcome);
}

}  // namespace quilbo::convert
