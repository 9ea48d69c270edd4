#pragma once
// The message strip the workshop opens over its picture, and closes again.
#include "state/program.h"

namespace quilbo {

// Takes the memory that keeps the picture under the strip; until then the strip never opens.
void reserveMessageStrip(Program& p);
// Keeps the picture under the bottom rows and opens the framed band over them, from the middle
// row outwards, for the message line.
void openMessageStrip(Program& p);
// Closes the band again and puts back the picture it covered, exactly as it was.
void closeMessageStrip(Program& p);

}  // namespace quilbo
