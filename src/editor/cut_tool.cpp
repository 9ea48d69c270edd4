#include "editor/canvas.h"
#include "editor/tools.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"

namespace quilbo {

void cutStep(Program& p) {
  if (!pointerOnZoomView(p)) return;
  CutRect& cut = p.editor.cut;
  int16_t sx = p.pointer.spriteX, sy = p.pointer.spriteY;
  if (p.pointer.buttonsBefore == 0) {
    // The snapshot from the tool's selection is the clean picture: it removes an earlier outline.
    restoreSnapshot(p);
    cut.x1 = sx;
    cut.y1 = sy;
  } else if (cut.x2 == 255) {
    // The press began off the zoom view: the rectangle starts where the pointer came on.
    cut.x1 = cut.x2 = sx;
    cut.y1 = cut.y2 = sy;
  } else {
    invertOutline(p, cut.x1, cut.y1, cut.x2, cut.y2);
  }
  erasePointer(p);
  cut.x2 = sx;
  cut.y2 = sy;
  invertOutline(p, cut.x1, cut.y1, cut.x2, cut.y2);
  cut.outlineShown = true;
  redrawZoom(p);
}

bool cutOutlineShown(const Program& p) {
  const CutRect& cut = p.editor.cut;
  return p.editor.currentTool == tool::kCut && cut.marked() && cut.outlineShown;
}

void invertCutOutline(Program& p) {
  const CutRect& cut = p.editor.cut;
  invertOutline(p, cut.x1, cut.y1, cut.x2, cut.y2);
}

void dropCutMarking(Program& p) {
  p.editor.cut.x2 = 255;
  if (p.editor.currentTool != tool::kCut) return;
  erasePointer(p);
  restoreSnapshot(p);
  redrawZoom(p);
}

}  // namespace quilbo
