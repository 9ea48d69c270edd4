// The line, rectangle, ellipse and continual line: rubber-band shapes drawn over a snapshot.
#include <cstdlib>

#include "editor/canvas.h"
#include "editor/tools.h"
#include "screen/pointer.h"

namespace quilbo {

namespace {

enum class Shape { Line, Square, Circle };

// One step of a rubber-band drag: the press's first step sets the anchor and takes the snapshot;
// every step puts the snapshot back and draws the shape from the anchor to the pointer again, so
// only the last shape stays.
void shapeStep(Program& p, Shape shape) {
  if (!pointerOnZoomView(p)) return;
  CutRect& anchor = p.editor.cut;
  int16_t sx = p.pointer.spriteX, sy = p.pointer.spriteY;
  if (p.pointer.buttonsBefore == 0) {
    anchor.x1 = sx;
    anchor.y1 = sy;
    takeSnapshot(p);
  }
  restoreSnapshot(p);
  erasePointer(p);
  Graphics& g = p.m.graphics;
  g.setColor(p.editor.currentColour);
  switch (shape) {
    case Shape::Line:
      g.line(anchor.x1, anchor.y1, sx, sy);
      break;
    case Shape::Square:
      g.rectangle(anchor.x1, anchor.y1, sx, sy);
      break;
    case Shape::Circle:
      // The ellipse may reach past the sprite, so it is drawn clipped to the sprite rectangle.
      g.setViewPort(1, 13, spriteWidth(p), int16_t(spriteHeight(p) + 12), true);
      g.ellipse(int16_t(anchor.x1 - 1), int16_t(anchor.y1 - 13), 0, 360,
                int16_t(std::abs(anchor.x1 - sx)), int16_t(std::abs(anchor.y1 - sy)));
      g.setViewSettings(p.editor.savedViewport);
      break;
  }
  redrawZoom(p);
}

}  // namespace

void lineStep(Program& p) {
  shapeStep(p, Shape::Line);
}
void squareStep(Program& p) {
  shapeStep(p, Shape::Square);
}
void circleStep(Program& p) {
  shapeStep(p, Shape::Circle);
}

void continualLineStep(Program& p) {
  if (!pointerOnZoomView(p)) return;
  CutRect& cut = p.editor.cut;
  int16_t sx = p.pointer.spriteX, sy = p.pointer.spriteY;
  if (p.pointer.buttonsBefore == 0) {
    // A new press goes on from where the last line ended, while that end is remembered.
    if (cut.x2 != 255) {
      cut.x1 = cut.x2;
      cut.y1 = cut.y2;
    } else {
      cut.x1 = sx;
      cut.y1 = sy;
    }
    takeSnapshot(p);
  }
  cut.x2 = sx;
  cut.y2 = sy;
  restoreSnapshot(p);
  erasePointer(p);
  p.m.graphics.setColor(p.editor.currentColour);
  p.m.graphics.line(cut.x1, cut.y1, sx, sy);
  redrawZoom(p);
}

}  // namespace quilbo
