#pragma once
// The workshop's pictures, image blocks built once from the layout.
#include <cstdint>

namespace quilbo {

const uint8_t* topBarFilesImage();    // 35x9
const uint8_t* topBarReadoutImage();  // 83x11
const uint8_t* topBarHelpImage();     // 12x9
const uint8_t* workshopPanelImage();  // 199x89
const uint8_t* editBoxImage();        // 62x39, a frame of colour 255 around colour 0

}  // namespace quilbo
