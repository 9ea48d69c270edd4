// The window and the screen painted into it, only where it changed.
#include "hosts/sdl/sdl_screen.h"

#include <vector>

#include "hosts/script/screen_dumps.h"

namespace quilbo {

// Shows the machine's picture in a window by painting into the window's own surface and passing on
// the rectangles that changed. open() has to succeed before anything is shown; refreshPeriodUs()
// alone copes without a window. A change of mode sets invalid_, which the next present() turns
// into a full repaint. present() fills the window with black in text mode and otherwise paints
// through paintInto(), straight into the window or by way of shadow_.
SdlScreen::~SdlScreen() {
  if (shadow_) SDL_FreeSurface(shadow_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlScreen::open(const std::string& title, int scale, bool fullscreen, std::string& error) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             320 * scale, 240 * scale, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  return true;
}

void SdlScreen::setTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

bool SdlScreen::screenPixelAt(int windowX, int windowY, int& x, int& y) const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return quilbo::screenPixelAt(letterbox(width, height), windowX, windowY, x, y);
}

void SdlScreen::toggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  invalid_ = true;
}

void SdlScreen::setTextMode(bool textMode) {
  if (textMode == textMode_) return;
  textMode_ = textMode;
  blackShown_ = false;
  invalid_ = true;
}

uint64_t SdlScreen::refreshPeriodUs() const {
  SDL_DisplayMode mode;
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  // The tests run in this order so that mode is read only once SDL has filled it in. A display
  // that gives no rate counts as 60 Hz, 16666 microseconds; 144 Hz gives 6944.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
    return 1'000'000 / 60;
  }
  return 1'000'000 / uint64_t(mode.refresh_rate);
}

bool SdlScreen::paintInto(SDL_Surface* surface, const VideoMemory& video, const Dac& dac,
                          std::vector<PixelRect>& changed) {
  // The colours are worked out again only when the DAC or the window's pixel format changed.
  const Palette& entries = dac.entries();
  if (!coloursValid_ || entries != mappedEntries_ || surface->format->format != mappedFormat_) {
    for (int i = 0; i < 256; ++i) {
      // The palette holds three values a colour, so colour 5 is made from entries 15, 16 and 17.
      colours_[size_t(i)] =
          SDL_MapRGB(surface->format, dacTo8Bit(entries[size_t(i) * 3]),
                     dacTo8Bit(entries[size_t(i) * 3 + 1]), dacTo8Bit(entries[size_t(i) * 3 + 2]));
    }
    mappedEntries_ = entries;
    mappedFormat_ = surface->format->format;
    coloursValid_ = true;
  }
  // On failure invalid_ stays as it was, so a full repaint still due is done by a later present().
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  ScreenPainter::Target target;
  target.pixels = static_cast<uint32_t*>(surface->pixels);
  target.width = surface->w;
  target.height = surface->h;
  // SDL gives the pitch in bytes, the painter counts in pixels: 5120 bytes become 1280. This holds
  // for 4-byte pixels, the only ones present() passes in.
  target.pitch = surface->pitch / 4;
  target.black = SDL_MapRGB(surface->format, 0, 0, 0);
  if (invalid_) painter_.invalidate();
  changed = painter_.paint(video.bytes().data(), colours_, target);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

void SdlScreen::present(const VideoMemory& video, const Dac& dac) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;

  if (textMode_) {
    if (blackShown_ && !invalid_) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window_);
    blackShown_ = true;
    invalid_ = false;
    // The fill went past the painter, so what it painted last is no longer in the window.
    painter_.invalidate();
    return;
  }

  std::vector<PixelRect> changed;
  if (surface->format->BytesPerPixel == 4) {
    if (!paintInto(surface, video, dac, changed)) return;
  } else {
    // Rare: paint 32-bit pixels aside and let SDL convert them.
    if (!shadow_ || shadow_->w != surface->w || shadow_->h != surface->h) {
      if (shadow_) SDL_FreeSurface(shadow_);
      shadow_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
      if (!shadow_) return;
      // A new surface holds nothing of the earlier picture, so painting just the changes would
      // leave the rest of it empty.
      invalid_ = true;
    }
    if (!paintInto(shadow_, video, dac, changed)) return;
    for (const PixelRect& r : changed) {
      SDL_Rect rect{r.x, r.y, r.w, r.h};
      SDL_BlitSurface(shadow_, &rect, surface, &rect);
    }
  }
  // Cleared only here, after the painting: the early returns above leave a pending repaint
  // pending.
  invalid_ = false;
  if (changed.empty()) return;
  std::vector<SDL_Rect> rects;
  rects.reserve(changed.size());
  for (const PixelRect& r : changed) rects.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

}  // namespace quilbo
