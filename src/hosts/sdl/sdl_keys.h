#pragma once
// SDL's keys as PC keys, for the window host.
#include <SDL.h>

#include <optional>

#include "hosts/script/key_names.h"

namespace quilbo {

// The PC key of a host key that does not come as text: Enter, Backspace, Esc, Tab, and the
// extended keys (arrows, F1..F10, Home, End, PgUp, PgDn, Ins, Del; the keypad's too while Num
// Lock is off), and the undo history's Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z. Printable characters come
// from text input instead.
std::optional<KeyStroke> pcKeyOf(const SDL_Keysym& key);

}  // namespace quilbo
