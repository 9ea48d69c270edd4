// The bytes of the history file <-> a SavedHistory, with every check a reader needs.
#include "formats/history_file.h"

#include <algorithm>
#include <cstring>

#include "formats/history_log.h"
#include "formats/recovery_file.h"

namespace quilbo {

namespace {

// Turns a saved history into file bytes tied to its sprite file by length and hash, and reads such
// bytes back. The writer folds the oldest steps into the start picture until the file fits, then
// lays down the body and fills in its length and CRC. The reader checks the header and the owner
// first, then replays each step on a scratch picture, and hands the history over only at the very
// end. Both sides move from picture to picture through applyHistoryChange.
constexpr char kMagic[8] = {'Q', 'U', 'I', 'L', 'B', 'O', 'H', 'S'};
// The fields start at 0, 8, 10, 14, 22 and 26 and end at 30. The writer and the reader use these
// offsets as plain numbers, so a changed field means changing them too.
constexpr size_t kHeaderSize = 8 + 2 + 4 + 8 + 4 + 4;
constexpr size_t kStepHeader = 1 + 2;
// Shares a byte with the action, which therefore has to stay below 128.
constexpr uint8_t kStartsSprite = 0x80;

void put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// Does no bounds check: the caller must know that `bytes` bytes follow from `at`.
uint64_t get(std::span<const uint8_t> in, size_t at, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= uint64_t(in[at + size_t(i)]) << (8 * i);
  return value;
}

// Has to count just what historyFileBytes writes when the steps before `firstStep` are folded
// away; the 4 is the step count.
size_t fileSizeOf(const SavedHistory& h, size_t firstStep) {
  size_t size = kHeaderSize + history_layout::kSize + 4;
  for (size_t i = firstStep; i < h.steps.size(); ++i)
    size += kStepHeader + h.steps[i].change.size();
  return size;
}

// A picture the editor can show: a sprite of at most 62x39 and 6-bit colours.
bool showable(const HistoryPicture& work) {
  using namespace history_layout;
  // The picture holds width and height less one, hence >= and not >.
  if (work[kWidthM1] >= kPreviewWidth || work[kHeightM1] >= kPreviewHeight) return false;
  return std::all_of(work.begin() + long(kPalette), work.end(), [](uint8_t v) { return v < 64; });
}

}  // namespace

// Replays the steps on a copy of the start, then compares size and pixels with the sprite file;
// the palette is not compared.
bool historyEndsAtSprite(const SavedHistory& history, std::span<const uint8_t> spriteFile) {
  using namespace history_layout;
  HistoryPicture work = history.start;
  for (const HistoryStep& step : history.steps) applyHistoryChange(work, step.change);
  if (spriteFile.size() < 4) return false;
  const size_t widthM1 = size_t(get(spriteFile, 0, 2)), heightM1 = size_t(get(spriteFile, 2, 2));
  if (widthM1 != work[kWidthM1] || heightM1 != work[kHeightM1]) return false;
  const size_t w = widthM1 + 1, h = heightM1 + 1;
  // A 10x5 sprite stores 9 and 4 and needs 4 + 50 bytes; bytes after those are ignored.
  if (spriteFile.size() < 4 + w * h) return false;
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x)
      if (spriteFile[4 + y * w + x] != work[pixelAt(int(x), int(y))]) return false;
  return true;
}

uint64_t spriteFileHash(std::span<const uint8_t> spriteFile) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint8_t b : spriteFile) hash = (hash ^ b) * 0x100000001b3ull;
  return hash;
}

