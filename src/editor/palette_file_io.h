#pragma once
// Reading and writing the working palette as a .pal file of the current directory.
#include <string_view>

#include "platform/file_blocks.h"
#include "state/program.h"

namespace quilbo {

// Reads name + ".pal" (at most 768 bytes) over the WorkPalette and loads all 256 DAC entries
// from it. A short file changes only the entries it covers. On failure the I/O error has been
// reported, and neither the WorkPalette nor the DAC has changed. Names are not touched.
bool loadPaletteFile(Program& p, std::string_view name);
// The same from a file given whole (with its extension) or handed over from outside.
bool loadPaletteFile(Program& p, const FileToRead& file);

// Writes the 768 bytes of the WorkPalette as name + ".pal". The old file is replaced only once
// the new one is complete; on failure the I/O error has been reported and the old file is as it
// was. The caller asks confirmOverwrite first; names are not touched.
bool savePaletteFile(Program& p, std::string_view name);

}  // namespace quilbo
