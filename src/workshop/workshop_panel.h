#pragma once
// The workshop panel over the picture, opened by the workshop's FILES button.
#include <string_view>

#include "platform/file_blocks.h"
#include "state/program.h"
#include "workshop/workshop_state.h"

namespace quilbo {

// The workshop panel over the top-left of the picture: picture, palette and sprite files, CLS,
// BACK, EDIT and QUIT. May set the workshop's leave flag.
void runWorkshopPanel(Program& p, WorkshopState& w);
// What the panel's LOAD does once it has the picture's name (the message strip open): the picture
// of `file` over the whole screen, its palette asked about, the name remembered; a picture that
// cannot be shown is reported and acknowledged, and the old one stays.
void showPictureFile(Program& p, WorkshopState& w, std::string_view name, const FileToRead& file);

}  // namespace quilbo
