#pragma once
// The full-screen picture workshop, which the Files panel's PCXSPR opens.
#include <cstdint>
#include <string_view>

#include "platform/file_blocks.h"
#include "state/program.h"

namespace quilbo {

// The full-screen picture workshop, entered from the Files panel (whose saved background is put
// back first, so that the sprite under the panel is kept whole). Returns when the user leaves it,
// with the editor's screen drawn again, the sprite in the undo block shown as the current sprite
// and the shared modal-exit flag set.
void runPictureWorkshop(Program& p, const uint8_t* filesPanelBackground);
// The workshop entered from the main screen with a picture the user gave: it opens with that
// picture loaded as its LOAD loads one (its palette asked about), or with the message of why not.
void runPictureWorkshopWith(Program& p, std::string_view name, const FileToRead& picture);

}  // namespace quilbo
