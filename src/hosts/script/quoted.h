#pragma once
// Quoting outside text for a message, so that no control byte reaches the terminal.
#include <string>
#include <string_view>

namespace quilbo {

// Text from the command line or a script, in quotes for a message: control bytes are shown as
// \xNN, so a message stays one line and cannot send escape sequences to the terminal.
inline std::string quoteForMessage(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "'";
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out + "'";
}

}  // namespace quilbo
