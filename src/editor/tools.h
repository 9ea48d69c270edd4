#pragma once
// The steps of the nine tools and the tool selection, which the main loop runs.
#include <cstdint>

#include "state/program.h"

namespace quilbo {

// One step of each tool; dispatchPress runs the current tool's step on every iteration while
// the left button alone is down.
void pencilStep(Program& p);
void sprayStep(Program& p);
void eraserStep(Program& p);
void lineStep(Program& p);
void squareStep(Program& p);
void circleStep(Program& p);
void continualLineStep(Program& p);
void cutStep(Program& p);
void fillStep(Program& p);

// Paints preview pixel (x, y) in the current colour, and its zoom cell.
void paintSpritePixel(Program& p, int16_t x, int16_t y);
// Forgets a marked cut; with the cut tool on, the clean snapshot goes back over its outline.
void dropCutMarking(Program& p);
// The cut's outline is a mark on the screen only: whatever copies the sprite (a snapshot, a kept
// preview) takes it off first with invertCutOutline, and draws it again where it is still shown.
bool cutOutlineShown(const Program& p);
void invertCutOutline(Program& p);
// A marked cut must lie on the sprite, or SAVE would write pixels that are no part of it: with the
// cut tool on, a cut that reaches past the sprite's size is forgotten (its outline taken off).
void forgetCutOutsideSprite(Program& p);
// With the cut tool on, the snapshot is also the clean picture under the cut's outline, so it
// must have the sprite's size: before a new size a marked cut is dropped, after it the snapshot
// is taken again.
void dropCutForNewSize(Program& p);
void snapshotForNewSize(Program& p);
// The tool-size dialog of the spray and the eraser (a second press on their cell), until it closes.
void runSizeDialog(Program& p);
// A press in the tool column: the tool under the pointer becomes the current tool.
void selectTool(Program& p);
// Makes `tool` the current tool as a press on its cell does, without the size dialog or a
// snapshot: its cell marked, its pointer image and its hint.
void markSelectedTool(Program& p, char chosen);

}  // namespace quilbo