std::vector<uint8_t> historyFileBytes(std::span<const uint8_t> owner, SavedHistory history) {
  // The oldest steps go first: the start takes them in.
  size_t first = 0;
  // Ends at the latest when every step is folded in, leaving just a start picture.
  while (first < history.steps.size() && fileSizeOf(history, first) > kHistoryFileLimit) {
    applyHistoryChange(history.start, history.steps[first].change);
    ++first;
  }
  std::vector<uint8_t> out(kMagic, kMagic + 8);
  put(out, kHistoryFileVersion, 2);
  put(out, owner.size(), 4);
  put(out, spriteFileHash(owner), 8);
  put(out, 0, 8);  // body length and CRC, filled in below
  out.insert(out.end(), history.start.begin(), history.start.end());
  put(out, history.steps.size() - first, 4);
  for (size_t i = first; i < history.steps.size(); ++i) {
    const HistoryStep& step = history.steps[i];
    put(out, uint8_t(step.action) | (step.startsSprite ? kStartsSprite : 0), 1);
    put(out, step.change.size(), 2);
    out.insert(out.end(), step.change.begin(), step.change.end());
  }
  const std::span<const uint8_t> body = std::span(out).subspan(kHeaderSize);
  const uint64_t length = body.size();
  const uint32_t crc = crc32Of(body);
  // Both values depend on the finished body, so they replace the zeros put at 22 and 26.
  for (int i = 0; i < 4; ++i) {
    out[22 + size_t(i)] = uint8_t(length >> (8 * i));
    out[26 + size_t(i)] = uint8_t(crc >> (8 * i));
  }
  return out;
}

HistoryFileRead readHistoryFile(std::span<const uint8_t> file, std::span<const uint8_t> owner,
                                SavedHistory& history) {
  if (file.size() > kHistoryFileLimit) return HistoryFileRead::TooBig;
  if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, 8) != 0)
    return HistoryFileRead::Damaged;
  // Comes before the fields that another version might lay out differently.
  if (get(file, 8, 2) != kHistoryFileVersion) return HistoryFileRead::OtherVersion;
  const std::span<const uint8_t> body = file.subspan(kHeaderSize);
  // Tested before the owner, so a damaged body is reported as Damaged even when the sprite differs
  // too.
  if (get(file, 22, 4) != body.size() || get(file, 26, 4) != crc32Of(body))
    return HistoryFileRead::Damaged;
  if (get(file, 10, 4) != owner.size() || get(file, 14, 8) != spriteFileHash(owner))
    return HistoryFileRead::OtherSprite;

  SavedHistory read;
  // A matching CRC shows only that the bytes are unchanged; from here on their meaning is checked.
  if (body.size() < history_layout::kSize + 4) return HistoryFileRead::Damaged;
  std::copy(body.begin(), body.begin() + long(history_layout::kSize), read.start.begin());
  if (!showable(read.start)) return HistoryFileRead::Damaged;
  // Every picture on the way must be one the editor can show.
  HistoryPicture walked = read.start;
  size_t at = history_layout::kSize;
  const uint64_t count = get(body, at, 4);
  at += 4;
  // Each step takes at least its own header, so a count beyond that is a lie.
  if (count > (body.size() - at) / kStepHeader) return HistoryFileRead::Damaged;
  read.steps.reserve(size_t(count));
  for (uint64_t k = 0; k < count; ++k) {
    if (at + kStepHeader > body.size()) return HistoryFileRead::Damaged;
    const uint8_t action = body[at] & uint8_t(~kStartsSprite);
    const bool startsSprite = (body[at] & kStartsSprite) != 0;
    const size_t length = size_t(get(body, at + 1, 2));
    at += kStepHeader;
    // Recovered is the highest action accepted, so one numbered after it needs this bound moved.
    // The subtraction cannot wrap, since the step header was found to fit.
    if (action > uint8_t(HistoryAction::Recovered) || length > body.size() - at)
      return HistoryFileRead::Damaged;
    HistoryStep step{
        HistoryAction(action),
        std::vector<uint8_t>(body.begin() + long(at), body.begin() + long(at + length)),
        startsSprite};
    if (!applyHistoryChange(walked, step.change) || !showable(walked))
      return HistoryFileRead::Damaged;
    at += length;
    read.steps.push_back(std::move(step));
  }
  // Bytes left after the last step mean that the count and the body disagree.
  if (at != body.size()) return HistoryFileRead::Damaged;
  history = std::move(read);
  return HistoryFileRead::Read;
}

}  // namespace quilbo
