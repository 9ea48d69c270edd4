#pragma once
// The size dialog's place on the screen, its buttons and its picture.
#include <cstdint>

#include "assets/panel_picture.h"

namespace quilbo {

// The size dialog: its place on the screen and its buttons. The picture and the dialog's hit
// tests both come from these numbers.

struct SizeDialogButton {
  ScreenRect bevel;
  // The pointer's x acts on the button when hitAfter < x < hitBefore (and the row test below).
  int16_t hitAfter, hitBefore;
};

namespace size_dialog {
constexpr int16_t kLeft = 67, kTop = 72, kWidth = 111, kHeight = 39;
constexpr ScreenRect kArea{kLeft, kTop, kLeft + kWidth - 1, kTop + kHeight - 1};
// A button acts when hitAbove < y < hitBelow.
constexpr int16_t kHitAbove = 80, kHitBelow = 96;
constexpr SizeDialogButton kSmaller{{75, 83, 92, 95}, 72, 92};
constexpr SizeDialogButton kLarger{{123, 83, 140, 95}, 120, 140};
constexpr SizeDialogButton kEscape{{144, 83, 167, 95}, 144, 168};
// The value field and where the size is written into it.
constexpr ScreenRect kValueField{97, 83, 118, 95};
constexpr int16_t kValueX = 100, kValueY = 86;
}  // namespace size_dialog

// The dialog's picture, 111x39, as an image block to be copied to (kLeft, kTop).
const uint8_t* sizeDialogImage();

}  // namespace quilbo
