#pragma once
// The JSON that sprite-sheet tools write beside a sheet for game engines: "frames" keyed by name
// (or a list of them), each frame's rectangle in the sheet and how long it shows; the animation
// as a list of frame names and as a tag of the frames from first to last; and a "meta" naming
// the sheet's picture.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quilbo::convert {

struct SheetFrame {
  std::string name;
  uint32_t x = 0, y = 0, width = 0, height = 0;  // the frame's pixels in the sheet
  uint32_t cellWidth = 0, cellHeight = 0;        // the whole frame, drawn at its top-left corner
  uint32_t milliseconds = 0;
};

struct SheetMeta {
  std::string image;      // the sheet's file name, beside the JSON
  std::string animation;  // the animation's name
  uint32_t width = 0, height = 0;
  int scale = 1;
  bool frameList = false;     // the frames as a list, each with its name, not keyed by name
  const char* format = "I8";  // the sheet's pixels: I8 indexed, RGBA8888 red, green, blue, alpha
};

// Whether the bytes are UTF-8 text that a JSON string can hold.
bool fitsJsonString(std::string_view text);

// The JSON text; every name must fit a JSON string.
std::string sheetJson(const std::vector<SheetFrame>& frames, const SheetMeta& meta);

}  // namespace quilbo::convert
