// Loading and saving the working palette as a .pal file, with the error reports.
#include "editor/palette_file_io.h"

#include <string>
#include <vector>

#include "formats/palette_file.h"
#include "platform/file_blocks.h"
#include "screen/palette_hardware.h"
#include "text/prompts.h"

namespace quilbo {

namespace {

std::string paletteFileName(std::string_view name) {
  return std::string(name) + ".pal";
}

}  // namespace

bool loadPaletteFile(Program& p, std::string_view name) {
  return loadPaletteFile(p, FileToRead{paletteFileName(name), {}});
}

bool loadPaletteFile(Program& p, const FileToRead& file) {
  std::vector<uint8_t> bytes;
  const uint8_t code = readFileBlock(p.m.files, file, bytes, uint32_t(kPaletteFileSize));
  if (code != dos::kOk) {
    // Nothing of a file that could not be read whole goes to the palette.
    reportIoError(p, code);
    return false;
  }
  readPaletteBytes(bytes, p.workPalette);
  setDacBlock(p, p.workPalette);
  return true;
}

bool savePaletteFile(Program& p, std::string_view name) {
  const uint8_t code = writeFileBlock(p.m.files, paletteFileName(name), p.workPalette);
  if (code != dos::kOk) {
    reportIoError(p, code);
    return false;
  }
  return true;
}

}  // namespace quilbo
