// The fill tool: a flood fill fenced so that it cannot leave the sprite.
#include "editor/canvas.h"
#include "editor/tools.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"

namespace quilbo {

namespace {

void outlineRect(Program& p, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  for (int16_t x = x1; x <= x2; ++x) {
    writePixel(p, x, y1, colour);
    writePixel(p, x, y2, colour);
  }
  for (int16_t y = y1; y <= y2; ++y) {
    writePixel(p, x1, y, colour);
    writePixel(p, x2, y, colour);
  }
}

// Draws the one-pixel fence just outside the sprite and returns its colour, which is never the
// target colour: the fence is what keeps the fill, and with it the queue, inside the sprite.
uint8_t fenceSprite(Program& p, uint8_t target) {
  uint8_t frame = readPixel(p, 0, 15);
  uint8_t fence = frame;
  if (readPixel(p, 0, 16) == target) {
    // The frame has the target's colour: the whole frame changes colour for the fill.
    fence = uint8_t(frame ^ 127);
    outlineRect(p, 0, 12, 63, 52, fence);
  }
  // The frame's two pixels differ only if something drew over it; keep the fence unlike the
  // target all the same.
  if (fence == target) fence = uint8_t(target ^ 127);
  outlineRect(p, 0, 12, spriteWidth(p) + 1, int16_t(spriteHeight(p) + 13), fence);
  return fence;
}

// The fence's right column and bottom row inside the preview area go back to colour 0; its
// sides on the frame stay.
void removeFence(Program& p) {
  int16_t w = spriteWidth(p), h = spriteHeight(p);
  if (w < 62) {
    for (int16_t y = 13; y <= h + 12; ++y) writePixel(p, w + 1, y, 0);
    if (h < 39) writePixel(p, w + 1, h + 13, 0);
  }
  if (h < 39) {
    for (int16_t x = 1; x <= w; ++x) writePixel(p, x, h + 13, 0);
  }
}

}  // namespace

void fillStep(Program& p) {
  if (!pointerOnZoomView(p)) return;
  if (p.pointer.buttonsBefore == 1) return;  // one fill per press
  takeSnapshot(p);

  uint8_t colour = p.editor.currentColour;
  int16_t startX = p.pointer.spriteX, startY = p.pointer.spriteY;
  uint8_t target = readPixel(p, startX, startY);
  fenceSprite(p, target);

  FillQueue& queue = p.canvas.fillQueue;
  queue.x[0] = uint8_t(startX);
  queue.y[0] = uint8_t(startY);
  queue.count = 1;
  queue.next = 0;
  writePixel(p, startX, startY, colour);

  // Neighbours in the order up, left, down, right.
  constexpr int kDx[4] = {0, -1, 0, 1};
  constexpr int kDy[4] = {-1, 0, 1, 0};
  while (queue.next < queue.count) {
    int16_t cx = queue.x[queue.next], cy = queue.y[queue.next];
    int filled = 0, queued = 0;
    bool marked[4] = {false, false, false, false};
    for (int d = 0; d < 4; ++d) {
      int16_t nx = int16_t(cx + kDx[d]), ny = int16_t(cy + kDy[d]);
      uint8_t v = readPixel(p, nx, ny);
      if (v == colour) {
        ++filled;
      } else if (v == target && queue.count < kFillQueueSize) {
        queue.x[queue.count] = uint8_t(nx);
        queue.y[queue.count] = uint8_t(ny);
        ++queue.count;
        ++queued;
        marked[d] = true;
      }
    }
    // A pixel passes the fill on only when three of its four neighbours are of the area or
    // already filled, so the fill does not creep through channels one pixel wide.
    if (filled + queued >= 3) {
      for (int d = 0; d < 4; ++d) {
        if (marked[d]) writePixel(p, int16_t(cx + kDx[d]), int16_t(cy + kDy[d]), colour);
      }
    } else {
      queue.count = uint16_t(queue.count - queued);
    }
    ++queue.next;
  }

  removeFence(p);
  erasePointer(p);
  redrawZoom(p);
}

}  // namespace quilbo
