#pragma once
// The pointer of each tool, as built-in art.
#include <cstdint>

namespace quilbo {

// The 7x7 pointer image of a tool ('1'..'9') as an image block, drawn with colour 0 transparent.
// The pencil's image is the arrow that panels and dialogs show too; an unknown tool gets the
// arrow as well. Every image leaves its top-left pixel, the hot spot, transparent.
const uint8_t* toolPointer(char tool);

}  // namespace quilbo
