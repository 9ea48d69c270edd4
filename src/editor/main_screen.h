#pragma once
// The main screen that every panel returns to.
#include "state/program.h"

namespace quilbo {

// The main screen's picture with the size numbers, the colour swatch and the tool highlight.
void drawMainScreen(Program& p);
void showCurrentColour(Program& p);
// The sprite's width-1 and height-1 beside the size buttons.
void showSizeNumbers(Program& p);

}  // namespace quilbo
