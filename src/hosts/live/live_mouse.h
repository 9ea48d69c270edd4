#pragma once
// The mouse of a host a person uses (the window and the web page): which buttons the program
// holds, the click that takes the mouse (the host's own, never the program's), and the capture
// with its motion scale. The host does what its own system needs around it.
#include <cstdint>

#include "hosts/live/live_input.h"
#include "hosts/live/motion_scaler.h"

namespace quilbo {

class LiveMouse {
 public:
  // countsPerRawCount scales captured motion; a free pointer reports places instead.
  LiveMouse(double countsPerRawCount, bool freePointer)
      : scaler_(countsPerRawCount), free_(freePointer) {}

  bool captured() const { return captured_; }
  bool freePointer() const { return free_; }

  // Raw motion of the captured mouse becomes driver counts; without the capture it is nothing
  // (a free pointer reports places). Returns whether the motion went to the program.
  bool motion(uint64_t now, LiveInput& input, int rawDx, int rawDy) {
    if (!captured_) return false;
    int dx = 0, dy = 0;
    scaler_.scale(rawDx, rawDy, dx, dy);
    input.move(now, dx, dy);
    return true;
  }

  // A button went down. With neither a free pointer nor the capture, the click is the one that
  // takes the mouse: it and its release are the host's, and this returns false, so that the host
  // takes the mouse. `actsAnyway` is for a pen, a finger or a button beside the screen, which
  // the program sees in every mode.
  bool press(uint64_t now, LiveInput& input, uint8_t button, bool actsAnyway = false) {
    if (button == 0) return true;
    if (!captured_ && !free_ && !actsAnyway) {
      swallow(button);
      return false;
    }
    held_ |= button;
    input.press(now, button);
    return true;
  }

  // A press that is the host's own (a click beside the picture): neither it nor its release
  // reaches the program.
  void swallow(uint8_t button) { swallowed_ |= button; }

  void release(uint64_t now, LiveInput& input, uint8_t button) {
    if (swallowed_ & button) {
      swallowed_ &= uint8_t(~button);
    } else if (held_ & button) {
      held_ &= uint8_t(~button);
      input.release(now, button);
    }
  }

  // The host took the mouse or let it go. Letting it go lets go of the buttons too, and forgets
  // the capturing click, whose release may never come now: a later click is the program's whole.
  void setCaptured(uint64_t now, LiveInput& input, bool captured) {
    if (captured == captured_) return;
    captured_ = captured;
    scaler_.reset();
    if (!captured) {
      releaseButtons(now, input);
      swallowed_ = 0;
    }
  }

  // From a free pointer to a captured mouse and back; the buttons held are let go. The host
  // takes or lets go of the mouse itself. Returns whether the mode changed.
  bool setFreePointer(uint64_t now, LiveInput& input, bool freePointer) {
    if (freePointer == free_) return false;
    free_ = freePointer;
    releaseButtons(now, input);
    return true;
  }

  // The host lost the focus: the mouse goes, with its buttons, and no key stays held. A release
  // that comes back later finds nothing held or swallowed.
  void focusLost(uint64_t now, LiveInput& input) {
    setCaptured(now, input, false);
    releaseButtons(now, input);
    swallowed_ = 0;
    input.releaseKeys();
  }

  // Buttons held when the mouse is let go are let go too, or the program would see them held.
  void releaseButtons(uint64_t now, LiveInput& input) {
    if (held_ == 0) return;
    input.release(now, held_);
    held_ = 0;
  }

 private:
  MotionScaler scaler_;
  bool free_;  // the host reports places, and its buttons act at once
  bool captured_ = false;
  uint8_t held_ = 0;       // buttons down for the program
  uint8_t swallowed_ = 0;  // buttons of the capturing click, whose release is the host's too
};

}  // namespace quilbo
