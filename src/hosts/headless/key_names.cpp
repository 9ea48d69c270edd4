/*
 * Turns key names into keystrokes and back through one shared table, so both directions agree on
 * the spelling. Printable characters stand for themselves and skip the table; names are matched
 * exactly, so "Enter" is not found.
 */
#include "hosts/headless/key_names.h"

#include <array>

#include "platform/keyboard.h"

namespace quilbo {
namespace {

struct NamedKey {
  std::string_view name;
  KeyStroke key;
};

// The count must match the entries: a spare one would have an empty name and match an empty
// request. F2 to F10 rely on scan codes that follow kF1 one by one.
constexpr std::array<NamedKey, 25> kNamedKeys{{
    {"enter", {13, 0}},           {"esc", {27, 0}},
    {"backspace", {8, 0}},        {"tab", {9, 0}},
    {"space", {32, 0}},           {"up", {0, scan::kUp}},
    {"down", {0, scan::kDown}},   {"left", {0, scan::kLeft}},
    {"right", {0, scan::kRight}}, {"home", {0, scan::kHome}},
    {"end", {0, scan::kEnd}},     {"pgup", {0, scan::kPgUp}},
    {"pgdn", {0, scan::kPgDn}},   {"ins", {0, scan::kIns}},
    {"del", {0, scan::kDel}},     {"f1", {0, scan::kF1}},
    {"f2", {0, scan::kF1 + 1}},   {"f3", {0, scan::kF1 + 2}},
    {"f4", {0, scan::kF1 + 3}},   {"f5", {0, scan::kF1 + 4}},
    {"f6", {0, scan::kF1 + 5}},   {"f7", {0, scan::kF1 + 6}},
    {"f8", {0, scan::kF1 + 7}},   {"f9", {0, scan::kF1 + 8}},
    {"f10", {0, scan::kF1 + 9}},
}};

// Space is left out, so it is written by its table name.
bool isPrintable(unsigned char c) {
  return c > ' ' && c <= '~';
}

}  // namespace

std::optional<KeyStroke> keyFromName(std::string_view name) {
  if (name.size() == 1 && isPrintable(static_cast<unsigned char>(name[0]))) {
    return KeyStroke{static_cast<uint8_t>(name[0]), 0};
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == name) return named.key;
  }
  return std::nullopt;
}

std::string keyNameOf(KeyStroke key) {
  // The scan code is ignored for a printable key, so reading the name back gives scan code 0.
  if (key.ascii != 0 && isPrintable(key.ascii)) return std::string(1, char(key.ascii));
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return std::string(named.name);
  }
  return {};
}

}  // namespace quilbo
