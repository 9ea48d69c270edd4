#pragma once
// The directory panel that the Files, Sprites, Palette and Time panels open.
#include <cstdint>
#include <string_view>

#include "state/program.h"

namespace quilbo {

// The directory panel: lists the files matching `mask` eleven at a time over the middle of the
// screen; a picked name goes into DefaultName (without its extension once the panel closes) and
// into the caller's name field at (x + 40, y). Leaves the shared modal-exit flag cleared, the
// message line blank (or showing the not-found message) and the screen under it as it was.
void browseFiles(Program& p, std::string_view mask, int16_t x, int16_t y);

}  // namespace quilbo
