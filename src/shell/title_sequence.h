#pragma once
// The titles at start and at the end.
#include "state/program.h"

namespace quilbo {

// The logo zooming in and fading out at start, and zooming out at the end.
void playTitleIntro(Program& p);
void playTitleOutro(Program& p);

}  // namespace quilbo
