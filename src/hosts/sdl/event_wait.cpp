// Waiting for the window system with no busy loop, so an idle editor sleeps.
#include "hosts/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace quilbo {

EventWait::EventWait(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the version filled in beforehand and fails without it.
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    connection_ = ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
}

bool EventWait::wait(int timeoutMs, SDL_Event& event, bool& taken) {
  taken = false;
  if (connection_ < 0) {
    taken = SDL_WaitEventTimeout(&event, timeoutMs) == 1;
    return taken;
  }
  if (!drained_) {
    taken = SDL_PollEvent(&event) == 1;
    if (taken) return true;
    drained_ = true;
  }
  pollfd display{connection_, POLLIN, 0};
  // Interrupted by a signal (Ctrl+C becomes a quit event) counts as something to look at.
  bool ready = poll(&display, 1, timeoutMs) != 0;
  // After a timeout drained_ stays true, so the next wait goes straight to poll().
  if (ready) drained_ = false;
  return ready;
}

}  // namespace quilbo
