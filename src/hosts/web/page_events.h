#pragma once
// What the web page saw, on its way to the program: places of a free pointer (mouse, pen,
// finger), mouse motion while the page holds the mouse, buttons and keys. The page sends each event
// as four numbers; this turns them into live input, the way the window does with its own events.
#include <cstdint>
#include <optional>

#include "hosts/live/live_input.h"
#include "hosts/live/live_mouse.h"
#include "hosts/web/web_keys.h"
#include "platform/machine.h"

namespace quilbo {

struct PageEvent {
  enum Kind : int32_t {
    Move = 1,    // a, b: raw motion while the mouse is held (in the page's pixels)
    ButtonDown,  // a: the browser's button number (0 left, 1 middle, 2 right); b: 1 for a pen,
                 // a finger or a button beside the screen, which act whether or not the page
                 // holds the mouse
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
  PageEvents(double countsPerRawCount, bool freePointer) : mouse_(countsPerRawCount, freePointer) {}

  bool captured() const { return mouse_.captured(); }

  void handle(Machine& m, LiveInput& input, const PageEvent& event) {
    const uint64_t now = m.nowUs();
    switch (event.kind) {
      case PageEvent::Move:
        mouse_.motion(now, input, event.a, event.b);
        break;
      case PageEvent::Place:
        input.place(now, event.a, event.b);
        break;
      case PageEvent::PointerMode:
        mouse_.setFreePointer(now, input, event.a != 0);
        break;
      case PageEvent::ButtonDown:
        // The click that takes the mouse is the page's, not the program's; the page takes the
        // mouse itself and says so with a Capture event.
        mouse_.press(now, input, driverButtonOf(event.a), event.b != 0);
        break;
      case PageEvent::ButtonUp:
        mouse_.release(now, input, driverButtonOf(event.a));
        break;
      case PageEvent::KeyDown:
        keyDown(m, input, event);
        break;
      case PageEvent::KeyUp:
        input.keyUp(event.a);
        break;
      case PageEvent::Capture:
        mouse_.setCaptured(now, input, event.a != 0);
        break;
      case PageEvent::FocusLost:
        mouse_.focusLost(now, input);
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

  LiveMouse mouse_;  // free: the page sends places and its buttons act at once
};

}  // namespace quilbo
