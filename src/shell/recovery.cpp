#include "shell/recovery.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "animation/animation_sequence.h"
#include "editor/canvas.h"
#include "editor/main_screen.h"
#include "editor/tools.h"
#include "platform/dos_files.h"
#include "platform/file_blocks.h"
#include "platform/image_block.h"
#include "screen/palette_hardware.h"
#include "screen/pointer.h"
#include "text/bilingual.h"
#include "text/font.h"

namespace quilbo {

namespace fs = std::filesystem;

namespace {

constexpr Bilingual kWorkBroughtBack{"SE HA RECUPERADO EL TRABAJO ANTERIOR",
                                     "YOUR UNSAVED WORK WAS BROUGHT BACK  "};
constexpr Bilingual kRecoverySetAside{"RECUPERACION DANADA  PUESTA APARTE  ",
                                      "DAMAGED RECOVERY FILE SET ASIDE     "};

// A whole recovery file is never larger than this; anything larger is not one.
constexpr uint32_t kLargestRecoveryFile = 200'000;
constexpr uint16_t kPictureWidthM1 = 319, kPictureHeightM1 = 199;

bool hasStateDirectory(const Program& p) {
  return !p.m.stateDirectory.empty();
}

// The picture the workshop keeps in the PictureBuffer, or nothing when it never held one.
const uint8_t* workshopPicture(const Program& p) {
  const uint8_t* block = p.editor.pictureBuffer;
  if (!block) return nullptr;
  block += 2;
  if (imageWidth(block) != kPictureWidthM1 + 1 || imageHeight(block) != kPictureHeightM1 + 1)
    return nullptr;
  return imagePixels(block);
}

bool samePicture(const Program& p, const std::vector<uint8_t>& kept) {
  const uint8_t* picture = workshopPicture(p);
  if (!picture) return kept.empty();
  return kept.size() == kRecoveryPictureBytes &&
         std::memcmp(picture, kept.data(), kept.size()) == 0;
}

bool spriteBlockFits(const uint8_t* block, size_t room) {
  if (room < 4) return false;
  const size_t w = imageWidth(block), h = imageHeight(block);
  return w <= 62 && h <= 39 && 4 + w * h <= room;
}

void spriteFromBlock(RecoveryRecord& r, const uint8_t* block) {
  r.spriteWidth = uint8_t(imageWidth(block));
  r.spriteHeight = uint8_t(imageHeight(block));
  const uint8_t* pixels = imagePixels(block);
  r.spritePixels.assign(pixels, pixels + size_t(r.spriteWidth) * r.spriteHeight);
}

// The sprite as the preview shows it, without the pointer's pixels or a marked cut's outline:
// the one reading of the work.
void spriteFromScreen(Program& p, RecoveryRecord& r) {
  HistoryPicture picture;
  readWork(p, picture);
  const int w = spriteWidth(p), h = spriteHeight(p);
  r.spriteWidth = uint8_t(w);
  r.spriteHeight = uint8_t(h);
  r.spritePixels.resize(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      r.spritePixels[size_t(y * w + x)] = picture[history_layout::pixelAt(x, y)];
}

void keepSprite(Program& p, RecoveryRecord& r, const RecoveryRecord& last) {
  const RecoveryWatch& watch = p.recovery;
  const uint8_t* undo = p.canvas.undoBlock.data();
  if (watch.workshopOpen || watch.openAnimation) {
    // The editor's sprite waits in the UndoBlock with its size.
    if (spriteBlockFits(undo, kUndoBlockSize)) return spriteFromBlock(r, undo);
  } else if (watch.previewCovers.empty()) {
    return spriteFromScreen(p, r);
  }
  r.spriteWidth = last.spriteWidth;
  r.spriteHeight = last.spriteHeight;
  r.spritePixels = last.spritePixels;
}

void keepAnimation(const AnimationSequence& s, RecoveredAnimation& a) {
  a.paletteName = s.record.paletteName;
  for (int k = 0; k < kRecoveryFrames; ++k) {
    a.frameNames[k] = s.record.frameNames[k];
    a.frameTimes[k] = s.record.frameTimes[k];
    const uint8_t* slot = s.frameImages[size_t(k)].data();
    if (s.slotFilled[size_t(k)] && spriteBlockFits(slot, kFrameSlotSize)) {
      a.frameSlots[k].assign(slot, slot + 4 + size_t(imageWidth(slot)) * imageHeight(slot));
    } else {
      a.frameSlots[k].clear();
    }
  }
  a.currentFrame = uint8_t(std::clamp(s.currentFrame, 1, kRecoveryFrames));
  a.playDirection = s.playDirection < 0 ? -1 : 1;
}

RecoveryRecord workWithoutPicture(Program& p, const RecoveryRecord& last) {
  const EditorState& e = p.editor;
  RecoveryRecord r;
  r.workingDirectory = p.m.files.directory().string();
  keepSprite(p, r, last);
  std::copy(p.workPalette.begin(), p.workPalette.end(), r.palette.begin());
  for (uint8_t& v : r.palette) v &= 63;
  r.currentColour = e.currentColour;
  r.currentTool = e.currentTool;
  r.toolSize = std::min(e.toolSize, kRecoveryToolSizeMax);
  r.zoomType = e.zoomType == 3 ? 3 : 2;
  r.spriteName = p.spriteName;
  r.mergeName = p.mergeName;
  r.paletteName = e.paletteName;
  r.animationName = p.animationName;
  r.lastPcxName = p.lastPcxName;
  r.pcxBaseName = p.workshop.pcxBaseName;
  // The sequence of the open panel, or one brought back and not yet taken by the panel.
  const AnimationSequence* sequence = p.recovery.openAnimation;
  if (!sequence) sequence = p.recovery.keptAnimation.get();
  r.animationOpen = sequence != nullptr;
  if (sequence) keepAnimation(*sequence, r.animation);
  r.pictureEditPending = p.pictureEditPending && workshopPicture(p);
  r.editBoxX = std::clamp<int16_t>(p.workshop.editBoxX, 0, 258);
  r.editBoxY = std::clamp<int16_t>(p.workshop.editBoxY, 0, 161);
  return r;
}

void pictureOf(const Program& p, RecoveryRecord& r) {
  const uint8_t* picture = workshopPicture(p);
  if (picture) {
    r.picture.assign(picture, picture + kRecoveryPictureBytes);
  } else {
    r.picture.clear();
  }
}

// What the recovery file was last written with; checked against the work at every look.
struct Keeper {
  explicit Keeper(const fs::path& directory) : files(directory) {}
  DosFiles files;
  std::string name;
  RecoveryRecord written;
};

void lookAtWork(Program& p, Keeper& keeper) {
  RecoveryRecord now = workWithoutPicture(p, keeper.written);
  // The picture is compared where it lies, so that an unchanged one costs no copy.
  std::vector<uint8_t> writtenPicture = std::move(keeper.written.picture);
  keeper.written.picture.clear();
  if (now == keeper.written && samePicture(p, writtenPicture)) {
    keeper.written.picture = std::move(writtenPicture);
    return;
  }
  pictureOf(p, now);
  const std::vector<uint8_t> bytes = recoveryFileBytes(now);
  // A failed write is tried again at the next change, not at every look.
  if (writeFileBlock(keeper.files, keeper.name, bytes) == dos::kOk && p.m.files.afterSave)
    p.m.files.afterSave();
  keeper.written = std::move(now);
}

void makeStateDirectory(const fs::path& directory) {
  std::error_code error;
  if (fs::is_directory(directory, error)) return;
  fs::create_directories(directory, error);
  // What the folder holds is the user's own work: nobody else reads it.
  if (!error) ::chmod(directory.c_str(), 0700);
}

void setAside(Program& p, const fs::path& file) {
  std::error_code error;
  fs::path aside = file;
  aside += ".damaged";
  fs::rename(file, aside, error);
  if (error) fs::remove(file, error);
  erasePointer(p);
  showMessage(p, inLanguage(p, kRecoverySetAside));
  saveUnderPointer(p);
}

void putSpriteBack(Program& p, const RecoveryRecord& r) {
  EditorState& e = p.editor;
  uint8_t* undo = p.canvas.undoBlock.data();
  setImageSize(undo, r.spriteWidth, r.spriteHeight);
  std::copy(r.spritePixels.begin(), r.spritePixels.end(), imagePixels(undo));
  setSpriteSize(p, int16_t(r.spriteWidth - 1), int16_t(r.spriteHeight - 1));
  e.zoomType = r.zoomType;
  erasePointer(p);
  restoreSnapshot(p);
  redrawZoom(p);
  erasePointer(p);
  showSizeNumbers(p);
  saveUnderPointer(p);
}

std::shared_ptr<AnimationSequence> sequenceOf(const RecoveredAnimation& a) {
  auto s = std::make_shared<AnimationSequence>();
  s->record.paletteName = a.paletteName;
  for (int k = 0; k < kRecoveryFrames; ++k) {
    s->record.frameNames[size_t(k)] = a.frameNames[k];
    s->record.frameTimes[size_t(k)] = a.frameTimes[k];
    const std::vector<uint8_t>& slot = a.frameSlots[k];
    if (slot.size() <= kFrameSlotSize && spriteBlockFits(slot.data(), slot.size())) {
      std::copy(slot.begin(), slot.end(), s->frameImages[size_t(k)].begin());
      s->slotFilled[size_t(k)] = true;
    }
  }
  s->currentFrame = a.currentFrame;
  s->playDirection = a.playDirection;
  return s;
}

void putWorkBack(Program& p, const RecoveryRecord& r) {
  EditorState& e = p.editor;
  p.spriteName = r.spriteName;
  p.mergeName = r.mergeName;
  e.paletteName = r.paletteName;
  p.animationName = r.animationName;
  p.lastPcxName = r.lastPcxName;
  p.workshop.pcxBaseName = r.pcxBaseName;

  std::copy(r.palette.begin(), r.palette.end(), p.workPalette.begin());
  setDacBlock(p, p.workPalette);
  putSpriteBack(p, r);
  e.currentColour = r.currentColour;
  erasePointer(p);
  showCurrentColour(p);
  saveUnderPointer(p);
  e.toolSize = r.toolSize;
  markSelectedTool(p, r.currentTool);

  if (r.animationOpen) p.recovery.keptAnimation = sequenceOf(r.animation);
  if (!r.picture.empty() && e.pictureBuffer) {
    uint8_t* block = e.pictureBuffer + 2;
    setImageSize(block, kPictureWidthM1 + 1, kPictureHeightM1 + 1);
    std::copy(r.picture.begin(), r.picture.end(), imagePixels(block));
    p.pictureEditPending = r.pictureEditPending;
    p.workshop.editBoxX = r.editBoxX;
    p.workshop.editBoxY = r.editBoxY;
  }
  erasePointer(p);
  showMessage(p, inLanguage(p, kWorkBroughtBack));
  saveUnderPointer(p);
}

}  // namespace

std::string recoveryFileName(const fs::path& workingDirectory) {
  // FNV-1a over the path's bytes; 44 of its bits spread over eight and three hex digits.
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : workingDirectory.string()) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  static const char kDigits[] = "0123456789ABCDEF";
  std::string name;
  for (int i = 0; i < 11; ++i) {
    if (i == 8) name += '.';
    name += kDigits[(hash >> (4 * i)) & 0xF];
  }
  return name;
}

fs::path recoveryFilePath(const Program& p) {
  return p.m.stateDirectory / recoveryFileName(p.m.files.directory());
}

RecoveryRecord currentWork(Program& p, const RecoveryRecord* lastSprite) {
  static const RecoveryRecord kNone;
  RecoveryRecord r = workWithoutPicture(p, lastSprite ? *lastSprite : kNone);
  pictureOf(p, r);
  return r;
}

bool bringBackWork(Program& p) {
  if (!hasStateDirectory(p)) return false;
  const std::string name = recoveryFileName(p.m.files.directory());
  std::error_code error;
  if (!fs::is_directory(p.m.stateDirectory, error)) return false;
  DosFiles files(p.m.stateDirectory);
  std::vector<uint8_t> bytes;
  uint32_t size = 0;
  const uint8_t code = readFileBlock(files, name, bytes, kLargestRecoveryFile + 1, &size);
  if (code == dos::kFileNotFound) return false;
  const fs::path file = p.m.stateDirectory / name;
  RecoveryRecord record;
  if (code != dos::kOk || size > kLargestRecoveryFile ||
      readRecoveryBytes(bytes, record) != RecoveryReadResult::Ok ||
      record.workingDirectory != p.m.files.directory().string()) {
    setAside(p, file);
    return false;
  }
  putWorkBack(p, record);
  return true;
}

void keepWorkSafe(Program& p) {
  if (!hasStateDirectory(p)) return;
  makeStateDirectory(p.m.stateDirectory);
  auto keeper = std::make_shared<Keeper>(p.m.stateDirectory);
  keeper->name = recoveryFileName(p.m.files.directory());
  keeper->written = currentWork(p, nullptr);
  p.m.setPollTick([&p, keeper] { lookAtWork(p, *keeper); }, kRecoveryCheckEveryUs);
}

void forgetKeptWork(Program& p) {
  if (!hasStateDirectory(p)) return;
  p.m.setPollTick(nullptr, 0);
  std::error_code error;
  fs::remove(recoveryFilePath(p), error);
  if (p.m.files.afterSave) p.m.files.afterSave();
}

}  // namespace quilbo
