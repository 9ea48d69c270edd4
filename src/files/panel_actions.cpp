#include "files/panel_actions.h"

#include "screen/screen_primitives.h"

namespace quilbo {

void pressPanelButton(Program& p, const PanelButton& button) {
  const ScreenRect& f = button.frame;
  drawPressedFrame(p, f.x1, f.y1, f.x2, f.y2);
  if (button.hasLamp()) lightLamp(p, button.lampX, button.lampY);
}

void raisePanelButtonAlt(Program& p, const PanelButton& button) {
  const ScreenRect& f = button.frame;
  drawRaisedBevelAlt(p, f.x1, f.y1, f.x2, f.y2);
}

}  // namespace quilbo
