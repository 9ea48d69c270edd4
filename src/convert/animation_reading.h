#pragma once
// An animation as the editor loads it: its record, each frame's sprite read from beside it, and
// the palette it names.
#include <array>
#include <cstdint>

#include "convert/sprite_conversions.h"
#include "formats/animation_file.h"
#include "platform/dac.h"

namespace quilbo::convert {

struct Animation {
  AnimationRecord record;
  std::array<Sprite, kAnimationFrames> frames;  // empty where a frame has no sprite
  uint32_t width = 0, height = 0;               // the largest frame's extent
  Palette palette{};
};

bool readAnimation(const ConvertRequest& request, Animation& animation, Outcome& outcome);

}  // namespace quilbo::convert
