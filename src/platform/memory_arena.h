#pragma once
// The program's heap, with a capacity of its own so that tests can run out of memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace quilbo {

// The program's heap: allocations are taken in order from one block of fixed capacity, and a
// mark lets everything allocated after it be released in one step.
//
// The capacity counts exactly the bytes asked for: leaving n bytes free lets a block of n bytes
// be had, as the program's memory checks expect. Blocks still start on 8-byte boundaries; the
// rounding is taken from room reserved beyond the capacity, never from it.
class MemoryArena {
 public:
  static constexpr size_t kDefaultCapacity = 360 * 1024;
  static constexpr size_t kAlignment = 8;

  explicit MemoryArena(size_t capacity = kDefaultCapacity);

  struct Mark {
    size_t used = 0;
    size_t offset = 0;  // where the next block would start in the reserved memory
  };

  size_t capacity() const { return capacity_; }
  size_t used() const { return used_; }
  size_t maxAvail() const { return capacity_ - used_; }  // the largest block that can be had

  // A zero-filled block, or, when it does not fit, the out-of-memory handler (which does not
  // return); with no handler installed, nullptr.
  uint8_t* allocate(size_t bytes);
  void setOutOfMemoryHandler(std::function<void()> handler) { onOutOfMemory_ = std::move(handler); }

  Mark mark() const { return Mark{used_, offset_}; }
  void release(Mark mark);

 private:
  size_t capacity_;
  size_t used_ = 0;    // bytes handed out, as the program counts them
  size_t offset_ = 0;  // the same, with each block's start rounded up
  std::unique_ptr<uint8_t[]> memory_;
  std::function<void()> onOutOfMemory_;
};

}  // namespace quilbo
