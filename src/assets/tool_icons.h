#pragma once
// The icons of the tool column's cells.
#include "assets/art_picture.h"
#include "assets/main_screen_layout.h"

namespace quilbo {

// Draws the icon of a tool cell, centred in the cell, over the cell's background.
void drawToolIcon(ArtPicture& picture, const layout::ToolCell& cell);

}  // namespace quilbo
