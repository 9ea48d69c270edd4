// Parsing the script language, every line checked before the run starts.
#include "hosts/script/script.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "hosts/script/quoted.h"
#include "platform/mouse.h"

namespace quilbo {
namespace {

// Turns script text into a list of commands, stopping at the first bad line. loadScript reads a
// file and hands its text to parseScript, which cuts it into numbered lines and gives each to
// parseLine to find the command and check its arguments. The helpers return views into the line,
// so the text must outlive them; file names kept in a command are copied. Problems travel upward
// as text, an empty one meaning success, and a bad line leaves the script with no commands.
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The text before a comment: a '#' at the very start or right after a blank.
std::string_view withoutComment(std::string_view s) {
  // A '#' inside a word is kept: `type a#b` types all three characters, while `type a #b` types
  // just the a.
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '#' && (i == 0 || isBlank(s[i - 1]))) return s.substr(0, i);
  }
  return s;
}

// Splits off the first word; `rest` keeps everything after it, blanks included.
std::string_view firstWord(std::string_view s, std::string_view& rest) {
  size_t end = 0;
  while (end < s.size() && !isBlank(s[end])) ++end;
  rest = s.substr(end);
  return s.substr(0, end);
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> result;
  while (true) {
    s = trimmed(s);
    if (s.empty()) return result;
    std::string_view rest;
    result.push_back(firstWord(s, rest));
    s = rest;
  }
}

// The whole word has to be a number: `12x` stops early and fails, and so does `+5`, since
// from_chars takes no plus sign. A number too big for int64_t fails before the range test. `value`
// may be changed even when the result is false.
bool parseNumber(std::string_view word, int64_t low, int64_t high, int64_t& value) {
  const char* end = word.data() + word.size();
  auto [stop, failure] = std::from_chars(word.data(), end, value);
  return failure == std::errc() && stop == end && value >= low && value <= high;
}

// Walks the parts between plus signs and adds each button's flag, so order and repeats make no
// difference. A missing part, as in `left+` or `+left`, is reported with the whole set because
// there is no name to quote.
bool parseButtons(std::string_view word, uint8_t& buttons, std::string& problem) {
  buttons = 0;
  std::string_view rest = word;
  while (true) {
    size_t plus = rest.find('+');
    std::string_view part = rest.substr(0, plus);
    if (part == "left") {
      buttons |= kLeftButton;
    } else if (part == "right") {
      buttons |= kRightButton;
    } else if (part == "middle") {
      buttons |= kMiddleButton;
    } else {
      problem = part.empty() ? "unknown button set " + quoteForMessage(word)
                             : "unknown button " + quoteForMessage(part);
      return false;
    }
    if (plus == std::string_view::npos) return true;
    rest = rest.substr(plus + 1);
  }
}

