#pragma once
// Asking the user: names, yes or no, overwriting; and reporting file errors.
#include <cstdint>
#include <string>

#include "state/program.h"

namespace quilbo {

// Name entry at (x, y), pre-filled with the default name; empty when cancelled.
std::string enterName(Program& p, int16_t x, int16_t y);
// Waits for a yes/no answer by button or key; true for yes.
bool askYesNo(Program& p);
// The file name (with extension) is in p.text.defaultName. True when the file exists and the
// user said not to overwrite it.
bool confirmOverwrite(Program& p);
// Shows the text of an I/O result code on the message line and beeps.
void reportIoError(Program& p, uint8_t code);

}  // namespace quilbo
