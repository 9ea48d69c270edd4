// The sprite canvas: the preview, its zoom view, the UndoBlock's snapshot, and the one reading
// of the work that everything kept about it starts from.
#include "editor/canvas.h"

#include <algorithm>

#include "editor/tools.h"
#include "platform/image_block.h"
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

void readWork(const Program& p, HistoryPicture& work) {
  using namespace history_layout;
  const VideoMemory& v = p.m.video;
  for (int y = 0; y < int(kPreviewHeight); ++y) {
    for (int x = 0; x < int(kPreviewWidth); ++x) work[pixelAt(x, y)] = v.pixel(1 + x, 13 + y);
  }
  auto inPreview = [](int x, int y) {
    return x >= 1 && x <= int(kPreviewWidth) && y >= 13 && y <= 12 + int(kPreviewHeight);
  };

  // Where the pointer's image is drawn the sprite lies in the save-under.
  const PointerState& s = p.pointer;
  if (s.saveUnder) {
    const uint8_t* image = imagePixels(s.image.data());
    const uint8_t* under = imagePixels(s.saveUnder);
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 7; ++col) {
        const int x = s.x + col, y = s.y + row;
        if (image[row * 7 + col] != 0 && inPreview(x, y)) {
          work[pixelAt(x - 1, y - 13)] = under[row * 7 + col];
        }
      }
    }
  }

  // A marked cut's outline lies over the snapshot that the cut tool keeps clean.
  const EditorState& e = p.editor;
  if (e.currentTool == tool::kCut && e.cut.marked()) {
    const uint8_t* undo = p.canvas.undoBlock.data();
    const int undoWidth = imageWidth(undo), undoHeight = imageHeight(undo);
    auto clean = [&](int x, int y) {
      if (!inPreview(x, y) || x > undoWidth || y - 12 > undoHeight) return;
      work[pixelAt(x - 1, y - 13)] = imagePixels(undo)[(y - 13) * undoWidth + (x - 1)];
    };
    const CutRect& c = e.cut;
    for (int x = std::min(c.x1, c.x2); x <= std::max(c.x1, c.x2); ++x) {
      clean(x, c.y1);
      clean(x, c.y2);
    }
    for (int y = std::min(c.y1, c.y2); y <= std::max(c.y1, c.y2); ++y) {
      clean(c.x1, y);
      clean(c.x2, y);
    }
  }

  work[kWidthM1] = uint8_t(e.spriteWidthM1);
  work[kHeightM1] = uint8_t(e.spriteHeightM1);
  std::copy(p.workPalette.begin(), p.workPalette.end(), work.begin() + kPalette);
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
