// The pointer: mouse and keys to pointer steps, drawing it with its save-under.
#include "screen/pointer.h"

#include <algorithm>
#include <string>

#include "platform/image_block.h"
#include "screen/screen_primitives.h"

namespace quilbo {

namespace {

constexpr uint8_t kEnter = 13;
constexpr uint8_t kExtendedKey = 0;

// Moves the pointer by whole steps of 4 pixels. A step that would put any part of the pointer
// left of or above the screen, its right column past the right edge or its top row below the
// bottom row is refused on both axes. Returns false when refused.
bool stepPointer(Program& p, int dx, int dy) {
  PointerState& s = p.pointer;
  // Counted in full ints, so a burst of counts cannot wrap round onto the screen.
  const int nx = s.x + 4 * dx;
  const int ny = s.y + 4 * dy;
  if (nx < 0 || ny < 0 || nx + 6 > p.m.graphics.getMaxX() || ny > p.m.graphics.getMaxY()) {
    return false;
  }
  erasePointer(p);
  s.spriteX = int16_t(s.spriteX + dx);
  s.spriteY = int16_t(s.spriteY + dy);
  s.x = int16_t(nx);
  s.y = int16_t(ny);
  saveUnderPointer(p);
  drawPointer(p);
  return true;
}

// An absolute pointer (a pen, a finger, a free desktop pointer): at each new place the host
// reports, the pointer goes to the step whose 4-pixel cell holds it, so that a tap on a zoom
// cell is a press on that cell; a place past the last step the pointer may take gives that step.
void followPlace(Program& p) {
  PointerState& s = p.pointer;
  int16_t px = 0, py = 0;
  const uint32_t report = p.m.mousePlace(px, py);
  if (report == s.placeTaken) return;
  s.placeTaken = report;
  const int lastX = (p.m.graphics.getMaxX() - 6) / 4 * 4, lastY = p.m.graphics.getMaxY() / 4 * 4;
  const int x = std::min(px / 4 * 4, lastX), y = std::min(py / 4 * 4, lastY);
  if (x != s.x || y != s.y) stepPointer(p, (x - s.x) / 4, (y - s.y) / 4);
}

void printPointerPosition(Program& p) {
  Graphics& g = p.m.graphics;
  g.outText("xx =" + std::to_string(p.pointer.x));
  g.outText(" yy =" + std::to_string(p.pointer.y));
}

}  // namespace

void resetMouse(Program& p) {
  // Without a driver there is nothing to call: the status is 1 and the mouse counts as absent.
  p.pointer.mouseStatus = p.m.mouse.installed() ? p.m.mouseReset() : 1;
}

uint8_t readButtons(Program& p) {
  return p.m.mouseButtons();
}

void pollPointerMotion(Program& p) {
  PointerState& s = p.pointer;
  for (;;) {
    p.m.mouseMotion(s.dx, s.dy);
    followPlace(p);
    if (s.dx == 0 && s.dy == 0) return;
    if (!stepPointer(p, s.dx, s.dy)) return;
  }
}

KeyRead handleKey(Program& p) {
  PointerState& s = p.pointer;
  s.lastKey = p.m.readKey();
  if (s.lastKey == '0') {
    s.buttonsNow = kRightButton;
    return {s.lastKey, false};
  }
  if (s.lastKey == kEnter) {
    s.buttonsNow = kLeftButton;
    return {s.lastKey, false};
  }
  const bool extended = s.lastKey == kExtendedKey;
  if (extended) {
    s.dx = 0;
    s.dy = 0;
    s.lastKey = p.m.readKey();
    switch (s.lastKey) {
      case scan::kUp:
        s.dy = -1;
        break;
      case scan::kDown:
        s.dy = 1;
        break;
      case scan::kRight:
        s.dx = 1;
        break;
      case scan::kLeft:
        s.dx = -1;
        break;
      default:
        break;  // other keys only redraw the pointer where it is
    }
    stepPointer(p, s.dx, s.dy);
    // No return here: the 'p' test below sees the scan code, so an extended key whose code is
    // that of 'p' prints the position too.
  }
  if (s.lastKey == 'p') printPointerPosition(p);
  return {s.lastKey, extended};
}

// Both do nothing until start-up has allocated the save-under.
void erasePointer(Program& p) {
  if (p.pointer.saveUnder) blitImage(p, p.pointer.x, p.pointer.y, p.pointer.saveUnder);
}

void saveUnderPointer(Program& p) {
  if (!p.pointer.saveUnder) return;
  const int16_t x = p.pointer.x, y = p.pointer.y;
  p.m.graphics.getImage(x, y, int16_t(x + 6), int16_t(y + 6), p.pointer.saveUnder);
}

void drawPointer(Program& p) {
  p.m.graphics.putImage(p.pointer.x, p.pointer.y, p.pointer.image.data(), PutMode::Transparent);
}

void setPointerImage(Program& p, const uint8_t* image) {
  std::copy(image, image + p.pointer.image.size(), p.pointer.image.begin());
}

void waitForButtonsUp(Program& p) {
  while (readButtons(p) != 0) {
  }
}

}  // namespace quilbo
