#pragma once
// The Files panel, which the shell opens from the top bar, and its LOAD and SAVE.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/file_blocks.h"
#include "screen/panel_screen.h"
#include "state/program.h"

namespace quilbo {

// The Files panel over the top left of the main screen: SAVE, LOAD, ESC, QUIT, ESPA, DIR and
// PCXSPR. Returns when it has closed, with what it did for the undo history; QUIT, confirmed,
// raises the quit request and returns none.
std::optional<HistoryAction> openFilesPanel(Program& p);
// The panel's LOAD and SAVE; each takes the open panel down before it touches a file.
void loadSprite(Program& p, const PanelScreen& panel);
void saveSprite(Program& p, const PanelScreen& panel);
// What LOAD does once it has the name: the sprite of `file` goes onto the canvas with its size,
// its size numbers and its zoom view, and `name` becomes the sprite's remembered name (an empty
// one keeps the name there is). A file that cannot be read or does not fit is reported and left
// on the message line; false unless the file's own sprite came in.
bool loadSpriteFile(Program& p, std::string_view name, const FileToRead& file);
// The same for a sprite made elsewhere: an image block of at most 62x39.
void loadSpriteBlock(Program& p, std::string_view name, const uint8_t* block);

}  // namespace quilbo
