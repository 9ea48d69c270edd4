// The size dialog: setting the sprite's width and height with held buttons.
#include <array>
#include <string>

#include "assets/arrow_pointer.h"
#include "editor/canvas.h"
#include "editor/size_dialog_art.h"
#include "editor/tools.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/font.h"

namespace quilbo {

namespace {

constexpr uint8_t kLargestToolSize = 12;

// Both limits are exclusive: 72 and 92 accept x from 73 to 91. The caller tests the row.
bool inHit(const SizeDialogButton& b, int16_t x) {
  return x > b.hitAfter && x < b.hitBefore;
}

void pressButton(Program& p, const SizeDialogButton& b) {
  drawPressedFrame(p, b.bevel.x1, b.bevel.y1, b.bevel.x2, b.bevel.y2);
}

void releaseButton(Program& p, const SizeDialogButton& b) {
  drawRaisedBevel(p, b.bevel.x1, b.bevel.y1, b.bevel.x2, b.bevel.y2);
}

void showToolSize(Program& p) {
  drawText(p, size_dialog::kValueX, size_dialog::kValueY, std::to_string(p.editor.toolSize));
}

// A held left button steps slowly, any other button on every pass.
void holdPause(Program& p) {
  if (p.pointer.buttonsNow == kLeftButton) p.m.delay(120);
}

}  // namespace

void runSizeDialog(Program& p) {
  using namespace size_dialog;
  const ScreenRect& area = kArea;
  uint8_t* background =
      p.m.arena.allocate(p.m.graphics.imageSize(area.x1, area.y1, area.x2, area.y2));
  // A copy, because the arrow replaces the tool's image until the dialog closes.
  std::array<uint8_t, 4 + 49> toolImage = p.pointer.image;
  setPointerImage(p, arrowPointer());

  // The selected tool's cell stays marked while the dialog is open.
  xorToolHighlight(p);
  p.m.graphics.getImage(area.x1, area.y1, area.x2, area.y2, background);
  blitImage(p, area.x1, area.y1, sizeDialogImage());
  showToolSize(p);

  bool done = false;
  while (!done) {
    pollPointerMotion(p);
    // Moved on before the new reading, so that a release shows as nonzero before and zero now.
    p.pointer.buttonsBefore = p.pointer.buttonsNow;
    p.pointer.buttonsNow = readButtons(p);
    if (p.m.keyPressed()) handleKey(p);
    int16_t x = p.pointer.x, y = p.pointer.y;
    uint8_t& size = p.editor.toolSize;
    if (p.pointer.buttonsNow != 0 && y > kHitAbove && y < kHitBelow) {
      if (inHit(kEscape, x)) {
        done = true;
      } else if (inHit(kSmaller, x)) {
        pressButton(p, kSmaller);
        // Lifting 0 to 1 first makes the step end at 0 again instead of wrapping the unsigned byte
        // to 255.
        if (size == 0) size = 1;
        --size;
        showToolSize(p);
        holdPause(p);
      } else if (inHit(kLarger, x)) {
        pressButton(p, kLarger);
        // At 12 the size drops to 11 and steps back to 12, the upper limit.
        if (size >= kLargestToolSize) size = kLargestToolSize - 1;
        ++size;
        showToolSize(p);
        holdPause(p);
      }
    } else if (p.pointer.buttonsNow == 0 && p.pointer.buttonsBefore != 0) {
      releaseButton(p, kSmaller);
      releaseButton(p, kLarger);
      // The pressed frame hid the pointer; show it again at the release, as the main screen does.
      drawPointer(p);
    }
  }

  erasePointer(p);
  // Has to precede the arena release, since the background lies in that arena.
  blitImage(p, area.x1, area.y1, background);
  xorToolHighlight(p);  // the tool selection marks the cell again
  saveUnderPointer(p);
  p.m.arena.release(p.editor.startupMark);
  setPointerImage(p, toolImage.data());
}

}  // namespace quilbo
