// The pictures of the Animation and Time panels and the frame markers, built from their layout.
#include "animation/animation_art.h"

#include <string_view>
#include <vector>

#include "animation/animation_layout.h"
#include "assets/art_picture.h"
#include "assets/panel_picture.h"
#include "platform/image_block.h"

namespace quilbo {

namespace {

using namespace panel_colour;

// Labels beside a lamp have less room than a face of their own: their glyphs stand 6 pixels
// apart instead of 7 (the font leaves its last columns blank, so they still do not touch).
constexpr int kNarrowStep = 6;

int inkRight(char c) {
  const std::string_view one(&c, 1);
  return ArtPicture::labelInkLeft(one) + ArtPicture::labelInkWidth(one) - 1;
}

void narrowLabel(PanelPicture& picture, int x1, int x2, int y, std::string_view text) {
  const int left = ArtPicture::labelInkLeft(text.substr(0, 1));
  const int width = kNarrowStep * int(text.size() - 1) + inkRight(text.back()) - left + 1;
  int x = (x1 + x2 + 1 - width) / 2 - left;
  for (char c : text) {
    picture.label(x, y, std::string_view(&c, 1));
    x += kNarrowStep;
  }
}

// Glyph strokes lie on rows 1..6 of their cell: the cell row that centres them on a face.
int labelTop(const ScreenRect& face) {
  return (face.y1 + face.y2) / 2 - 3;
}

void plainButton(PanelPicture& picture, const AnimationButton& b, std::string_view text) {
  picture.button(b.bevel, text);
}

// These buttons are raised again the other way after a press.
void altButton(PanelPicture& picture, const AnimationButton& b, std::string_view text) {
  picture.buttonAlt(b.bevel, text);
}

// A button with its lamp at the right and its label in the room left of the lamp.
void lampButton(PanelPicture& picture, const AnimationButton& b, std::string_view text) {
  picture.raised(b.bevel);
  picture.lamp(b.lamp.x, b.lamp.y);
  narrowLabel(picture, b.bevel.x1 + 1, b.lamp.x - 2, labelTop(b.bevel), text);
}

// A triangle 7 pixels wide at its base, pointing up or down, centred on the face, with the
// font's shadow one pixel down and to the left of its strokes.
void arrowButton(PanelPicture& picture, const AnimationButton& b, bool up) {
  picture.raisedAlt(b.bevel);
  const int cx = (b.bevel.x1 + b.bevel.x2) / 2;
  const int top = (b.bevel.y1 + b.bevel.y2) / 2 - 2;
  auto halfWidth = [up](int row) { return up ? row : 3 - row; };
  for (int row = 0; row < 4; ++row) {
    const int w = halfWidth(row);
    picture.row(cx - w - 1, cx + w - 1, top + row + 1, kLabelShadow);
  }
  for (int row = 0; row < 4; ++row) {
    const int w = halfWidth(row);
    picture.row(cx - w, cx + w, top + row, kLabelStroke);
  }
}

// The slider between the list arrows: a sunken track with a thumb at its top. It only shows
// that the list has a place; the list never scrolls.
void sliderTrack(PanelPicture& picture, const ScreenRect& track) {
  picture.fill(track, kPressed);
  picture.frame(track, kFrame);
  picture.raised(
      {int16_t(track.x1 + 1), int16_t(track.y1 + 1), int16_t(track.x2 - 1), int16_t(track.y1 + 7)});
}

std::vector<uint8_t> buildAnimationPanel() {
  using namespace animation_panel;
  PanelPicture picture(kArea);
  picture.panelBody();

  lampButton(picture, kSave, "SAVE");
  lampButton(picture, kLoad, "LOAD");
  plainButton(picture, kEscape, "ESC");
  lampButton(picture, kSet, "SET");
  lampButton(picture, kName, "NAME");
  altButton(picture, kAnimationDir, "DIR");

  picture.field(kNameField);
  picture.label(kLabelX, kNameY, "NAME:");

  // The direction lamps sit over their buttons; the play lamp over the play button.
  for (const AnimationButton* b : {&kBackwards, &kPlay, &kForwards}) {
    picture.lamp(b->lamp.x, b->lamp.y);
  }
  plainButton(picture, kBackwards, "<<");
  plainButton(picture, kPlay, ">");
  plainButton(picture, kForwards, ">>");

  altButton(picture, kSpriteDir, "DIR");
  altButton(picture, kTime, "TIME");

  picture.field(kListField);
  arrowButton(picture, kListUp, true);
  sliderTrack(picture, kSliderTrack);
  arrowButton(picture, kListDown, false);

  // A groove parts the file buttons from the player below the name field.
  picture.groove(kArea.x1 + 4, kArea.x2 - 4, kNameField.y1 - 3);
  return picture.block();
}

std::vector<uint8_t> buildTimePanel() {
  using namespace time_panel;
  PanelPicture picture(kArea);
  picture.panelBody();

  narrowLabel(picture, kNameField.x1, kNameField.x2, kNameField.y1 - 10, "SPRITE NAME");
  picture.field(kNameField);

  plainButton(picture, kTimeLess, "<<");
  picture.field(kTimeField);
  plainButton(picture, kTimeMore, ">>");
  narrowLabel(picture, kTimeLess.bevel.x1, kTimeMore.bevel.x2, kTimeField.y2 + 3, "SPRITE TIME");

  arrowButton(picture, kFrameUp, true);
  arrowButton(picture, kFrameDown, false);
  plainButton(picture, kEscape, "ESC");
  altButton(picture, kDir, "DIR");
  picture.raised(kAll.bevel);
  picture.lamp(kAll.lamp.x, kAll.lamp.y);
  picture.label(kAll.bevel.x1 + 3, labelTop(kAll.bevel), "ALL");
  return picture.block();
}

std::vector<uint8_t> buildFrameMarker() {
  ArtPicture art(8, 8, kField);
  art.drawArt(0, 0,
              {
                  "........",
                  "....o...",
                  "...oo...",
                  "..oooooo",
                  ".#oo####",
                  "..#o....",
                  "...#....",
                  "........",
              },
              {{'o', kLabelStroke}, {'#', kLabelShadow}});
  return art.toImageBlock();
}

}  // namespace

const uint8_t* animationPanelImage() {
  static const std::vector<uint8_t> image = buildAnimationPanel();
  return image.data();
}

const uint8_t* timePanelImage() {
  static const std::vector<uint8_t> image = buildTimePanel();
  return image.data();
}

const uint8_t* frameMarkerImage() {
  static const std::vector<uint8_t> image = buildFrameMarker();
  return image.data();
}

const uint8_t* blankMarkerImage() {
  static const std::vector<uint8_t> image = makeImage(8, 8, kField);
  return image.data();
}

}  // namespace quilbo
