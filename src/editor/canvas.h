#pragma once
#include "shell/program.h"

namespace quilbo {

void redrawZoom(Program& p);
void takeSnapshot(Program& p);
void restoreSnapshot(Program& p);

}  // namespace quilbo
