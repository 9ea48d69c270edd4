#pragma once
// The message strip the workshop opens over its picture, and closes again.
#include "state/program.h"

namespace quilbo {

void reserveMessageStrip(Program& p);
void openMessageStrip(Program& p);
void closeMessageStrip(Program& p);

}  // namespace quilbo
