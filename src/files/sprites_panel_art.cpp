// The Sprites panel's picture, drawn from its layout.
#include "files/sprites_panel_art.h"

#include <vector>

namespace quilbo {

namespace {

using namespace sprites_panel;

std::vector<uint8_t> buildSpritesPanel() {
  PanelPicture picture(kArea);
  picture.panelBody();
  picture.button(kCls.frame, "CLS");
  lampButton(picture, kZoom, "ZOOM");
  picture.button(kEscape.frame, "ESC");
  // Even narrowed, MERGE takes 6 * 4 + 5 = 29 pixels; columns 101 to 123 leave 23, so it goes
  // above the lamp.
  lampButton(picture, kMerge, "MERGE");
  picture.button(kBack.frame, "BACK");
  // DIR is raised again the other way after the directory panel.
  picture.buttonAlt(kDir.frame, "DIR");
  tallButton(picture, kInverse.frame, kInverse.frame.y1 + 2, "INVERSE");
  picture.field(kTextStrip);
  return picture.block();
}

}  // namespace

const uint8_t* spritesPanelImage() {
  static const std::vector<uint8_t> image = buildSpritesPanel();
  return image.data();
}

}  // namespace quilbo
