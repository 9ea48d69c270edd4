#pragma once
// The Sprites panel, which the shell opens from the top bar, with its MERGE and INVERSE.
#include <optional>

#include "screen/panel_screen.h"
#include "state/program.h"

namespace quilbo {

// The Sprites panel: CLS, ZOOM, ESC, MERGE, BACK, DIR and INVERSE on the sprite as a whole. Every
// change but BACK's takes a snapshot first, so BACK undoes it. Returns what it did, for the undo
// history.
std::optional<HistoryAction> openSpritesPanel(Program& p);
// MERGE: asks for a sprite file and lets the mouse place copies of it on the sprite, left button
// with its colour 0 left out, middle button whole, until the right button.
void mergeSprite(Program& p, const PanelScreen& panel);
// MERGE's floating copy of an image block of at most 62x39: it follows the mouse inside the
// sprite, the left button fixes a copy without its colour 0, the middle button a whole copy,
// the right button ends. Also for a picture pasted from the clipboard.
void placeFloatingCopy(Program& p, const uint8_t* block);
// INVERSE: the sprite mirrored left to right; it takes the panel down and closes it.
void inverseSprite(Program& p, const PanelScreen& panel);

}  // namespace quilbo
