#pragma once
#include "state/program.h"
#include "workshop/workshop_state.h"

namespace quilbo {

// The workshop panel over the top-left of the picture: picture, palette and sprite files, CLS,
// BACK, EDIT and QUIT. May set the workshop's leave flag.
void runWorkshopPanel(Program& p, WorkshopState& w);

}  // namespace quilbo
