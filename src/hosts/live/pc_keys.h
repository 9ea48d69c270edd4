#pragma once
// The keys of a modern keyboard that reach the program as PC keys rather than as text, and the
// PC key each one gives. Every host a person types at maps its own key events onto HostKey and
// takes the PC key from here, so the window and the web page type alike.
#include <cstdint>
#include <optional>

#include "hosts/script/key_names.h"
#include "platform/keyboard.h"

namespace quilbo {

enum class HostKey : uint8_t {
  Enter,
  Backspace,
  Escape,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  // The keypad's keys that move and edit while Num Lock is off (its Enter is Enter).
  Pad0,
  Pad1,
  Pad2,
  Pad3,
  Pad4,
  Pad6,
  Pad7,
  Pad8,
  Pad9,
  PadPeriod,
  // The undo history's keys.
  CtrlZ,
  CtrlY,
  CtrlShiftZ,
  CtrlC,
  CtrlV,
};

namespace pc_keys_detail {
constexpr KeyStroke extended(uint8_t scanCode) {
  return KeyStroke{0, scanCode};
}
}  // namespace pc_keys_detail

// The PC key of a host key. A keypad key gives its second meaning only while Num Lock is off;
// with Num Lock on it types its digit or point, which comes as text (nullopt here).
constexpr std::optional<KeyStroke> pcKeyOf(HostKey key, bool numLock) {
  using pc_keys_detail::extended;
  switch (key) {
    case HostKey::Enter:
      return KeyStroke{13, 0};
    case HostKey::Backspace:
      return KeyStroke{8, 0};
    case HostKey::Escape:
      return KeyStroke{27, 0};
    case HostKey::Tab:
      return KeyStroke{9, 0};
    case HostKey::Up:
      return extended(scan::kUp);
    case HostKey::Down:
      return extended(scan::kDown);
    case HostKey::Left:
      return extended(scan::kLeft);
    case HostKey::Right:
      return extended(scan::kRight);
    case HostKey::Home:
      return extended(scan::kHome);
    case HostKey::End:
      return extended(scan::kEnd);
    case HostKey::PageUp:
      return extended(scan::kPgUp);
    case HostKey::PageDown:
      return extended(scan::kPgDn);
    case HostKey::Insert:
      return extended(scan::kIns);
    case HostKey::Delete:
      return extended(scan::kDel);
    case HostKey::F1:
    case HostKey::F2:
    case HostKey::F3:
    case HostKey::F4:
    case HostKey::F5:
    case HostKey::F6:
    case HostKey::F7:
    case HostKey::F8:
    case HostKey::F9:
    case HostKey::F10:
      return extended(uint8_t(scan::kF1 + (uint8_t(key) - uint8_t(HostKey::F1))));
    case HostKey::CtrlZ:
      return KeyStroke{controlCode('z'), 0};
    case HostKey::CtrlY:
      return KeyStroke{controlCode('y'), 0};
    case HostKey::CtrlShiftZ:
      return extended(scan::letter('z'));
    case HostKey::CtrlC:
      return KeyStroke{controlCode('c'), 0};
    case HostKey::CtrlV:
      return KeyStroke{controlCode('v'), 0};
    default:
      break;
  }
  if (numLock) return std::nullopt;
  switch (key) {
    case HostKey::Pad7:
      return extended(scan::kHome);
    case HostKey::Pad8:
      return extended(scan::kUp);
    case HostKey::Pad9:
      return extended(scan::kPgUp);
    case HostKey::Pad4:
      return extended(scan::kLeft);
    case HostKey::Pad6:
      return extended(scan::kRight);
    case HostKey::Pad1:
      return extended(scan::kEnd);
    case HostKey::Pad2:
      return extended(scan::kDown);
    case HostKey::Pad3:
      return extended(scan::kPgDn);
    case HostKey::Pad0:
      return extended(scan::kIns);
    case HostKey::PadPeriod:
      return extended(scan::kDel);
    default:
      return std::nullopt;
  }
}

}  // namespace quilbo
