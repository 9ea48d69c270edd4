#pragma once
// The help page of each tool and panel, opened by the I buttons.
#include <cstdint>

#include "state/program.h"

namespace quilbo {

// Modal help page. context '<' shows the page of `tool`; '1'..'9' a panel's page, which puts
// `panelBackground` back first for the contexts that use it. The fill style is the drawing
// colour's afterwards.
void showHelp(Program& p, char context, char tool, const uint8_t* panelBackground);
void drawHelpFrame(Program& p);

}  // namespace quilbo
