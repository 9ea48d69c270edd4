#pragma once
// The workshop's MERGE of a sprite onto the picture.
#include <cstdint>

#include "state/program.h"
#include "workshop/workshop_state.h"

namespace quilbo {

// MERGE: asks for a sprite file and floats the sprite over the picture; the left button stamps
// it with colour 0 transparent, the middle button stamps it whole, the right button ends.
void runWorkshopMerge(Program& p, WorkshopState& w, const uint8_t* panelBackground);

}  // namespace quilbo
