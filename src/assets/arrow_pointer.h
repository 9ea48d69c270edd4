#pragma once
// The arrow pointer the panels show, as built-in art.
#include <cstdint>

namespace quilbo {

// The 7x7 arrow as an image block, drawn with colour 0 transparent. Its top-left pixel, the hot
// spot, is transparent so the pixel it points at stays visible.
const uint8_t* arrowPointer();

}  // namespace quilbo
