// What the workshop panel's commands share: the name prompt, the message strip, the directory.
#include "workshop/workshop_prompts.h"

#include "screen/panel_screen.h"
#include "screen/screen_primitives.h"
#include "text/beeps.h"
#include "text/font.h"
#include "text/message_strip.h"
#include "text/prompts.h"
#include "workshop/workshop_layout.h"
#include "workshop/workshop_screen.h"

namespace quilbo {

using namespace workshop_layout;

std::string askWorkshopName(Program& p, const WorkshopState& w, std::string_view remembered) {
  openMessageStrip(p);
  eraseWorkshopPointer(p, w);
  drawText(p, kLabelX, kNameY, "NAME:");
  p.text.defaultName = std::string(remembered);
  // Blanks what an earlier prompt left in the field.
  drawText(p, kNameX, kNameY, "           ");
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
  return enterName(p, kNameX, kNameY);
}

// A button without a lamp has lampX = -1, which the x >= 0 test skips.
void lightCommandLamps(Program& p, const WorkshopState& w, int16_t x, int16_t y, int16_t groupX,
                       int16_t groupY) {
  eraseWorkshopPointer(p, w);
  putOutLamp(p, kPcxLampX, kPcxLampY);
  putOutLamp(p, kPalLampX, kPalLampY);
  putOutLamp(p, kSpritesLampX, kSpritesLampY);
  if (x >= 0) lightLamp(p, x, y);
  if (groupX >= 0) lightLamp(p, groupX, groupY);
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
}

void closePanelOverBarePicture(Program& p, WorkshopState& w, const uint8_t* panelBackground) {
  blitImage(p, kPanel.x1, kPanel.y1, panelBackground);
  // hideTopBar erases the pointer from the save-under, which would otherwise still hold panel
  // pixels.
  saveUnderWorkshopPointer(p, w);
  closeMessageStrip(p);
  if (w.topBarShown) hideTopBar(p, w);
  // The pointer comes off before the mark: its save-under holds the mark as drawn, and putting
  // it back after the mark is gone would leave those pixels in the picture.
  eraseWorkshopPointer(p, w);
  // Must come before resetCutPointers, which zeroes the mark's corners; the old outline could not
  // be found afterwards.
  invertMark(p, w);
  resetCutPointers(w);
  capturePicture(p);
}

// The answer is dropped; askYesNo only holds the message until the user responds.
void acknowledgeMessage(Program& p, std::string_view text) {
  showMessage(p, text);
  errorBeep(p);
  askYesNo(p);
}

}  // namespace quilbo
