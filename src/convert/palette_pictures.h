#pragma once
// Pictures made to show a palette, as palette sites and paint programs hand them out: read one
// way that the picture shows without doubt, or refused, and the way it was read told.
#include <cstdint>
#include <string>

#include "formats/colours.h"
#include "formats/png_codec.h"

namespace quilbo::convert {

// What the user says of a picture the converter cannot read by itself: how many swatches it
// holds, or how large each is. Zero when not said.
struct SwatchHint {
  int colours = 0;
  int width = 0, height = 0;
};

// The colours of a palette picture, in reading order, and how they were read ("one colour a
// pixel", "swatches of 8x4", "the program's own swatch sheet"):
// - a picture of at most 256 pixels gives one colour a pixel;
// - the program's own swatch sheet, at any scale, its 256 entries;
// - a picture made wholly of equal swatches, square or not, one colour a swatch.
// A picture with swatches of different sizes, or with margins or grid lines, is refused unless
// the hint says how many swatches, or how large, to look for; then the swatches are found
// between the margins and lines.
bool readPaletteImage(const PngPicture& picture, const SwatchHint& hint, Colours& colours,
                      std::string& reading, std::string& reason);

}  // namespace quilbo::convert
