// The editor's palettes to and from the palette files of today's tools.
#include "convert/palette_conversions.h"

#include <string>
#include <vector>

#include "convert/foreign_palettes.h"
#include "convert/gimp_palette.h"
#include "convert/palette_sources.h"

namespace quilbo::convert {

// Each conversion loads a Palette through readPaletteFile, which takes foreign formats as well as
// the editor's own, and stops if that fails, with the failure left in outcome. The palette is then
// written as it stands for the editor's file, or widened to 8-bit colours for the GIMP text, the
// hex list and the swatch picture.
bool paletteToGimp(const ConvertRequest& request, Outcome& outcome) {
  Palette palette;
  if (!readPaletteFile(request.input, request, palette, outcome)) return false;
  // The palette is named after the output file: sunset.gpl gives "sunset".
  const std::string text =
      gimpPaletteText(widenPalette(palette), printable(fs::path(request.output).stem().string()));
  return writeOutput(request, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                     outcome);
}

bool anyToPalette(const ConvertRequest& request, Outcome& outcome) {
  Palette palette;
  if (!readPaletteFile(request.input, request, palette, outcome)) return false;
  return writeOutput(request, palette, outcome);
}

bool paletteToHex(const ConvertRequest& request, Outcome& outcome) {
  Palette palette;
  if (!readPaletteFile(request.input, request, palette, outcome)) return false;
  const std::string text = hexPaletteText(widenPalette(palette));
  return writeOutput(request, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                     outcome);
}

bool paletteToSwatches(const ConvertRequest& request, Outcome& outcome) {
  Palette palette;
  if (!readPaletteFile(request.input, request, palette, outcome)) return false;
  std::vector<uint8_t> pixels(256);
  // Pixel i holds index i, so entry 37 lands at x 5, y 2, the layout readPaletteImage recognises
  // as the program's own sheet.
  for (int i = 0; i < 256; ++i) pixels[size_t(i)] = uint8_t(i);
  return writePng(request, 16, 16, pixels, widenPalette(palette), -1, outcome);
}

}  // namespace quilbo::convert
