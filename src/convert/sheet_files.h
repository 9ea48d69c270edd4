#pragma once
// Laying frames out on a sprite sheet in rows, and writing the sheet with its JSON beside it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "convert/conversion_steps.h"
#include "convert/sheet_json.h"

namespace quilbo::convert {

// Where count cells of cellWidth x cellHeight (unscaled) go: as many to a row as fit within
// --max-size at the request's scale.
struct SheetLayout {
  uint32_t columns = 0, rows = 0;
  uint32_t cellWidth = 0, cellHeight = 0;
  uint32_t width() const { return cellWidth * columns; }
  uint32_t height() const { return cellHeight * rows; }
  uint32_t left(uint32_t cell) const { return (cell % columns) * cellWidth; }
  uint32_t top(uint32_t cell) const { return (cell / columns) * cellHeight; }
};

// False, with the reason in the outcome, when the cells do not fit.
bool layOutSheet(const ConvertRequest& request, uint32_t count, uint32_t cellWidth,
                 uint32_t cellHeight, SheetLayout& layout, Outcome& outcome);

// The sheet's PNG and NAME.json beside it, together or not at all. The sheet's size is unscaled;
// the frames' rectangles are in the sheet's own pixels.
bool writeSheetWithJson(const ConvertRequest& request, std::span<const uint8_t> png,
                        const std::vector<SheetFrame>& frames, uint32_t width, uint32_t height,
                        const char* format, Outcome& outcome);

}  // namespace quilbo::convert
