// The Set-colour panel: the red, green and blue of the current colour, live on the whole screen.
#include <array>
#include <string>

#include "palette/palette_panel_art.h"
#include "palette/palette_panels.h"
#include "screen/palette_hardware.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/font.h"
#include "text/help.h"

namespace quilbo {

namespace {

using namespace set_colour_panel;

constexpr uint8_t kLargestComponent = 63;

// Red, green and blue of a palette entry as the panel reads them: the display uses only the low
// 6 bits, so a larger byte counts as those.
std::array<uint8_t, 3> storedComponents(const Program& p, uint8_t colour) {
  const size_t at = size_t(colour) * 3;
  return {uint8_t(p.workPalette[at] & 63), uint8_t(p.workPalette[at + 1] & 63),
          uint8_t(p.workPalette[at + 2] & 63)};
}

void showValue(Program& p, const ComponentRow& row, uint8_t value) {
  erasePointer(p);
  drawText(p, row.valueX, row.valueY, std::to_string(value));
  saveUnderPointer(p);
}

void showValues(Program& p, const std::array<uint8_t, 3>& values) {
  for (size_t i = 0; i < 3; ++i) showValue(p, kRows[i], values[i]);
}

void raise(Program& p, const PaletteButton& b, bool alternative) {
  const ScreenRect& r = b.bevel;
  if (alternative) {
    drawRaisedBevelAlt(p, r.x1, r.y1, r.x2, r.y2);
  } else {
    drawRaisedBevel(p, r.x1, r.y1, r.x2, r.y2);
  }
}

void press(Program& p, const PaletteButton& b) {
  drawPressedFrame(p, b.bevel.x1, b.bevel.y1, b.bevel.x2, b.bevel.y2);
}

// The six arrows: each steps its component by one within 0..63. True when the pointer was on
// one of them.
bool stepComponent(Program& p, int16_t x, int16_t y, std::array<uint8_t, 3>& values) {
  for (size_t i = 0; i < 3; ++i) {
    const ComponentRow& row = kRows[i];
    if (row.less.hit.contains(x, y)) {
      press(p, row.less);
      if (values[i] > 0) --values[i];
      showValue(p, row, values[i]);
      return true;
    }
    if (row.more.hit.contains(x, y)) {
      press(p, row.more);
      if (values[i] < kLargestComponent) ++values[i];
      showValue(p, row, values[i]);
      return true;
    }
  }
  return false;
}

}  // namespace

void openSetColourPanel(Program& p, const PanelScreen& palettePanel) {
  Graphics& g = p.m.graphics;
  erasePointer(p);
  blitImage(p, kPalettePanelArea.x1, kPalettePanelArea.y1, setColourPanelImage());
  // What lies under the pointer is this panel's picture now, not the Palette panel's.
  saveUnderPointer(p);
  p.modalExit = false;

  const uint8_t colour = p.editor.currentColour;
  std::array<uint8_t, 3> values = storedComponents(p, colour);
  // Until ESC stores them the new values live in the DAC alone; the recovery keeps them there.
  p.recovery.colourBeingSet = colour;
  showValues(p, values);
  // The swatch is drawn in the edited colour itself, so it follows the colour's DAC entry
  // without ever being redrawn.
  g.setFillStyle(colour);
  g.bar(kSwatch.x1, kSwatch.y1, kSwatch.x2, kSwatch.y2);
  saveUnderPointer(p);
  drawPointer(p);
  waitForButtonsUp(p);

  while (!p.modalExit) {
    pollPanelInput(p);
    const uint8_t buttons = p.pointer.buttonsNow;
    const int16_t x = p.pointer.x, y = p.pointer.y;
    if (buttons == kLeftButton || buttons == kRightButton) {
      if (stepComponent(p, x, y, values)) {
        // the value is shown; the DAC follows below
      } else if (kEscape.hit.contains(x, y)) {
        const size_t at = size_t(colour) * 3;
        p.workPalette[at] = values[0];
        p.workPalette[at + 1] = values[1];
        p.workPalette[at + 2] = values[2];
        p.recovery.colourBeingSet = -1;
        putPanelBackground(p, palettePanel);
        saveUnderPointer(p);
        restorePanelPointer(p, palettePanel);
        p.m.arena.release(p.editor.startupMark);
        p.modalExit = true;
      } else if (kRestore.hit.contains(x, y)) {
        press(p, kRestore);
        values = storedComponents(p, colour);
        showValues(p, values);
        waitForButtonsUp(p);
        raise(p, kRestore, true);
        drawPointer(p);
      } else if (kPaletteHelpHit.contains(x, y)) {
        showHelp(p, '4', p.editor.currentTool, palettePanel.background);
        g.setFillStyle(colour);
        // The press that ended the page must not open it again.
        waitForButtonsUp(p);
      }
      // One DAC entry per pass: every pixel of the colour on screen changes at once.
      setDacRegister(p, colour, values[0], values[1], values[2]);
    } else if (p.pointer.buttonsBefore != 0) {
      for (const ComponentRow& row : kRows) {
        raise(p, row.less, false);
        raise(p, row.more, false);
      }
      drawPointer(p);
    }
    if (buttons & kLeftButton) p.m.delay(180);
    if (buttons & kRightButton) p.m.delay(20);
  }

  waitForButtonsUp(p);
  p.m.arena.release(p.editor.startupMark);
}

}  // namespace quilbo
