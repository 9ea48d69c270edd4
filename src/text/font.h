#pragma once
// Texts in the program's own font, and the message line.
#include <cstdint>
#include <string_view>

#include "state/program.h"

namespace quilbo {

// Draws a text in the program's own font in 7-pixel steps from (x, y); stops at the first
// character outside '0'..'Z' and the blank. A one-character text is followed by a blank cell.
void drawText(Program& p, int16_t x, int16_t y, std::string_view text);
// drawText on the message line, at (60, 193).
void showMessage(Program& p, std::string_view text);

}  // namespace quilbo
