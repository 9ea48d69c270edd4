#include "platform/memory_arena.h"

#include <cstring>

namespace quilbo {

MemoryArena::MemoryArena(size_t capacity)
    : capacity_(capacity), memory_(new uint8_t[capacity > 0 ? capacity : 1]) {}

uint8_t* MemoryArena::allocate(size_t bytes) {
  size_t start = alignedUsed();
  if (bytes > maxAvail()) {
    if (onOutOfMemory_) onOutOfMemory_();
    return nullptr;
  }
  uint8_t* block = memory_.get() + start;
  std::memset(block, 0, bytes);
  used_ = start + bytes;
  return block;
}

void MemoryArena::release(Mark mark) {
  if (mark.used < used_) used_ = mark.used;
}

}  // namespace quilbo
