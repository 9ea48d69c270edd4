#pragma once
// Random numbers never seeded from the clock, so the same input gives the same picture.
#include <cstdint>

namespace quilbo {

// Uniform pseudo-random integers. Never seeded from the clock, so the same input always gives
// the same picture.
class Random {
 public:
  explicit Random(uint32_t seed = 0) : state_(seed) {}
  // A value in 0..range-1 (0 when range is 0).
  uint16_t next(uint16_t range);

 private:
  uint32_t state_;
};

}  // namespace quilbo
