#pragma once
#include <cstdint>

namespace quilbo {

// Button bits as the driver reports them.
constexpr uint8_t kLeftButton = 1;
constexpr uint8_t kRightButton = 2;
constexpr uint8_t kMiddleButton = 4;

// The mouse driver. The program side reads; the host side feeds.
class Mouse {
 public:
  // Driver side, called by the program through Machine (each read is an input poll).
  uint16_t reset();  // 0xFFFF when a driver is installed, else 0
  // The buttons down now, plus any that went down since the previous read: a press and release
  // that both fall between two reads are still seen once.
  uint8_t buttonStatus();
  // Motion counted since the previous read; the counters are cleared.
  void readMotion(int16_t& dx, int16_t& dy);

  // Host side.
  void setInstalled(bool installed) { installed_ = installed; }
  bool installed() const { return installed_; }
  void addMotion(int dx, int dy);
  void press(uint8_t buttons);
  void release(uint8_t buttons);
  uint8_t held() const { return held_; }

 private:
  bool installed_ = true;
  uint8_t held_ = 0;
  uint8_t pressedSinceRead_ = 0;
  int32_t dx_ = 0, dy_ = 0;
};

}  // namespace quilbo
