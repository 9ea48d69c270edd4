#pragma once
// Palettes as palette sites and other paint programs hand them out, all in 8-bit colours: hex
// lists, JASC-PAL text, Adobe colour tables and palette images. Each reader fills the palette's
// first entries with the colours it finds and leaves the rest black; on failure it gives the
// reason, with the line it is on for a text.
#include <span>
#include <string>
#include <string_view>

#include "formats/colours.h"
#include "formats/png_codec.h"

namespace quilbo::convert {

// One RRGGBB a line, an optional '#' before it; blank lines are skipped; up to 256 colours.
bool readHexPalette(std::string_view text, Palette8& palette, std::string& reason);
// All 256 colours as lowercase rrggbb lines.
std::string hexPaletteText(const Palette8& palette);

// "JASC-PAL", "0100", the number of colours, then that many "R G B" lines.
bool isJascPalette(std::string_view text);
bool readJascPalette(std::string_view text, Palette8& palette, std::string& reason);

// 256 RGB triples (768 bytes), optionally followed by the number of colours used and the
// transparent entry as two 16-bit big-endian numbers (772 bytes).
bool readColourTable(std::span<const uint8_t> bytes, Palette8& palette, std::string& reason);

// The colours of a picture made to show a palette: with at most 256 pixels, one colour a pixel;
// else one a square swatch where the picture is made of equal swatches (the largest that fit,
// but 16 x 16 of them for the program's own swatch sheet); else the picture's different colours
// in the order they first appear, when there are no more than 256.
bool readPaletteImage(const PngPicture& picture, Palette8& palette, std::string& reason);

}  // namespace quilbo::convert
