#pragma once
// The Palette panel, which the shell opens from the top bar, and its Set-colour panel.
#include <optional>

#include "screen/panel_screen.h"
#include "state/program.h"

namespace quilbo {

// The Palette panel over (164,10)-(289,76): SAVE, LOAD, ESC, SET, INI, DIR and help. Returns
// what it did, for the undo history.
std::optional<HistoryAction> openPalettePanel(Program& p);
// The Set-colour panel, drawn over the open Palette panel: the red, green and blue of the
// current colour, shown live through its DAC entry and stored into the WorkPalette by ESC, which
// takes both panels down with the Palette panel's saved screen block.
void openSetColourPanel(Program& p, const PanelScreen& palettePanel);

}  // namespace quilbo
