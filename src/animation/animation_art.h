#pragma once
// The pictures of the Animation panel and the Time panel, and the two 8x8 markers of the frame
// list, as image blocks drawn with a plain copy.
#include <cstdint>

namespace quilbo {

// 126 x 183, drawn at (192,10).
const uint8_t* animationPanelImage();
// 126 x 67, drawn at (67,10).
const uint8_t* timePanelImage();
// The arrow that points at the current frame's name, and the list background that replaces it.
const uint8_t* frameMarkerImage();
const uint8_t* blankMarkerImage();

}  // namespace quilbo
