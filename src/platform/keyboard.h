#pragma once
// The keyboard as the BIOS kept it: a buffer of 15 keys and the typematic setting.
#include <array>
#include <cstddef>
#include <cstdint>

namespace quilbo {

// The keyboard buffer: 15 keys, like the BIOS buffer. An extended key (arrows, F-keys, ...) is one
// entry that reads as two bytes: 0, then its scan code.
class Keyboard {
 public:
  static constexpr int kCapacity = 15;

  // Program side (through Machine, where each test or read is an input poll).
  bool keyAvailable() const { return count_ > 0 || pendingScan_ != 0; }
  // Next byte; only call when keyAvailable().
  uint8_t readByte();
  void setTypematic(uint8_t delayCode, uint8_t rateCode) {
    typematicDelay_ = delayCode;
    typematicRate_ = rateCode;
  }
  uint8_t typematicDelay() const { return typematicDelay_; }
  uint8_t typematicRate() const { return typematicRate_; }

  // Host side. Both return false (and drop the key) when the buffer is full, or for a code of 0.
  bool pushChar(uint8_t ascii);
  bool pushExtended(uint8_t scanCode);
  void clear();

 private:
  struct Entry {
    uint8_t ascii;
    uint8_t scan;
  };
  std::array<Entry, kCapacity> entries_{};
  int head_ = 0, count_ = 0;
  uint8_t pendingScan_ = 0;
  uint8_t typematicDelay_ = 1, typematicRate_ = 11;
};

// PC scan codes of the extended keys the hosts produce.
namespace scan {
constexpr uint8_t kF1 = 59;  // F1..F10 are 59..68
// The letter keys A..Z, in alphabetical order. Ctrl with Shift and a letter, which the BIOS gave
// as the bare Ctrl key, comes as an extended key with the letter's scan code.
constexpr std::array<uint8_t, 26> kLetters = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr uint8_t letter(char c) {
  return kLetters[std::size_t(c - 'a')];
}
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                  kPgDn = 81, kIns = 82, kDel = 83;
}  // namespace scan

// Ctrl with a letter gives the letter's control code, Ctrl+A 1 to Ctrl+Z 26, as the BIOS did.
constexpr uint8_t controlCode(char c) {
  return uint8_t(c - 'a' + 1);
}

}  // namespace quilbo
