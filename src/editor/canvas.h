#pragma once
// The canvas: the sprite's size with its zoom edges, the zoom view drawn from the preview, and
// reading the work off the screen.
#include <cstdint>

#include "state/program.h"

namespace quilbo {

// Brings the zoom view in line with the preview, repainting only the cells that differ.
void redrawZoom(Program& p);
// The sprite as the preview shows it, into the UndoBlock; and back onto the preview.
void takeSnapshot(Program& p);
void restoreSnapshot(Program& p);
// Takes a new sprite size (width-1, height-1) with the zoom view's edges that follow from it.
void setSpriteSize(Program& p, int16_t widthM1, int16_t heightM1);

// The work as it truly is: the whole preview area without the pointer's own pixels or a marked
// cut's inverted outline, the sprite's width-1 and height-1, and the work palette. Undo, the
// recovery and the saved history all read the work through it.
void readWork(const Program& p, HistoryPicture& work);

// The sprite's width and height in pixels (width-1 + 1, height-1 + 1).
inline int16_t spriteWidth(const Program& p) {
  return int16_t(p.editor.spriteWidthM1 + 1);
}
inline int16_t spriteHeight(const Program& p) {
  return int16_t(p.editor.spriteHeightM1 + 1);
}

// True when the pointer's top-left corner lies on a cell of the current sprite in the zoom view.
inline bool pointerOnZoomView(const Program& p) {
  return p.pointer.x > 67 && p.pointer.x < p.editor.zoomRight + 1 && p.pointer.y > 15 &&
         p.pointer.y < p.editor.zoomBottom + 1;
}

// Screen corner of the zoom cell that shows sprite pixel (x, y).
inline int16_t zoomCellX(int16_t x) {
  return int16_t(68 + 4 * (x - 1));
}
inline int16_t zoomCellY(int16_t y) {
  return int16_t(16 + 4 * (y - 13));
}

// The tool highlight, XOR-drawn at the tool highlight position: a first drawing marks the cell, a
// second removes the mark.
void xorToolHighlight(Program& p);

}  // namespace quilbo
