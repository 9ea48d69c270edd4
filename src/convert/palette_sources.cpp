// Where a conversion's colours come from: a palette file in any form the converter reads, a
// palette found by name beside the input, or the built-in one.
#include "convert/palette_sources.h"

#include <algorithm>
#include <vector>

#include "assets/default_palette.h"
#include "convert/foreign_palettes.h"
#include "convert/gimp_palette.h"
#include "convert/palette_pictures.h"
#include "convert/text_lines.h"
#include "convert/whole_files.h"
#include "formats/palette_file.h"
#include "platform/dos_files.h"
#include "platform/file_blocks.h"

namespace quilbo::convert {

namespace {

const char* const kComponents[] = {"red", "green", "blue"};

// A note on a palette starts with its name when it is not the input itself.
std::string noteOn(const std::string& file, const ConvertRequest& request) {
  return file == request.input ? "" : printable(fs::path(file).filename().string()) + ": ";
}

// The editor's own 768 bytes. The display takes only the low 6 bits of each, so a larger byte is
// taken so too, with a word on it; --wide takes the bytes as 8-bit colours instead.
bool paletteFromBytes(const std::vector<uint8_t>& bytes, const std::string& file,
                      const ConvertRequest& request, Palette& palette, Outcome& outcome) {
  if (bytes.size() != kPaletteFileSize)
    return fail(outcome, file,
                "not a palette file (" + std::to_string(bytes.size()) + " bytes, not 768)");
  readPaletteBytes(bytes, palette);
  if (request.wide) {
    for (uint8_t& value : palette) value = narrowToDac(value);
    return true;
  }
  const auto over = std::find_if(palette.begin(), palette.end(), [](uint8_t v) { return v > 63; });
  if (over != palette.end()) {
    const size_t at = size_t(over - palette.begin());
    outcome.notes.push_back(
        noteOn(file, request) + "byte " + std::to_string(at) + " (the " + kComponents[at % 3] +
        " of colour " + std::to_string(at / 3) + ") is " + std::to_string(*over) +
        ", over 63: such bytes are taken as their low 6 bits, as the display takes them (--wide "
        "takes the bytes as 8-bit colours)");
    for (uint8_t& value : palette) value &= 63;
  }
  return true;
}

// The colours of a palette from another program, by the file's extension, and for a picture,
// how it was read.
bool readForeignPalette(Kind kind, const std::vector<uint8_t>& bytes, const ConvertRequest& request,
                        Colours& colours, std::string& reading, std::string& reason) {
  switch (kind) {
    case Kind::kGimpPalette:
      if (looksBinary(textOf(bytes))) {
        reason = "not a GIMP palette (binary data)";
        return false;
      }
      return readGimpPalette(textOf(bytes), colours, reason);
    case Kind::kHexPalette:
      return readHexPalette(textOf(bytes), colours, reason);
    case Kind::kColourTable:
      return readColourTable(bytes, colours, reason);
    case Kind::kPng: {
      PngPicture picture;
      const SwatchHint hint{request.colours, request.swatchWidth, request.swatchHeight};
      return decodePng(bytes, kLargestPaletteImage, kLargestPaletteImage, picture, reason) &&
             readPaletteImage(picture, hint, colours, reading, reason);
    }
    default:  // JASC-PAL text, whatever its name
      return readJascPalette(textOf(bytes), colours, reason);
  }
}

// The colours of a file in the editor's 256 entries: more than 256 are refused unless --first
// says how many to keep; past the ones given come the built-in palette's, so that the editor's
// own buttons keep their colours, or black with --fill black. A note says what was done.
bool paletteFromColours(const Colours& given, const std::string& file,
                        const ConvertRequest& request, Palette& palette, Outcome& outcome) {
  const size_t count = given.size();
  if (count > 256 && request.first == 0)
    return fail(outcome, file,
                "has " + std::to_string(count) +
                    " colours, more than the 256 a palette holds (--first 256 keeps the first "
                    "256)");
  const size_t kept = request.first > 0 ? std::min(count, size_t(request.first)) : count;
  Palette8 wide{};
  for (size_t i = 0; i < kept; ++i) {
    wide[i * 3] = uint8_t(given[i] >> 16);
    wide[i * 3 + 1] = uint8_t(given[i] >> 8);
    wide[i * 3 + 2] = uint8_t(given[i]);
  }
  palette = narrowPalette(wide);
  if (kept == 256 && count == 256) return true;
  std::string note = noteOn(file, request) + std::to_string(count) +
                     (count == 1 ? " colour" : " colours") + " given";
  if (kept < count) note += ", the first " + std::to_string(kept) + " kept";
  if (kept < 256) {
    const Palette& builtin = defaultPalette();
    if (!request.fillBlack)
      std::copy(builtin.begin() + long(kept) * 3, builtin.end(), palette.begin() + long(kept) * 3);
    note += "; the other " + std::to_string(256 - kept) +
            (request.fillBlack ? " are black"
                               : " are the built-in palette's, so the editor keeps its own "
                                 "colours (--fill black makes them black)");
  }
  outcome.notes.push_back(note);
  return true;
}

// A JASC-PAL text, told by its first line whatever its length, else the editor's own bytes.
bool paletteFromEither(const std::vector<uint8_t>& bytes, const std::string& file,
                       const ConvertRequest& request, Palette& palette, Outcome& outcome) {
  if (!isJascPalette(textOf(bytes)))
    return paletteFromBytes(bytes, file, request, palette, outcome);
  Colours colours;
  std::string reason;
  if (!readJascPalette(textOf(bytes), colours, reason)) return fail(outcome, file, reason);
  return paletteFromColours(colours, file, request, palette, outcome);
}

}  // namespace

bool readPaletteFile(const std::string& path, const ConvertRequest& request, Palette& palette,
                     Outcome& outcome) {
  const Kind kind = kindOf(path);
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!readWholeFile(path, kind == Kind::kPng ? kLargestPng : kLargestSmallFile, bytes, reason))
    return fail(outcome, path, reason);
  const bool foreign = kind == Kind::kGimpPalette || kind == Kind::kHexPalette ||
                       kind == Kind::kColourTable || kind == Kind::kPng;
  if (!foreign) return paletteFromEither(bytes, path, request, palette, outcome);
  Colours colours;
  std::string reading;
  if (!readForeignPalette(kind, bytes, request, colours, reading, reason))
    return fail(outcome, path, reason);
  if (!reading.empty()) outcome.notes.push_back(noteOn(path, request) + "read as " + reading);
  return paletteFromColours(colours, path, request, palette, outcome);
}

