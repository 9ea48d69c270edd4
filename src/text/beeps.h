#pragma once
// The program's beeps and signals on the speaker.
#include "state/program.h"

namespace quilbo {

void errorBeep(Program& p);      // 80 Hz for 30 ms, 100 Hz for 100 ms
void paletteSignal(Program& p);  // 20 Hz for 30 ms, 500 Hz for 100 ms
void reminderBeep(Program& p);   // 20 Hz for 30 ms, 50 Hz for 100 ms

}  // namespace quilbo
