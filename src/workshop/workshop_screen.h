#pragma once
// The workshop's own pointer, top bar and cut mark, and the button looks drawn around its pointer.
#include <cstdint>

#include "state/program.h"
#include "workshop/workshop_state.h"

namespace quilbo {

// The pointer uses the program's pointer image and save-under at the workshop position; all three
// do nothing while the pointer is on rows 197..199.
void eraseWorkshopPointer(Program& p, const WorkshopState& w);
void saveUnderWorkshopPointer(Program& p, const WorkshopState& w);
void drawWorkshopPointer(Program& p, const WorkshopState& w);

// Moves the pointer one pixel per mouse count until the mouse reports no motion; a motion that
// would leave the screen is dropped on both axes.
void moveWorkshopPointer(Program& p, WorkshopState& w);
// Handles one waiting key: '0' and Enter set this pass's button state, the blank shows or hides
// the top bar, the arrows step the pointer, 'p' prints its position. The printed position stays
// only until the next motion, press or key, which put back what it covered first.
void handleWorkshopKey(Program& p, WorkshopState& w);
// One pass of a workshop loop's input: pointer motion, buttons before := now, buttons read, one
// waiting key.
void pollWorkshopInput(Program& p, WorkshopState& w);

void showTopBar(Program& p, WorkshopState& w);
void hideTopBar(Program& p, WorkshopState& w);
void toggleTopBar(Program& p, WorkshopState& w);

// Inverts the outline of the mark: the first call takes it off, the next shows it again.
void invertMark(Program& p, const WorkshopState& w);
// The cut pointers back at the whole picture, no mark shown.
void resetCutPointers(WorkshopState& w);

// The button looks, bracketed by the workshop pointer instead of the editor's.
void workshopPressedFrame(Program& p, const WorkshopState& w, int16_t x1, int16_t y1, int16_t x2,
                          int16_t y2);
void workshopRaisedBevel(Program& p, const WorkshopState& w, int16_t x1, int16_t y1, int16_t x2,
                         int16_t y2);
void workshopRaisedBevelAlt(Program& p, const WorkshopState& w, int16_t x1, int16_t y1, int16_t x2,
                            int16_t y2);

// Keeps the editor's pointer out of the screen primitives' way while `draw` runs, and the
// workshop pointer whole around it: the primitives bracket their drawing with the editor's
// pointer, which is not on the screen in the workshop.
template <typename Draw>
void withWorkshopPointer(Program& p, const WorkshopState& w, Draw draw) {
  eraseWorkshopPointer(p, w);
  // Without its save-under and off the screen, the editor's pointer is neither erased, saved
  // nor drawn.
  PointerState& editor = p.pointer;
  uint8_t* const saveUnder = editor.saveUnder;
  const int16_t x = editor.x, y = editor.y;
  editor.saveUnder = nullptr;
  editor.x = editor.y = -100;
  draw();
  editor.saveUnder = saveUnder;
  editor.x = x;
  editor.y = y;
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
}

// Captures the whole screen into the picture buffer as a 320x200 image block.
void capturePicture(Program& p);
// Draws the picture buffer back at (0,0).
void putPicture(Program& p);

}  // namespace quilbo
