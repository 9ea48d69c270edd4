// The pressed and raised looks of the animation panels' buttons, and their lamps.
#include "animation/panel_buttons.h"

#include "platform/image_block.h"
#include "screen/panel_screen.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/font.h"

namespace quilbo::animation_buttons {

namespace {

// Draws the pressed and raised looks of the animation panels' buttons, repairs a name field after
// an answer that was too long, and paces held buttons. The pressed look pairs a frame with a lit
// lamp, and both raised looks pair a bevel with a lamp put out. Lamp and field drawing run between
// erasing the pointer and saving what lies under it again, so that its saved pixels match the new
// screen.
void lamp(Program& p, const AnimationButton& button, bool lit) {
  if (!button.lamp.exists()) return;
  erasePointer(p);
  if (lit) {
    lightLamp(p, button.lamp.x, button.lamp.y);
  } else {
    putOutLamp(p, button.lamp.x, button.lamp.y);
  }
  saveUnderPointer(p);
}

}  // namespace

bool pointerOn(const Program& p, const ScreenRect& hit) {
  return hit.contains(p.pointer.x, p.pointer.y);
}

void showPressed(Program& p, const AnimationButton& button) {
  const ScreenRect& r = button.bevel;
  drawPressedFrame(p, r.x1, r.y1, r.x2, r.y2);
  lamp(p, button, true);
}

void raise(Program& p, const AnimationButton& button) {
  const ScreenRect& r = button.bevel;
  drawRaisedBevel(p, r.x1, r.y1, r.x2, r.y2);
  lamp(p, button, false);
}

void raiseAlt(Program& p, const AnimationButton& button) {
  const ScreenRect& r = button.bevel;
  drawRaisedBevelAlt(p, r.x1, r.y1, r.x2, r.y2);
  lamp(p, button, false);
}

void settleLongAnswer(Program& p, const uint8_t* picture, const ScreenRect& area, int16_t x,
                      int16_t y, std::string_view answer, std::string_view kept) {
  constexpr size_t kPlaces = 8;
  constexpr int kCellStep = 7, kCellSize = 8;
  if (answer.size() <= kPlaces) return;
  erasePointer(p);
  const int width = imageWidth(picture);
  const uint8_t* pixels = imagePixels(picture);
  // The ninth glyph stands in cell 8, the blank after it in cell 9.
  const int right = x + kCellStep * int(kPlaces + 1) + kCellSize - 1;
  for (int row = y; row < y + kCellSize; ++row) {
    for (int column = x; column <= right; ++column) {
      // The picture has pixels only for the area, so cells that run past its edge are left alone.
      if (!area.contains(column, row)) continue;
      const int at = (row - area.y1) * width + (column - area.x1);
      writePixel(p, int16_t(column), int16_t(row), pixels[at]);
    }
  }
  // The loop above also wiped the field's first eight places, so the kept name has to be drawn
  // after it.
  drawText(p, x, y, kept);
  saveUnderPointer(p);
}

void holdPause(Program& p, uint32_t slowMs, uint32_t fastMs) {
  p.m.delay(p.pointer.buttonsNow == kLeftButton ? slowMs : fastMs);
}

}  // namespace quilbo::animation_buttons
