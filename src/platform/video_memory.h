#pragma once
// The video plane of 65,536 bytes that the program draws into and the hosts show.
#include <array>
#include <cstdint>

namespace quilbo {

// The 65,536-byte video plane. Pixel (x, y) is at 320*y + x; offsets wrap at 16 bits. Only the
// first 64,000 bytes are shown; the rows below 199 exist but are never presented.
class VideoMemory {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr int kSize = 65536;
  static constexpr int kVisible = kWidth * kHeight;

  uint8_t read(uint16_t offset) const { return bytes_[offset]; }
  void write(uint16_t offset, uint8_t value) {
    bytes_[offset] = value;
    changed_ = true;
  }
  uint8_t pixel(int x, int y) const { return read(uint16_t(320 * y + x)); }
  void setPixel(int x, int y, uint8_t value) { write(uint16_t(320 * y + x), value); }

  const std::array<uint8_t, kSize>& bytes() const { return bytes_; }
  void fill(uint8_t value) {
    bytes_.fill(value);
    changed_ = true;
  }

  // Set by every write; a host clears it when it has presented the screen.
  bool changed() const { return changed_; }
  void clearChanged() { changed_ = false; }

 private:
  std::array<uint8_t, kSize> bytes_{};
  bool changed_ = true;
};

}  // namespace quilbo
