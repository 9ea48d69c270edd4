#pragma once
// The Files panel's place and buttons, shared by its picture and its hit tests.
#include <cstdint>

#include "files/button_art.h"

namespace quilbo {

// The Files panel's place and buttons; the picture and the hit tests come from these numbers.
namespace files_panel {
constexpr ScreenRect kArea{20, 10, 167, 76};
constexpr PanelButton kSave{{28, 16, 64, 32}, {28, 17, 63, 33}, 54, 24};
constexpr PanelButton kLoad{{68, 16, 104, 32}, {69, 17, 104, 33}, 95, 24};
constexpr PanelButton kEscape{{112, 16, 136, 32}, {111, 17, 135, 33}};
constexpr PanelButton kQuit{{28, 36, 64, 52}, {28, 36, 63, 52}, 54, 43};
constexpr PanelButton kEspa{{68, 36, 104, 52}, {69, 36, 104, 52}, 95, 43};
constexpr PanelButton kDir{{112, 36, 132, 52}, {111, 36, 135, 52}};
constexpr PanelButton kPcxspr{{140, 16, 156, 68}, {139, 16, 160, 72}, 147, 21};
// The two rows of buttons react on these lines, whatever the x.
constexpr int16_t kFirstRowTop = 16, kFirstRowBottom = 32, kSecondRowTop = 36,
                  kSecondRowBottom = 52;
// The text line: the label, the name entry and the sunken strip behind them.
constexpr int16_t kLabelX = 29, kEntryX = 69, kTextY = 60;
constexpr ScreenRect kTextStrip{26, 58, 135, 69};
}  // namespace files_panel

// 148x67 image block.
const uint8_t* filesPanelImage();

}  // namespace quilbo
