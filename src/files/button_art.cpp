// The button looks the Files and Sprites panels' pictures share.
#include "files/button_art.h"

#include <string>

#include "assets/art_picture.h"

namespace quilbo {

namespace {

// Glyph strokes and their shadow take columns 1..5 of a cell.
constexpr int kInkLeft = 1, kInkRight = 5;

int narrowInkWidth(std::string_view text) {
  return 6 * int(text.size() - 1) + kInkRight - kInkLeft + 1;
}

void narrowLabel(PanelPicture& picture, int x1, int x2, int y, std::string_view text) {
  const int left = (x1 + x2 + 1 - narrowInkWidth(text)) / 2 - kInkLeft;
  for (size_t i = 0; i < text.size(); ++i) {
    picture.label(left + 6 * int(i), y, std::string(1, text[i]));
  }
}

}  // namespace

void lampButton(PanelPicture& picture, const ScreenRect& bevel, int lampX, int lampY,
                std::string_view text) {
  picture.raised(bevel);
  const int x1 = bevel.x1 + 1, x2 = lampX - 3;
  // The strokes (cell rows 1..5) are centred on the lamp's middle row.
  const int middleTop = lampY + 1 - 3;
  if (ArtPicture::labelInkWidth(text) <= x2 - x1 + 1) {
    picture.centredLabel(x1, x2, middleTop, text);
  } else if (narrowInkWidth(text) <= x2 - x1 + 1) {
    narrowLabel(picture, x1, x2, middleTop, text);
  } else {
    // Over the lamp: the strokes end on the row above it.
    narrowLabel(picture, bevel.x1 + 1, bevel.x2 - 1, lampY - 6, text);
  }
  // The lamp goes on last, so that at rest it is a clean block of its off colour even where the
  // shadow of a label above it would reach.
  picture.lamp(lampX, lampY);
}

void lampButton(PanelPicture& picture, const PanelButton& button, std::string_view text) {
  lampButton(picture, button.frame, button.lampX, button.lampY, text);
}

void tallButton(PanelPicture& picture, const ScreenRect& bevel, int firstY, std::string_view text) {
  picture.raised(bevel);
  for (size_t i = 0; i < text.size(); ++i) {
    picture.centredLabel(bevel.x1 + 1, bevel.x2 - 1, firstY + 7 * int(i), std::string(1, text[i]));
  }
}

}  // namespace quilbo
