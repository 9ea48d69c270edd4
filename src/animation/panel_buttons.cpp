#include "animation/panel_buttons.h"

#include "screen/panel_screen.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"

namespace quilbo::animation_buttons {

namespace {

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

void holdPause(Program& p, uint32_t slowMs, uint32_t fastMs) {
  p.m.delay(p.pointer.buttonsNow == kLeftButton ? slowMs : fastMs);
}

}  // namespace quilbo::animation_buttons
