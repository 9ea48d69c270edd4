#pragma once
// Tool hints on the message line.
#include "state/program.h"

namespace quilbo {

// The hint of `tool` ('1'..'9') on the message line, in the program's language.
void showToolHint(Program& p, char tool);

}  // namespace quilbo
