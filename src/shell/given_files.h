#pragma once
// Files the user hands the program from the desktop, on its command line or dropped on its
// window: each comes in as the panel that owns its kind would bring it in.
#include <filesystem>

#include "state/program.h"

namespace quilbo {

// A sprite is loaded as LOAD loads one and a palette as the Palette panel's LOAD does, each one
// step of the undo history; an animation waits for the Animation panel's next opening; a picture
// opens the workshop with it; a PNG picture becomes a sprite as the converter makes one. The file
// is read where it is. Its name is remembered when the program's own names can hold it (eight
// letters or digits); otherwise the message line says it was not kept. A file of any other kind
// gets a message, and nothing changes.
void bringInFile(Program& p, const std::filesystem::path& file);

// Files dropped on the window meanwhile, in the order they came; on the main screen only.
void bringInDroppedFiles(Program& p);

}  // namespace quilbo
