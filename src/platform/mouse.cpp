#include "platform/mouse.h"

#include <algorithm>

namespace quilbo {

uint16_t Mouse::reset() {
  if (!installed_) return 0;
  pressedSinceRead_ = 0;
  dx_ = dy_ = 0;
  return 0xFFFF;
}

uint8_t Mouse::buttonStatus() {
  if (!installed_) return 0;
  uint8_t seen = held_ | pressedSinceRead_;
  pressedSinceRead_ = 0;
  return seen;
}

void Mouse::readMotion(int16_t& dx, int16_t& dy) {
  if (!installed_) {
    dx = dy = 0;
    return;
  }
  dx = int16_t(dx_);
  dy = int16_t(dy_);
  dx_ = dy_ = 0;
}

void Mouse::addMotion(int dx, int dy) {
  // The driver's counters are 16-bit; they stop at the ends rather than wrap round.
  auto add = [](int32_t counter, int delta) {
    int64_t sum = int64_t(counter) + delta;
    return int32_t(std::clamp<int64_t>(sum, INT16_MIN, INT16_MAX));
  };
  dx_ = add(dx_, dx);
  dy_ = add(dy_, dy);
}

void Mouse::press(uint8_t buttons) {
  held_ |= buttons;
  pressedSinceRead_ |= buttons;
}

void Mouse::release(uint8_t buttons) {
  held_ &= uint8_t(~buttons);
}

}  // namespace quilbo
