#pragma once
// What the Files and Sprites panels do alike with their buttons and their screens.
#include "files/button_art.h"
#include "screen/panel_screen.h"
#include "state/program.h"

namespace quilbo {

// The button at work: its pressed frame and, where it has one, its lamp lit.
void pressPanelButton(Program& p, const PanelButton& button);
// The button raised again, with the corners of the directory panel's arrows.
void raisePanelButtonAlt(Program& p, const PanelButton& button);

}  // namespace quilbo
