// The size dialog's picture, drawn from the numbers its hit regions use.
#include "editor/size_dialog_art.h"

#include <vector>

#include "assets/panel_picture.h"

namespace quilbo {

namespace {

using namespace size_dialog;
using namespace panel_colour;

std::vector<uint8_t> buildSizeDialog() {
  PanelPicture picture(kArea);
  const ScreenRect& a = kArea;
  picture.panelBody();

  // Title bar across the top, one face row clear of the buttons.
  ScreenRect title{int16_t(a.x1 + 3), int16_t(a.y1 + 2), int16_t(a.x2 - 3),
                   int16_t(kSmaller.bevel.y1 - 2)};
  picture.fill(title, kFrame);
  picture.centredLabel(title.x1, title.x2, title.y1, "SIZE", kDarkEdge);

  picture.button(kSmaller.bevel, "<<");
  picture.button(kLarger.bevel, ">>");
  picture.button(kEscape.bevel, "ESC");
  picture.field(kValueField);

  // A groove closes the face below the buttons.
  picture.groove(a.x1 + 4, a.x2 - 4, a.y2 - 6);
  return picture.block();
}

}  // namespace

const uint8_t* sizeDialogImage() {
  static const std::vector<uint8_t> image = buildSizeDialog();
  return image.data();
}

}  // namespace quilbo
