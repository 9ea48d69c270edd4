// Drawing a panel's picture in screen coordinates: faces, bevels, labels and lamps.
#include "assets/panel_picture.h"

namespace quilbo {

using namespace panel_colour;

// Both corners of the area belong to it, hence the + 1: x from 10 to 19 gives a picture 10 pixels
// wide.
PanelPicture::PanelPicture(const ScreenRect& area)
    : area_(area), art_(area.x2 - area.x1 + 1, area.y2 - area.y1 + 1, kFace) {}

// Takes screen coordinates and subtracts the area's top-left corner: with the area at (100, 50),
// screen pixel (103, 52) is picture pixel (3, 2).
void PanelPicture::fill(const ScreenRect& r, uint8_t colour) {
  art_.fill(r.x1 - area_.x1, r.y1 - area_.y1, r.x2 - area_.x1, r.y2 - area_.y1, colour);
}

void PanelPicture::frame(const ScreenRect& r, uint8_t colour) {
  art_.frame(r.x1 - area_.x1, r.y1 - area_.y1, r.x2 - area_.x1, r.y2 - area_.y1, colour);
}

void PanelPicture::row(int x1, int x2, int y, uint8_t colour) {
  fill({int16_t(x1), int16_t(y), int16_t(x2), int16_t(y)}, colour);
}

void PanelPicture::raised(const ScreenRect& r) {
  // The face has to go first, since it covers the edge pixels too. The four edges after it share
  // no pixel, so their own order is free.
  fill(r, kFace);
  fill({r.x1, r.y1, r.x2, r.y1}, kLightEdge);
  fill({r.x1, r.y1, r.x1, int16_t(r.y2 - 1)}, kLightEdge);
  fill({r.x2, int16_t(r.y1 + 1), r.x2, r.y2}, kDarkEdge);
  fill({r.x1, r.y2, r.x2, r.y2}, kDarkEdge);
}

void PanelPicture::raisedAlt(const ScreenRect& r) {
  fill(r, kFace);
  fill({r.x1, r.y1, int16_t(r.x2 - 1), r.y1}, kLightEdge);
  fill({r.x1, r.y1, r.x1, r.y2}, kLightEdge);
  fill({r.x2, r.y1, r.x2, r.y2}, kDarkEdge);
  fill({int16_t(r.x1 + 1), r.y2, r.x2, r.y2}, kDarkEdge);
}

void PanelPicture::groove(int x1, int x2, int y) {
  row(x1, x2, y, kDarkEdge);
  row(x1, x2, y + 1, kLightEdge);
}

void PanelPicture::centredLabel(int x1, int x2, int y, std::string_view text, uint8_t shadow) {
  const int ink = ArtPicture::labelInkWidth(text);
  // Halves the spare width, then steps back by the blank columns before the first stroke. With x1
  // = 10, x2 = 29 and ink 13, the strokes start at (40 - 13) / 2 = 13, leaving 3 pixels on the
  // left and 4 on the right.
  const int left = (x1 + x2 + 1 - ink) / 2 - ArtPicture::labelInkLeft(text);
  art_.drawLabel(left - area_.x1, y - area_.y1, text, kLabelStroke, shadow);
}

void PanelPicture::label(int x, int y, std::string_view text, uint8_t shadow) {
  art_.drawLabel(x - area_.x1, y - area_.y1, text, kLabelStroke, shadow);
}

namespace {

// Glyph strokes lie on rows 1..6 of their cell: the cell row that centres them on a face.
int labelTop(const ScreenRect& bevel) {
  // A bevel from 10 to 22 gives 16 - 3 = 13, so the strokes cover rows 14 to 19.
  return (bevel.y1 + bevel.y2) / 2 - 3;
}

}  // namespace

void PanelPicture::button(const ScreenRect& bevel, std::string_view text) {
  raised(bevel);
  centredLabel(bevel.x1 + 1, bevel.x2 - 1, labelTop(bevel), text);
}

void PanelPicture::buttonAlt(const ScreenRect& bevel, std::string_view text) {
  raisedAlt(bevel);
  centredLabel(bevel.x1 + 1, bevel.x2 - 1, labelTop(bevel), text);
}

void PanelPicture::lamp(int x, int y) {
  fill({int16_t(x), int16_t(y), int16_t(x + 6), int16_t(y + 2)}, kLampOff);
}

void PanelPicture::field(const ScreenRect& r) {
  fill(r, kFrame);
  fill({int16_t(r.x1 + 1), int16_t(r.y1 + 1), int16_t(r.x2 - 1), int16_t(r.y2 - 1)}, kField);
}

void PanelPicture::panelBody() {
  frame(area_, kFrame);
  // Inset by one pixel so that the bevel does not paint over the frame just drawn.
  raised(
      {int16_t(area_.x1 + 1), int16_t(area_.y1 + 1), int16_t(area_.x2 - 1), int16_t(area_.y2 - 1)});
}

}  // namespace quilbo
