#pragma once
// The canvas's records: the sprite's one copy (the UndoBlock) and the flood fill's queue.
#include <array>
#include <cstdint>

namespace quilbo {

// The editor's one copy of the sprite: the one-step undo, the base picture of shape drags and the
// way sprites pass between the editor and the other screens. Starts as all zero bytes (a 1x1
// block of colour 0).
constexpr int kUndoBlockSize = 2506;

// The flood fill's first-in first-out queue of preview pixels, x and y in parallel byte arrays.
// A fenced fill accepts at most 62*39 pixels and appends at most four more before it drops them,
// so the arrays have room to spare.
constexpr int kFillQueueSize = 2752;

struct FillQueue {
  std::array<uint8_t, kFillQueueSize> x{};
  std::array<uint8_t, kFillQueueSize> y{};
  uint16_t count = 0;  // n, the number of entries
  uint16_t next = 0;   // i, the entry processed next
};

struct CanvasState {
  std::array<uint8_t, kUndoBlockSize> undoBlock{};
  FillQueue fillQueue;
};

}  // namespace quilbo
