#pragma once
// The history log: the steps of the undo history kept as packed XOR changes of the whole work
// (preview, size, palette), walked back and forth, and held under its ceiling. It needs no
// screen: the editor reads the work and shows it, the history file and the timelapse replay it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/history_state.h"

namespace quilbo {

// A history of one sprite as a file holds it: its first picture and the steps from there,
// oldest first.
struct SavedHistory {
  HistoryPicture start{};
  std::vector<HistoryStep> steps;
};

// The log starts at a picture (the empty start, or a sprite as it came in) with no steps.
void startHistoryLog(HistoryState& h, const HistoryPicture& start);

// One step from the last recorded picture to `now`, when they differ: the steps that could have
// been redone go, and the oldest go once the log holds more than its ceiling. True when a step
// was recorded.
bool recordHistoryStep(HistoryState& h, const HistoryPicture& now, HistoryAction action);

// The sprite's own part of the log, up to the picture recorded now: from the last sprite that
// came in (the picture after that step), else from the oldest picture the log still knows.
SavedHistory ownHistory(const HistoryState& h);
// The whole log up to the picture recorded now (what could be redone left out), with its marks of
// where sprites came in; and a log started again from such a history.
SavedHistory wholeHistory(const HistoryState& h);
void startHistoryLog(HistoryState& h, const SavedHistory& history);
// A sprite comes in with a history of its own: one step (named `action`, a sprite coming in) to
// the history's first picture, then its steps, after which the recorded picture is the
// history's last. What could have been redone goes; the ceiling holds.
void bringInHistory(HistoryState& h, const SavedHistory& history, HistoryAction action);

// Moves the recorded picture one step back (forward) and returns that step, or nullptr at the
// start (the end) of the log.
const HistoryStep* stepHistoryBack(HistoryState& h);
const HistoryStep* stepHistoryForward(HistoryState& h);

// The packed change that turns `before` into `after` (and back): runs of changed bytes, or the
// whole XOR when runs would be larger.
std::vector<uint8_t> packHistoryChange(const HistoryPicture& before, const HistoryPicture& after);
// True when a packed change stays inside the picture and has no bytes left over, so that one
// read from a file can be applied safely.
bool historyChangeIsSound(const std::vector<uint8_t>& change);
// XORs a packed change into the picture, forwards or backwards alike. A change that is not sound
// leaves the picture alone and gives false.
bool applyHistoryChange(HistoryPicture& picture, const std::vector<uint8_t>& change);

// What one step costs against the ceiling, and the dropping of the oldest steps beyond it (the
// newest always stays).
size_t historyStepFootprint(const HistoryStep& step);
void keepHistoryUnderCeiling(HistoryState& h);
// Appends a step after the last one, counted against the ceiling (for a log read from a file;
// the step's change must be sound).
void appendHistoryStep(HistoryState& h, HistoryStep step);

}  // namespace quilbo
