#pragma once
// The editor's palettes to and from the palette files of today's tools.
#include "convert/conversion_steps.h"

namespace quilbo::convert {

// Any palette the converter reads, to the editor's own .pal.
bool anyToPalette(const ConvertRequest& request, Outcome& outcome);
// The palette as a GIMP palette, a hex list and a 16 x 16 swatch sheet.
bool paletteToGimp(const ConvertRequest& request, Outcome& outcome);
bool paletteToHex(const ConvertRequest& request, Outcome& outcome);
bool paletteToSwatches(const ConvertRequest& request, Outcome& outcome);

}  // namespace quilbo::convert
