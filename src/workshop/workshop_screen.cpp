// The workshop's pointer, top bar, readout and cut mark on the picture.
#include "workshop/workshop_screen.h"

#include <algorithm>
#include <string>

#include "platform/image_block.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/font.h"
#include "workshop/workshop_art.h"
#include "workshop/workshop_layout.h"

namespace quilbo {

namespace {

using namespace workshop_layout;

constexpr int16_t kLastVisibleRow = 196;  // below it the pointer is not drawn
constexpr uint8_t kEnter = 13, kExtendedKey = 0, kBlank = ' ';

bool pointerVisible(const WorkshopState& w) {
  return w.y <= kLastVisibleRow;
}

void drawReadout(Program& p, const WorkshopState& w) {
  drawText(p, kReadoutX, kReadoutRow, "   ");
  drawText(p, kReadoutX, kReadoutRow, std::to_string(uint16_t(w.x)));
  drawText(p, kReadoutY, kReadoutRow, "   ");
  drawText(p, kReadoutY, kReadoutRow, std::to_string(uint16_t(w.y)));
}

// One step of the pointer; a step that would leave the screen is refused on both axes. The
// readout is written before the save-under is taken, so the pointer never covers stale digits.
bool stepPointer(Program& p, WorkshopState& w, int dx, int dy) {
  const int nx = w.x + dx, ny = w.y + dy;
  if (nx < 0 || nx > p.m.graphics.getMaxX() || ny < 0 || ny > p.m.graphics.getMaxY()) {
    return false;
  }
  eraseWorkshopPointer(p, w);
  w.x = int16_t(nx);
  w.y = int16_t(ny);
  if (w.topBarShown) drawReadout(p, w);
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
  return true;
}

// The text goes where the graphics library's text position is, over the picture; what it covers
// is kept so that the picture can be put back whole.
void printPointerPosition(Program& p, WorkshopState& w) {
  Graphics& g = p.m.graphics;
  const std::string first = "xx =" + std::to_string(w.x), second = " yy =" + std::to_string(w.y);
  const int left = std::max<int>(0, g.getX()), top = std::max<int>(0, g.getY());
  const int right =
      std::min<int>(g.getMaxX(), g.getX() + 8 * int(first.size() + second.size()) - 1);
  const int bottom = std::min<int>(g.getMaxY(), g.getY() + 7);
  eraseWorkshopPointer(p, w);
  if (left <= right && top <= bottom) {
    w.printedX = int16_t(left);
    w.printedY = int16_t(top);
    w.underPrintedPosition.resize(
        g.imageSize(w.printedX, w.printedY, int16_t(right), int16_t(bottom)));
    g.getImage(w.printedX, w.printedY, int16_t(right), int16_t(bottom),
               w.underPrintedPosition.data());
  }
  g.outText(first);
  g.outText(second);
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
}

void takePrintedPositionOff(Program& p, WorkshopState& w) {
  if (w.underPrintedPosition.empty()) return;
  eraseWorkshopPointer(p, w);
  blitImage(p, w.printedX, w.printedY, w.underPrintedPosition.data());
  w.underPrintedPosition.clear();
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
}

// An absolute pointer puts the workshop's pointer on the pixel it reports. On entry the pointer
// goes to the place the hand is at, even when the editor took that report already.
void followPlace(Program& p, WorkshopState& w) {
  int16_t px = 0, py = 0;
  const uint32_t report = p.m.mousePlace(px, py);
  if (report == w.placeTaken) return;
  w.placeTaken = report;
  if (px == w.x && py == w.y) return;
  takePrintedPositionOff(p, w);
  stepPointer(p, w, px - w.x, py - w.y);
}

const uint8_t* topBarPiece(int i) {
  switch (i) {
    case 0:
      return topBarFilesImage();
    case 1:
      return topBarReadoutImage();
    default:
      return topBarHelpImage();
  }
}

const ScreenRect& topBarArea(int i) {
  static constexpr ScreenRect areas[3] = {kFilesPiece, kReadoutPiece, kHelpPiece};
  return areas[i];
}

}  // namespace

void eraseWorkshopPointer(Program& p, const WorkshopState& w) {
  if (pointerVisible(w) && p.pointer.saveUnder) blitImage(p, w.x, w.y, p.pointer.saveUnder);
}

void saveUnderWorkshopPointer(Program& p, const WorkshopState& w) {
  if (!pointerVisible(w) || !p.pointer.saveUnder) return;
  p.m.graphics.getImage(w.x, w.y, int16_t(w.x + 6), int16_t(w.y + 6), p.pointer.saveUnder);
}

void drawWorkshopPointer(Program& p, const WorkshopState& w) {
  if (!pointerVisible(w)) return;
  // Drawn clipped at the right edge, so that the pointer stays in sight over the last columns
  // (the help button lies there).
  const uint8_t* image = p.pointer.image.data();
  const int width = imageWidth(image), height = imageHeight(image);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width && w.x + col <= 319; ++col) {
      const uint8_t c = imagePixels(image)[row * width + col];
      if (c != 0) writePixel(p, int16_t(w.x + col), int16_t(w.y + row), c);
    }
  }
}

