#pragma once
// What every panel draws with: pixels and image blocks in video memory, pressed and raised frames.
#include <cstdint>

#include "state/program.h"

namespace quilbo {

// Direct video-memory access, no clipping: offsets are 320*y + x modulo 65,536.
uint8_t readPixel(Program& p, int16_t x, int16_t y);
void writePixel(Program& p, int16_t x, int16_t y, uint8_t colour);
// Raw copy of a whole image block, top-left at (x, y); no transparency, no clipping.
void blitImage(Program& p, int16_t x, int16_t y, const uint8_t* block);
// One zoom cell: 3x3 with zoom type 2, 4x4 with zoom type 3.
void paintZoomCell(Program& p, int16_t x, int16_t y, uint8_t colour);
// Each outline pixel c becomes 255 - c; a second identical call restores the screen.
void invertOutline(Program& p, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Button looks.
void drawPressedFrame(Program& p, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void drawRaisedBevel(Program& p, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void drawRaisedBevelAlt(Program& p, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace quilbo
