#pragma once
// Palettes as palette sites and other paint programs hand them out, all in 8-bit colours: hex
// lists, JASC-PAL text and Adobe colour tables. Each reader gives the colours it finds, in order,
// however many; on failure it gives the reason, with the line it is on for a text.
#include <span>
#include <string>
#include <string_view>

#include "formats/colours.h"

namespace quilbo::convert {

// One RRGGBB a line, an optional '#' before it; blank lines are skipped.
bool readHexPalette(std::string_view text, Colours& colours, std::string& reason);
// All 256 colours as lowercase rrggbb lines.
std::string hexPaletteText(const Palette8& palette);

// "JASC-PAL", "0100", the number of colours, then that many "R G B" lines.
bool isJascPalette(std::string_view text);
bool readJascPalette(std::string_view text, Colours& colours, std::string& reason);

// 256 RGB triples (768 bytes), optionally followed by the number of colours used and the
// transparent entry as two 16-bit big-endian numbers (772 bytes): the colours it counts.
bool readColourTable(std::span<const uint8_t> bytes, Colours& colours, std::string& reason);

}  // namespace quilbo::convert
