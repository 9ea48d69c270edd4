#pragma once
// Key presses as the keyboard buffer holds them, and their names in scripts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quilbo {

// One key press as the keyboard buffer holds it: a character, or (ascii 0) an extended key with
// its PC scan code.
struct KeyStroke {
  uint8_t ascii = 0;
  uint8_t scan = 0;
  bool operator==(const KeyStroke&) const = default;
};

// The key of a script's `key` line: one printable character ('!'..'~') stands for itself; the
// names enter, esc, backspace, tab, space, up, down, left, right, home, end, pgup, pgdn, ins, del
// and f1..f10 stand for their keys. `ctrl+` and `shift+` (either first, or both) before a letter
// give it with those keys: ctrl+z is the control code 26, shift+z is Z, and ctrl+shift+z, which
// the old keyboard could not tell from ctrl+z, an extended key with the Z key's scan code.
// Nothing else is a key.
std::optional<KeyStroke> keyFromName(std::string_view name);

// The reverse, for writing `key` lines: the name or character that keyFromName reads back as
// this key, or an empty string for a key the script language cannot express.
std::string keyNameOf(KeyStroke key);

}  // namespace quilbo
