#pragma once
// The browser's names for the keys that reach the program as PC keys (the `key` of a keyboard
// event). With Num Lock off the browser already names the keypad's keys by their second meaning
// (Home, ArrowUp, ...), so the keypad needs no entries of its own. The page names the undo
// history's keys itself, as the script language does: ctrl+z, ctrl+y and ctrl+shift+z.
#include <array>
#include <optional>
#include <string_view>

#include "hosts/live/pc_keys.h"

namespace quilbo {

struct WebKeyName {
  std::string_view name;
  HostKey key;
};

inline constexpr std::array<WebKeyName, 29> kWebKeyNames{{
    {"Enter", HostKey::Enter},
    {"Backspace", HostKey::Backspace},
    {"Escape", HostKey::Escape},
    {"Tab", HostKey::Tab},
    {"ArrowUp", HostKey::Up},
    {"ArrowDown", HostKey::Down},
    {"ArrowLeft", HostKey::Left},
    {"ArrowRight", HostKey::Right},
    {"Home", HostKey::Home},
    {"End", HostKey::End},
    {"PageUp", HostKey::PageUp},
    {"PageDown", HostKey::PageDown},
    {"Insert", HostKey::Insert},
    {"Delete", HostKey::Delete},
    {"F1", HostKey::F1},
    {"F2", HostKey::F2},
    {"F3", HostKey::F3},
    {"F4", HostKey::F4},
    {"F5", HostKey::F5},
    {"F6", HostKey::F6},
    {"F7", HostKey::F7},
    {"F8", HostKey::F8},
    {"F9", HostKey::F9},
    {"F10", HostKey::F10},
    {"ctrl+z", HostKey::CtrlZ},
    {"ctrl+y", HostKey::CtrlY},
    {"ctrl+shift+z", HostKey::CtrlShiftZ},
    {"ctrl+c", HostKey::CtrlC},
    {"ctrl+v", HostKey::CtrlV},
}};

// The page hands a named key over as its place in kWebKeyNames.
inline std::optional<HostKey> hostKeyOfWebKey(int index) {
  if (index < 0 || index >= int(kWebKeyNames.size())) return std::nullopt;
  return kWebKeyNames[size_t(index)].key;
}

// The names in table order, blank-separated, for the page to look keys up in.
inline std::string webKeyNameList() {
  std::string list;
  for (const WebKeyName& named : kWebKeyNames) {
    if (!list.empty()) list += ' ';
    list += named.name;
  }
  return list;
}

}  // namespace quilbo
