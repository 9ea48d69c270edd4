#pragma once
// What the web page saw, on its way to the program: places of a free pointer (mouse, pen,
// finger), mouse motion while the page holds the mouse, buttons and keys. The page sends each event
// as four numbers; this turns them into live input, the way the window does with its own events.
#include <cstdint>
#include <optional>

#include "hosts/live/live_input.h"
#include "hosts/live/motion_scaler.h"
#include "hosts/web/web_keys.h"
#include "platform/machine.h"

namespace quilbo {

struct PageEvent {
  enum Kind : int32_t {
    Move = 1,    // a, b: raw motion while the mouse is held (in the page's pixels)
    ButtonDown,  // a: the browser's button number (0 left, 1 middle, 2 right); b: 1 for a pen
                 // or a finger, which acts where it is whether or not the page holds the mouse
    ButtonUp,    // a: as above
    KeyDown,     // a: the physical key's number, b: named key (index in kWebKeyNames) or -1,
                 // c: the printable character it types, or 0
    KeyUp,       // a: the physical key's number
    Capture,     // a: 1 when the page took the mouse, 0 when it let it go
    FocusLost,
    Place,        // a, b: the free pointer, pen or finger is over screen pixel (a, b)
    PointerMode,  // a: 1 for the free pointer, 0 for the mouse held with pointer lock
  };
  int32_t kind = 0, a = 0, b = 0, c = 0;
};

class PageEvents {
 public:
  PageEvents(double countsPerRawCount, bool freePointer)
      : scaler_(countsPerRawCount), free_(freePointer) {}

  bool captured() const { return captured_; }

  void handle(Machine& m, LiveInput& input, const PageEvent& event) {
    const uint64_t now = m.nowUs();
    switch (event.kind) {
      case PageEvent::Move:
        if (captured_) {
          int dx = 0, dy = 0;
          scaler_.scale(event.a, event.b, dx, dy);
          input.move(now, dx, dy);
        }
        break;
      case PageEvent::Place:
        input.point(now, event.a, event.b);
        break;
      case PageEvent::PointerMode:
        if (free_ == (event.a != 0)) break;
        free_ = event.a != 0;
        releaseButtons(now, input);
        break;
      case PageEvent::ButtonDown: {
        uint8_t button = driverButtonOf(event.a);
        if (button == 0) break;
        if (!captured_ && !free_ && event.b == 0) {
          // The click that takes the mouse is the page's, not the program's.
          swallowed_ |= button;
          break;
        }
        held_ |= button;
        input.press(now, button);
        break;
      }
      case PageEvent::ButtonUp: {
        uint8_t button = driverButtonOf(event.a);
        if (swallowed_ & button) {
          swallowed_ &= uint8_t(~button);
        } else if (held_ & button) {
          held_ &= uint8_t(~button);
          input.release(now, button);
        }
        break;
      }
      case PageEvent::KeyDown:
        keyDown(m, input, event);
        break;
      case PageEvent::KeyUp:
        input.keyUp(event.a);
        break;
      case PageEvent::Capture:
        setCaptured(now, input, event.a != 0);
        break;
      case PageEvent::FocusLost:
        setCaptured(now, input, false);
        releaseButtons(now, input);
        input.releaseKeys();
        break;
      default:
        break;
    }
  }

 private:
  static uint8_t driverButtonOf(int32_t browserButton) {
    switch (browserButton) {
      case 0:
        return kLeftButton;
      case 1:
        return kMiddleButton;
      case 2:
        return kRightButton;
      default:
        return 0;
    }
  }

  void keyDown(Machine& m, LiveInput& input, const PageEvent& event) {
    std::optional<KeyStroke> key;
    if (std::optional<HostKey> named = hostKeyOfWebKey(event.b)) {
      key = pcKeyOf(*named, true);
    } else if (event.c >= ' ' && event.c <= '~') {
      key = KeyStroke{uint8_t(event.c), 0};
    }
    if (!key) return;
    // Held keys repeat at the rate the program set, as on the old keyboard.
    input.keyDown(m.nowUs(), event.a, *key, typematicDelayUs(m.keyboard.typematicDelay()),
                  typematicPeriodUs(m.keyboard.typematicRate()));
  }

  void setCaptured(uint64_t now, LiveInput& input, bool captured) {
    if (captured == captured_) return;
    captured_ = captured;
    scaler_.reset();
    if (!captured) {
      releaseButtons(now, input);
      swallowed_ = 0;
    }
  }

  // Buttons held when the mouse is let go are let go too, or the program would see them held.
  void releaseButtons(uint64_t now, LiveInput& input) {
    if (held_ == 0) return;
    input.release(now, held_);
    held_ = 0;
  }

  MotionScaler scaler_;
  bool captured_ = false;
  bool free_;              // the page sends places and its buttons act at once
  uint8_t held_ = 0;       // buttons down for the program
  uint8_t swallowed_ = 0;  // buttons of the capturing click, whose release is the page's too
};

}  // namespace quilbo
