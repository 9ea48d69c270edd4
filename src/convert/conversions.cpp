// The table of conversions, and the checks every conversion passes before it runs.
#include "convert/conversions.h"

#include <string>

#include "convert/animation_conversions.h"
#include "convert/conversion_steps.h"
#include "convert/palette_conversions.h"
#include "convert/picture_conversions.h"
#include "convert/sprite_conversions.h"
#include "convert/whole_files.h"

namespace quilbo::convert {

namespace {

// Finds the conversion for a pair of file extensions and runs it once the request has passed every
// check. runConversion turns both names into kinds, looks them up in kConversions, compares the
// options given with the bits of that row, makes sure that the output is not also an input, and
// only then calls the row's function. An unknown pair or an unsuitable option is bad usage and
// names no file; what goes wrong after that is a refusal. Each option value here is a bit of its
// own, so that a row can combine them.
enum OptionUse : unsigned {
  kUsesPalette = 1,
  kUsesOpaque = 2,
  kUsesPicture = 4,
  kUsesScale = 8,
  kUsesJson = 16,
  kUsesMaxSize = 32,
  kReadsPalette = 64  // a palette file: --fill, --first, --wide, --colours and --swatch
};

// One row of the table. The name is what a refused option is reported against, and run returns
// true for kDone or false for kRefused.
struct Conversion {
  Kind from, to;
  const char* name;
  unsigned options;
  bool (*run)(const ConvertRequest&, Outcome&);
};

// Each pair of kinds may stand here once: the search below keeps the last match, so a second row
// for a pair would hide the first. A row with 0 accepts none of the options that are checked.
constexpr Conversion kConversions[] = {
    {Kind::kSprite, Kind::kPng, ".spr -> .png", kUsesPalette | kUsesOpaque | kUsesScale,
     spriteToPng},
    {Kind::kPng, Kind::kSprite, ".png -> .spr", kUsesPalette | kUsesPicture, pngToSprite},
    {Kind::kPalette, Kind::kGimpPalette, ".pal -> .gpl", kReadsPalette, paletteToGimp},
    {Kind::kGimpPalette, Kind::kPalette, ".gpl -> .pal", kReadsPalette, anyToPalette},
    {Kind::kHexPalette, Kind::kPalette, ".hex -> .pal", kReadsPalette, anyToPalette},
    {Kind::kColourTable, Kind::kPalette, ".act -> .pal", kReadsPalette, anyToPalette},
    {Kind::kPng, Kind::kPalette, ".png -> .pal", kReadsPalette, anyToPalette},
    {Kind::kPalette, Kind::kPalette, ".pal -> .pal", kReadsPalette, anyToPalette},
    {Kind::kPalette, Kind::kHexPalette, ".pal -> .hex", kReadsPalette, paletteToHex},
    {Kind::kPalette, Kind::kPng, ".pal -> .png", kReadsPalette | kUsesScale, paletteToSwatches},
    {Kind::kAnimation, Kind::kGif, ".ani -> .gif", kUsesPalette | kUsesOpaque | kUsesScale,
     animationToGif},
    {Kind::kAnimation, Kind::kPng, ".ani -> .png",
     kUsesPalette | kUsesOpaque | kUsesScale | kUsesJson | kUsesMaxSize, animationToSheet},
    {Kind::kPcx, Kind::kPng, ".pcx -> .png", kUsesScale, pcxToPng},
    {Kind::kPng, Kind::kPcx, ".png -> .pcx", 0, pngToPcx},
};

std::string extensionShown(const std::string& path) {
  const std::string extension = fs::path(path).extension().string();
  return extension.empty() ? "(no extension)" : printable(extension);
}

}  // namespace

std::string messageLine(std::initializer_list<std::string_view> parts) {
  std::string line;
  for (std::string_view part : parts) {
    // Skipped parts leave no separator behind, so a bad usage outcome, which has no file, shows as
    // its reason alone.
    if (part.empty()) continue;
    if (!line.empty()) line += ": ";
    line += printable(part);
  }
  return line;
}

ExitCode runConversion(const ConvertRequest& request, Outcome& outcome) {
  // Clears what an earlier run left, so that one Outcome can be used for several conversions.
  outcome = Outcome{};
  const Kind from = kindOf(request.input), to = kindOf(request.output);
  const Conversion* conversion = nullptr;
  for (const Conversion& c : kConversions)
    if (c.from == from && c.to == to) conversion = &c;
  if (!conversion) {
    outcome.reason =
        "cannot convert " + extensionShown(request.input) + " to " + extensionShown(request.output);
    return kBadUsage;
  }
  // Ties each option to the bit it needs and the name to show. The order matters when several do
  // not apply, as only the first is reported. Options whose default is also a legal value need
  // their own flag; for the others a value that is not empty, or above 0, is enough.
  const struct {
    bool given;
    unsigned use;
    const char* option;
  } options[] = {{!request.palette.empty(), kUsesPalette, "--palette"},
                 {request.opaque, kUsesOpaque, "--opaque"},
                 {request.picture, kUsesPicture, "--picture"},
                 {request.scaleGiven, kUsesScale, "--scale"},
                 {request.json, kUsesJson, "--json"},
                 {request.maxSizeGiven, kUsesMaxSize, "--max-size"},
                 {request.fillGiven, kReadsPalette, "--fill"},
                 {request.first > 0, kReadsPalette, "--first"},
                 {request.wide, kReadsPalette, "--wide"},
                 {request.colours > 0, kReadsPalette, "--colours"},
                 {request.swatchWidth > 0, kReadsPalette, "--swatch"}};
  // A conversion that may take a palette reads it with the palette options too.
  const unsigned uses = conversion->options & kUsesPalette ? conversion->options | kReadsPalette
                                                           : conversion->options;
  // For example, .pcx -> .png has only kUsesScale, 8; --opaque needs 2, and 8 & 2 is 0, so it is
  // refused. Ignoring it instead would leave the user believing that it took effect.
  for (const auto& option : options) {
    if (option.given && !(uses & option.use)) {
      outcome.reason = std::string(option.option) + " does not apply to " + conversion->name;
      return kBadUsage;
    }
  }
  // A palette converted to a palette keeps its extension, so its output may be the input itself.
  if (sameFile(request.input, request.output)) {
    // This check and the next must come before run, which may write the output. The false from
    // fail is not needed here, as the exit code tells the caller.
    fail(outcome, request.input, "is also the output, which would overwrite it");
    return kRefused;
  }
  if (!request.palette.empty() && sameFile(request.palette, request.output)) {
    fail(outcome, request.palette, "is the palette and also the output, which would overwrite it");
    return kRefused;
  }
  if (conversion->run(request, outcome)) return kDone;
  // Repeats what fail does, for a conversion that returns false with notes still in the outcome.
  outcome.notes.clear();
  return kRefused;
}

}  // namespace quilbo::convert
