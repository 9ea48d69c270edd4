#pragma once
#include "screen/panel_screen.h"
#include "state/program.h"

namespace quilbo {

// The Files panel over the top left of the main screen: SAVE, LOAD, ESC, QUIT, ESPA, DIR and
// PCXSPR. Returns when it has closed; QUIT, confirmed, raises the quit request.
void openFilesPanel(Program& p);
// The panel's LOAD and SAVE; each takes the open panel down before it touches a file.
void loadSprite(Program& p, const PanelScreen& panel);
void saveSprite(Program& p, const PanelScreen& panel);

}  // namespace quilbo
