#pragma once
// Button looks shared by the Files and Sprites panels' pictures.
#include <string_view>

#include "assets/panel_picture.h"

namespace quilbo {

// A raised button with a lamp put out at (lampX, lampY). The label sits left of the lamp,
// narrowed to a 6-pixel step when it needs the room; a label too long for that runs along the
// top of the face, over the lamp.
void lampButton(PanelPicture& picture, const ScreenRect& bevel, int lampX, int lampY,
                std::string_view text);
// A tall raised button with its label written downwards, one character under the other in 7-pixel
// steps, from cell row firstY.
void tallButton(PanelPicture& picture, const ScreenRect& bevel, int firstY, std::string_view text);

}  // namespace quilbo
