#pragma once
// The places of the main screen. The picture is drawn from these numbers and the dispatcher
// tests presses against them, so a button's look and the region it answers to cannot drift apart.
#include <array>
#include <cstdint>

namespace quilbo::layout {

struct Rect {
  int16_t x1, y1, x2, y2;  // inclusive
  constexpr bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Frame colours and button shades of the picture.
constexpr uint8_t kFrameColour = 224;
constexpr uint8_t kFieldColour = 235;
constexpr uint8_t kToolCellColour = 246;
constexpr uint8_t kPressedColour = 251;
constexpr uint8_t kDarkEdge = 252;
constexpr uint8_t kFace = 253;
constexpr uint8_t kLightEdge = 254;

// Top bar: one raised bar with the four panel commands, and the help button beside it.
constexpr Rect kTopBar{14, 1, 305, 9};
constexpr Rect kHelpButton{307, 1, 318, 9};
constexpr int16_t kTopBarHitTop = 0, kTopBarHitBottom = 8;

enum class TopBarCommand { Files, Sprites, Palette, Animation, Help };
struct TopBarEntry {
  TopBarCommand command;
  int16_t hitX1, hitX2;  // the x range a fresh press acts on
  const char* label;
};
// x 144 and 215..252 belong to no command.
constexpr std::array<TopBarEntry, 5> kTopBarEntries{{
    {TopBarCommand::Files, 13, 73, "FILES"},
    {TopBarCommand::Sprites, 74, 143, "SPRITE"},
    {TopBarCommand::Palette, 145, 214, "PALETTE"},
    {TopBarCommand::Animation, 253, 303, "ANIMATION"},
    {TopBarCommand::Help, 308, 318, "I"},
}};

// The sprite at actual size, and its frame.
constexpr Rect kPreview{1, 13, 62, 51};
constexpr Rect kPreviewFrame{0, 12, 63, 52};

// Tool column: two columns of five cells between grid lines of the frame colour.
constexpr std::array<int16_t, 4> kToolGridColumns{0, 31, 32, 63};
constexpr std::array<int16_t, 6> kToolGridRows{57, 80, 103, 126, 149, 171};
// A press in this region goes to the tool selection.
constexpr Rect kToolColumnHit{1, 59, 62, 171};

enum class ToolIcon {
  Spray,
  Cut,
  Circle,
  Fill,
  Square,
  Eraser,
  Line,
  Pencil,
  ContinualLine,
  Colour
};
struct ToolCell {
  Rect cell;
  ToolIcon icon;
};
constexpr std::array<ToolCell, 10> kToolCells{{
    {{1, 58, 30, 79}, ToolIcon::Spray},
    {{33, 58, 62, 79}, ToolIcon::Cut},
    {{1, 81, 30, 102}, ToolIcon::Circle},
    {{33, 81, 62, 102}, ToolIcon::Fill},
    {{1, 104, 30, 125}, ToolIcon::Square},
    {{33, 104, 62, 125}, ToolIcon::Eraser},
    {{1, 127, 30, 148}, ToolIcon::Line},
    {{33, 127, 62, 148}, ToolIcon::Pencil},
    {{1, 150, 30, 170}, ToolIcon::ContinualLine},
    {{33, 150, 62, 170}, ToolIcon::Colour},
}};

// The current colour: a swatch in the "COLOR" cell and its number on top of it.
constexpr Rect kColourSwatch{35, 157, 60, 170};
constexpr int16_t kColourNumberX = 37, kColourNumberY = 160;

// The magnified view and its frame.
constexpr Rect kZoomView{68, 16, 315, 171};
constexpr Rect kZoomFrame{67, 15, 316, 172};

// The four size buttons. The raised look is drawn on `bevel`; a press counts inside `hit`.
enum class SizeValue { Width, Height };
struct SizeButton {
  Rect bevel;
  Rect hit;
  SizeValue value;
  int step;  // -1 for "<<", +1 for ">>"
  const char* label;
};
constexpr SizeButton kWidthLess{{0, 173, 17, 185}, {1, 174, 18, 184}, SizeValue::Width, -1, "<<"};
constexpr SizeButton kWidthMore{{39, 173, 57, 185}, {40, 174, 56, 184}, SizeValue::Width, 1, ">>"};
constexpr SizeButton kHeightLess{{0, 187, 17, 199}, {1, 188, 18, 198}, SizeValue::Height, -1, "<<"};
constexpr SizeButton kHeightMore{
    {39, 187, 57, 199}, {40, 188, 56, 198}, SizeValue::Height, 1, ">>"};
// The order in which a release restores their raised look.
constexpr std::array<const SizeButton*, 4> kSizeButtonsInRestoreOrder{&kWidthLess, &kWidthMore,
                                                                      &kHeightMore, &kHeightLess};
// The number fields between the buttons (frame colour border, field colour inside) and where
// the values are written.
constexpr Rect kWidthField{18, 173, 38, 185};
constexpr Rect kHeightField{18, 187, 38, 199};
constexpr int16_t kWidthNumberX = 22, kWidthNumberY = 176;
constexpr int16_t kHeightNumberX = 22, kHeightNumberY = 190;

// The palette strip: colour c is the 4x4 cell at (60 + 4 (c mod 64), 176 + 4 (c div 64)).
constexpr Rect kPaletteStrip{60, 176, 315, 191};
constexpr Rect kPaletteFrame{59, 175, 316, 192};  // shared bottom row with the message line
// The message line: frame on x 59 and 316 and y 192, text from (60, 193).
constexpr Rect kMessageLine{60, 193, 315, 199};

}  // namespace quilbo::layout
