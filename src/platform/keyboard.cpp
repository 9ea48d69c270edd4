// The keyboard buffer and its typematic setting.
#include "platform/keyboard.h"

namespace quilbo {

uint8_t Keyboard::readByte() {
  if (pendingScan_ != 0) {
    uint8_t scanCode = pendingScan_;
    pendingScan_ = 0;
    return scanCode;
  }
  if (count_ == 0) return 0;
  Entry entry = entries_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  // An extended key gives 0 now and its scan code on the next read.
  if (entry.ascii == 0) pendingScan_ = entry.scan;
  return entry.ascii;
}

bool Keyboard::pushChar(uint8_t ascii) {
  // A 0 would read as the start of an extended key; only pushExtended makes those.
  if (ascii == 0 || count_ == kCapacity) return false;
  entries_[(head_ + count_) % kCapacity] = Entry{ascii, 0};
  ++count_;
  return true;
}

bool Keyboard::pushExtended(uint8_t scanCode) {
  if (scanCode == 0 || count_ == kCapacity) return false;
  entries_[(head_ + count_) % kCapacity] = Entry{0, scanCode};
  ++count_;
  return true;
}

void Keyboard::clear() {
  head_ = count_ = 0;
  pendingScan_ = 0;
}

}  // namespace quilbo
