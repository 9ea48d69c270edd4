// The PC keys of SDL's keys: Enter, arrows, F-keys, the keypad and the Ctrl letters.
#include "hosts/sdl/sdl_keys.h"

#include "hosts/live/pc_keys.h"

namespace quilbo {
namespace {

std::optional<HostKey> hostKeyOf(const SDL_Keysym& key) {
  // Ctrl with Z or Y (by the letter the layout gives the key) undoes and redoes; with C and V it
  // copies and pastes.
  const bool ctrl = (key.mod & KMOD_CTRL) != 0, shift = (key.mod & KMOD_SHIFT) != 0;
  if (ctrl && (key.mod & (KMOD_ALT | KMOD_GUI)) == 0) {
    if (key.sym == SDLK_z) return shift ? HostKey::CtrlShiftZ : HostKey::CtrlZ;
    if (key.sym == SDLK_y && !shift) return HostKey::CtrlY;
    if (key.sym == SDLK_c && !shift) return HostKey::CtrlC;
    if (key.sym == SDLK_v && !shift) return HostKey::CtrlV;
  }
  // The keypad by where its keys are, so that Num Lock decides what they mean.
  switch (key.scancode) {
    case SDL_SCANCODE_KP_0:
      return HostKey::Pad0;
    case SDL_SCANCODE_KP_1:
      return HostKey::Pad1;
    case SDL_SCANCODE_KP_2:
      return HostKey::Pad2;
    case SDL_SCANCODE_KP_3:
      return HostKey::Pad3;
    case SDL_SCANCODE_KP_4:
      return HostKey::Pad4;
    case SDL_SCANCODE_KP_6:
      return HostKey::Pad6;
    case SDL_SCANCODE_KP_7:
      return HostKey::Pad7;
    case SDL_SCANCODE_KP_8:
      return HostKey::Pad8;
    case SDL_SCANCODE_KP_9:
      return HostKey::Pad9;
    case SDL_SCANCODE_KP_PERIOD:
      return HostKey::PadPeriod;
    default:
      break;
  }
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return HostKey::Enter;
    case SDLK_BACKSPACE:
      return HostKey::Backspace;
    case SDLK_ESCAPE:
      return HostKey::Escape;
    case SDLK_TAB:
      return HostKey::Tab;
    case SDLK_UP:
      return HostKey::Up;
    case SDLK_DOWN:
      return HostKey::Down;
    case SDLK_LEFT:
      return HostKey::Left;
    case SDLK_RIGHT:
      return HostKey::Right;
    case SDLK_HOME:
      return HostKey::Home;
    case SDLK_END:
      return HostKey::End;
    case SDLK_PAGEUP:
      return HostKey::PageUp;
    case SDLK_PAGEDOWN:
      return HostKey::PageDown;
    case SDLK_INSERT:
      return HostKey::Insert;
    case SDLK_DELETE:
      return HostKey::Delete;
    default:
      break;
  }
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) {
    return HostKey(uint8_t(HostKey::F1) + (key.sym - SDLK_F1));
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyStroke> pcKeyOf(const SDL_Keysym& key) {
  std::optional<HostKey> hostKey = hostKeyOf(key);
  if (!hostKey) return std::nullopt;
  // hostKeyOf ignores Num Lock, so its state goes along here.
  return pcKeyOf(*hostKey, (key.mod & KMOD_NUM) != 0);
}

}  // namespace quilbo
