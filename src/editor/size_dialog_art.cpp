#include "editor/size_dialog_art.h"

#include <string_view>
#include <vector>

#include "assets/art_picture.h"

namespace quilbo {

namespace {

using namespace size_dialog;

constexpr uint8_t kFrame = 224, kField = 235, kDarkEdge = 252, kFace = 253, kLightEdge = 254;
constexpr uint8_t kLabelStroke = 255, kLabelShadow = 224;

// The picture in screen coordinates, drawn on a surface of the dialog's size.
class DialogPicture {
 public:
  void fill(const ScreenRect& r, uint8_t colour) {
    art_.fill(r.x1 - kLeft, r.y1 - kTop, r.x2 - kLeft, r.y2 - kTop, colour);
  }
  void frame(const ScreenRect& r, uint8_t colour) {
    art_.frame(r.x1 - kLeft, r.y1 - kTop, r.x2 - kLeft, r.y2 - kTop, colour);
  }
  void row(int x1, int x2, int y, uint8_t colour) {
    fill({int16_t(x1), int16_t(y), int16_t(x2), int16_t(y)}, colour);
  }
  // The raised look the dialog restores on its buttons: light top row up to the top-right
  // corner, light left column, dark right column and bottom row.
  void raised(const ScreenRect& r) {
    fill(r, kFace);
    fill({r.x1, r.y1, r.x2, r.y1}, kLightEdge);
    fill({r.x1, r.y1, r.x1, int16_t(r.y2 - 1)}, kLightEdge);
    fill({r.x2, int16_t(r.y1 + 1), r.x2, r.y2}, kDarkEdge);
    fill({r.x1, r.y2, r.x2, r.y2}, kDarkEdge);
  }
  // A label whose drawn pixels are centred between x1 and x2, glyph cells from y.
  void centredLabel(int x1, int x2, int y, std::string_view text, uint8_t shadow = kLabelShadow) {
    int ink = ArtPicture::labelInkWidth(text);
    int left = (x1 + x2 + 1 - ink) / 2 - ArtPicture::labelInkLeft(text);
    art_.drawLabel(left - kLeft, y - kTop, text, kLabelStroke, shadow);
  }
  void button(const SizeDialogButton& b, std::string_view text) {
    raised(b.bevel);
    // Glyph strokes on rows 1..6 of the cell: the cell from the face's third row centres them.
    centredLabel(b.bevel.x1 + 1, b.bevel.x2 - 1, b.bevel.y1 + 3, text);
  }
  std::vector<uint8_t> block() const { return art_.toImageBlock(); }

 private:
  ArtPicture art_{kWidth, kHeight, kFace};
};

std::vector<uint8_t> buildSizeDialog() {
  DialogPicture picture;
  const ScreenRect& a = kArea;
  picture.frame(a, kFrame);
  picture.raised({int16_t(a.x1 + 1), int16_t(a.y1 + 1), int16_t(a.x2 - 1), int16_t(a.y2 - 1)});

  // Title bar across the top, one face row clear of the buttons.
  ScreenRect title{int16_t(a.x1 + 3), int16_t(a.y1 + 2), int16_t(a.x2 - 3),
                   int16_t(kSmaller.bevel.y1 - 2)};
  picture.fill(title, kFrame);
  picture.centredLabel(title.x1, title.x2, title.y1, "SIZE", kDarkEdge);

  picture.button(kSmaller, "<<");
  picture.button(kLarger, ">>");
  picture.button(kEscape, "ESC");
  picture.fill(kValueField, kFrame);
  picture.fill({int16_t(kValueField.x1 + 1), int16_t(kValueField.y1 + 1),
                int16_t(kValueField.x2 - 1), int16_t(kValueField.y2 - 1)},
               kField);

  // A groove closes the face below the buttons.
  int grooveY = a.y2 - 6;
  picture.row(a.x1 + 4, a.x2 - 4, grooveY, kDarkEdge);
  picture.row(a.x1 + 4, a.x2 - 4, grooveY + 1, kLightEdge);
  return picture.block();
}

}  // namespace

const uint8_t* sizeDialogImage() {
  static const std::vector<uint8_t> image = buildSizeDialog();
  return image.data();
}

}  // namespace quilbo
