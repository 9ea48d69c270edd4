#pragma once
// The workshop's EDIT: a 62x39 area of the picture taken into the editor.
#include <cstdint>

#include "state/program.h"
#include "workshop/workshop_state.h"

namespace quilbo {

// Moves the 62x39 EDIT box over the picture: the left button hands the area inside it to the
// editor and leaves the workshop, the right button cancels. The workshop panel's background is
// put back first and then keeps the screen under the box.
void runEditBox(Program& p, WorkshopState& w, uint8_t* panelBackground);

}  // namespace quilbo