// Parses one line that is not blank; returns an empty problem on success. `isCommand` is false
// for a line that holds only a comment.
std::string parseLine(std::string_view line, ScriptCommand& command, bool& isCommand) {
  isCommand = false;
  std::string_view afterName;
  std::string_view name = firstWord(trimmed(line), afterName);
  if (name.empty() || name.front() == '#') return {};
  isCommand = true;

  if (name == "key") {
    command.kind = CommandKind::Key;
    std::string_view argument = trimmed(afterName);
    // A lone '#' right after `key` is the key itself; anything after it may be a comment.
    std::string_view keyName;
    std::string_view after;
    // `key #` presses '#', and `key # # note` adds a comment to it. `key #note` does not come this
    // way: its '#' starts a comment and no key is left.
    if (argument.size() >= 1 && argument[0] == '#' &&
        (argument.size() == 1 || isBlank(argument[1]))) {
      keyName = argument.substr(0, 1);
      after = argument.substr(1);
    } else {
      std::vector<std::string_view> list = words(withoutComment(afterName));
      if (list.empty())
        return "key needs a key: one character, or a name such as enter, esc, up, f1";
      if (list.size() > 1)
        return "key takes one key, not " + quoteForMessage(trimmed(withoutComment(afterName)));
      keyName = list[0];
    }
    if (!trimmed(withoutComment(after)).empty()) return "key takes one key";
    std::optional<KeyStroke> key = keyFromName(keyName);
    if (!key) return "unknown key " + quoteForMessage(keyName);
    command.keys = {*key};
    return {};
  }

  // The comment goes before the trimming, so blanks ahead of its '#' are dropped as well.
  // `argument` keeps inner blanks for text and file names; `list` holds the same text as separate
  // words.
  std::string_view argument = trimmed(withoutComment(afterName));
  std::vector<std::string_view> list = words(argument);
  auto noArguments = [&](std::string_view what) -> std::string {
    return list.empty() ? std::string() : std::string(what) + " takes no arguments";
  };

  if (name == "wait") {
    command.kind = CommandKind::Wait;
    if (list.empty()) return "wait needs a number of milliseconds";
    if (list.size() > 1) return "wait takes one number of milliseconds";
    int64_t ms = 0;
    if (!parseNumber(list[0], 0, kMaxWaitMs, ms)) {
      return "wait needs a whole number of milliseconds from 0 to " + std::to_string(kMaxWaitMs) +
             ", not " + quoteForMessage(list[0]);
    }
    command.ms = uint32_t(ms);
    return {};
  }
  if (name == "move") {
    command.kind = CommandKind::Move;
    std::string range = "from -" + std::to_string(kMaxMotion) + " to " + std::to_string(kMaxMotion);
    if (list.size() != 2) return "move needs two whole numbers DX DY " + range;
    int64_t dx = 0, dy = 0;
    for (int i = 0; i < 2; ++i) {
      if (!parseNumber(list[i], -kMaxMotion, kMaxMotion, i == 0 ? dx : dy)) {
        return "move needs whole numbers " + range + ", not " + quoteForMessage(list[i]);
      }
    }
    command.dx = int(dx);
    command.dy = int(dy);
    return {};
  }
  if (name == "point") {
    command.kind = CommandKind::Place;
    const char* range = "X from 0 to 319 and Y from 0 to 199";
    if (list.size() != 2) return std::string("point needs two whole numbers: ") + range;
    int64_t x = 0, y = 0;
    if (!parseNumber(list[0], 0, 319, x) || !parseNumber(list[1], 0, 199, y)) {
      return std::string("point needs ") + range + ", not " + quoteForMessage(argument);
    }
    command.x = int(x);
    command.y = int(y);
    return {};
  }
  if (name == "down" || name == "up" || name == "click") {
    command.kind = name == "down" ? CommandKind::Down
                   : name == "up" ? CommandKind::Up
                                  : CommandKind::Click;
    if (list.empty()) {
      return std::string(name) + " needs a button: left, right, middle or a set such as left+right";
    }
    if (list.size() > 1)
      return std::string(name) + " takes one button or one set such as left+right";
    std::string problem;
    if (!parseButtons(list[0], command.buttons, problem)) return problem;
    return {};
  }
  if (name == "type") {
    command.kind = CommandKind::Type;
    if (argument.empty()) return "type needs text";
    // A tab between words, or any byte of a UTF-8 letter outside ASCII, is refused here, so each
    // character becomes one keystroke with scan 0. Inner spaces are typed as they stand; those at
    // the ends are already gone.
    for (size_t i = 0; i < argument.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(argument[i]);
      if (c < ' ' || c > '~') {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", c);
        return std::string(
                   "type can only type printable ASCII characters and spaces, not the byte ") +
               hex;
      }
      command.keys.push_back(KeyStroke{c, 0});
    }
    return {};
  }
  if (name == "shot") {
    command.kind = CommandKind::Shot;
    if (argument.empty()) return "shot needs a file name";
    // The whole argument is the name, so a file name may contain blanks.
    command.file = std::string(argument);
    return {};
  }
  if (name == "clipboard") {
    command.kind = CommandKind::Clipboard;
    if (argument.empty()) return "clipboard needs a file name";
    command.file = std::string(argument);
    return {};
  }
  if (name == "dump") {
    std::string_view fileName;
    // The first word picks the dump and everything after it is the file name, blanks included:
    // `dump vram my file` writes to `my file`.
    std::string_view what = firstWord(argument, fileName);
    fileName = trimmed(fileName);
    if (what.empty()) return "dump needs what to dump: screen, vram, dac, tones or clipboard";
    if (what == "screen") {
      command.kind = CommandKind::DumpScreen;
    } else if (what == "vram") {
      command.kind = CommandKind::DumpVram;
    } else if (what == "dac") {
      command.kind = CommandKind::DumpDac;
    } else if (what == "tones") {
      command.kind = CommandKind::DumpTones;
    } else if (what == "clipboard") {
      command.kind = CommandKind::DumpClipboard;
    } else {
      return "unknown dump " + quoteForMessage(what) + " (screen, vram, dac, tones or clipboard)";
    }
    if (fileName.empty()) return "dump " + std::string(what) + " needs a file name";
    command.file = std::string(fileName);
    return {};
  }
  if (name == "quit") {
    command.kind = CommandKind::Quit;
    return noArguments("quit");
  }
  return "unknown command " + quoteForMessage(name);
}

}  // namespace

bool parseScript(std::string_view text, std::string_view name, Script& script, std::string& error) {
  script = Script{std::string(name), {}};
  int lineNumber = 0;
  while (!text.empty()) {
    size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // A final newline starts no extra line: once it is cut off, the text is empty and the loop
    // ends. With no newline left, the rest of the text is the last line.
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    // Counted for blank and comment lines too, so the numbers in messages match an editor's.
    ++lineNumber;
    // Lets files with CR LF line ends parse like those with LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    ScriptCommand command;
    command.line = lineNumber;
    bool isCommand = false;
    std::string problem = parseLine(line, command, isCommand);
    if (!problem.empty()) {
      error = std::string(name) + ":" + std::to_string(lineNumber) + ": " + problem;
      // Commands before the bad line are dropped, so the caller gets a whole script or none of it.
      script.commands.clear();
      return false;
    }
    if (isCommand) script.commands.push_back(std::move(command));
  }
  return true;
}

bool loadScript(const std::filesystem::path& path, Script& script, std::string& error) {
  std::error_code ignored;
  // On some systems a directory can be opened as a file and fails only when read, so it is caught
  // here with a clear reason. If the test itself fails, as for a missing path, it gives false and
  // the open below reports the problem.
  if (std::filesystem::is_directory(path, ignored)) {
    error = "cannot read script " + quoteForMessage(path.string()) + ": it is a directory";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read script " + quoteForMessage(path.string()) + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  // Copying from an empty file sets the fail bit of `text`, not of `in`, so an empty file goes on
  // to be parsed as a script with no commands.
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read script " + quoteForMessage(path.string()) + ": read error";
    return false;
  }
  return parseScript(text.str(), path.string(), script, error);
}

}  // namespace quilbo
