#pragma once
// The lamps that the panels light beside a button at work.
#include <cstdint>

namespace quilbo {

// The 7x3 lamps that show a panel button at work: lit (colour 17) and put out (colour 2, as the
// panel pictures draw them). Image blocks, drawn with a plain copy.
const uint8_t* ledOnImage();
const uint8_t* ledOffImage();

}  // namespace quilbo
