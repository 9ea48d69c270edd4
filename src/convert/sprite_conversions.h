#pragma once
// Sprites to PNG pictures and back.
#include <cstdint>
#include <string>
#include <vector>

#include "convert/conversion_steps.h"

namespace quilbo::convert {

struct Sprite {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// The sprite a .spr file holds, refused when damaged or larger than maxWidth x maxHeight.
bool spriteFromBytes(const std::vector<uint8_t>& bytes, const std::string& file, uint32_t maxWidth,
                     uint32_t maxHeight, Sprite& sprite, Outcome& outcome);

bool spriteToPng(const ConvertRequest& request, Outcome& outcome);
bool pngToSprite(const ConvertRequest& request, Outcome& outcome);

}  // namespace quilbo::convert
