#include "hosts/sdl/sdl_keys.h"

#include "platform/keyboard.h"

namespace quilbo {
namespace {

constexpr KeyStroke extended(uint8_t scanCode) {
  return KeyStroke{0, scanCode};
}

// The keypad's second meaning, with Num Lock off.
std::optional<KeyStroke> keypadKeyOf(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_KP_7:
      return extended(scan::kHome);
    case SDL_SCANCODE_KP_8:
      return extended(scan::kUp);
    case SDL_SCANCODE_KP_9:
      return extended(scan::kPgUp);
    case SDL_SCANCODE_KP_4:
      return extended(scan::kLeft);
    case SDL_SCANCODE_KP_6:
      return extended(scan::kRight);
    case SDL_SCANCODE_KP_1:
      return extended(scan::kEnd);
    case SDL_SCANCODE_KP_2:
      return extended(scan::kDown);
    case SDL_SCANCODE_KP_3:
      return extended(scan::kPgDn);
    case SDL_SCANCODE_KP_0:
      return extended(scan::kIns);
    case SDL_SCANCODE_KP_PERIOD:
      return extended(scan::kDel);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<KeyStroke> pcKeyOf(const SDL_Keysym& key) {
  if (!(key.mod & KMOD_NUM)) {
    if (auto keypad = keypadKeyOf(key.scancode)) return keypad;
  }
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyStroke{13, 0};
    case SDLK_BACKSPACE:
      return KeyStroke{8, 0};
    case SDLK_ESCAPE:
      return KeyStroke{27, 0};
    case SDLK_TAB:
      return KeyStroke{9, 0};
    case SDLK_UP:
      return extended(scan::kUp);
    case SDLK_DOWN:
      return extended(scan::kDown);
    case SDLK_LEFT:
      return extended(scan::kLeft);
    case SDLK_RIGHT:
      return extended(scan::kRight);
    case SDLK_HOME:
      return extended(scan::kHome);
    case SDLK_END:
      return extended(scan::kEnd);
    case SDLK_PAGEUP:
      return extended(scan::kPgUp);
    case SDLK_PAGEDOWN:
      return extended(scan::kPgDn);
    case SDLK_INSERT:
      return extended(scan::kIns);
    case SDLK_DELETE:
      return extended(scan::kDel);
    default:
      break;
  }
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) {
    return extended(uint8_t(scan::kF1 + (key.sym - SDLK_F1)));
  }
  return std::nullopt;
}

}  // namespace quilbo
