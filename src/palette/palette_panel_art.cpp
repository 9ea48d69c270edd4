// The pictures of the Palette and Set-colour panels, drawn from their layout.
#include "palette/palette_panel_art.h"

#include <vector>

namespace quilbo {

namespace {

using namespace panel_colour;

// A button that carries a lamp at its right: the label sits in the room left of the lamp,
// vertically centred on the lamp. Four-letter labels are set a pixel tighter than usual so that
// they clear the lamp.
void lampButton(PanelPicture& picture, const PaletteButton& button, const PaletteLamp& lamp,
                std::string_view text) {
  const ScreenRect& b = button.bevel;
  picture.raised(b);
  picture.lamp(lamp.x, lamp.y);
  const int cellY = lamp.y + 1 - 3;  // glyph strokes on rows 1..6 of the cell
  const int roomLeft = b.x1 + 1, roomRight = lamp.x - 2;
  if (text.size() <= 3) {
    picture.centredLabel(roomLeft, roomRight, cellY, text);
    return;
  }
  int x = roomLeft;
  for (char c : text) {
    picture.label(x, cellY, std::string_view(&c, 1));
    x += 6;
  }
}

std::vector<uint8_t> buildPalettePanel() {
  using namespace palette_panel;
  PanelPicture picture(kPalettePanelArea);
  picture.panelBody();
  lampButton(picture, kSave, kSaveLamp, "SAVE");
  lampButton(picture, kLoad, kLoadLamp, "LOAD");
  picture.button(kEscape.bevel, "ESC");
  lampButton(picture, kSet, kSetLamp, "SET");
  lampButton(picture, kInitial, kInitialLamp, "INI");
  picture.buttonAlt(kDirectory.bevel, "DIR");
  picture.groove(kNameField.x1, kNameField.x2, kSet.bevel.y2 + 2);
  picture.field(kNameField);
  return picture.block();
}

std::vector<uint8_t> buildSetColourPanel() {
  using namespace set_colour_panel;
  PanelPicture picture(kPalettePanelArea);
  picture.panelBody();
  for (const ComponentRow& row : kRows) {
    picture.button(row.less.bevel, "<<");
    picture.button(row.more.bevel, ">>");
    picture.field(row.field);
    // A small mark in the row's own primary says which component the row holds.
    const ScreenRect mark{166, int16_t(row.field.y1 + 1), 169, int16_t(row.field.y2 - 1)};
    picture.fill(mark, kFrame);
    picture.fill(
        {int16_t(mark.x1 + 1), int16_t(mark.y1 + 1), int16_t(mark.x2 - 1), int16_t(mark.y2 - 1)},
        row.marker);
  }
  picture.buttonAlt(kRestore.bevel, "C");
  picture.button(kEscape.bevel, "ESC");

  const ScreenRect& box = kColourBox;
  picture.field(box);
  picture.centredLabel(box.x1 + 1, box.x2 - 1, box.y1 + 2, "COLOR");
  const ScreenRect& s = kSwatch;
  picture.frame({int16_t(s.x1 - 1), int16_t(s.y1 - 1), int16_t(s.x2 + 1), int16_t(s.y2 + 1)},
                kFrame);
  picture.fill(s, kField);
  return picture.block();
}

}  // namespace

const uint8_t* palettePanelImage() {
  static const std::vector<uint8_t> image = buildPalettePanel();
  return image.data();
}

const uint8_t* setColourPanelImage() {
  static const std::vector<uint8_t> image = buildSetColourPanel();
  return image.data();
}

}  // namespace quilbo
