// What the Files and Sprites panels do alike: pressing a button, taking the panel down.
#include "files/panel_actions.h"

#include <string_view>

#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/directory_panel.h"
#include "text/font.h"
#include "text/prompts.h"

namespace quilbo {

namespace {

constexpr std::string_view kNameLabel = "NAME:";  // the same in both languages

}  // namespace

void pressPanelButton(Program& p, const PanelButton& button) {
  const ScreenRect& f = button.frame;
  drawPressedFrame(p, f.x1, f.y1, f.x2, f.y2);
  // A button without a lamp keeps lampX at -1, as the Files panel's DIR does, so only its frame
  // changes; SAVE there has lampX 54 and lights up.
  if (button.hasLamp()) lightLamp(p, button.lampX, button.lampY);
}

void raisePanelButtonAlt(Program& p, const PanelButton& button) {
  const ScreenRect& f = button.frame;
  // Only the frame is redrawn: a lamp lit by pressPanelButton would stay lit.
  drawRaisedBevelAlt(p, f.x1, f.y1, f.x2, f.y2);
}

void showNameLabel(Program& p, int16_t x, int16_t y) {
  drawText(p, x, y, kNameLabel);
}

std::string askNameAndTakeDown(Program& p, const PanelScreen& panel, const PanelButton& button,
                               int16_t labelX, int16_t entryX, int16_t y) {
  pressPanelButton(p, button);
  showNameLabel(p, labelX, y);
  std::string name = enterName(p, entryX, y);
  // The label and the entry stand on the panel, so it comes down only after the typing, and for an
  // empty name too: callers can then simply return.
  closePanelScreen(p, panel);
  return name;
}

void browseSprites(Program& p, const PanelButton& dir, int16_t labelX, int16_t y) {
  pressPanelButton(p, dir);
  showNameLabel(p, labelX, y);
  browseFiles(p, "*.spr", labelX, y);
  raisePanelButtonAlt(p, dir);
  // The panel stays open after DIR, so the pointer goes back over the raised button.
  drawPointer(p);
}

}  // namespace quilbo
