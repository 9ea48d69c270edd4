#pragma once
// Tool hints on the message line.
#include "state/program.h"

namespace quilbo {

void showToolHint(Program& p, char tool);

}  // namespace quilbo
