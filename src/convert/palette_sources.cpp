// Where a conversion's colours come from: a palette file in any form the converter reads, a
// palette found by name beside the input, or the built-in one.
#include "convert/palette_sources.h"

#include <vector>

#include "assets/default_palette.h"
#include "convert/foreign_palettes.h"
#include "convert/gimp_palette.h"
#include "convert/text_lines.h"
#include "convert/whole_files.h"
#include "formats/palette_file.h"
#include "platform/dos_files.h"
#include "platform/file_blocks.h"

namespace quilbo::convert {

namespace {

bool paletteFromBytes(const std::vector<uint8_t>& bytes, const std::string& file, Palette& palette,
                      Outcome& outcome) {
  if (bytes.size() != kPaletteFileSize)
    return fail(outcome, file,
                "not a palette file (" + std::to_string(bytes.size()) + " bytes, not 768)");
  readPaletteBytes(bytes, palette);
  return true;
}

// The 8-bit colours of a palette from another program, by the file's extension.
bool readForeignPalette(Kind kind, const std::vector<uint8_t>& bytes, Palette8& wide,
                        std::string& reason) {
  switch (kind) {
    case Kind::kGimpPalette:
      if (looksBinary(textOf(bytes))) {
        reason = "not a GIMP palette (binary data)";
        return false;
      }
      return readGimpPalette(textOf(bytes), wide, reason);
    case Kind::kHexPalette:
      return readHexPalette(textOf(bytes), wide, reason);
    case Kind::kColourTable:
      return readColourTable(bytes, wide, reason);
    case Kind::kPng: {
      PngPicture picture;
      return decodePng(bytes, kLargestPaletteImage, kLargestPaletteImage, picture, reason) &&
             readPaletteImage(picture, wide, reason);
    }
    default:  // JASC-PAL text, whatever its name
      return readJascPalette(textOf(bytes), wide, reason);
  }
}

}  // namespace

bool readPaletteFile(const std::string& path, Palette& palette, Outcome& outcome) {
  const Kind kind = kindOf(path);
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!readWholeFile(path, kind == Kind::kPng ? kLargestPng : kLargestSmallFile, bytes, reason))
    return fail(outcome, path, reason);
  const bool foreign = kind == Kind::kGimpPalette || kind == Kind::kHexPalette ||
                       kind == Kind::kColourTable || kind == Kind::kPng ||
                       isJascPalette(textOf(bytes));
  if (!foreign) return paletteFromBytes(bytes, path, palette, outcome);
  Palette8 wide;
  if (!readForeignPalette(kind, bytes, wide, reason)) return fail(outcome, path, reason);
  palette = narrowPalette(wide);
  return true;
}

bool readPaletteBeside(const fs::path& directory, const std::string& name, Palette& palette,
                       bool& found, Outcome& outcome) {
  DosFiles files(directory);
  std::vector<uint8_t> bytes;
  uint32_t size = 0;
  const std::string shown = (directory / printable(name)).string();
  const uint8_t code = readFileBlock(files, name, bytes, kPaletteFileSize + 1, &size);
  found = code != dos::kFileNotFound;
  if (!found) return false;
  if (code != dos::kOk) return fail(outcome, shown, dosReason(code));
  if (size != kPaletteFileSize)
    return fail(outcome, shown, "not a palette file (" + std::to_string(size) + " bytes, not 768)");
  return paletteFromBytes(bytes, shown, palette, outcome);
}

bool choosePalette(const ConvertRequest& request, Palette& palette, Outcome& outcome) {
  if (!request.palette.empty()) return readPaletteFile(request.palette, palette, outcome);
  bool found = false;
  if (readPaletteBeside(directoryOf(request.input), "pal1.pal", palette, found, outcome)) {
    outcome.note = "colours from pal1.pal beside it";
    return true;
  }
  if (found) return false;
  palette = defaultPalette();
  outcome.note = "colours from the built-in palette";
  return true;
}

}  // namespace quilbo::convert
