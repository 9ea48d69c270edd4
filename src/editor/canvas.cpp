#include "editor/canvas.h"

#include "screen/pointer.h"
#include "screen/screen_primitives.h"

namespace quilbo {

void redrawZoom(Program& p) {
  int16_t w = spriteWidth(p), h = spriteHeight(p);
  // Only the corner pixel of each cell is compared, so an unchanged sprite costs one read a cell.
  for (int16_t x = 1; x <= w; ++x) {
    int16_t cellX = zoomCellX(x);
    for (int16_t y = 13; y <= h + 12; ++y) {
      int16_t cellY = zoomCellY(y);
      uint8_t colour = readPixel(p, x, y);
      if (readPixel(p, cellX, cellY) != colour) paintZoomCell(p, cellX, cellY, colour);
    }
  }
  saveUnderPointer(p);
}

void setSpriteSize(Program& p, int16_t widthM1, int16_t heightM1) {
  EditorState& e = p.editor;
  e.spriteWidthM1 = widthM1;
  e.spriteHeightM1 = heightM1;
  e.zoomRight = int16_t(widthM1 * 4 + 68);
  e.zoomBottom = int16_t(heightM1 * 4 + 16);
}

void takeSnapshot(Program& p) {
  // The largest sprite, 62x39, needs 4 + 2418 bytes: the capture always fits the block.
  p.m.graphics.getImage(1, 13, spriteWidth(p), int16_t(spriteHeight(p) + 12),
                        p.canvas.undoBlock.data());
}

void restoreSnapshot(Program& p) {
  blitImage(p, 1, 13, p.canvas.undoBlock.data());
}

void xorToolHighlight(Program& p) {
  p.m.graphics.putImage(p.editor.highlightX, p.editor.highlightY, p.editor.highlightImage.data(),
                        PutMode::Xor);
}

}  // namespace quilbo
