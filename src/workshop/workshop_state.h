#pragma once
// The workshop's state for one visit.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/memory_arena.h"

namespace quilbo {

// The workshop's state for one visit: made afresh on every entry, gone when it is left.
struct WorkshopState {
  // The one-pixel pointer's hot spot, 0..319 and 0..199; it is not drawn on rows 197..199.
  int16_t x = 150, y = 42;
  // The cut pointers: two opposite corners of the marked rectangle, in either order.
  int16_t x1 = 0, y1 = 0, x2 = 319, y2 = 199;
  // The rectangle whose inverted outline is on the screen now; all zero shows nothing.
  int16_t markX1 = 0, markY1 = 0, markX2 = 0, markY2 = 0;
  bool topBarShown = false;
  bool leave = false;
  // A press that began on the top bar's band while the bar was shown; it marks nothing for as
  // long as it is held.
  bool pressOnBar = false;
  int16_t dx = 0, dy = 0;  // the last motion, from the mouse or an arrow key
  // The pointer's position printed by 'p' is no part of the picture: what the text covers is kept
  // here (empty when nothing is printed), with its top-left corner, and put back as soon as
  // anything else happens.
  std::vector<uint8_t> underPrintedPosition;
  int16_t printedX = 0, printedY = 0;
  uint32_t placeTaken = 0;  // the mouse's last place report the pointer went to (0: none yet)
  // What the screen held under the FILES button, the readout and the help button.
  std::array<uint8_t*, 3> topBarSave{};
  MemoryArena::Mark mark;  // taken after the visit's own blocks; commands release to it
};

}  // namespace quilbo
