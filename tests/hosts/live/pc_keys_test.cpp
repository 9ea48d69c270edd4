// The PC keys of the hosts' keys, the keypad with and without Num Lock.
#include "hosts/live/pc_keys.h"

#include <gtest/gtest.h>

namespace quilbo {
namespace {

// The two Num Lock states must agree here because none of these keys belongs to the keypad, whose
// own test follows.
TEST(PcKeys, EachHostKeyGivesItsPcKey) {
  struct Case {
    HostKey key;
    // The ASCII byte comes first and the scan code second. In this table exactly one of the two is
    // nonzero.
    KeyStroke pc;
  };
  // Ctrl with a letter gives the letter's place in the alphabet: C is 3, V is 22, Z is 26.
  // Ctrl+Shift+Z carries scan code 44 instead, which keeps it apart from Ctrl+Z.
  for (Case c : {Case{HostKey::Enter, {13, 0}},  Case{HostKey::Backspace, {8, 0}},
                 Case{HostKey::Escape, {27, 0}}, Case{HostKey::Tab, {9, 0}},
                 Case{HostKey::Up, {0, 72}},     Case{HostKey::Down, {0, 80}},
                 Case{HostKey::Left, {0, 75}},   Case{HostKey::Right, {0, 77}},
                 Case{HostKey::Home, {0, 71}},   Case{HostKey::End, {0, 79}},
                 Case{HostKey::PageUp, {0, 73}}, Case{HostKey::PageDown, {0, 81}},
                 Case{HostKey::Insert, {0, 82}}, Case{HostKey::Delete, {0, 83}},
                 Case{HostKey::F1, {0, 59}},     Case{HostKey::F5, {0, 63}},
                 Case{HostKey::F10, {0, 68}},    Case{HostKey::CtrlZ, {26, 0}},
                 Case{HostKey::CtrlY, {25, 0}},  Case{HostKey::CtrlShiftZ, {0, 44}},
                 Case{HostKey::CtrlC, {3, 0}},   Case{HostKey::CtrlV, {22, 0}}}) {
    for (bool numLock : {false, true}) {
      EXPECT_EQ(pcKeyOf(c.key, numLock), c.pc) << int(c.key) << " num lock " << numLock;
    }
  }
}

TEST(PcKeys, TheKeypadMovesOnlyWithNumLockOff) {
  struct Case {
    HostKey key;
    uint8_t scan;
  };
  // Each keypad key shares its scan code with a key of the test above: Pad7 gives 71 like Home,
  // PadPeriod 83 like Delete.
  for (Case c : {Case{HostKey::Pad7, 71}, Case{HostKey::Pad8, 72}, Case{HostKey::Pad9, 73},
                 Case{HostKey::Pad4, 75}, Case{HostKey::Pad6, 77}, Case{HostKey::Pad1, 79},
                 Case{HostKey::Pad2, 80}, Case{HostKey::Pad3, 81}, Case{HostKey::Pad0, 82},
                 Case{HostKey::PadPeriod, 83}}) {
    // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
    EXPECT_EQ(pcKeyOf(c.key, false), (KeyStroke{0, c.scan})) << int(c.key);
    // With Num Lock on the key types its digit, which comes as text.
    EXPECT_EQ(pcKeyOf(c.key, true), std::nullopt) << int(c.key);
  }
}

}  // namespace
}  // namespace quilbo
