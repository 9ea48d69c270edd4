#pragma once
// Button looks shared by the Files and Sprites panels' pictures.
#include <cstdint>
#include <string_view>

#include "assets/panel_picture.h"

namespace quilbo {

// A panel button: where a fresh press acts, the frame it shows pressed (or its raised bevel, for
// a button that shows no pressed frame) and its lamp, if any.
struct PanelButton {
  ScreenRect hit;
  ScreenRect frame;
  int16_t lampX = -1, lampY = -1;
  bool hasLamp() const { return lampX >= 0; }
};

// A raised button with a lamp put out at (lampX, lampY). The label sits left of the lamp,
// narrowed to a 6-pixel step when it needs the room; a label too long for that goes above the
// lamp, narrowed and centred on the face.
void lampButton(PanelPicture& picture, const ScreenRect& bevel, int lampX, int lampY,
                std::string_view text);
// The same for a panel button: on its frame, with its lamp.
void lampButton(PanelPicture& picture, const PanelButton& button, std::string_view text);
// A tall raised button with its label written downwards, one character under the other in 7-pixel
// steps, from cell row firstY.
void tallButton(PanelPicture& picture, const ScreenRect& bevel, int firstY, std::string_view text);

}  // namespace quilbo
