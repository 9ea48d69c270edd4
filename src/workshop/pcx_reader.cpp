// Reading a PCX picture onto the screen, its palette taken on request.
#include "workshop/pcx_reader.h"

#include <string>
#include <vector>

#include "formats/pcx_picture.h"
#include "platform/file_blocks.h"
#include "screen/palette_hardware.h"
#include "text/beeps.h"
#include "text/bilingual.h"
#include "text/font.h"
#include "text/prompts.h"
#include "text/remembered_name.h"

namespace quilbo {

namespace {

constexpr Bilingual kPaletteQuestion{"CAMBIA PALETTA ACTUAL S:N RATON I:D",
                                     "CHANGE CURREN PALETTE Y:N MOUSE L:R"};

// No 320x200 picture comes near this size, whatever padding its lines carry; a larger file is
// not read at all, and is refused as too big rather than as a picture of another size.
constexpr uint32_t kLargestPicture = 4u << 20;
constexpr Bilingual kPictureTooBig{"      GRAFICO DEMASIADO GRANDE      ",
                                   "          GRAPHIC TOO BIG           "};

uint8_t refuse(Program& p, uint8_t code) {
  reportIoError(p, code);
  askYesNo(p);  // the user acknowledges the message
  return code;
}

uint8_t refuseAsTooBig(Program& p) {
  showMessage(p, inLanguage(p, kPictureTooBig));
  errorBeep(p);
  askYesNo(p);  // acknowledged, as every refusal is
  return pcx::kTooBig;
}

void takePalette(Program& p, const PcxPicture& picture) {
  for (size_t i = 0; i < picture.palette.size(); ++i) {
    p.workPalette[i] = uint8_t(picture.palette[i] >> 2);
  }
  setDacBlock(p, p.workPalette);
  p.editor.paletteName = p.workshop.pcxBaseName;
}

}  // namespace

uint8_t loadPcxPicture(Program& p, std::string_view name,
                       const std::function<void()>& beforeDrawing) {
  if (name.empty()) return pcx::kEmptyName;
  return loadPcxPicture(p, name, FileToRead{std::string(name) + ".PCX", {}}, beforeDrawing);
}

uint8_t loadPcxPicture(Program& p, std::string_view name, const FileToRead& file,
                       const std::function<void()>& beforeDrawing) {
  p.workshop.pcxBaseName = rememberedName(name);

  // The file gets a buffer of its own size: pictures that compress badly are larger than the
  // workshop's picture buffer, which keeps the saved picture meanwhile.
  std::vector<uint8_t> bytes;
  uint32_t fileSize = 0;
  uint8_t code = readFileBlock(p.m.files, file, bytes, kLargestPicture, &fileSize);
  if (code != dos::kOk) return refuse(p, code);
  if (fileSize > kLargestPicture) return refuseAsTooBig(p);

  // Everything is checked and decoded before the screen or the palette is touched.
  PcxPicture picture;
  code = decodePcxPicture(bytes, picture);
  if (code != dos::kOk) return refuse(p, code);

  if (picture.hasPalette) {
    paletteSignal(p);
    showMessage(p, inLanguage(p, kPaletteQuestion));
    if (askYesNo(p)) takePalette(p, picture);
  }

  if (beforeDrawing) beforeDrawing();
  // Only the pixels the file supplied are drawn; rows a short file does not reach stay as they
  // were.
  const uint32_t count = picture.decodedPixels < uint32_t(pcx::kPixels) ? picture.decodedPixels
                                                                        : uint32_t(pcx::kPixels);
  for (uint32_t i = 0; i < count; ++i) p.m.video.write(uint16_t(i), picture.pixels[i]);
  return dos::kOk;
}

}  // namespace quilbo
