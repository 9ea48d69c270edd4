#pragma once
// What the Files and Sprites panels do alike with their buttons and their screens.
#include <cstdint>
#include <string>

#include "files/button_art.h"
#include "screen/panel_screen.h"
#include "state/program.h"

namespace quilbo {

// The button at work: its pressed frame and, where it has one, its lamp lit.
void pressPanelButton(Program& p, const PanelButton& button);
// The button raised again, with the corners of the directory panel's arrows.
void raisePanelButtonAlt(Program& p, const PanelButton& button);
// The "NAME:" label at the left of the panel's text line.
void showNameLabel(Program& p, int16_t x, int16_t y);
// LOAD, SAVE and MERGE start alike: the button at work, the name asked for on the text line at
// entryX, the panel taken down. Empty when the prompt was left with ESC.
std::string askNameAndTakeDown(Program& p, const PanelScreen& panel, const PanelButton& button,
                               int16_t labelX, int16_t entryX, int16_t y);
// DIR: the button at work, the directory panel for the sprite files, a pick becoming the
// default name, the button raised again.
void browseSprites(Program& p, const PanelButton& dir, int16_t labelX, int16_t y);

}  // namespace quilbo