bool readPaletteBeside(const fs::path& directory, const std::string& name,
                       const ConvertRequest& request, Palette& palette, bool& found,
                       Outcome& outcome) {
  DosFiles files(directory);
  std::vector<uint8_t> bytes;
  uint32_t size = 0;
  const std::string shown = (directory / printable(name)).string();
  const uint8_t code = readFileBlock(files, name, bytes, uint32_t(kLargestSmallFile) + 1, &size);
  found = code != dos::kFileNotFound;
  if (!found) return false;
  if (code != dos::kOk) return fail(outcome, shown, dosReason(code));
  if (size > kLargestSmallFile)
    return fail(outcome, shown, "not a palette file (" + std::to_string(size) + " bytes)");
  return paletteFromEither(bytes, shown, request, palette, outcome);
}

bool choosePalette(const ConvertRequest& request, Palette& palette, Outcome& outcome) {
  if (!request.palette.empty()) return readPaletteFile(request.palette, request, palette, outcome);
  bool found = false;
  if (readPaletteBeside(directoryOf(request.input), "pal1.pal", request, palette, found, outcome)) {
    outcome.notes.insert(outcome.notes.begin(), "colours from pal1.pal beside it");
    return true;
  }
  if (found) return false;
  palette = defaultPalette();
  outcome.notes.push_back("colours from the built-in palette");
  return true;
}

}  // namespace quilbo::convert
