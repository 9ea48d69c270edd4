#pragma once
// Where a conversion's colours come from: a palette file in any form the converter reads, a
// palette found by name beside the input, or the built-in one.
#include <string>

#include "convert/conversion_steps.h"
#include "platform/dac.h"

namespace quilbo::convert {

// A palette file in any form the converter reads: a GIMP palette, hex list, colour table or
// palette picture by its extension; any other name is the editor's own 768 bytes, or JASC-PAL
// text, told apart by its first line. Colours of 8 bits are narrowed to the editor's 6.
// Fewer than 256 colours are filled up, more refused or cut, as the request says (--fill,
// --first); the editor's own bytes are masked or widened (--wide).
bool readPaletteFile(const std::string& path, const ConvertRequest& request, Palette& palette,
                     Outcome& outcome);

// A palette found by name beside another file, with letter case ignored as the editor ignores
// it. `found` tells whether the file was there at all.
bool readPaletteBeside(const fs::path& directory, const std::string& name,
                       const ConvertRequest& request, Palette& palette, bool& found,
                       Outcome& outcome);

// The palette of a sprite: --palette, else pal1.pal beside the input, else the built-in one.
bool choosePalette(const ConvertRequest& request, Palette& palette, Outcome& outcome);

}  // namespace quilbo::convert
