/*
 * Declares the call that shows a tool's hint on the message line.
 */
#pragma once
#include "state/program.h"

namespace quilbo {

void showToolHint(Program& p, char tool);

}  // namespace quilbo
