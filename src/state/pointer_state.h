#pragma once
// The pointer's record: where it is, its buttons, its image and its save-under.
#include <array>
#include <cstdint>

namespace quilbo {

// The software pointer. x, y is the top-left pixel (the hot spot), always a multiple of 4;
// spriteX = (x - 64) / 4 and spriteY = (y + 36) / 4 at all times.
struct PointerState {
  int16_t x = 104, y = 100;
  int16_t spriteX = 10, spriteY = 34;
  uint8_t buttonsNow = 0, buttonsBefore = 0;
  uint8_t* saveUnder = nullptr;         // 7x7 block, allocated once at start-up
  std::array<uint8_t, 4 + 49> image{};  // the pointer image, drawn with colour 0 transparent
  uint8_t lastKey = 0;
  int16_t dx = 0, dy = 0;
  uint32_t placeTaken = 0;   // the mouse's last place report the pointer went to (0: none)
  uint16_t mouseStatus = 0;  // 0xFFFF when a mouse driver answered the reset, 1 without one
};

}  // namespace quilbo
