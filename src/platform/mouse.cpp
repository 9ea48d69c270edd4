// The mouse driver's counters, buttons and place, and the order in which reads see them.
#include "platform/mouse.h"

#include <algorithm>

#include "platform/video_memory.h"

namespace quilbo {

uint16_t Mouse::reset() {
  if (!installed_) return 0;
  letThrough(true);
  pressedSinceRead_ = 0;
  dx_ = dy_ = 0;
  readPlaceX_ = placeX_;  // the place stays where the hand is; its motion so far is dropped
  readPlaceY_ = placeY_;
  placeUnread_ = buttonsUnread_ = motionReadSinceButtons_ = false;
  return 0xFFFF;
}

uint8_t Mouse::buttonStatus() {
  if (!installed_) return 0;
  // Two button reads with no motion read between them: this reader does not follow the place,
  // and nothing may wait for a read it never makes.
  if (!motionReadSinceButtons_) letThrough(true);
  motionReadSinceButtons_ = false;
  uint8_t seen = held_ | pressedSinceRead_;
  pressedSinceRead_ = 0;
  buttonsUnread_ = false;
  letThrough();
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
  placeUnread_ = false;
  motionReadSinceButtons_ = true;
  letThrough();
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
  const int16_t px = int16_t(std::clamp(x, 0, VideoMemory::kWidth - 1));
  const int16_t py = int16_t(std::clamp(y, 0, VideoMemory::kHeight - 1));
  if (waiting_.empty() && !buttonsUnread_) {
    takePlace(px, py);
  } else {
    wait({Waiting::Place, px, py, 0});
  }
}

void Mouse::press(uint8_t buttons) {
  if (waiting_.empty() && !placeUnread_) {
    takeButtons(Waiting::Press, buttons);
  } else {
    wait({Waiting::Press, 0, 0, buttons});
  }
}

void Mouse::release(uint8_t buttons) {
  if (waiting_.empty() && !placeUnread_) {
    takeButtons(Waiting::Release, buttons);
  } else {
    wait({Waiting::Release, 0, 0, buttons});
  }
}

void Mouse::wait(const Waiting& report) {
  // A program that reads nothing for a long while (inside a long pause) keeps no more than this;
  // beyond that, all of them count at once.
  constexpr size_t kMostWaiting = 4096;
  if (waiting_.size() >= kMostWaiting) letThrough(true);
  waiting_.push_back(report);
}

void Mouse::takePlace(int x, int y) {
  placeX_ = int16_t(x);
  placeY_ = int16_t(y);
  // The first place is where the pointer starts from: it brings no motion of its own.
  if (placeReports_ == 0) {
    readPlaceX_ = placeX_;
    readPlaceY_ = placeY_;
  }
  ++placeReports_;
  placeUnread_ = true;
}

void Mouse::takeButtons(Waiting::Kind kind, uint8_t buttons) {
  if (kind == Waiting::Press) {
    held_ |= buttons;
    pressedSinceRead_ |= buttons;
  } else {
    held_ &= uint8_t(~buttons);
  }
  buttonsUnread_ = true;
}

void Mouse::letThrough(bool everything) {
  while (!waiting_.empty()) {
    const Waiting& next = waiting_.front();
    if (next.kind == Waiting::Place) {
      if (buttonsUnread_ && !everything) return;
      takePlace(next.x, next.y);
    } else {
      if (placeUnread_ && !everything) return;
      takeButtons(next.kind, next.buttons);
    }
    waiting_.pop_front();
  }
}

}  // namespace quilbo
