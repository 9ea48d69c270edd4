#pragma once
// The mouse driver: buttons, motion counters and the place of an absolute pointer.
#include <cstdint>
#include <deque>

namespace quilbo {

// Button bits as the driver reports them.
constexpr uint8_t kLeftButton = 1;
constexpr uint8_t kRightButton = 2;
constexpr uint8_t kMiddleButton = 4;

// The mouse driver. The program side reads; the host side feeds.
//
// A reader that follows the place reads the motion (and with it the place) before the buttons,
// and so may read the buttons between a new place and a press that came with it. The driver
// keeps such a press from the button read until the motion read has taken the place, and keeps a
// place that comes after a press from the motion read until the buttons are read: each press and
// release is seen at the place reported with it or before it, never at an older or a later one.
// A reader that only reads the buttons (one waiting for a release) sees every change at once.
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
  // Where the host last put the pointer, in screen pixels, as far as the reads have taken it.
  // Returns the number of that report (each report has a new one), 0 when there was none yet.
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
  uint8_t held() const { return held_; }  // as far as the reads have taken the changes

 private:
  // A report that must wait for a read before it counts.
  struct Waiting {
    enum Kind { Place, Press, Release } kind;
    int16_t x = 0, y = 0;  // Place
    uint8_t buttons = 0;   // Press, Release
  };
  void wait(const Waiting& report);
  void takePlace(int x, int y);
  void takeButtons(Waiting::Kind kind, uint8_t buttons);
  // Lets through, in order, the waiting reports that no read is waited for any longer.
  void letThrough(bool everything = false);

  bool installed_ = true;
  uint8_t held_ = 0;
  uint8_t pressedSinceRead_ = 0;
  int32_t dx_ = 0, dy_ = 0;
  int16_t placeX_ = 0, placeY_ = 0;
  int16_t readPlaceX_ = 0, readPlaceY_ = 0;  // the place at the previous read of the motion
  uint32_t placeReports_ = 0;
  bool placeUnread_ = false;    // a place was taken that no motion read has seen yet
  bool buttonsUnread_ = false;  // a button change was taken that no button read has seen yet
  bool motionReadSinceButtons_ = false;
  std::deque<Waiting> waiting_;
};

}  // namespace quilbo
