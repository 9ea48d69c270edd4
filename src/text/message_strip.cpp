// The framed strip that shows the message line over the workshop's picture.
#include "text/message_strip.h"

namespace quilbo {

namespace {

// The strip covers the message line's text position (60, 193) with a frame around it.
constexpr int16_t kLeft = 58, kTop = 191, kRight = 314, kBottom = 199;
constexpr int16_t kMiddleRow = 196;
constexpr int16_t kStrokeLeft = 166, kStrokeRight = 206;

void bandColours(Program& p) {
  p.m.graphics.setColor(224);
  p.m.graphics.setFillStyle(235);
}

void putStripBack(Program& p) {
  p.m.graphics.putImage(kLeft, kTop, p.text.messageStrip, PutMode::Copy);
}

}  // namespace

void reserveMessageStrip(Program& p) {
  p.text.messageStrip = p.m.arena.allocate(p.m.graphics.imageSize(kLeft, kTop, kRight, kBottom));
}

void openMessageStrip(Program& p) {
  if (!p.text.messageStrip) return;
  Graphics& g = p.m.graphics;
  g.getImage(kLeft, kTop, kRight, kBottom, p.text.messageStrip);
  bandColours(p);
  g.line(kStrokeLeft, kMiddleRow, kStrokeRight, kMiddleRow);
  p.m.delay(60);
  g.line(kLeft, kMiddleRow, kRight, kMiddleRow);
  // The band opens from the middle row outwards; its lower rows are cut at the screen's edge.
  for (int16_t i = 0; i <= 5; ++i) {
    g.bar3d(kLeft, int16_t(kMiddleRow - i), kRight, int16_t(kMiddleRow + i));
    p.m.delay(60);
  }
  g.setColor(p.editor.currentColour);
}

void closeMessageStrip(Program& p) {
  if (!p.text.messageStrip) return;
  Graphics& g = p.m.graphics;
  putStripBack(p);
  bandColours(p);
  // Each frame of the closing band is drawn over the saved strip and taken away again, so the
  // strip ends exactly as it was before the band opened.
  for (int16_t n = 5; n >= 0; --n) {
    g.bar3d(kLeft, int16_t(kMiddleRow - n), kRight, int16_t(kMiddleRow + n));
    p.m.delay(20);
    putStripBack(p);
  }
  g.line(kLeft, kMiddleRow, kRight, kMiddleRow);
  p.m.delay(50);
  putStripBack(p);
  g.line(kStrokeLeft, kMiddleRow, kStrokeRight, kMiddleRow);
  putStripBack(p);
  g.setColor(p.editor.currentColour);
}

}  // namespace quilbo
