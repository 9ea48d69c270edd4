#pragma once
#include "state/program.h"

namespace quilbo {

// The Palette panel over (164,10)-(289,76): SAVE, LOAD, ESC, SET, INI, DIR and help.
void openPalettePanel(Program& p);
// The Set-colour panel over the Palette panel: the red, green and blue of the current colour,
// shown live through its DAC entry, stored into the WorkPalette by ESC.
void openSetColourPanel(Program& p);

}  // namespace quilbo
