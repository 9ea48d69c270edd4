#pragma once
// The directory panel of the workshop, which lists pictures, palettes and sprites.
#include <cstdint>
#include <string_view>

#include "state/program.h"
#include "workshop/workshop_state.h"

namespace quilbo {

// The directory panel of the workshop, at the right of the picture: lists the files matching
// `mask`, and a picked name goes into DefaultName and the workshop panel's name field at
// (x + 40, y). `panelBackground` is what lay under the workshop panel, for the help page.
void browseWorkshopFiles(Program& p, WorkshopState& w, std::string_view mask, int16_t x, int16_t y,
                         const uint8_t* panelBackground);

}  // namespace quilbo
