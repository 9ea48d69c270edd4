/*
 * Declares the animated message band: reserve its buffer first, then open and close it in pairs.
 */
#pragma once
#include "state/program.h"

namespace quilbo {

void reserveMessageStrip(Program& p);
void openMessageStrip(Program& p);
void closeMessageStrip(Program& p);

}  // namespace quilbo
