// The history log's packing, applying and ceiling, on the records of state/history_state.h.
#include "formats/history_log.h"

#include <utility>

namespace quilbo {

namespace {

using namespace history_layout;

// A step's change is packed in one of two ways, told apart by its first byte. Runs: pairs of
// 16-bit little-endian counts (bytes left alone, then bytes changed) each followed by the changed
// bytes; this keeps a stroke to a few bytes. Whole: the XOR of every byte, which bounds the worst
// step (a new sprite and a new palette at once) to the size of the picture and one byte.
constexpr uint8_t kPackedRuns = 0, kPackedWhole = 1;
// Unchanged bytes shorter than a run's counts stay inside the run.
constexpr size_t kLongestGapInRun = 4;

// Low byte first; a value above 65535 would lose its upper bits.
void put16(std::vector<uint8_t>& out, size_t value) {
  out.push_back(uint8_t(value & 0xFF));
  out.push_back(uint8_t(value >> 8));
}

size_t get16(const std::vector<uint8_t>& in, size_t at) {
  return size_t(in[at]) | size_t(in[at + 1]) << 8;
}

// With only bytes 10, 11 and 14 changed, the result is one run: 10 left alone, 5 changed, the
// zeros at 12 and 13 kept inside. That takes 10 bytes: the marker, two counts and five values. Two
// equal pictures give the marker alone.
std::vector<uint8_t> packXor(const HistoryPicture& xorred) {
  std::vector<uint8_t> runs{kPackedRuns};
  size_t done = 0;
  for (size_t i = 0; i < kSize;) {
    if (xorred[i] == 0) {
      ++i;
      continue;
    }
    const size_t start = i;
    size_t last = i;
    // `last` is the latest changed byte, so up to three zeros are bridged; a fourth ends the run,
    // as new counts cost no more than it would.
    for (size_t j = i + 1; j < kSize && j - last <= kLongestGapInRun; ++j) {
      if (xorred[j] != 0) last = j;
    }
    put16(runs, start - done);
    put16(runs, last + 1 - start);
    runs.insert(runs.end(), xorred.begin() + long(start), xorred.begin() + long(last) + 1);
    done = i = last + 1;
    // Already too long to be kept, so the rest need not be packed.
    if (runs.size() > kSize) break;
  }
  if (runs.size() <= kSize) {
    // The footprint counts capacity, so spare room left from growing would be charged to the
    // ceiling.
    runs.shrink_to_fit();
    return runs;
  }
  std::vector<uint8_t> whole;
  whole.reserve(kSize + 1);
  whole.push_back(kPackedWhole);
  whole.insert(whole.end(), xorred.begin(), xorred.end());
  return whole;
}

// Each footprint is subtracted while its step still exists, keeping bytesUsed equal to the sum
// over the steps.
void dropStepsFrom(HistoryState& h, size_t first) {
  while (h.steps.size() > first) {
    h.bytesUsed -= historyStepFootprint(h.steps.back());
    h.steps.pop_back();
  }
}

}  // namespace

void startHistoryLog(HistoryState& h, const HistoryPicture& start) {
  h.steps.clear();
  h.position = 0;
  h.bytesUsed = 0;
  h.recorded = start;
  // The revision goes on counting instead of returning to 0, so a restarted log also shows as
  // changed.
  ++h.revision;
}

std::vector<uint8_t> packHistoryChange(const HistoryPicture& before, const HistoryPicture& after) {
  HistoryPicture xorred;
  for (size_t i = 0; i < kSize; ++i) xorred[i] = uint8_t(before[i] ^ after[i]);
  return packXor(xorred);
}

bool historyChangeIsSound(const std::vector<uint8_t>& change) {
  // An empty change is valid and changes nothing, as does a runs marker with no runs after it.
  if (change.empty()) return true;
  if (change[0] == kPackedWhole) return change.size() == kSize + 1;
  if (change[0] != kPackedRuns) return false;
  size_t at = 0;
  size_t in = 1;
  while (in < change.size()) {
    if (in + 4 > change.size()) return false;
    at += get16(change, in);
    const size_t length = get16(change, in + 2);
    in += 4;
    // Tested before `at` and `in` move on, so the run lies inside both the picture and the change.
    if (at + length > kSize || in + length > change.size()) return false;
    at += length;
    in += length;
  }
  return true;
}

bool applyHistoryChange(HistoryPicture& picture, const std::vector<uint8_t>& change) {
  // The whole change is checked before the first byte is touched, so a bad one cannot leave the
  // picture half altered.
  if (!historyChangeIsSound(change)) return false;
  if (change.empty()) return true;
  if (change[0] == kPackedWhole) {
    for (size_t i = 0; i < kSize; ++i) picture[i] ^= change[1 + i];
    return true;
  }
  size_t at = 0;
  for (size_t in = 1; in + 4 <= change.size();) {
    // The first count is relative to the end of the previous run, not to the start of the picture.
    at += get16(change, in);
    const size_t length = get16(change, in + 2);
    in += 4;
    for (size_t k = 0; k < length; ++k) picture[at + k] ^= change[in + k];
    at += length;
    in += length;
  }
  return true;
}

size_t historyStepFootprint(const HistoryStep& step) {
  // Capacity must stay the same while a step is in the log, or removing it would subtract a
  // different amount than was added.
  return sizeof(HistoryStep) + step.change.capacity();
}

void keepHistoryUnderCeiling(HistoryState& h) {
  while (h.steps.size() > 1 && h.bytesUsed + sizeof(HistoryState) > kHistoryCeilingBytes) {
    h.bytesUsed -= historyStepFootprint(h.steps.front());
    h.steps.pop_front();
    // Indices shift down by one when the front goes. The callers here have just set position to
    // the end, so it cannot pass below 0.
    --h.position;
  }
}

bool recordHistoryStep(HistoryState& h, const HistoryPicture& now, HistoryAction action) {
  // An unchanged picture keeps the redo steps but still uses up the pending sprite mark.
  if (now == h.recorded) {
    h.nextStepStartsSprite = false;
    return false;
  }
  // Steps after position were packed against a picture that the new step replaces.
  dropStepsFrom(h, h.position);
  const bool startsSprite = std::exchange(h.nextStepStartsSprite, false);
  // Must be packed before `recorded` moves on to `now`.
  h.steps.push_back(HistoryStep{action, packHistoryChange(h.recorded, now), startsSprite});
  h.bytesUsed += historyStepFootprint(h.steps.back());
  h.position = h.steps.size();
  h.recorded = now;
  keepHistoryUnderCeiling(h);
  ++h.revision;
  return true;
}

void appendHistoryStep(HistoryState& h, HistoryStep step) {
  dropStepsFrom(h, h.position);
  step.change.shrink_to_fit();
  applyHistoryChange(h.recorded, step.change);
  h.steps.push_back(std::move(step));
  h.bytesUsed += historyStepFootprint(h.steps.back());
  h.position = h.steps.size();
  keepHistoryUnderCeiling(h);
  ++h.revision;
}

SavedHistory wholeHistory(const HistoryState& h) {
  SavedHistory whole;
  whole.start = h.recorded;
  // The log stores no first picture, so it is worked out from the recorded one: XORing in each
  // done step again takes it back out.
  for (size_t i = h.position; i > 0; --i) applyHistoryChange(whole.start, h.steps[i - 1].change);
  whole.steps.assign(h.steps.begin(), h.steps.begin() + long(h.position));
  return whole;
}

void startHistoryLog(HistoryState& h, const SavedHistory& history) {
  startHistoryLog(h, history.start);
  // Appending also applies the ceiling, so the oldest steps may be dropped on the way.
  for (const HistoryStep& step : history.steps) appendHistoryStep(h, step);
}

SavedHistory ownHistory(const HistoryState& h) {
  // With position 5 and the mark on step index 2, this stops at 3: steps 3 and 4 are the sprite's
  // own, and the start is the picture after step 2.
  size_t first = h.position;
  while (first > 0 && !h.steps[first - 1].startsSprite) --first;
  SavedHistory own;
  own.start = h.recorded;
  for (size_t i = h.position; i > first; --i) applyHistoryChange(own.start, h.steps[i - 1].change);
  own.steps.assign(h.steps.begin() + long(first), h.steps.begin() + long(h.position));
  for (HistoryStep& step : own.steps) step.startsSprite = false;
  return own;
}

void bringInHistory(HistoryState& h, const SavedHistory& history, HistoryAction action) {
  h.nextStepStartsSprite = true;
  if (!recordHistoryStep(h, history.start, action)) {
    // The work was already the history's first picture: the last step stands for the coming in.
    if (h.position > 0) h.steps[h.position - 1].startsSprite = true;
    // recordHistoryStep returned before dropping the redo steps, so they go here, even when the
    // incoming history has no steps.
    dropStepsFrom(h, h.position);
  }
  for (const HistoryStep& step : history.steps) appendHistoryStep(h, step);
}

const HistoryStep* stepHistoryBack(HistoryState& h) {
  if (h.position == 0) return nullptr;
  // Position counts the steps done, so after this it indexes the step being undone, which stays in
  // the log for stepHistoryForward.
  --h.position;
  ++h.revision;
  const HistoryStep& step = h.steps[h.position];
  applyHistoryChange(h.recorded, step.change);
  return &step;
}

const HistoryStep* stepHistoryForward(HistoryState& h) {
  if (h.position == h.steps.size()) return nullptr;
  const HistoryStep& step = h.steps[h.position];
  ++h.position;
  ++h.revision;
  applyHistoryChange(h.recorded, step.change);
  return &step;
}

}  // namespace quilbo
