// Reading a .spr file for the canvas, with the checks LOAD, MERGE and the animation share.
#include "editor/sprite_reading.h"

#include "platform/file_blocks.h"
#include "text/beeps.h"
#include "text/font.h"
#include "text/prompts.h"
#include "text/remembered_name.h"

namespace quilbo {

std::string spriteFileName(std::string_view name) {
  return rememberedName(name) + ".spr";
}

SpriteRead readSpriteFile(Program& p, std::string_view fileName, std::vector<uint8_t>& bytes,
                          SpriteHeader& header) {
  return readSpriteFile(p, FileToRead{std::string(fileName), {}}, bytes, header);
}

SpriteRead readSpriteFile(Program& p, const FileToRead& file, std::vector<uint8_t>& bytes,
                          SpriteHeader& header) {
  uint32_t fileSize = 0;
  const uint8_t code = readFileBlock(p.m.files, file, bytes, kSpriteFileLimit - 1, &fileSize);
  if (code != dos::kOk) {
    reportIoError(p, code);
    return SpriteRead::Failed;
  }
  if (fileSize >= kSpriteFileLimit) {
    showMessage(p, inLanguage(p, kSpriteTooBig));
    errorBeep(p);
    return SpriteRead::Failed;
  }
  // A file shorter than its header says is refused as a read error rather than shown with
  // whatever the canvas held before.
  const uint8_t headerCode = readSpriteHeader(bytes, header);
  if (headerCode != dos::kOk) {
    reportIoError(p, headerCode);
    return SpriteRead::Failed;
  }
  if (header.widthM1 > kLargestWidthM1 || header.heightM1 > kLargestHeightM1) {
    showMessage(p, inLanguage(p, kSpriteDoesNotFit));
    errorBeep(p);
    return SpriteRead::DoesNotFit;
  }
  return SpriteRead::Read;
}

}  // namespace quilbo
