#pragma once
// Animations to an animated GIF and to a sprite sheet with the JSON game engines read.
#include "convert/conversion_steps.h"

namespace quilbo::convert {

bool animationToGif(const ConvertRequest& request, Outcome& outcome);
bool animationToSheet(const ConvertRequest& request, Outcome& outcome);

}  // namespace quilbo::convert
