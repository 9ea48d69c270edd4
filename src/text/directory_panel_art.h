#pragma once
// The directory panel's place, rows and arrows, shared by its picture and its hit tests.
#include <cstdint>

#include "assets/panel_picture.h"

namespace quilbo {

// The directory panel's picture and places, where the main screen shows it. The picture is the
// same wherever a directory panel is put; its hit regions move with it.
namespace directory_panel {
constexpr int16_t kLeft = 79, kTop = 80, kWidth = 114, kHeight = 107;
constexpr ScreenRect kArea{kLeft, kTop, kLeft + kWidth - 1, kTop + kHeight - 1};
constexpr ScreenRect kList{84, 86, 157, 181};  // the sunken list field
constexpr int16_t kRowX = 89, kRowY = 90;      // row r's text at (kRowX, kRowY + 8r)
constexpr ScreenRect kEscape{159, 88, 179, 100};
// ESC's bevel: its click region, with a row more above and below.
constexpr ScreenRect kEscapeBevel{159, 87, 179, 101};
constexpr ScreenRect kUpArrow{164, 111, 176, 128};
constexpr ScreenRect kDownArrow{164, 159, 176, 177};
// The click regions of the arrows start one column left of their frames.
constexpr ScreenRect kUpHit{163, 111, 175, 128};
constexpr ScreenRect kDownHit{163, 159, 175, 178};
constexpr ScreenRect kSliderTrack{167, 132, 173, 155};
// Row r is picked with the pointer's x in 87..155 and y in (91+8r)..(96+8r).
constexpr int16_t kRowHitLeft = 87, kRowHitRight = 155, kRowHitTop = 91, kRowBand = 6;
}  // namespace directory_panel

// 114x107 image block.
const uint8_t* directoryPanelImage();

}  // namespace quilbo
