// Writing and reading the history file beside a sprite, through the DOS layer's safe save.
#include "editor/sprite_history.h"

#include <algorithm>
#include <vector>

#include "formats/history_file.h"
#include "formats/history_log.h"
#include "screen/pointer.h"
#include "text/beeps.h"
#include "text/bilingual.h"
#include "text/font.h"

namespace quilbo {

namespace {

// Keeps a sprite's undo history in a companion file and brings it back when the sprite is loaded.
// Saving packs the history together with the sprite's bytes, and loading compares those bytes with
// the sprite just read, so a history is used only with the picture it was written for. Loading
// first marks the next recorded step as the start of a sprite, and only a history that is accepted
// clears that mark. Failures end as a message and a beep, or as a DOS code for the caller.
constexpr Bilingual kHistoryDamaged{"HISTORIA DANADA  NO SE USA          ",
                                    "DAMAGED HISTORY LEFT ALONE          "};
constexpr Bilingual kHistoryOtherVersion{"HISTORIA DE OTRA VERSION  NO SE USA ",
                                         "HISTORY OF OTHER VERSION LEFT ALONE "};
constexpr Bilingual kHistoryTooBig{"HISTORIA DEMASIADO GRANDE NO SE USA ",
                                   "HISTORY TOO BIG  LEFT ALONE         "};
constexpr Bilingual kHistoryOtherSprite{"SPRITE CAMBIADO  HISTORIA NO SE USA ",
                                        "SPRITE CHANGED  HISTORY LEFT ALONE  "};

constexpr Bilingual kHistoryNotSaved{"SPRITE GRABADO  HISTORIA NO GRABADA ",
                                     "SPRITE SAVED  HISTORY NOT SAVED     "};

// The pointer comes off before the text is drawn and the pixels under it are captured afterwards,
// so its next move puts back the message and not what was there before.
void sayWithBeep(Program& p, const Bilingual& text) {
  erasePointer(p);
  showMessage(p, inLanguage(p, text));
  saveUnderPointer(p);
  errorBeep(p);
}

// The LOAD is the step to the history's first picture; it takes the names across as any LOAD.
void bringSpriteHistoryIn(Program& p, const SavedHistory& history) {
  HistoryState& h = p.history;
  // The history brings its own LOAD step, so the next recorded step must not start a sprite as
  // well.
  h.nextStepStartsSprite = false;
  // Taken before the call because bringing the history in can move the position; this is the index
  // where the LOAD step is expected.
  const size_t loadStep = h.position;
  bringInHistory(h, history, HistoryAction::Load);
  const HistoryNames names{p.spriteName, p.editor.paletteName};
  // Names are written only if that index really holds a LOAD that starts a sprite, so no other
  // step's names are overwritten.
  if (loadStep < h.steps.size() && h.steps[loadStep].action == HistoryAction::Load &&
      h.steps[loadStep].startsSprite) {
    h.steps[loadStep].namesBefore = h.recordedNames;
    h.steps[loadStep].namesAfter = names;
  }
  // Comes last, since namesBefore above needs the names recorded before this load.
  h.recordedNames = names;
}

}  // namespace

std::string spriteHistoryFileName(std::string_view spriteFileName) {
  return DosFiles::companionName(spriteFileName, kHistoryFileExtension);
}

uint8_t saveTakenSpriteHistory(Program& p, std::string_view spriteFileName,
                               std::span<const uint8_t> spriteFile) {
  using namespace history_layout;
  const std::string name = spriteHistoryFileName(spriteFileName);
  if (name.empty()) return dos::kPathNotFound;
  // The four header bytes must exist before they are read below.
  if (spriteFile.size() < 4) return dos::kPathNotFound;
  // The header holds size minus one, low byte first: bytes 61, 0 give a width of 62.
  const size_t width = size_t(spriteFile[0] | spriteFile[1] << 8) + 1;
  const size_t height = size_t(spriteFile[2] | spriteFile[3] << 8) + 1;
  // The length test keeps the pixel loop inside the file: 62x39 needs 4 + 2418 = 2422 bytes.
  if (width > kPreviewWidth || height > kPreviewHeight || spriteFile.size() < 4 + width * height)
    return p.m.files.removeCompanion(name);
  SavedHistory history;
  history.start[kWidthM1] = uint8_t(width - 1);
  history.start[kHeightM1] = uint8_t(height - 1);
  for (size_t y = 0; y < height; ++y)
    for (size_t x = 0; x < width; ++x)
      history.start[pixelAt(int(x), int(y))] = spriteFile[4 + y * width + x];
  std::copy(p.workPalette.begin(), p.workPalette.end(), history.start.begin() + kPalette);
  return writeCompanionBlock(p.m.files, name, historyFileBytes(spriteFile, history));
}

void reportHistoryNotSaved(Program& p) {
  showMessage(p, inLanguage(p, kHistoryNotSaved));
  errorBeep(p);
}

bool saveSpriteHistory(Program& p, std::string_view spriteFileName,
                       std::span<const uint8_t> spriteFile) {
  const HistoryState& h = p.history;
  // With no history started there is nothing to write, which counts as success.
  if (!h.started) return true;
  const std::string name = spriteHistoryFileName(spriteFileName);
  const std::vector<uint8_t> bytes = historyFileBytes(spriteFile, ownHistory(h));
  const uint8_t code =
      name.empty() ? dos::kPathNotFound : writeCompanionBlock(p.m.files, name, bytes);
  if (code == dos::kOk) return true;
  sayWithBeep(p, kHistoryNotSaved);
  return false;
}

HistoryBack bringBackSpriteHistory(Program& p, const FileToRead& file,
                                   std::span<const uint8_t> spriteFile) {
  HistoryState& h = p.history;
  // Set before any return, so every result except BroughtBack leaves it standing.
  h.nextStepStartsSprite = true;
  if (!h.started) return HistoryBack::None;

  // Beside the sprite: in the working directory by its DOS name, or in the folder of a file the
  // user handed over.
  std::vector<uint8_t> bytes;
  uint32_t size = 0;
  const uint32_t atMost = uint32_t(kHistoryFileLimit + 1);
  // Stays in force when no companion name can be formed, so that case ends as None without a
  // message.
  uint8_t code = dos::kFileNotFound;
  if (file.outside.empty()) {
    const std::string name = spriteHistoryFileName(file.name);
    if (!name.empty()) code = readCompanionBlock(p.m.files, name, bytes, atMost, &size);
  } else {
    // Built from the outside file's stem, so ABC.spr looks for its history in its own folder.
    const std::string name = "." + file.outside.stem().string() + "." + kHistoryFileExtension;
    code = readFileBlock(p.m.files, FileToRead{name, file.outside.parent_path() / name}, bytes,
                         atMost, &size);
  }
  // No history beside it: a sprite coming in as it is.
  if (code == dos::kFileNotFound || code == dos::kPathNotFound) return HistoryBack::None;
  // Judged by the reported size and ahead of the read code, so an oversized file is called too big
  // and not damaged.
  const bool tooBig = size > kHistoryFileLimit;

  SavedHistory history;
  HistoryFileRead read = HistoryFileRead::TooBig;
  if (!tooBig)
    read =
        code == dos::kOk ? readHistoryFile(bytes, spriteFile, history) : HistoryFileRead::Damaged;
  // What is written with a sprite file ends at its sprite; anything else is not its history.
  if (read == HistoryFileRead::Read && !historyEndsAtSprite(history, spriteFile))
    read = HistoryFileRead::Damaged;
  switch (read) {
    case HistoryFileRead::Read:
      bringSpriteHistoryIn(p, history);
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
