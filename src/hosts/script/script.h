#pragma once
// The script language: its commands as records, and the parser.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/script/key_names.h"

namespace quilbo {

enum class CommandKind : uint8_t {
  Wait,
  Move,
  Place,  // the script's `point X Y`: the hand's place on the screen
  Down,
  Up,
  Click,
  Key,
  Type,
  Shot,
  DumpScreen,
  DumpVram,
  DumpDac,
  DumpTones,
  Clipboard,
  DumpClipboard,
  Quit,
};

// One line of a script, already checked.
struct ScriptCommand {
  CommandKind kind = CommandKind::Wait;
  int line = 0;                 // 1-based line in the script text
  uint32_t ms = 0;              // wait
  int dx = 0, dy = 0;           // move
  int x = 0, y = 0;             // point: the place on the screen, 0..319 and 0..199
  uint8_t buttons = 0;          // down, up, click: kLeftButton | kRightButton | kMiddleButton
  std::vector<KeyStroke> keys;  // key: one; type: one per character
  std::string file;             // shot and dump: as written, relative to the working directory
};

struct Script {
  std::string name;  // how messages name the script, usually its file name
  std::vector<ScriptCommand> commands;
};

// The largest wait and motion a line may ask for.
constexpr uint32_t kMaxWaitMs = 86'400'000;  // a day
constexpr int kMaxMotion = 32767;            // the driver's counters are 16-bit

// Reads a script: one command a line, blank lines ignored, and '#' at the start of a line or
// after a blank starts a comment, except that `key #` is the key '#'. `type` takes the rest of
// the line without its trailing blanks (a '#' inside a word is typed; use `key space` or `key #`
// for a trailing blank or a lone '#'). File names are the rest of the line too.
//
// On the first malformed line returns false with `error` set to "NAME:LINE: problem".
bool parseScript(std::string_view text, std::string_view name, Script& script, std::string& error);

// Reads and parses a script file; the script is named by the path as given.
bool loadScript(const std::filesystem::path& path, Script& script, std::string& error);

}  // namespace quilbo
