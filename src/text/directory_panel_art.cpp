// The directory panel's picture, drawn from its layout.
#include "text/directory_panel_art.h"

#include <string_view>
#include <vector>

namespace quilbo {

namespace {

using namespace directory_panel;
using namespace panel_colour;

// A solid triangle of the frame colour centred on the button, pointing up or down.
void arrowHead(PanelPicture& picture, const ScreenRect& r, bool up) {
  const int centre = (r.x1 + r.x2) / 2;
  const int rows = 4;
  const int middle = (r.y1 + r.y2) / 2;
  const int first = middle - rows / 2;
  for (int i = 0; i < rows; ++i) {
    const int half = up ? i : rows - 1 - i;
    picture.row(centre - half, centre + half, first + i, kFrame);
  }
  // The stem under (or over) the head.
  const int stemTop = up ? first + rows : first - 3;
  picture.fill({int16_t(centre - 1), int16_t(stemTop), int16_t(centre + 1), int16_t(stemTop + 2)},
               kFrame);
}

// ESC on a button no wider than its click region: the letters a pixel closer than usual, so
// that they fit on its face.
void escapeButton(PanelPicture& picture, const ScreenRect& bevel) {
  picture.raised(bevel);
  constexpr std::string_view kText = "ESC";
  constexpr int kStep = 6;
  // Ink from the first letter's left column to the last one's right column.
  const std::string_view last = kText.substr(kText.size() - 1);
  const int inkLeft = ArtPicture::labelInkLeft(kText);
  const int inkRight = kStep * int(kText.size() - 1) + ArtPicture::labelInkLeft(last) +
                       ArtPicture::labelInkWidth(last) - 1;
  int x = (bevel.x1 + bevel.x2 + 1 - (inkRight - inkLeft + 1)) / 2 - inkLeft;
  const int y = (bevel.y1 + bevel.y2) / 2 - 3;
  for (size_t i = 0; i < kText.size(); ++i) {
    picture.label(x, y, kText.substr(i, 1));
    x += kStep;
  }
}

std::vector<uint8_t> buildDirectoryPanel() {
  PanelPicture picture(kArea);
  picture.panelBody();
  picture.field(kList);
  escapeButton(picture, kEscapeBevel);

  picture.raisedAlt(kUpArrow);
  arrowHead(picture, kUpArrow, true);
  picture.raisedAlt(kDownArrow);
  arrowHead(picture, kDownArrow, false);

  // The slider track between the arrows: sunken, with ridges across it.
  picture.field(kSliderTrack);
  for (int y = kSliderTrack.y1 + 3; y < kSliderTrack.y2 - 1; y += 4) {
    picture.groove(kSliderTrack.x1 + 2, kSliderTrack.x2 - 2, y);
  }
  // Grooves set the button column apart from the list.
  picture.groove(kEscapeBevel.x1, kEscapeBevel.x2, kEscapeBevel.y2 + 4);
  picture.groove(kEscapeBevel.x1, kEscapeBevel.x2, kDownArrow.y2 + 4);
  return picture.block();
}

}  // namespace

const uint8_t* directoryPanelImage() {
  static const std::vector<uint8_t> image = buildDirectoryPanel();
  return image.data();
}

}  // namespace quilbo
