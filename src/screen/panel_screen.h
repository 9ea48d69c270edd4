#pragma once
// Opening a modal panel over the screen and putting back what it covered.
#include <array>
#include <cstdint>

#include "assets/panel_picture.h"
#include "state/program.h"

namespace quilbo {

// What a modal panel keeps while it is open: the screen block under it (its PanelBackground,
// taken from the arena after the caller's mark) and the pointer image to give back on closing.
struct PanelScreen {
  ScreenRect area{};
  uint8_t* background = nullptr;
  std::array<uint8_t, 4 + 49> toolPointer{};
};

// Reserves the background, remembers the pointer image and shows the arrow, erases the pointer,
// captures the area, draws the picture there with a plain copy and captures the save-under again.
PanelScreen openPanelScreen(Program& p, const ScreenRect& area, const uint8_t* picture);
// Draws the saved block back over the area (which also removes a pointer lying on the panel).
void putPanelBackground(Program& p, const PanelScreen& panel);
// Gives the pointer back the image it had before the panel opened.
void restorePanelPointer(Program& p, const PanelScreen& panel);
// Takes the panel down: the screen under it back, the save-under taken again, the pointer's own
// image back, and everything allocated since start-up given back.
void closePanelScreen(Program& p, const PanelScreen& panel);

// Where the sprite is (Program::whereSpriteIs), kept as covers are laid and lifted and as screens
// take the sprite into the UndoBlock and give it back.
// A panel or page laid over the preview, its saved block under it: the first cover takes the
// sprite off the screen there and then, before anything is drawn over it.
void coverPreview(Program& p, const uint8_t* background);
void uncoverPreview(Program& p, const uint8_t* background);
// The sprite under the covers changed while it can be read in the preview (a merge's copies,
// fixed while the floating one is out of the way): it is taken again as it is now.
void retakeCoveredSprite(Program& p);
// The Animation panel or the workshop has the screen: the sprite waits in the UndoBlock.
void spriteToUndoBlock(Program& p);
// The sprite is on the screen again with nothing over it.
void spriteBackInPreview(Program& p);

// One pass of a modal loop's input: pointer motion, buttons before := buttons now, buttons now
// read, one waiting key handled (Enter is the left button, '0' the right one).
void pollPanelInput(Program& p);
// A message that a panel's operation leaves on the message line stays there until the next press:
// the release of the press that opened the panel is not counted as one on the main screen, which
// would put the tool's hint over the message at once.
void keepMessageOnLine(Program& p);

// Left button now and no button in the pass before.
bool freshLeftPress(const Program& p);
bool anyButtonDown(const Program& p);
// A button was down in the pass before and none is now.
bool buttonsJustReleased(const Program& p);

// Lamps: lit with the LedOnImage, put out with the LedOffImage, top-left at (x, y).
void lightLamp(Program& p, int16_t x, int16_t y);
void putOutLamp(Program& p, int16_t x, int16_t y);

}  // namespace quilbo
