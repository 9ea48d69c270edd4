// Drawing the main screen with its size numbers, colour swatch and tool highlight.
#include "editor/main_screen.h"

#include <string>

#include "assets/main_screen_art.h"
#include "assets/main_screen_layout.h"
#include "editor/canvas.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/font.h"

namespace quilbo {

void showSizeNumbers(Program& p) {
  using namespace layout;
  drawText(p, kWidthNumberX, kWidthNumberY, std::to_string(p.editor.spriteWidthM1));
  drawText(p, kHeightNumberX, kHeightNumberY, std::to_string(p.editor.spriteHeightM1));
}

void drawMainScreen(Program& p) {
  using namespace layout;
  blitImage(p, 0, 0, mainScreenPicture());
  showSizeNumbers(p);
  showCurrentColour(p);
  xorToolHighlight(p);
  // Captured once everything is drawn, so that the numbers, the swatch and the highlight under
  // the pointer survive the pointer's next move.
  saveUnderPointer(p);
}

void showCurrentColour(Program& p) {
  using namespace layout;
  Graphics& g = p.m.graphics;
  const uint8_t colour = p.editor.currentColour;
  g.setColor(colour);
  g.setFillStyle(colour);
  g.bar(kColourSwatch.x1, kColourSwatch.y1, kColourSwatch.x2, kColourSwatch.y2);
  std::string number = std::to_string(colour);
  number.insert(0, 3 - number.size(), '0');
  drawText(p, kColourNumberX, kColourNumberY, number);
}

}  // namespace quilbo
