// The pencil, the eraser and the spray: tools that paint where the pointer is on every pass.
#include "editor/canvas.h"
#include "editor/tools.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"

namespace quilbo {

void paintSpritePixel(Program& p, int16_t x, int16_t y) {
  uint8_t colour = p.editor.currentColour;
  erasePointer(p);
  writePixel(p, x, y, colour);
  paintZoomCell(p, zoomCellX(x), zoomCellY(y), colour);
  saveUnderPointer(p);
  drawPointer(p);
}

void pencilStep(Program& p) {
  if (!pointerOnZoomView(p)) return;
  if (p.pointer.buttonsBefore == 0) takeSnapshot(p);
  // The pointer image leaves its top-left pixel uncovered, so this is the cell's colour.
  if (readPixel(p, p.pointer.x, p.pointer.y) == p.editor.currentColour) return;
  paintSpritePixel(p, p.pointer.spriteX, p.pointer.spriteY);
}

namespace {

// A point scattered around the pointer's sprite position: offsets 0..size-1 either way on each
// axis, drawn in the order offset, sign, offset, sign.
struct ScatterPoint {
  int16_t x, y;
};

ScatterPoint scatterPoint(Program& p) {
  uint16_t size = p.editor.toolSize;
  int16_t a = int16_t(p.m.random.next(size));
  uint16_t s = p.m.random.next(2);
  int16_t b = int16_t(p.m.random.next(size));
  uint16_t t = p.m.random.next(2);
  int16_t x = int16_t(s == 1 ? p.pointer.spriteX + a : p.pointer.spriteX - a);
  int16_t y = int16_t(t == 1 ? p.pointer.spriteY + b : p.pointer.spriteY - b);
  return {x, y};
}

}  // namespace

void sprayStep(Program& p) {
  ScatterPoint point = scatterPoint(p);
  if (point.x <= 0 || point.x > spriteWidth(p)) return;
  if (point.y > 12 && point.y < spriteHeight(p) + 13) paintSpritePixel(p, point.x, point.y);
  p.m.delay(20);
}

void eraserStep(Program& p) {
  ScatterPoint point = scatterPoint(p);
  if (point.x <= 0 || point.x > spriteWidth(p) || point.y <= 12 || point.y > spriteHeight(p) + 12) {
    return;
  }
  if (readPixel(p, point.x, point.y) == p.editor.currentColour) return;
  paintSpritePixel(p, point.x, point.y);
}

}  // namespace quilbo
