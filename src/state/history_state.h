#pragma once
// The undo history's records: its steps, its pictures and the actions they name.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace quilbo {

// What one step of the undo history did, for the message that undoes or redoes it.
enum class HistoryAction : uint8_t {
  // A stroke of a tool, from press to release (shapes and fills included).
  SprayStroke,
  CutStroke,
  CircleStroke,
  FillStroke,
  SquareStroke,
  EraserStroke,
  LineStroke,
  PencilStroke,
  ContinualLineStroke,
  SizeChange,
  // The Sprites panel.
  Cls,
  Zoom,
  Inverse,
  Merge,
  Back,
  // The Files panel and the picture workshop.
  Load,
  Edit,
  Workshop,
  // The Animation panel: SET, or anything else it changed while it was open.
  Set,
  Animation,
  // The Palette panel.
  PaletteLoad,
  PaletteIni,
  SetColour,
  // The work brought back after a crash, one step on top of the empty start.
  Recovered,
};

// What the history records: the whole preview area (62x39, so that pixels beyond a lowered size
// come back too), the sprite's width-1 and height-1, and the 768 bytes of the work palette.
namespace history_layout {
constexpr size_t kPreviewWidth = 62, kPreviewHeight = 39;
constexpr size_t kPixels = 0;
constexpr size_t kWidthM1 = kPreviewWidth * kPreviewHeight;
constexpr size_t kHeightM1 = kWidthM1 + 1;
constexpr size_t kPalette = kHeightM1 + 1;
constexpr size_t kSize = kPalette + 768;
// Where preview pixel (x, y), counted from the preview's top-left, is kept.
constexpr size_t pixelAt(int x, int y) {
  return size_t(y) * kPreviewWidth + size_t(x);
}
}  // namespace history_layout

using HistoryPicture = std::array<uint8_t, history_layout::kSize>;

// The remembered names that go with the work: those of the sprite and of the palette that the
// panels offer to SAVE.
struct HistoryNames {
  std::string sprite, palette;
  bool operator==(const HistoryNames&) const = default;
};

// One step: the bytes that changed, as the XOR of the picture before and after it, packed (see
// undo_history.cpp). The same change undoes and redoes the step. A step that loaded a sprite or a
// palette keeps the names before and after it too, so that they go back and forth with the work.
struct HistoryStep {
  HistoryAction action = HistoryAction::PencilStroke;
  std::vector<uint8_t> change;
  // A sprite came in with this step (a LOAD): what a save keeps as the sprite's own history
  // starts after it.
  bool startsSprite = false;
  HistoryNames namesBefore = {}, namesAfter = {};
};

// The whole history lives outside the memory arena, so that the panels' mark and release keep
// their accounting.
constexpr size_t kHistoryCeilingBytes = size_t(8) << 20;

struct HistoryState {
  bool started = false;
  HistoryPicture recorded{};          // the picture after the steps before `position`
  std::deque<HistoryStep> steps;      // oldest first
  size_t position = 0;                // steps before it can be undone, from it on redone
  size_t bytesUsed = 0;               // what the steps hold, counted as kHistoryCeilingBytes counts
  char pressTool = 0;                 // the tool a press of the main screen began with
  bool nextStepStartsSprite = false;  // the next step recorded is a sprite coming in
  uint64_t revision = 0;              // moves on with every change of the steps or the position
  HistoryNames recordedNames;         // the names at the last commit, with or without a step
};

}  // namespace quilbo
