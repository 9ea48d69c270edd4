// The Files panel's picture, drawn from its layout.
#include "files/files_panel_art.h"

#include <vector>

#include "files/button_art.h"

namespace quilbo {

namespace {

using namespace files_panel;

std::vector<uint8_t> buildFilesPanel() {
  PanelPicture picture(kArea);
  picture.panelBody();
  lampButton(picture, kSave, "SAVE");
  lampButton(picture, kLoad, "LOAD");
  picture.button(kEscape.frame, "ESC");
  lampButton(picture, kQuit, "QUIT");
  lampButton(picture, kEspa, "ESPA");
  // DIR is raised again the other way after the directory panel.
  picture.buttonAlt(kDir.frame, "DIR");

  // PCXSPR: a tall button with its lamp on top and the label downwards under it.
  tallButton(picture, kPcxspr.frame, kPcxspr.lampY + 5, "PCXSPR");
  picture.lamp(kPcxspr.lampX, kPcxspr.lampY);

  picture.field(kTextStrip);
  return picture.block();
}

}  // namespace

const uint8_t* filesPanelImage() {
  static const std::vector<uint8_t> image = buildFilesPanel();
  return image.data();
}

}  // namespace quilbo
