#pragma once
#include "shell/program.h"

namespace quilbo {

void reserveMessageStrip(Program& p);
void openMessageStrip(Program& p);
void closeMessageStrip(Program& p);

}  // namespace quilbo
