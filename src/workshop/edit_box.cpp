// The EDIT box moved over the picture, handing an area to the editor.
#include "workshop/edit_box.h"

#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "workshop/workshop_art.h"
#include "workshop/workshop_layout.h"
#include "workshop/workshop_prompts.h"
#include "workshop/workshop_screen.h"

namespace quilbo {

using namespace workshop_layout;

void runEditBox(Program& p, WorkshopState& w, uint8_t* panelBackground) {
  Graphics& g = p.m.graphics;
  closePanelOverBarePicture(p, w, panelBackground);

  // The panel's background block is large enough to keep the screen under the box.
  uint8_t* under = panelBackground;
  int16_t& x = p.workshop.editBoxX;
  int16_t& y = p.workshop.editBoxY;
  x = 0;
  y = 0;
  g.getImage(0, 0, kEditBoxWidth - 1, kEditBoxHeight - 1, under);
  g.putImage(0, 0, editBoxImage(), PutMode::Transparent);
  // The left button may still be down from answering the question with it; it must not take
  // the area before the box has been moved.
  waitForButtonsUp(p);

  for (;;) {
    int16_t dx = 0, dy = 0;
    p.m.mouseMotion(dx, dy, kPixelsPerPlaceCount);
    const uint8_t buttons = readButtons(p);
    if (dx == 0 && dy == 0 && buttons == 0) continue;

    // A motion that would take the box past an edge is dropped on both axes, silently.
    const int nx = x + dx, ny = y + dy;
    if (nx >= 0 && nx <= kEditBoxMaxX && ny >= 0 && ny <= kEditBoxMaxY) {
      blitImage(p, x, y, under);
      x = int16_t(nx);
      y = int16_t(ny);
      g.getImage(x, y, int16_t(x + kEditBoxWidth - 1), int16_t(y + kEditBoxHeight - 1), under);
      g.putImage(x, y, editBoxImage(), PutMode::Transparent);
    }

    if (buttons == kLeftButton) {
      blitImage(p, x, y, under);
      g.getImage(x, y, int16_t(x + kEditBoxWidth - 1), int16_t(y + kEditBoxHeight - 1),
                 p.canvas.undoBlock.data());
      p.modalExit = true;
      w.leave = true;
      p.pictureEditPending = true;
      return;
    }
    if (buttons == kRightButton) {
      p.modalExit = true;
      putPicture(p);
      saveUnderWorkshopPointer(p, w);
      showTopBar(p, w);
      waitForButtonsUp(p);
      return;
    }
  }
}

}  // namespace quilbo
