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
  // Motion counted since the previous read; the counters are cleared. With pixelsPerCount, a
  // change of the reported place since the previous read counts too, one count each time the
  // place crosses onto another step of that many pixels; without it the reader follows the place
  // itself (place()) and the change is dropped.
  void readMotion(int16_t& dx, int16_t& dy, int pixelsPerCount = 0);
  // Where the host last put the pointer, in screen pixels. Returns the number of that report
  // (each report has a new one), 0 when the host never reported a place.
  uint32_t place(int16_t& x, int16_t& y) const;

  // Host side.
  void setInstalled(bool installed) { installed_ = installed; }
  bool installed() const { return installed_; }
  void addMotion(int dx, int dy);
  // An absolute pointer (a pen, a finger, a free desktop pointer): it is at (x, y) on the
  // 320x200 screen, kept to the screen.
  void placeAt(int x, int y);
  void press(uint8_t buttons);
  void release(uint8_t buttons);
  uint8_t held() const { return held_; }

 private:
  bool installed_ = true;
  uint8_t held_ = 0;
  uint8_t pressedSinceRead_ = 0;
  int32_t dx_ = 0, dy_ = 0;
  int16_t placeX_ = 0, placeY_ = 0;
  int16_t readPlaceX_ = 0, readPlaceY_ = 0;  // the place at the previous read of the motion
  uint32_t placeReports_ = 0;
};

}  // namespace quilbo
