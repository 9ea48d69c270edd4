#pragma once
#include "shell/program.h"

namespace quilbo {

void showToolHint(Program& p, char tool);

}  // namespace quilbo
