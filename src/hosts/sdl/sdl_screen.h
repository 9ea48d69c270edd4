#pragma once
// The window and the 320x200 screen in it, scaled with the pixels' aspect.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/sdl/screen_painter.h"
#include "platform/dac.h"
#include "platform/video_memory.h"

namespace quilbo {

// The window and what it shows: the screen painted straight into the window's own pixels, only
// where it changed, so that showing a moved pointer costs almost nothing.
class SdlScreen {
 public:
  SdlScreen() = default;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;
  ~SdlScreen();

  // Opens a resizable window of 320x240 units at `scale` window pixels a unit.
  bool open(const std::string& title, int scale, bool fullscreen, std::string& error);

  SDL_Window* window() const { return window_; }
  void setTitle(const std::string& title);
  // The screen pixel under a place of the window (in the window's coordinates, as mouse events
  // give them), kept to the screen; false when the place is not on the picture.
  bool screenPixelAt(int windowX, int windowY, int& x, int& y) const;
  void toggleFullscreen();

  // The window's contents were lost or its size changed: everything is shown afresh.
  void invalidate() { invalid_ = true; }
  // In text mode (the program is ending) the window is black.
  void setTextMode(bool textMode);
  // Something of the window's own must be shown, whatever the machine did.
  bool needsPresent() const { return invalid_; }

  void present(const VideoMemory& video, const Dac& dac);

  // The time between two refreshes of the display the window is on.
  uint64_t refreshPeriodUs() const;

 private:
  bool paintInto(SDL_Surface* surface, const VideoMemory& video, const Dac& dac,
                 std::vector<PixelRect>& changed);

  SDL_Window* window_ = nullptr;
  SDL_Surface* shadow_ = nullptr;  // 32-bit stand-in when the window's pixels are not 32-bit
  ScreenPainter painter_;
  ScreenPainter::Colours colours_{};  // the DAC in the window's pixel format
  Palette mappedEntries_{};
  Uint32 mappedFormat_ = 0;
  bool coloursValid_ = false;
  bool invalid_ = true;
  bool textMode_ = false;
  bool blackShown_ = false;
};

}  // namespace quilbo
