// Reading and writing pixels and image blocks straight in video memory, and the button looks.
#include "screen/screen_primitives.h"

#include "platform/image_block.h"
#include "screen/pointer.h"

namespace quilbo {

namespace {

uint16_t offsetOf(int16_t x, int16_t y) {
  return uint16_t(320 * y + x);
}

void invertAt(Program& p, int16_t x, int16_t y) {
  writePixel(p, x, y, uint8_t(255 - readPixel(p, x, y)));
}

}  // namespace

uint8_t readPixel(Program& p, int16_t x, int16_t y) {
  return p.m.video.read(offsetOf(x, y));
}

void writePixel(Program& p, int16_t x, int16_t y, uint8_t colour) {
  p.m.video.write(offsetOf(x, y), colour);
}

void blitImage(Program& p, int16_t x, int16_t y, const uint8_t* block) {
  const int width = imageWidth(block);
  const int height = imageHeight(block);
  const uint8_t* source = imagePixels(block);
  // The destination only ever advances, so a block that passes the right edge wraps into the
  // next row and one that passes the bottom reaches the hidden rows, as the plane is laid out.
  uint16_t destination = offsetOf(x, y);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      p.m.video.write(destination++, *source++);
    }
    destination = uint16_t(destination + 320 - width);
  }
}

void paintZoomCell(Program& p, int16_t x, int16_t y, uint8_t colour) {
  VideoMemory& v = p.m.video;
  const uint16_t d = offsetOf(x, y);
  v.write(d, colour);
  v.write(uint16_t(d + 1), colour);
  v.write(uint16_t(d + 2), colour);
  v.write(uint16_t(d + 320), colour);
  v.write(uint16_t(d + 321), colour);
  v.write(uint16_t(d + 322), colour);
  v.write(uint16_t(d + 640), colour);
  v.write(uint16_t(d + 641), colour);
  v.write(uint16_t(d + 642), colour);
  if (p.editor.zoomType == 3) {
    v.write(uint16_t(d + 960), colour);
    v.write(uint16_t(d + 961), colour);
    v.write(uint16_t(d + 962), colour);
    v.write(uint16_t(d + 963), colour);
    v.write(uint16_t(d + 3), colour);
    v.write(uint16_t(d + 323), colour);
    v.write(uint16_t(d + 643), colour);
  }
}

void invertOutline(Program& p, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // The corner (x1, y1) is met three times and so ends up inverted once; a line of zero width or
  // height inverts only its last corner. Either way a second call puts every pixel back.
  if (x1 != x2) {
    const int16_t step = x1 < x2 ? 1 : -1;
    for (int16_t x = x1; x != x2; x = int16_t(x + step)) {
      invertAt(p, x, y1);
      invertAt(p, x, y2);
    }
    invertAt(p, x1, y1);
  }
  if (y1 != y2) {
    const int16_t step = y1 < y2 ? 1 : -1;
    for (int16_t y = y1; y != y2; y = int16_t(y + step)) {
      invertAt(p, x1, y);
      invertAt(p, x2, y);
    }
    invertAt(p, x2, y2);
  }
}

void drawPressedFrame(Program& p, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  Graphics& g = p.m.graphics;
  erasePointer(p);
  g.setColor(251);
  g.rectangle(x1, y1, x2, y2);
  g.setColor(p.editor.currentColour);
  saveUnderPointer(p);
}

void drawRaisedBevel(Program& p, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Light top row up to the top-right corner, dark bottom row from the bottom-left corner.
  Graphics& g = p.m.graphics;
  erasePointer(p);
  g.setColor(254);
  g.line(x1, y1, x2, y1);
  g.line(x1, y1, x1, int16_t(y2 - 1));
  g.setColor(252);
  g.line(x2, int16_t(y1 + 1), x2, y2);
  g.line(x1, y2, x2, y2);
  saveUnderPointer(p);
  g.setColor(p.editor.currentColour);
}

void drawRaisedBevelAlt(Program& p, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // The corners the other way round: dark top-right, light bottom-left.
  Graphics& g = p.m.graphics;
  erasePointer(p);
  g.setColor(254);
  g.line(x1, y1, int16_t(x2 - 1), y1);
  g.line(x1, y1, x1, y2);
  g.setColor(252);
  g.line(x2, y1, x2, y2);
  g.line(int16_t(x1 + 1), y2, x2, y2);
  saveUnderPointer(p);
  g.setColor(p.editor.currentColour);
}

}  // namespace quilbo
