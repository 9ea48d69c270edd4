#pragma once
// The main screen as one picture, built from the layout its hit regions use too.
#include <cstdint>

namespace quilbo {

// The main screen as a 320x200 image block: frames, top bar, tool column with its icons, size
// buttons, number fields, palette strip and message line. The preview area and the zoom view
// hold colour 0.
const uint8_t* mainScreenPicture();

}  // namespace quilbo
