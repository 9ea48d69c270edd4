#pragma once
// The DAC: 256 entries of 6-bit red, green and blue, as the video card kept them.
#include <array>
#include <cstdint>

namespace quilbo {

// 256 entries x (red, green, blue), each 0..63, entry 0 first.
using Palette = std::array<uint8_t, 768>;

// The colour table of the display. Only the low 6 bits of a written component count.
class Dac {
 public:
  void setBlock(const Palette& palette);
  void readBlock(Palette& palette) const;
  void setRegister(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);

  // Port-style access: an index, then three data bytes (red, green, blue); after the third the
  // index moves on to the next entry, as the hardware does.
  void setReadIndex(uint8_t index);
  uint8_t readData();
  void setWriteIndex(uint8_t index);
  void writeData(uint8_t value);

  const Palette& entries() const { return entries_; }
  bool changed() const { return changed_; }
  void clearChanged() { changed_ = false; }

 private:
  Palette entries_{};
  uint8_t readIndex_ = 0, readComponent_ = 0;
  uint8_t writeIndex_ = 0, writeComponent_ = 0;
  bool changed_ = true;
};

}  // namespace quilbo
