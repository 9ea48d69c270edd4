#pragma once
// The Palette panel and the Set-colour panel: their place on the screen and their buttons. The
// pictures and the panels' hit tests both come from these numbers.
#include <cstdint>

#include "assets/panel_picture.h"

namespace quilbo {

struct PaletteButton {
  ScreenRect hit;    // where a press acts, in pointer positions
  ScreenRect bevel;  // the drawn button, which is also its pressed frame
};

struct PaletteLamp {
  int16_t x, y;  // top-left of the 7x3 lamp
};

// Both panels cover the same 126x67 rectangle.
constexpr ScreenRect kPalettePanelArea{164, 10, 289, 76};
constexpr ScreenRect kPaletteHelpHit{308, 0, 318, 8};

namespace palette_panel {
constexpr PaletteButton kSave{{172, 16, 208, 32}, {172, 17, 207, 33}};
constexpr PaletteButton kLoad{{212, 16, 248, 32}, {213, 17, 248, 33}};
constexpr PaletteButton kEscape{{256, 16, 280, 32}, {255, 17, 279, 33}};
constexpr PaletteButton kSet{{172, 36, 208, 52}, {172, 36, 207, 52}};
constexpr PaletteButton kInitial{{212, 36, 248, 52}, {213, 36, 248, 52}};
constexpr PaletteButton kDirectory{{256, 36, 280, 52}, {255, 36, 279, 52}};
constexpr PaletteLamp kSaveLamp{198, 24}, kLoadLamp{239, 24}, kSetLamp{198, 43},
    kInitialLamp{239, 43};
// The name field along the bottom: its label, the question and the name prompt.
constexpr ScreenRect kNameField{170, 57, 284, 70};
constexpr int16_t kLabelX = 173, kLabelY = 60, kNameX = 213, kNameY = 60;
}  // namespace palette_panel

namespace set_colour_panel {
// The three rows, red on top: a << button, the value field and a >> button.
struct ComponentRow {
  PaletteButton less, more;
  ScreenRect field;
  int16_t valueX, valueY;
  uint8_t marker;  // the colour of the little mark left of the row
};
constexpr ComponentRow kRows[3] = {
    {{{172, 20, 188, 30}, {172, 19, 189, 31}},
     {{221, 20, 237, 30}, {220, 19, 237, 31}},
     {191, 19, 218, 31},
     197,
     22,
     5},
    {{{172, 34, 188, 45}, {172, 34, 189, 46}},
     {{221, 34, 237, 45}, {220, 34, 237, 46}},
     {191, 34, 218, 46},
     197,
     37,
     36},
    {{{172, 50, 188, 60}, {172, 49, 189, 61}},
     {{221, 50, 237, 60}, {220, 49, 237, 61}},
     {191, 49, 218, 61},
     197,
     52,
     210},
};
constexpr PaletteButton kRestore{{240, 20, 254, 34}, {242, 19, 253, 35}};
constexpr PaletteButton kEscape{{257, 20, 280, 34}, {257, 19, 281, 35}};
// The box labelled COLOR and the swatch inside it, drawn in the edited colour itself.
constexpr ScreenRect kColourBox{242, 39, 281, 67};
constexpr ScreenRect kSwatch{247, 52, 276, 62};
}  // namespace set_colour_panel

// The pictures, 126x67, as image blocks to be copied to the panel area's top-left.
const uint8_t* palettePanelImage();
const uint8_t* setColourPanelImage();

}  // namespace quilbo
