#pragma once
// Ctrl+C and Ctrl+V on the main screen: the sprite to the desktop's clipboard as a picture, and a
// picture from it as MERGE's floating copy.
#include "screen/pointer.h"
#include "state/program.h"

namespace quilbo {

// Acts on a key read on the main screen between presses; any other key does nothing.
void runClipboardKey(Program& p, const KeyRead& key);

// Ctrl+C: the sprite at its size, in the work palette's colours with colour 0 transparent, as a
// PNG picture on the clipboard.
void copySpriteToClipboard(Program& p);
// Ctrl+V: a picture on the clipboard, its top-left 62x39 at most in the work palette's nearest
// colours, placed on the sprite as MERGE places a sprite; one step of the undo history.
void pasteClipboardPicture(Program& p);

}  // namespace quilbo
