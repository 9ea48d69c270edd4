#include "platform/mouse.h"

#include <algorithm>

#include "platform/video_memory.h"

namespace quilbo {

uint16_t Mouse::reset() {
  if (!installed_) return 0;
  pressedSinceRead_ = 0;
  dx_ = dy_ = 0;
  readPlaceX_ = placeX_;  // the place stays where the hand is; its motion so far is dropped
  readPlaceY_ = placeY_;
  return 0xFFFF;
}

uint8_t Mouse::buttonStatus() {
  if (!installed_) return 0;
  uint8_t seen = held_ | pressedSinceRead_;
  pressedSinceRead_ = 0;
  return seen;
}

namespace {

// The driver's counters are 16-bit; they stop at the ends rather than wrap round.
int32_t addCounts(int32_t counter, int64_t delta) {
  return int32_t(std::clamp<int64_t>(int64_t(counter) + delta, INT16_MIN, INT16_MAX));
}

// The steps of `size` pixels between two places on one axis (never negative, so plain division
// is the floor).
int stepsBetween(int from, int to, int size) {
  return to / size - from / size;
}

}  // namespace

void Mouse::readMotion(int16_t& dx, int16_t& dy, int pixelsPerCount) {
  if (!installed_) {
    dx = dy = 0;
    return;
  }
  if (pixelsPerCount > 0) {
    dx_ = addCounts(dx_, stepsBetween(readPlaceX_, placeX_, pixelsPerCount));
    dy_ = addCounts(dy_, stepsBetween(readPlaceY_, placeY_, pixelsPerCount));
  }
  readPlaceX_ = placeX_;
  readPlaceY_ = placeY_;
  dx = int16_t(dx_);
  dy = int16_t(dy_);
  dx_ = dy_ = 0;
}

uint32_t Mouse::place(int16_t& x, int16_t& y) const {
  x = placeX_;
  y = placeY_;
  return installed_ ? placeReports_ : 0;
}

void Mouse::addMotion(int dx, int dy) {
  dx_ = addCounts(dx_, dx);
  dy_ = addCounts(dy_, dy);
}

void Mouse::placeAt(int x, int y) {
  placeX_ = int16_t(std::clamp(x, 0, VideoMemory::kWidth - 1));
  placeY_ = int16_t(std::clamp(y, 0, VideoMemory::kHeight - 1));
  // The first place is where the pointer starts from: it brings no motion of its own.
  if (placeReports_ == 0) {
    readPlaceX_ = placeX_;
    readPlaceY_ = placeY_;
  }
  ++placeReports_;
}

void Mouse::press(uint8_t buttons) {
  held_ |= buttons;
  pressedSinceRead_ |= buttons;
}

void Mouse::release(uint8_t buttons) {
  held_ &= uint8_t(~buttons);
}

}  // namespace quilbo
