#pragma once
// GIMP palette text (.gpl): a "GIMP Palette" line, optional "Name:" and "Columns:" lines,
// '#' comments, then one colour a line as three 8-bit numbers and an optional name.
#include <span>
#include <string>
#include <string_view>

#include "formats/colours.h"

namespace quilbo::convert {

// All 256 colours, each named by its index.
std::string gimpPaletteText(const Palette8& palette, std::string_view name);

// Reads the colours the file lists, in order, however many. On failure, the reason, with the
// line it is on.
bool readGimpPalette(std::string_view text, Colours& colours, std::string& reason);

}  // namespace quilbo::convert
