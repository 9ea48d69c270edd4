#pragma once
// The program's operations on the DAC: the working palette set and read, fades and the fixed
// palettes.
#include <cstdint>

#include "platform/dac.h"
#include "state/program.h"

namespace quilbo {

void setDacBlock(Program& p, const Palette& palette);
void readDacBlock(Program& p, Palette& palette);
void setDacRegister(Program& p, uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void dimDacEntry(Program& p, uint8_t index);
void fadeToBlack(Program& p);
void loadBlackPalette(Program& p);
void loadLogoPalette(Program& p);
void loadDefaultPalette(Program& p);

}  // namespace quilbo
