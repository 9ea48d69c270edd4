// Writing and reading the history file beside a sprite, through the DOS layer's safe save.
#include "editor/sprite_history.h"

#include <vector>

#include "formats/history_file.h"
#include "formats/history_log.h"
#include "screen/pointer.h"
#include "text/beeps.h"
#include "text/bilingual.h"
#include "text/font.h"

namespace quilbo {

namespace {

constexpr Bilingual kHistoryNotSaved{"SPRITE GRABADO  HISTORIA NO GRABADA ",
                                     "SPRITE SAVED  HISTORY NOT SAVED     "};
constexpr Bilingual kHistoryDamaged{"HISTORIA DANADA  NO SE USA          ",
                                    "DAMAGED HISTORY LEFT ALONE          "};
constexpr Bilingual kHistoryOtherVersion{"HISTORIA DE OTRA VERSION  NO SE USA ",
                                         "HISTORY OF OTHER VERSION LEFT ALONE "};
constexpr Bilingual kHistoryTooBig{"HISTORIA DEMASIADO GRANDE NO SE USA ",
                                   "HISTORY TOO BIG  LEFT ALONE         "};
constexpr Bilingual kHistoryOtherSprite{"SPRITE CAMBIADO  HISTORIA NO SE USA ",
                                        "SPRITE CHANGED  HISTORY LEFT ALONE  "};

void sayWithBeep(Program& p, const Bilingual& text) {
  erasePointer(p);
  showMessage(p, inLanguage(p, text));
  saveUnderPointer(p);
  errorBeep(p);
}

}  // namespace

std::string spriteHistoryFileName(std::string_view spriteFileName) {
  return DosFiles::companionName(spriteFileName, kHistoryFileExtension);
}

bool saveSpriteHistory(Program& p, std::string_view spriteFileName,
                       std::span<const uint8_t> spriteFile) {
  const HistoryState& h = p.history;
  if (!h.started) return true;
  const std::string name = spriteHistoryFileName(spriteFileName);
  const std::vector<uint8_t> bytes = historyFileBytes(spriteFile, ownHistory(h));
  uint8_t code = dos::kPathNotFound;
  int handle = 0;
  if (!name.empty()) code = p.m.files.createCompanion(name, handle);
  if (code == dos::kOk) {
    code = p.m.files.write(handle, bytes.data(), uint32_t(bytes.size()));
    const uint8_t closed = p.m.files.close(handle);
    if (code == dos::kOk) code = closed;
  }
  if (code == dos::kOk) return true;
  sayWithBeep(p, kHistoryNotSaved);
  return false;
}

HistoryBack bringBackSpriteHistory(Program& p, const FileToRead& file,
                                   std::span<const uint8_t> spriteFile) {
  HistoryState& h = p.history;
  h.nextStepStartsSprite = true;
  if (!h.started) return HistoryBack::None;

  // Beside the sprite: in the working directory by its DOS name, or in the folder of a file the
  // user handed over.
  int handle = 0;
  uint8_t opened = dos::kFileNotFound;
  if (file.outside.empty()) {
    const std::string name = spriteHistoryFileName(file.name);
    if (name.empty()) return HistoryBack::None;
    opened = p.m.files.openCompanion(name, handle);
  } else {
    const std::string name = "." + file.outside.stem().string() + "." + kHistoryFileExtension;
    opened = p.m.files.openOutside(file.outside.parent_path() / name, handle);
  }
  if (opened != dos::kOk) return HistoryBack::None;
  uint32_t size = 0;
  std::vector<uint8_t> bytes;
  uint8_t code = p.m.files.fileSize(handle, size);
  bool tooBig = size > kHistoryFileLimit;
  if (code == dos::kOk && !tooBig) {
    bytes.resize(size);
    uint32_t got = 0;
    code = p.m.files.read(handle, bytes.data(), size, got);
    bytes.resize(got);
  }
  p.m.files.close(handle);

  SavedHistory history;
  HistoryFileRead read = HistoryFileRead::TooBig;
  if (!tooBig)
    read =
        code == dos::kOk ? readHistoryFile(bytes, spriteFile, history) : HistoryFileRead::Damaged;
  switch (read) {
    case HistoryFileRead::Read:
      h.nextStepStartsSprite = false;
      bringInHistory(h, history, HistoryAction::Load);
      return HistoryBack::BroughtBack;
    case HistoryFileRead::Damaged:
      sayWithBeep(p, kHistoryDamaged);
      break;
    case HistoryFileRead::OtherVersion:
      sayWithBeep(p, kHistoryOtherVersion);
      break;
    case HistoryFileRead::TooBig:
      sayWithBeep(p, kHistoryTooBig);
      break;
    case HistoryFileRead::OtherSprite:
      sayWithBeep(p, kHistoryOtherSprite);
      break;
  }
  return HistoryBack::LeftAlone;
}

}  // namespace quilbo
