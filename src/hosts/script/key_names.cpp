// The key names of the script language and the keys they stand for.
#include "hosts/script/key_names.h"

#include <array>

#include "platform/keyboard.h"

namespace quilbo {
namespace {

// Translates between key names in scripts and keystrokes, in both directions, from one table of
// names plus rules for printable characters and for Ctrl or Shift with a letter. keyFromName tries
// a single character first, then the prefixes, then the table; keyNameOf tests the character, the
// table and the letter codes in turn. A name that matches nothing gives nullopt, and a key with no
// name gives an empty string.
struct NamedKey {
  std::string_view name;
  KeyStroke key;
};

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

constexpr std::string_view kCtrl = "ctrl+", kShift = "shift+";

bool isPrintable(unsigned char c) {
  return c > ' ' && c <= '~';
}

// Takes the prefix off the name when it begins with it.
bool takePrefix(std::string_view& name, std::string_view prefix) {
  // The name must be longer than the prefix, so a bare `ctrl+` is left whole and later matches no
  // key.
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  name.remove_prefix(prefix.size());
  return true;
}

// A letter with Ctrl, Shift or both, as the keyboard gives it.
std::optional<KeyStroke> letterWith(bool ctrl, bool shift, std::string_view name) {
  if (name.size() != 1) return std::nullopt;
  const char c = name[0];
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (!letter) return std::nullopt;
  // Setting bit 0x20 turns an ASCII capital into its small letter: 'Z', 0x5A, becomes 'z', 0x7A.
  const char lower = char(c | 0x20);
  if (ctrl && shift) return KeyStroke{0, scan::letter(lower)};
  if (ctrl) return KeyStroke{controlCode(lower), 0};
  return KeyStroke{uint8_t(lower - 'a' + 'A'), 0};
}

}  // namespace

std::optional<KeyStroke> keyFromName(std::string_view name) {
  if (name.size() == 1 && isPrintable(static_cast<unsigned char>(name[0]))) {
    return KeyStroke{static_cast<uint8_t>(name[0]), 0};
  }
  bool ctrl = false, shift = false;
  // A second pass is needed for `shift+ctrl+z`, where Ctrl is tested before Shift has been taken
  // off. Each prefix counts once, so `ctrl+ctrl+z` is no key.
  for (bool more = true; more;) {
    more = false;
    if (!ctrl && takePrefix(name, kCtrl)) more = ctrl = true;
    if (!shift && takePrefix(name, kShift)) more = shift = true;
  }
  if (ctrl || shift) return letterWith(ctrl, shift, name);
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == name) return named.key;
  }
  return std::nullopt;
}

std::string keyNameOf(KeyStroke key) {
  if (key.ascii != 0 && isPrintable(key.ascii)) return std::string(1, char(key.ascii));
  // The table comes before the control codes because they overlap: 13 is both enter and ctrl+m,
  // and is written as enter.
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return std::string(named.name);
  }
  if (key.scan == 0 && key.ascii >= controlCode('a') && key.ascii <= controlCode('z')) {
    return std::string(kCtrl) + char('a' + key.ascii - controlCode('a'));
  }
  if (key.ascii == 0) {
    for (char c = 'a'; c <= 'z'; ++c) {
      if (key.scan == scan::letter(c)) return std::string(kCtrl) + std::string(kShift) + c;
    }
  }
  return {};
}

}  // namespace quilbo
