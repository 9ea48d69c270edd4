// The memory arena: allocations in order, marks and releases.
#include "platform/memory_arena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quilbo {

namespace {

// Each block of n > 0 bytes takes at most n + 7 bytes of reserved memory, so eight times the
// capacity always holds whatever fits in the capacity. Memory that is never handed out is never
// touched, so the reservation costs little more than the capacity itself.
size_t reservedFor(size_t capacity) {
  return capacity * MemoryArena::kAlignment + 1;
}
constexpr size_t kLargestCapacity = SIZE_MAX / (2 * MemoryArena::kAlignment);

}  // namespace

MemoryArena::MemoryArena(size_t capacity)
    : capacity_(std::min(capacity, kLargestCapacity)),
      memory_(new uint8_t[reservedFor(capacity_)]) {}

uint8_t* MemoryArena::allocate(size_t bytes) {
  if (bytes > maxAvail()) {
    if (onOutOfMemory_) onOutOfMemory_();
    return nullptr;
  }
  size_t start = (offset_ + kAlignment - 1) & ~(kAlignment - 1);
  uint8_t* block = memory_.get() + start;
  if (bytes == 0) return block;  // an empty block takes no room
  std::memset(block, 0, bytes);
  offset_ = start + bytes;
  used_ += bytes;
  return block;
}

void MemoryArena::release(Mark mark) {
  if (mark.used >= used_) return;
  used_ = mark.used;
  offset_ = mark.offset;
}

}  // namespace quilbo
