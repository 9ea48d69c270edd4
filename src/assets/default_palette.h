#pragma once
// The built-in start-up colours of the editor.
#include "platform/dac.h"

namespace quilbo {

// The editor's built-in colours: entries 0..250 a 6 x 7 x 6 colour cube, 251..255 five greys.
const Palette& defaultPalette();

}  // namespace quilbo
