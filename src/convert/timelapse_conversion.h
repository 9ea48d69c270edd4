#pragma once
// NAME.spr --timelapse OUT.gif: the timelapse of the history saved beside a sprite, the same GIF
// the editor writes for it; OUT.png: the GIF's frames as a sprite sheet.
#include "convert/command_line.h"
#include "convert/conversions.h"

namespace quilbo::convert {

ExitCode runTimelapse(const ConvertRequest& request, Outcome& outcome);

}  // namespace quilbo::convert
