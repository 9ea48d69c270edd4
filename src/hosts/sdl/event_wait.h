#pragma once
// Sleeping until the window system has an event or the display needs us.
#include <SDL.h>

namespace quilbo {

// Sleeping until the window system has something for us. Under X11 this is a poll() on the
// display connection, much cheaper per wake-up than SDL's own wait; elsewhere it is SDL's.
class EventWait {
 public:
  explicit EventWait(SDL_Window* window);

  // Sleeps at most timeoutMs. Returns true when something may have arrived: then `event` holds
  // one event when `taken` is set, and the caller pumps the rest.
  bool wait(int timeoutMs, SDL_Event& event, bool& taken);

  // Every pump, and everything else that talks to the display (showing the screen, grabbing the
  // mouse), may leave events read from the connection but not yet handled; the next wait takes
  // those first instead of sleeping on a connection that has nothing more to say.
  void displayTouched() { drained_ = false; }

 private:
  int connection_ = -1;
  bool drained_ = false;
};

}  // namespace quilbo
