#pragma once
// Helpers shared by the editor's tests: placing the pointer, pressing with a tool, and reading
// the sprite back from the preview and the zoom view.
#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "editor/canvas.h"
#include "screen/pointer.h"
#include "support/session.h"

namespace quilbo::testing {

using Pixel = std::pair<int, int>;  // preview coordinates
using PixelSet = std::set<Pixel>;

// Puts the pointer over sprite pixel (sx, sy), keeping its save-under in step with the screen.
inline void placePointer(Program& p, int sx, int sy) {
  erasePointer(p);
  p.pointer.x = int16_t(64 + 4 * sx);
  p.pointer.y = int16_t(4 * sy - 36);
  p.pointer.spriteX = int16_t(sx);
  p.pointer.spriteY = int16_t(sy);
  saveUnderPointer(p);
}

// Gives the sprite a new width-1 and height-1, with the zoom edges that go with them.
inline void setSpriteSize(Program& p, int widthM1, int heightM1) {
  p.editor.spriteWidthM1 = int16_t(widthM1);
  p.editor.spriteHeightM1 = int16_t(heightM1);
  p.editor.zoomRight = int16_t(widthM1 * 4 + 68);
  p.editor.zoomBottom = int16_t(heightM1 * 4 + 16);
}

// One main-loop iteration of a tool's step with the left button down; `held` says whether it was
// already down in the previous iteration.
template <typename Step>
void leftStep(Program& p, Step step, bool held) {
  p.pointer.buttonsBefore = held ? kLeftButton : 0;
  p.pointer.buttonsNow = kLeftButton;
  step(p);
}

// A press at `from`, dragged through `via` to the last point, then released.
template <typename Step>
void drag(Program& p, Step step, const std::vector<Pixel>& points) {
  bool held = false;
  for (const Pixel& point : points) {
    placePointer(p, point.first, point.second);
    leftStep(p, step, held);
    held = true;
  }
  p.pointer.buttonsBefore = kLeftButton;
  p.pointer.buttonsNow = 0;
}

// The sprite pixels (of the largest sprite area) that have the given colour.
inline PixelSet pixelsOfColour(const Machine& m, uint8_t colour) {
  PixelSet found;
  for (int y = 13; y <= 51; ++y) {
    for (int x = 1; x <= 62; ++x) {
      if (m.video.pixel(x, y) == colour) found.insert({x, y});
    }
  }
  return found;
}

// The outline of the rectangle with corners (x1, y1) and (x2, y2), either one the upper-left.
inline PixelSet rectangleOutline(int x1, int y1, int x2, int y2) {
  PixelSet outline;
  for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
    outline.insert({x, y1});
    outline.insert({x, y2});
  }
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
    outline.insert({x1, y});
    outline.insert({x2, y});
  }
  return outline;
}

// The whole preview area with its frame, row by row.
inline std::vector<uint8_t> previewArea(const Machine& m) {
  std::vector<uint8_t> bytes;
  for (int y = 12; y <= 52; ++y) {
    for (int x = 0; x <= 63; ++x) bytes.push_back(m.video.pixel(x, y));
  }
  return bytes;
}

// Sprite pixels whose zoom cell corner does not show the preview's colour (looked at with the
// pointer taken off the screen).
inline PixelSet zoomMismatches(Program& p) {
  erasePointer(p);
  PixelSet wrong;
  for (int y = 13; y <= spriteHeight(p) + 12; ++y) {
    for (int x = 1; x <= spriteWidth(p); ++x) {
      if (p.m.video.pixel(zoomCellX(int16_t(x)), zoomCellY(int16_t(y))) != p.m.video.pixel(x, y)) {
        wrong.insert({x, y});
      }
    }
  }
  return wrong;
}

// Screen pixels that differ from `before` outside the current sprite and its zoom cells.
inline PixelSet changedOutsideSprite(const Program& p,
                                     const std::array<uint8_t, VideoMemory::kSize>& before) {
  int w = spriteWidth(p), h = spriteHeight(p);
  PixelSet changed;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      bool sprite = x >= 1 && x <= w && y >= 13 && y <= h + 12;
      bool cells = x >= 68 && x <= zoomCellX(int16_t(w)) + 3 && y >= 16 &&
                   y <= zoomCellY(int16_t(h + 12)) + 3;
      if (!sprite && !cells && p.m.video.pixel(x, y) != before[320 * y + x]) {
        changed.insert({x, y});
      }
    }
  }
  return changed;
}

// Moves the pointer of a running program to the screen position (x, y), a multiple of 4.
inline void movePointerTo(ProgramSession& s, int x, int y) {
  s.move((x - s.program().pointer.x) / 4, (y - s.program().pointer.y) / 4);
  s.run(10);
}

inline void movePointerToSprite(ProgramSession& s, int sx, int sy) {
  movePointerTo(s, 64 + 4 * sx, 4 * sy - 36);
}

}  // namespace quilbo::testing