void moveWorkshopPointer(Program& p, WorkshopState& w) {
  for (;;) {
    p.m.mouseMotion(w.dx, w.dy);
    followPlace(p, w);
    if (w.dx == 0 && w.dy == 0) return;
    takePrintedPositionOff(p, w);
    if (!stepPointer(p, w, w.dx, w.dy)) return;
  }
}

void handleWorkshopKey(Program& p, WorkshopState& w) {
  PointerState& s = p.pointer;
  takePrintedPositionOff(p, w);
  s.lastKey = p.m.readKey();
  switch (s.lastKey) {
    case '0':
      s.buttonsNow = kRightButton;
      return;
    case kEnter:
      s.buttonsNow = kLeftButton;
      return;
    case kBlank:
      toggleTopBar(p, w);
      return;
    case 'p':
      printPointerPosition(p, w);
      return;
    case kExtendedKey:
      break;
    default:
      return;
  }
  w.dx = 0;
  w.dy = 0;
  s.lastKey = p.m.readKey();
  switch (s.lastKey) {
    case scan::kUp:
      w.dy = -1;
      break;
    case scan::kDown:
      w.dy = 1;
      break;
    case scan::kRight:
      w.dx = 1;
      break;
    case scan::kLeft:
      w.dx = -1;
      break;
    default:
      // Any other extended key draws the pointer and the readout again where they are.
      stepPointer(p, w, 0, 0);
      return;
  }
  stepPointer(p, w, w.dx, w.dy);
}

void pollWorkshopInput(Program& p, WorkshopState& w) {
  moveWorkshopPointer(p, w);
  p.pointer.buttonsBefore = p.pointer.buttonsNow;
  p.pointer.buttonsNow = readButtons(p);
  // A press may start a cut, open the panel or capture the picture: printed coordinates go first.
  if (p.pointer.buttonsNow != 0) takePrintedPositionOff(p, w);
  if (p.m.keyPressed()) handleWorkshopKey(p, w);
}

void showTopBar(Program& p, WorkshopState& w) {
  Graphics& g = p.m.graphics;
  eraseWorkshopPointer(p, w);
  invertMark(p, w);
  for (int i = 0; i < 3; ++i) {
    const ScreenRect& r = topBarArea(i);
    if (w.topBarSave[i]) g.getImage(r.x1, r.y1, r.x2, r.y2, w.topBarSave[i]);
    blitImage(p, r.x1, r.y1, topBarPiece(i));
  }
  invertMark(p, w);
  w.topBarShown = true;
  drawReadout(p, w);
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
}

void hideTopBar(Program& p, WorkshopState& w) {
  eraseWorkshopPointer(p, w);
  invertMark(p, w);
  for (int i = 0; i < 3; ++i) {
    const ScreenRect& r = topBarArea(i);
    if (w.topBarSave[i]) blitImage(p, r.x1, r.y1, w.topBarSave[i]);
  }
  invertMark(p, w);
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
  w.topBarShown = false;
}

void toggleTopBar(Program& p, WorkshopState& w) {
  if (w.topBarShown) {
    hideTopBar(p, w);
  } else {
    showTopBar(p, w);
  }
}

void invertMark(Program& p, const WorkshopState& w) {
  invertOutline(p, w.markX1, w.markY1, w.markX2, w.markY2);
}

void resetCutPointers(WorkshopState& w) {
  w.x1 = 0;
  w.y1 = 0;
  w.x2 = 319;
  w.y2 = 199;
  w.markX1 = w.markY1 = w.markX2 = w.markY2 = 0;
}

void workshopPressedFrame(Program& p, const WorkshopState& w, int16_t x1, int16_t y1, int16_t x2,
                          int16_t y2) {
  withWorkshopPointer(p, w, [&] { drawPressedFrame(p, x1, y1, x2, y2); });
}

void workshopRaisedBevel(Program& p, const WorkshopState& w, int16_t x1, int16_t y1, int16_t x2,
                         int16_t y2) {
  withWorkshopPointer(p, w, [&] { drawRaisedBevel(p, x1, y1, x2, y2); });
}

void workshopRaisedBevelAlt(Program& p, const WorkshopState& w, int16_t x1, int16_t y1, int16_t x2,
                            int16_t y2) {
  withWorkshopPointer(p, w, [&] { drawRaisedBevelAlt(p, x1, y1, x2, y2); });
}

void capturePicture(Program& p) {
  p.m.graphics.getImage(0, 0, 319, 199, p.editor.pictureBuffer + 2);
}

void putPicture(Program& p) {
  blitImage(p, 0, 0, p.editor.pictureBuffer + 2);
}

}  // namespace quilbo
