#pragma once
// The pointer that every screen points with: the mouse driver's buttons, motion and places, and
// the arrow keys, turned into steps of the pointer on its 4-pixel grid; and the pointer drawn over
// the screen with the block it covers kept, so that taking it off puts the screen back.
#include <cstdint>

#include "state/program.h"

namespace quilbo {

// Resets the mouse driver at start-up and keeps its status in the pointer's record; without a
// driver the mouse counts as absent and the keys alone move the pointer.
void resetMouse(Program& p);
// The mouse buttons held at this poll (kLeftButton | kRightButton | kMiddleButton). A press and
// release both between two reads still shows as held once.
uint8_t readButtons(Program& p);
// Takes the mouse's motion counters and its latest place and moves the pointer after them, a step
// of 4 pixels per count; a step that would leave the screen is refused. The pointer is drawn again
// at each step, and dx, dy of the pointer's record hold the last counts read.
void pollPointerMotion(Program& p);

// What handleKey read: a character, or the scan code of an extended key.
struct KeyRead {
  uint8_t code = 0;
  bool extended = false;
};
// Reads one key, which must be waiting. Enter stands for the left button and '0' for the right
// (in buttonsNow of the pointer's record); the arrows step the pointer; 'p' prints its position.
KeyRead handleKey(Program& p);

// Puts back the screen under the pointer (its save-under).
void erasePointer(Program& p);
// Keeps the 7x7 block under the pointer's place, for erasePointer.
void saveUnderPointer(Program& p);
// Draws the pointer image at its place, colour 0 see-through. The three go in the order erase,
// change the screen or the place, save under, draw; the first two do nothing before start-up has
// allocated the save-under.
void drawPointer(Program& p);
// Replaces the pointer image with a 7x7 image block (the arrow, or a tool's pointer).
void setPointerImage(Program& p, const uint8_t* image);
// Polls until no mouse button is down.
void waitForButtonsUp(Program& p);

}  // namespace quilbo
