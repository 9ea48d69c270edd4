#pragma once
// The program's operations on the DAC: the working palette set and read, fades and the fixed
// palettes.
#include <cstdint>

#include "platform/dac.h"
#include "state/program.h"

namespace quilbo {

// All 256 DAC entries at once, from or into a palette; the working palette is not touched.
void setDacBlock(Program& p, const Palette& palette);
void readDacBlock(Program& p, Palette& palette);
// One DAC entry (values 0..63).
void setDacRegister(Program& p, uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// One step darker for one entry: each component above 0 less one, through the DAC's ports.
void dimDacEntry(Program& p, uint8_t index);
// The whole screen to black in 64 steps of 10 ms; the working palette keeps its values.
void fadeToBlack(Program& p);
// The working palette and the DAC all black.
void loadBlackPalette(Program& p);
// The title logo's colours into the DAC.
void loadLogoPalette(Program& p);
// The built-in start-up colours into the DAC and the working palette.
void loadDefaultPalette(Program& p);

}  // namespace quilbo
