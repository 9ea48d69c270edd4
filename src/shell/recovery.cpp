// The keeping of the work in progress: looked at every half-second of machine time and written
// to this editor's own file in the state folder, and brought back at the next start after an end
// that was not clean.
#include "shell/recovery.h"

#include <fcntl.h>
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
#include "screen/screen_primitives.h"
#include "shell/session_history.h"
#include "text/bilingual.h"
#include "text/font.h"

namespace quilbo {

namespace fs = std::filesystem;

namespace {

constexpr Bilingual kWorkBroughtBack{"SE HA RECUPERADO EL TRABAJO ANTERIOR",
                                     "YOUR UNSAVED WORK WAS BROUGHT BACK  "};
constexpr Bilingual kRecoverySetAside{"RECUPERACION DANADA  PUESTA APARTE  ",
                                      "DAMAGED RECOVERY FILE SET ASIDE     "};
// More work of editors that ended badly waits for the starts after this one.
constexpr Bilingual kMoreWorkWaits{"TRABAJO RECUPERADO  MAS AL REINICIAR",
                                   "WORK BROUGHT BACK  MORE NEXT START  "};
// Work that went on after this file was written could not be kept.
constexpr Bilingual kOlderWorkBroughtBack{"SE RECUPERO UN TRABAJO NO EL ULTIMO ",
                                          "OLDER WORK BROUGHT BACK  NOT LATEST "};
// Why the work cannot be kept.
constexpr Bilingual kCannotKeepReadOnly{"RECUPERACION IMPOSIBLE  SOLO LECTURA",
                                        "WORK CANNOT BE KEPT  READ ONLY      "};
constexpr Bilingual kCannotKeepDiskFull{"RECUPERACION IMPOSIBLE  DISCO LLENO ",
                                        "WORK CANNOT BE KEPT  DISK FULL      "};
constexpr Bilingual kCannotKeepNoFolder{"RECUPERACION IMPOSIBLE  SIN CARPETA ",
                                        "WORK CANNOT BE KEPT  NO STATE FOLDER"};
constexpr Bilingual kCannotKeepOther{"RECUPERACION IMPOSIBLE  FALLO       ",
                                     "WORK CANNOT BE KEPT  WRITE FAILED   "};

// Set-aside files kept beside the recovery files of a folder: NAME.damaged, NAME.damaged.1, ...
constexpr int kKeptSetAsides = 5;

// A whole recovery file is never larger than this; anything larger is not one.
constexpr uint32_t kLargestRecoveryFile = 200'000;
constexpr uint16_t kPictureWidthM1 = 319, kPictureHeightM1 = 199;

bool hasStateDirectory(const Program& p) {
  return !p.m.stateDirectory.empty();
}

// The working folder the recovery files are named after and hold, as settleFolder found it.
const std::string& workFolder(const Program& p) {
  return p.recovery.folder;
}

// Names the working folder once, without links, so that a start through a link and a start in
// the folder itself find each other's work; a folder the system cannot name keeps its path.
void settleFolder(Program& p) {
  if (!p.recovery.folder.empty()) return;
  std::error_code error;
  const fs::path canonical = fs::canonical(p.m.files.directory(), error);
  p.recovery.folder = (error ? p.m.files.directory() : canonical).string();
}

// The picture the workshop keeps in the PictureBuffer, or nothing when it never held one.
const uint8_t* workshopPicture(const Program& p) {
  const uint8_t* block = p.editor.pictureBuffer;
  if (!block) return nullptr;
  // The image block starts two bytes into the buffer; putWorkBack writes it at the same place.
  block += 2;
  if (imageWidth(block) != kPictureWidthM1 + 1 || imageHeight(block) != kPictureHeightM1 + 1)
    return nullptr;
  return imagePixels(block);
}

// The picture is work only while an area taken with EDIT waits to go back into it: the next
// PCXSPR shows it then, and at no other time. Kept otherwise, its 64,000 bytes would go with
// every write for nothing, and could fill a small disk.
const uint8_t* keptPicture(const Program& p) {
  return p.pictureEditPending ? workshopPicture(p) : nullptr;
}

bool samePicture(const Program& p, const std::vector<uint8_t>& kept) {
  const uint8_t* picture = keptPicture(p);
  if (!picture) return kept.empty();
  return kept.size() == kRecoveryPictureBytes &&
         std::memcmp(picture, kept.data(), kept.size()) == 0;
}

// A block is a 4-byte header and w * h pixels, so the largest sprite, 62 by 39, needs 4 + 2418 =
// 2422 bytes. The header is read only once there is known to be room for it.
bool spriteBlockFits(const uint8_t* block, size_t room) {
  if (room < 4) return false;
  const size_t w = imageWidth(block), h = imageHeight(block);
  return w <= 62 && h <= 39 && 4 + w * h <= room;
}

void areaFromPicture(RecoveryRecord& r, const HistoryPicture& picture) {
  r.spriteArea.assign(picture.begin() + history_layout::kPixels,
                      picture.begin() + history_layout::kPixels + long(kRecoveryAreaBytes));
}

// The sprite wherever it is now: read off the preview; as it was when the first panel or page
// over it opened; or the UndoBlock's, with nothing beyond its size, since the screen that holds
// it clears the rest of the preview when it gives the sprite back.
void keepSprite(Program& p, RecoveryRecord& r, const RecoveryRecord& last) {
  const SpriteWhereabouts& where = p.whereSpriteIs;
  r.spriteWidth = uint8_t(spriteWidth(p));
  r.spriteHeight = uint8_t(spriteHeight(p));
  if (where.place == SpritePlace::Preview) {
    HistoryPicture picture;
    readWork(p, picture);
    return areaFromPicture(r, picture);
  }
  if (where.place == SpritePlace::UnderCover && where.readSprite)
    return areaFromPicture(r, where.taken);
  const uint8_t* undo = p.canvas.undoBlock.data();
  if (where.place == SpritePlace::UndoBlock && spriteBlockFits(undo, kUndoBlockSize)) {
    r.spriteWidth = uint8_t(imageWidth(undo));
    r.spriteHeight = uint8_t(imageHeight(undo));
    r.spriteArea.assign(kRecoveryAreaBytes, 0);
    const uint8_t* pixels = imagePixels(undo);
    for (size_t y = 0; y < r.spriteHeight; ++y)
      std::copy_n(pixels + y * r.spriteWidth, r.spriteWidth,
                  r.spriteArea.begin() + long(y * kRecoveryAreaWidth));
    return;
  }
  r.spriteWidth = last.spriteWidth;
  r.spriteHeight = last.spriteHeight;
  r.spriteArea = last.spriteArea;
}

void keepAnimation(const AnimationSequence& s, RecoveredAnimation& a) {
  a.paletteName = s.record.paletteName;
  for (int k = 0; k < kRecoveryFrames; ++k) {
    a.frameNames[k] = s.record.frameNames[k];
    a.frameTimes[k] = s.record.frameTimes[k];
    const uint8_t* slot = s.frameImages[size_t(k)].data();
    if (s.slotFilled[size_t(k)] && spriteBlockFits(slot, kFrameSlotSize)) {
      // Only the used part of the slot is kept: a 10 by 5 frame takes 4 + 50 = 54 bytes. An empty
      // vector marks a frame that sequenceOf will leave unfilled.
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
  r.workingDirectory = workFolder(p);
  keepSprite(p, r, last);
  std::copy(p.workPalette.begin(), p.workPalette.end(), r.palette.begin());
  // The colour being set shows its new values in the DAC before ESC stores them.
  if (p.recovery.colourBeingSet >= 0) {
    const size_t at = size_t(p.recovery.colourBeingSet) * 3;
    std::copy_n(p.m.dac.entries().begin() + long(at), 3, r.palette.begin() + long(at));
  }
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
  const uint8_t* picture = keptPicture(p);
  if (picture) {
    r.picture.assign(picture, picture + kRecoveryPictureBytes);
  } else {
    r.picture.clear();
  }
}

fs::path slotFile(const Program& p, int slot) {
  return p.m.stateDirectory / recoveryFileName(workFolder(p), slot);
}

// A live editor holds the lock beside its recovery file for as long as it runs.
fs::path slotLockFile(const Program& p, int slot) {
  fs::path lock = slotFile(p, slot);
  lock += ".lock";
  return lock;
}

// A recovery file that stands for work which went on after it was written, when that work could
// not be written, is marked by a modification time of the very start of 1970: a mark its owner
// may set on a read-only file, in a folder it cannot write and on a full disk.
void markOlderThanTheWork(const fs::path& file) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
  ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

bool markedOlderThanTheWork(const struct stat& info) {
  return info.st_mtim.tv_sec == 0 && info.st_mtim.tv_nsec == 0;
}

KeepingTrouble troubleOf(uint8_t code) {
  if (code == dos::kWriteProtected || code == dos::kAccessDenied) return KeepingTrouble::ReadOnly;
  if (code == dos::kWriteError) return KeepingTrouble::DiskFull;
  if (code == dos::kPathNotFound) return KeepingTrouble::NoFolder;
  return KeepingTrouble::Other;
}

// What the recovery file was last written with; checked against the work at every look.
struct Keeper {
  Keeper(const fs::path& directory, std::optional<uint64_t> writeLimit) : files(directory) {
    files.makeFilesPrivate();
    files.setWriteLimit(writeLimit);
  }
  DosFiles files;
  // Held for as long as the keeping goes on, which is as long as the run: a run that ends, however
  // it ends, lets its recovery file be brought back.
  FileLock lock;
  RecoveryRecord written;
  // The trouble last met, said once until a write succeeds again.
  KeepingTrouble trouble = KeepingTrouble::None;
  SessionHistoryKeeper history;  // the undo history kept beside the recovery file
};

void makeStateDirectory(const fs::path& directory) {
  std::error_code error;
  if (fs::is_directory(directory, error)) return;
  fs::create_directories(directory, error);
  // What the folder holds is the user's own work: nobody else reads it.
  if (!error) ::chmod(directory.c_str(), 0700);
}

// This editor's own recovery file: the lowest one of the folder that holds no one's work and
// whose lock no live editor has. A DOS code when none can be had.
uint8_t claimSlot(Program& p, Keeper& keeper) {
  RecoveryWatch& watch = p.recovery;
  if (watch.slot >= 0) return dos::kOk;
  makeStateDirectory(p.m.stateDirectory);
  std::error_code error;
  if (!fs::is_directory(p.m.stateDirectory, error)) return dos::kPathNotFound;
  for (int slot = 0; slot < kRecoverySlots; ++slot) {
    if (fs::exists(slotFile(p, slot), error)) continue;
    const FileLock::Take take = keeper.lock.take(slotLockFile(p, slot));
    if (take == FileLock::Take::Failed) return dos::kWriteProtected;
    if (take == FileLock::Take::Taken) {
      watch.slot = slot;
      return dos::kOk;
    }
  }
  return dos::kTooManyOpenFiles;
}

void lookAtWork(Program& p, Keeper& keeper) {
  RecoveryRecord now = workWithoutPicture(p, keeper.written);
  // The picture is compared where it lies, so that an unchanged one costs no copy.
  std::vector<uint8_t> writtenPicture = std::move(keeper.written.picture);
  keeper.written.picture.clear();
  if (now == keeper.written && samePicture(p, writtenPicture)) {
    keeper.written.picture = std::move(writtenPicture);
    return;
  }
  keeper.written.picture = std::move(writtenPicture);
  pictureOf(p, now);
  uint8_t code = claimSlot(p, keeper);
  std::vector<uint8_t> bytes;
  if (code == dos::kOk) {
    bytes = recoveryFileBytes(now);
    code = writeFileBlock(keeper.files, recoveryFileName(workFolder(p), p.recovery.slot), bytes);
  }
  if (code == dos::kOk) {
    noteRecoveryWritten(keeper.history, bytes);
    if (p.m.files.afterSave) p.m.files.afterSave();
    keeper.written = std::move(now);
    keeper.trouble = KeepingTrouble::None;
    return;
  }
  // Not written: tried again at the next look. What is on disk is older than the work now, and
  // the next start must not take it for the latest.
  if (keeper.trouble != KeepingTrouble::None) return;
  if (p.recovery.slot >= 0) markOlderThanTheWork(slotFile(p, p.recovery.slot));
  keeper.trouble = troubleOf(code);
  p.recovery.troubleUnsaid = keeper.trouble;
}

void setAside(Program& p, const fs::path& file) {
  // The first free name of NAME.damaged, NAME.damaged.1, ...; when all are taken the oldest
  // goes and the others move down one, so that the newest is always the last.
  auto asideName = [&file](int k) {
    fs::path aside = file;
    aside += k == 0 ? std::string(".damaged") : ".damaged." + std::to_string(k);
    return aside;
  };
  std::error_code error;
  int free = 0;
  while (free < kKeptSetAsides && fs::exists(asideName(free), error)) ++free;
  if (free == kKeptSetAsides) {
    fs::remove(asideName(0), error);
    for (int k = 1; k < kKeptSetAsides; ++k) fs::rename(asideName(k), asideName(k - 1), error);
    free = kKeptSetAsides - 1;
  }
  const fs::path aside = asideName(free);
  fs::rename(file, aside, error);
  if (error) {
    fs::remove(file, error);
  } else {
    ::chmod(aside.c_str(), 0600);
  }
  erasePointer(p);
  showMessage(p, inLanguage(p, kRecoverySetAside));
  saveUnderPointer(p);
}

void sayTrouble(Program& p, KeepingTrouble trouble) {
  const Bilingual* text = &kCannotKeepOther;
  if (trouble == KeepingTrouble::ReadOnly) text = &kCannotKeepReadOnly;
  if (trouble == KeepingTrouble::DiskFull) text = &kCannotKeepDiskFull;
  if (trouble == KeepingTrouble::NoFolder) text = &kCannotKeepNoFolder;
  erasePointer(p);
  showMessage(p, inLanguage(p, *text));
  saveUnderPointer(p);
}

void putSpriteBack(Program& p, const RecoveryRecord& r) {
  EditorState& e = p.editor;
  // The whole area goes back, pixels beyond the size included; the UndoBlock then holds the
  // sprite as a snapshot of it does.
  std::vector<uint8_t> area(4 + kRecoveryAreaBytes);
  setImageSize(area.data(), kRecoveryAreaWidth, kRecoveryAreaHeight);
  std::copy(r.spriteArea.begin(), r.spriteArea.end(), imagePixels(area.data()));
  setSpriteSize(p, int16_t(r.spriteWidth - 1), int16_t(r.spriteHeight - 1));
  e.zoomType = r.zoomType;
  erasePointer(p);
  blitImage(p, 1, 13, area.data());
  takeSnapshot(p);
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
    // The first test protects the frame's fixed buffer, the second checks the size the block
    // claims for itself; an empty slot fails the second and stays unfilled.
    if (slot.size() <= kFrameSlotSize && spriteBlockFits(slot.data(), slot.size())) {
      std::copy(slot.begin(), slot.end(), s->frameImages[size_t(k)].begin());
      s->slotFilled[size_t(k)] = true;
    }
  }
  s->currentFrame = a.currentFrame;
  s->playDirection = a.playDirection;
  return s;
}

void putWorkBack(Program& p, const RecoveryRecord& r, const Bilingual& message) {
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
  showMessage(p, inLanguage(p, message));
  saveUnderPointer(p);
}

}  // namespace

std::string recoveryFileName(const fs::path& workingDirectory, int slot) {
  // FNV-1a over the path's bytes (and for the files of further editors the slot's number); 44 of
  // its bits spread over eight and three hex digits.
  uint64_t hash = 0xcbf29ce484222325ull;
  auto add = [&hash](unsigned char c) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  };
  for (unsigned char c : workingDirectory.string()) add(c);
  if (slot > 0) {
    add('\n');
    for (unsigned char c : std::to_string(slot)) add(c);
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
  return slotFile(p, std::max(p.recovery.slot, 0));
}

RecoveryRecord currentWork(Program& p, const RecoveryRecord* lastSprite) {
  static const RecoveryRecord kNone;
  settleFolder(p);
  RecoveryRecord r = workWithoutPicture(p, lastSprite ? *lastSprite : kNone);
  pictureOf(p, r);
  return r;
}

bool bringBackWork(Program& p) {
  if (!hasStateDirectory(p)) return false;
  settleFolder(p);
  std::error_code error;
  if (!fs::is_directory(p.m.stateDirectory, error)) return false;

  // The recovery files of this folder that no live editor owns, newest first; one marked as
  // older than its work comes after all others.
  struct Left {
    int slot;
    bool older;
    struct timespec time;
  };
  std::vector<Left> left;
  for (int slot = 0; slot < kRecoverySlots; ++slot) {
    struct stat info;
    if (::stat(slotFile(p, slot).c_str(), &info) != 0) continue;
    if (FileLock::heldByAnyone(slotLockFile(p, slot))) continue;
    left.push_back({slot, markedOlderThanTheWork(info), info.st_mtim});
  }
  std::stable_sort(left.begin(), left.end(), [](const Left& a, const Left& b) {
    if (a.older != b.older) return !a.older;
    if (a.time.tv_sec != b.time.tv_sec) return a.time.tv_sec > b.time.tv_sec;
    return a.time.tv_nsec > b.time.tv_nsec;
  });

  DosFiles files(p.m.stateDirectory);
  for (size_t k = 0; k < left.size(); ++k) {
    const int slot = left[k].slot;
    // Its lock first, so that an editor starting at the same moment cannot take it too.
    RecoveryWatch& watch = p.recovery;
    if (watch.slotLock.take(slotLockFile(p, slot)) == FileLock::Take::HeldElsewhere) continue;
    std::vector<uint8_t> bytes;
    uint32_t size = 0;
    const std::string name = recoveryFileName(workFolder(p), slot);
    const uint8_t code = readFileBlock(files, name, bytes, kLargestRecoveryFile + 1, &size);
    if (code == dos::kFileNotFound) {
      watch.slotLock.release(false);
      continue;
    }
    RecoveryRecord record;
    if (code != dos::kOk || size > kLargestRecoveryFile ||
        readRecoveryBytes(bytes, record) != RecoveryReadResult::Ok ||
        record.workingDirectory != workFolder(p)) {
      setAside(p, slotFile(p, slot));
      watch.slotLock.release(true);
      return false;
    }
    // This editor goes on in the file it brought back, so that its work replaces that work (also
    // where no lock file can be made beside it: the folder cannot be written then, and the file
    // is marked as older than the work once a write fails).
    watch.slot = slot;
    const Bilingual& message = left[k].older         ? kOlderWorkBroughtBack
                               : k + 1 < left.size() ? kMoreWorkWaits
                                                     : kWorkBroughtBack;
    putWorkBack(p, record, message);
    return true;
  }
  return false;
}

void keepWorkSafe(Program& p) {
  if (!hasStateDirectory(p)) {
    if (p.m.stateDirectoryMissing) sayTrouble(p, KeepingTrouble::NoFolder);
    return;
  }
  p.whereSpriteIs.readSprite = readWork;
  makeStateDirectory(p.m.stateDirectory);
  auto keeper = std::make_shared<Keeper>(p.m.stateDirectory, p.m.stateWriteLimit);
  keeper->lock = std::move(p.recovery.slotLock);
  keeper->written = currentWork(p, nullptr);
  keeper->history.revision = p.history.revision;
  p.m.setPollTick(
      [&p, keeper] {
        lookAtWork(p, *keeper);
        if (p.recovery.slot >= 0)
          keepSessionHistory(p, keeper->files, recoveryFileName(workFolder(p), p.recovery.slot),
                             keeper->history);
      },
      kRecoveryCheckEveryUs);
}

void tellOfKeepingTrouble(Program& p) {
  const KeepingTrouble trouble = p.recovery.troubleUnsaid;
  if (trouble == KeepingTrouble::None) return;
  p.recovery.troubleUnsaid = KeepingTrouble::None;
  sayTrouble(p, trouble);
  drawPointer(p);
}

void forgetKeptWork(Program& p) {
  if (!hasStateDirectory(p)) return;
  RecoveryWatch& watch = p.recovery;
  if (watch.slot >= 0) {
    std::error_code error;
    fs::remove(slotFile(p, watch.slot), error);
    fs::remove(
        p.m.stateDirectory / sessionHistoryFileName(recoveryFileName(workFolder(p), watch.slot)),
        error);
    // The lock file goes before the keeping (which holds its lock) does.
    fs::remove(slotLockFile(p, watch.slot), error);
    watch.slot = -1;
  }
  p.m.setPollTick(nullptr, 0);
  if (p.m.files.afterSave) p.m.files.afterSave();
}

}  // namespace quilbo
