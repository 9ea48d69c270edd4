#pragma once
#include <array>
#include <cstdint>

namespace quilbo {

// The editor's one copy of the sprite: the one-step undo, the base picture of shape drags and the
// way sprites pass between the editor and the other screens. Starts as all zero bytes (a 1x1
// block of colour 0).
constexpr int kUndoBlockSize = 2506;

struct CanvasState {
  std::array<uint8_t, kUndoBlockSize> undoBlock{};
};

}  // namespace quilbo
