// The cut tool: marking a rectangle of the sprite with an inverted outline.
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

void forgetCutOutsideSprite(Program& p) {
  CutRect& cut = p.editor.cut;
  if (p.editor.currentTool != tool::kCut || !cut.marked()) return;
  const auto onSprite = [&](int16_t x, int16_t y) {
    return x >= 1 && x <= spriteWidth(p) && y >= 13 && y <= spriteHeight(p) + 12;
  };
  if (onSprite(cut.x1, cut.y1) && onSprite(cut.x2, cut.y2)) return;
  if (cutOutlineShown(p)) {
    erasePointer(p);
    invertCutOutline(p);
    redrawZoom(p);
    saveUnderPointer(p);
    drawPointer(p);
  }
  cut.x2 = 255;
}

void dropCutForNewSize(Program& p) {
  if (p.editor.currentTool != tool::kCut || !p.editor.cut.marked()) return;
  dropCutMarking(p);
  saveUnderPointer(p);
  drawPointer(p);
}

void snapshotForNewSize(Program& p) {
  if (p.editor.currentTool == tool::kCut) takeSnapshot(p);
}

void dropCutMarking(Program& p) {
  p.editor.cut.x2 = 255;
  if (p.editor.currentTool != tool::kCut) return;
  erasePointer(p);
  restoreSnapshot(p);
  redrawZoom(p);
}

}  // namespace quilbo
