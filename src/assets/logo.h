#pragma once
// The title logo that the opening and closing titles zoom.
#include <cstdint>

#include "platform/dac.h"

namespace quilbo {

// The title logo: the program's name on a panel, in seven sizes from 13x6 to 197x85, each an
// image block with a fixed top-left that keeps the steps centred near (158, 97). Step k covers
// the whole of step k-1.
constexpr int kLogoSteps = 7;
const uint8_t* logoStep(int step);  // step 1..7
int16_t logoStepX(int step);
int16_t logoStepY(int step);
// The palette the logo is drawn in; entry 0 is black.
const Palette& logoPalette();

}  // namespace quilbo
