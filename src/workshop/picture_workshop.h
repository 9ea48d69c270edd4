#pragma once
#include <cstdint>

#include "state/program.h"

namespace quilbo {

// The full-screen picture workshop, entered from the Files panel (whose saved background is put
// back first, so that the sprite under the panel is kept whole). Returns when the user leaves it,
// with the editor's screen drawn again, the sprite in the undo block shown as the current sprite
// and the shared modal-exit flag set.
void runPictureWorkshop(Program& p, const uint8_t* filesPanelBackground);

}  // namespace quilbo
