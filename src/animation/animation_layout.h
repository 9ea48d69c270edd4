#pragma once
// Where the Animation panel and the Time panel put their buttons, fields and texts on the
// screen. The pictures are drawn from these numbers and the panels test their presses against
// them, so a button is always drawn where it acts.
#include <cstdint>

#include "assets/panel_picture.h"

namespace quilbo {

struct AnimationLamp {
  int16_t x = -1, y = -1;  // top-left of the 7x3 lamp; x < 0: the button has none
  constexpr bool exists() const { return x >= 0; }
};

struct AnimationButton {
  ScreenRect hit;    // where a press acts (pointer position, inclusive)
  ScreenRect bevel;  // the raised face; the pressed frame is drawn on its outline
  AnimationLamp lamp{};
};

// The preview area, where the frames are shown at actual size.
namespace preview {
constexpr int16_t kLeft = 1, kTop = 13, kRight = 62, kBottom = 51;
constexpr uint32_t kWidth = kRight - kLeft + 1, kHeight = kBottom - kTop + 1;
}  // namespace preview

namespace animation_panel {

constexpr ScreenRect kArea{192, 10, 317, 192};  // 126 x 183
// The top bar's help button, which both animation panels answer.
constexpr ScreenRect kHelp{308, 0, 318, 8};

constexpr AnimationButton kSave{{200, 16, 236, 32}, {200, 17, 235, 33}, {226, 24}};
constexpr AnimationButton kLoad{{240, 16, 276, 32}, {241, 17, 276, 33}, {267, 24}};
constexpr AnimationButton kEscape{{284, 16, 307, 32}, {283, 17, 307, 33}};
// SET leaves the panel at once, so its lamp is never seen lit; the picture still shows it.
constexpr AnimationButton kSet{{200, 36, 236, 52}, {200, 36, 235, 52}, {226, 43}};
constexpr AnimationButton kName{{240, 36, 276, 52}, {241, 36, 276, 52}, {267, 43}};
constexpr AnimationButton kAnimationDir{{284, 36, 307, 52}, {283, 36, 307, 52}};
constexpr AnimationButton kBackwards{{204, 76, 224, 88}, {206, 77, 224, 89}, {212, 72}};
constexpr AnimationButton kPlay{{225, 76, 252, 88}, {226, 77, 253, 89}, {236, 72}};
constexpr AnimationButton kForwards{{256, 76, 272, 88}, {255, 77, 273, 89}, {261, 72}};
constexpr AnimationButton kTime{{276, 96, 303, 111}, {277, 97, 305, 113}};
constexpr AnimationButton kListUp{{280, 116, 296, 136}, {283, 117, 295, 134}};
constexpr AnimationButton kListDown{{280, 164, 296, 184}, {283, 165, 295, 183}};
constexpr AnimationButton kSpriteDir{{280, 76, 304, 92}, {281, 77, 305, 93}};

// The frame rows: the name of frame k at (kRowX, kRowY + 8 (k - 1)); a press on x kRowHitX1..
// kRowHitX2 and y kRowHitTop + 8 (k - 1) .. + 5 selects frame k.
constexpr int16_t kRowX = 208, kRowY = 96, kRowStep = 8;
constexpr int16_t kRowHitX1 = 204, kRowHitX2 = 269, kRowHitTop = 99, kRowHitHeight = 6;
constexpr int16_t kMarkerX = 265;
constexpr ScreenRect kListField{203, 94, 274, 185};
constexpr ScreenRect kSliderTrack{285, 137, 293, 162};

// The animation's name line: its label and the name field.
constexpr int16_t kLabelX = 201, kNameX = 241, kNameY = 60;
constexpr ScreenRect kNameField{198, 58, 307, 69};

}  // namespace animation_panel

namespace time_panel {

constexpr ScreenRect kArea{67, 10, 192, 76};  // 126 x 67

constexpr AnimationButton kFrameUp{{144, 16, 156, 32}, {145, 17, 157, 34}};
constexpr AnimationButton kFrameDown{{144, 36, 156, 52}, {145, 36, 157, 53}};
constexpr AnimationButton kEscape{{160, 16, 184, 32}, {161, 17, 185, 33}};
constexpr AnimationButton kDir{{160, 37, 184, 52}, {161, 37, 185, 53}};
constexpr AnimationButton kAll{{152, 56, 184, 68}, {150, 56, 185, 68}, {176, 61}};
constexpr AnimationButton kTimeLess{{76, 44, 92, 56}, {75, 44, 92, 56}};
constexpr AnimationButton kTimeMore{{124, 44, 140, 56}, {123, 44, 140, 56}};

// The frame's name and its time.
constexpr int16_t kNameX = 77, kNameY = 32;
constexpr int16_t kTimeX = 97, kTimeY = 47;
constexpr ScreenRect kNameField{75, 30, 142, 41};
constexpr ScreenRect kTimeField{95, 44, 120, 56};

}  // namespace time_panel

}  // namespace quilbo
