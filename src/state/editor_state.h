#pragma once
// The editor's records: language, tools, the current colour, the sprite's size and the cut.
#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "platform/memory_arena.h"

namespace quilbo {

// Spanish is the default; "/0" on the command line gives English.
enum class Language : uint8_t { English = 0, Spanish = 1 };

// Tools by their character.
namespace tool {
constexpr char kSpray = '1', kCut = '2', kCircle = '3', kFill = '4', kSquare = '5', kEraser = '6',
               kLine = '7', kPencil = '8', kContinualLine = '9';
}

// Anchor of every shape drag and the cut's second corner, in preview coordinates.
// x2 = 255 means no cut is marked.
struct CutRect {
  int16_t x1 = 10, y1 = 20, x2 = 255, y2 = 0;
  // Whether the marked cut's inverted outline is on the preview: a LOAD or a sprite taken from
  // the workshop keeps the cut marked but shows no outline.
  bool outlineShown = false;
  bool marked() const { return x2 < 255; }
};

struct EditorState {
  int16_t spriteWidthM1 = 61;   // right-most sprite column, 0..61
  int16_t spriteHeightM1 = 38;  // bottom sprite row, 0..38
  int16_t zoomRight = 312;      // spriteWidthM1 * 4 + 68
  int16_t zoomBottom = 168;     // spriteHeightM1 * 4 + 16
  uint8_t currentColour = 47;
  char currentTool = tool::kPencil;
  int16_t highlightX = 33, highlightY = 127;
  std::array<uint8_t, 4 + 30 * 22> highlightImage{};  // 30x22 of colour 255, XOR-drawn
  uint8_t toolSize = 4;
  uint8_t zoomType = 2;  // 2: 3x3 cells with a grid, 3: 4x4 cells
  Language language = Language::Spanish;
  bool quitRequest = false;
  CutRect cut;
  std::string paletteName = "pal1";
  ViewportSettings savedViewport;
  uint8_t* pictureBuffer = nullptr;  // 65,006 bytes: a 16-bit count and 65,000 data bytes
  MemoryArena::Mark startupMark;
};

}  // namespace quilbo
