#pragma once
// The Sprites panel's place and buttons, shared by its picture and its hit tests.
#include <cstdint>

#include "files/button_art.h"

namespace quilbo {

// The Sprites panel's place and buttons; the picture and the hit tests come from these numbers.
namespace sprites_panel {
constexpr ScreenRect kArea{92, 10, 239, 76};
constexpr PanelButton kCls{{100, 16, 136, 32}, {100, 17, 135, 33}};
constexpr PanelButton kZoom{{140, 16, 176, 32}, {141, 17, 176, 33}, 167, 24};
constexpr PanelButton kEscape{{184, 16, 208, 32}, {183, 17, 207, 33}};
constexpr PanelButton kMerge{{100, 36, 136, 52}, {100, 36, 135, 52}, 126, 43};
constexpr PanelButton kBack{{140, 36, 176, 52}, {141, 36, 176, 52}};
constexpr PanelButton kDir{{184, 36, 208, 52}, {183, 36, 207, 52}};
constexpr PanelButton kInverse{{213, 17, 231, 67}, {212, 16, 232, 68}};
// The text line: the label, the name entry and the sunken strip behind them.
constexpr int16_t kLabelX = 101, kEntryX = 141, kTextY = 60;
constexpr ScreenRect kTextStrip{98, 58, 207, 69};
}  // namespace sprites_panel

// 148x67 image block.
const uint8_t* spritesPanelImage();

}  // namespace quilbo
