// The DAC: block and single-entry access and the port-style index.
#include "platform/dac.h"

#include <cstddef>

namespace quilbo {

// Block, single-entry and port writes all mask to 6 bits and raise one changed flag; port reads
// and writes keep separate positions.
void Dac::setBlock(const Palette& palette) {
  for (std::size_t i = 0; i < palette.size(); ++i) entries_[i] = palette[i] & 63;
  changed_ = true;
}

void Dac::readBlock(Palette& palette) const {
  palette = entries_;
}

void Dac::setRegister(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  entries_[index * 3 + 0] = red & 63;
  entries_[index * 3 + 1] = green & 63;
  entries_[index * 3 + 2] = blue & 63;
  changed_ = true;
}

void Dac::setReadIndex(uint8_t index) {
  readIndex_ = index;
  // Restarts at red even if the previous entry was left half read.
  readComponent_ = 0;
}

uint8_t Dac::readData() {
  uint8_t value = entries_[readIndex_ * 3 + readComponent_];
  if (++readComponent_ == 3) {
    readComponent_ = 0;
    ++readIndex_;  // wraps from 255 to 0
  }
  return value;
}

void Dac::setWriteIndex(uint8_t index) {
  writeIndex_ = index;
  writeComponent_ = 0;
}

void Dac::writeData(uint8_t value) {
  // Stored at once, without waiting for the entry's other components.
  entries_[writeIndex_ * 3 + writeComponent_] = value & 63;
  changed_ = true;
  if (++writeComponent_ == 3) {
    writeComponent_ = 0;
    // As an 8-bit index it wraps after 255, so 768 bytes lead back to the starting entry.
    ++writeIndex_;
  }
}

}  // namespace quilbo
