#pragma once
#include "state/program.h"

namespace quilbo {

// The main screen's picture with the size numbers, the colour swatch and the tool highlight.
void drawMainScreen(Program& p);
void showCurrentColour(Program& p);

}  // namespace quilbo
