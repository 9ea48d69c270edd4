#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace quilbo {

// The program's heap: allocations are taken in order from one block of fixed capacity, and a
// mark lets everything allocated after it be released in one step.
class MemoryArena {
 public:
  static constexpr size_t kDefaultCapacity = 360 * 1024;

  explicit MemoryArena(size_t capacity = kDefaultCapacity);

  struct Mark {
    size_t used = 0;
  };

  size_t capacity() const { return capacity_; }
  size_t used() const { return used_; }
  // The largest block that can be had (blocks start on 8-byte boundaries).
  size_t maxAvail() const {
    size_t start = alignedUsed();
    return start < capacity_ ? capacity_ - start : 0;
  }

  // A zero-filled block, or, when it does not fit, the out-of-memory handler (which does not
  // return); with no handler installed, nullptr.
  uint8_t* allocate(size_t bytes);
  void setOutOfMemoryHandler(std::function<void()> handler) { onOutOfMemory_ = std::move(handler); }

  Mark mark() const { return Mark{used_}; }
  void release(Mark mark);

 private:
  size_t alignedUsed() const { return (used_ + 7) & ~size_t(7); }

  size_t capacity_;
  size_t used_ = 0;
  std::unique_ptr<uint8_t[]> memory_;
  std::function<void()> onOutOfMemory_;
};

}  // namespace quilbo
