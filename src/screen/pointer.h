#pragma once
#include <cstdint>

#include "state/program.h"

namespace quilbo {

void resetMouse(Program& p);
uint8_t readButtons(Program& p);
void pollPointerMotion(Program& p);
// What handleKey read: a character, or the scan code of an extended key.
struct KeyRead {
  uint8_t code = 0;
  bool extended = false;
};
KeyRead handleKey(Program& p);
void erasePointer(Program& p);
void saveUnderPointer(Program& p);
void drawPointer(Program& p);
// Replaces the pointer image with a 7x7 image block.
void setPointerImage(Program& p, const uint8_t* image);
// Polls until no mouse button is down.
void waitForButtonsUp(Program& p);

}  // namespace quilbo
