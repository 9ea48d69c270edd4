// The random numbers' generator.
#include "platform/random.h"

namespace quilbo {

uint16_t Random::next(uint16_t range) {
  // A 32-bit linear congruential step; the high half is the better-mixed part.
  state_ = state_ * 1664525u + 1013904223u;
  if (range == 0) return 0;
  return uint16_t(((state_ >> 16) * uint32_t(range)) >> 16);
}

}  // namespace quilbo
