/*
 * Puts a modal panel over the screen, polls its input and takes it down again. The PanelScreen
 * made on opening carries the covered pixels and the former pointer image through to the close.
 * The press and release tests compare this pass's buttons with those of the pass before, so
 * pollPanelInput runs once per pass ahead of them.
 */
#include "screen/panel_screen.h"

#include "assets/arrow_pointer.h"
#include "assets/lamp_images.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"

namespace quilbo {

PanelScreen openPanelScreen(Program& p, const ScreenRect& area, const uint8_t* picture) {
  PanelScreen panel;
  panel.area = area;
  Graphics& g = p.m.graphics;
  panel.background = p.m.arena.allocate(g.imageSize(area.x1, area.y1, area.x2, area.y2));
  panel.toolPointer = p.pointer.image;
  setPointerImage(p, arrowPointer());
  erasePointer(p);
  g.getImage(area.x1, area.y1, area.x2, area.y2, panel.background);
  // Over the preview the sprite is now partly in the background, not on the screen.
  if (area.x1 <= 62 && area.x2 >= 1 && area.y1 <= 51 && area.y2 >= 13)
    p.recovery.cover(panel.background);
  // Drawn after the capture, or the background would hold the panel itself, and before the
  // save-under, which must hold panel pixels.
  blitImage(p, area.x1, area.y1, picture);
  saveUnderPointer(p);
  return panel;
}

void putPanelBackground(Program& p, const PanelScreen& panel) {
  blitImage(p, panel.area.x1, panel.area.y1, panel.background);
  p.recovery.uncover(panel.background);
}

void restorePanelPointer(Program& p, const PanelScreen& panel) {
  setPointerImage(p, panel.toolPointer.data());
}

void closePanelScreen(Program& p, const PanelScreen& panel) {
  putPanelBackground(p, panel);
  saveUnderPointer(p);
  restorePanelPointer(p, panel);
  // Comes last, for the background just drawn lies in the arena too.
  p.m.arena.release(p.editor.startupMark);
}

void pollPanelInput(Program& p) {
  pollPointerMotion(p);
  p.pointer.buttonsBefore = p.pointer.buttonsNow;
  p.pointer.buttonsNow = readButtons(p);
  // The key follows the mouse, since handleKey overwrites buttonsNow.
  if (p.m.keyPressed()) handleKey(p);
}

void keepMessageOnLine(Program& p) {
  p.pointer.buttonsNow = 0;
  drawPointer(p);
}

bool freshLeftPress(const Program& p) {
  // An exact match: left and right together give 1 + 2 = 3 and do not count.
  return p.pointer.buttonsNow == kLeftButton && p.pointer.buttonsBefore == 0;
}

bool anyButtonDown(const Program& p) {
  return p.pointer.buttonsNow != 0;
}

bool buttonsJustReleased(const Program& p) {
  return p.pointer.buttonsNow == 0 && p.pointer.buttonsBefore != 0;
}

void lightLamp(Program& p, int16_t x, int16_t y) {
  blitImage(p, x, y, ledOnImage());
}

void putOutLamp(Program& p, int16_t x, int16_t y) {
  blitImage(p, x, y, ledOffImage());
}

}  // namespace quilbo
