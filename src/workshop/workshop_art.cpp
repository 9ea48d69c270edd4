// The workshop's pictures, built once from its layout.
#include "workshop/workshop_art.h"

#include <string_view>
#include <vector>

#include "assets/panel_picture.h"
#include "workshop/workshop_layout.h"

namespace quilbo {

namespace {

using namespace workshop_layout;
using namespace panel_colour;

// A small raised plate with a label centred on it, as the top bar's buttons are.
std::vector<uint8_t> buildBarButton(const ScreenRect& area, std::string_view text) {
  PanelPicture picture(area);
  picture.frame(area, kFrame);
  picture.raised(
      {int16_t(area.x1 + 1), int16_t(area.y1 + 1), int16_t(area.x2 - 1), int16_t(area.y2 - 1)});
  picture.centredLabel(area.x1 + 1, area.x2 - 1, area.y1, text, kDarkEdge);
  return picture.block();
}

// One sunken strip like the message line, the labels drawn as the numbers are.
std::vector<uint8_t> buildReadout() {
  const ScreenRect& a = kReadoutPiece;
  PanelPicture picture(a);
  picture.field(a);
  // Each number is drawn at its field's left edge, three digits of 7 pixels.
  picture.art().drawLabel(kReadoutX - 14 - a.x1, kReadoutRow - a.y1, "X=", kLabelStroke, kFrame);
  picture.art().drawLabel(kReadoutY - 14 - a.x1, kReadoutRow - a.y1, "Y=", kLabelStroke, kFrame);
  // A groove parts the two numbers.
  picture.fill({int16_t(kReadoutX + 22), 2, int16_t(kReadoutX + 22), 8}, kDarkEdge);
  return picture.block();
}

// A button with a lamp carries its label in the upper half and the lamp under its right end;
// one without a lamp has the label in the middle.
void lampButton(PanelPicture& picture, const PanelButton& b, std::string_view text) {
  if (b.lampX < 0) {
    picture.button(b.bevel, text);
    return;
  }
  picture.raised(b.bevel);
  picture.centredLabel(b.bevel.x1 + 1, b.bevel.x2 - 1, b.bevel.y1, text);
  picture.lamp(b.lampX, b.lampY);
}

// A framed group: an etched outline with its title and lamp on the top edge.
void group(PanelPicture& picture, const ScreenRect& r, std::string_view title, int lampX,
           int lampY) {
  picture.frame({int16_t(r.x1 + 1), int16_t(r.y1 + 1), int16_t(r.x2 + 1), int16_t(r.y2 + 1)},
                kLightEdge);
  picture.frame(r, kDarkEdge);
  // The title stands level with the lamp.
  picture.label(r.x1 + 5, lampY - 3, title);
  picture.fill({int16_t(lampX - 1), int16_t(lampY - 1), int16_t(lampX + 7), int16_t(lampY + 3)},
               kFrame);
  picture.lamp(lampX, lampY);
}

std::vector<uint8_t> buildPanel() {
  PanelPicture picture(kPanel);
  picture.panelBody();
  group(picture, kPcxGroup, "PCX", kPcxLampX, kPcxLampY);
  group(picture, kPalGroup, "PAL", kPalLampX, kPalLampY);
  group(picture, kSpritesGroup, "SPRITES", kSpritesLampX, kSpritesLampY);
  lampButton(picture, kLoadPcx, "LOAD");
  lampButton(picture, kPcxDir, "DIR");
  lampButton(picture, kSavePal, "SAVE");
  lampButton(picture, kPalDir, "DIR");
  lampButton(picture, kSaveSprite, "SAVE");
  lampButton(picture, kMerge, "MERGE");
  lampButton(picture, kCls, "CLS");
  lampButton(picture, kSpriteDir, "DIR");
  lampButton(picture, kEsc, "ESC");
  lampButton(picture, kEdit, "EDIT");
  lampButton(picture, kBack, "BACK");
  lampButton(picture, kQuit, "QUIT");
  picture.field(kNameField);
  picture.label(kLabelX, kNameY, "NAME:");
  return picture.block();
}

std::vector<uint8_t> buildEditBox() {
  ArtPicture art(kEditBoxWidth, kEditBoxHeight, 0);
  art.frame(0, 0, kEditBoxWidth - 1, kEditBoxHeight - 1, 255);
  return art.toImageBlock();
}

std::vector<uint8_t> buildFiles() {
  return buildBarButton(kFilesPiece, "FILES");
}
std::vector<uint8_t> buildHelp() {
  return buildBarButton(kHelpPiece, "I");
}

}  // namespace

const uint8_t* topBarFilesImage() {
  static const std::vector<uint8_t> image = buildFiles();
  return image.data();
}
const uint8_t* topBarReadoutImage() {
  static const std::vector<uint8_t> image = buildReadout();
  return image.data();
}
const uint8_t* topBarHelpImage() {
  static const std::vector<uint8_t> image = buildHelp();
  return image.data();
}
const uint8_t* workshopPanelImage() {
  static const std::vector<uint8_t> image = buildPanel();
  return image.data();
}
const uint8_t* editBoxImage() {
  static const std::vector<uint8_t> image = buildEditBox();
  return image.data();
}
}  // namespace quilbo
