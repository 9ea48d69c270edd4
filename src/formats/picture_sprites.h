#pragma once
// Sprites made of PNG pictures: what the converter's .png -> .spr makes, and what the program
// makes of a picture dropped on it or pasted into it.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/colours.h"
#include "formats/png_codec.h"

namespace quilbo {

// Colour 0 is the sprite's empty pixel: an opaque colour takes it only when no other colour comes
// as near, so that opaque black stays black where the palette has a second black.
uint8_t nearestOpaqueColour(const Palette8& palette, uint8_t r, uint8_t g, uint8_t b);

// The image block (header, then the pixels row by row) of a whole decoded picture: an indexed
// picture keeps its indices; in any other each colour becomes the nearest opaque colour of
// `palette` and a transparent pixel colour 0. False with the reason when a pixel is partly
// transparent, which a sprite cannot hold.
bool spriteBlockOfPicture(const PngPicture& picture, const Palette8& palette,
                          std::vector<uint8_t>& block, std::string& reason);

// A picture another program gave, as a sprite: its top-left corner of at most maxWidth x
// maxHeight, each pixel the nearest opaque colour of `palette` (an indexed picture's entry that
// `palette` holds at the same index keeps its index), a pixel more than half transparent colour 0.
std::vector<uint8_t> pastedSpriteBlock(const PngPicture& picture, const Palette8& palette,
                                       uint32_t maxWidth, uint32_t maxHeight);

}  // namespace quilbo
