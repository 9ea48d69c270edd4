// Reading the quilbo command line: host options, then the program's own arguments.
#include "hosts/script/host_options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hosts/script/quoted.h"

namespace quilbo {
namespace {

// Takes the whole of `text` or fails: from_chars skips no spaces and takes no plus sign, and an
// empty text is an error. The number goes into `scale` before the range is checked, so "12"
// returns false but leaves 12 behind; callers must not use `scale` after a failure.
bool parseScale(std::string_view text, int& scale) {
  const char* end = text.data() + text.size();
  auto [stop, failure] = std::from_chars(text.data(), end, scale);
  // The `stop == end` test refuses trailing characters: "3x" parses as 3 but stops at the x.
  return failure == std::errc() && stop == end && scale >= 1 && scale <= 10;
}

// A plain decimal number such as 0.25 or 1e-1. Read with strtod, as not every standard library
// reads floating point through from_chars (the web build's does not).
bool parseSpeed(std::string_view text, double& speed) {
  if (text.empty() || text[0] == '+') return false;
  // strtod alone would also take leading spaces, "inf", "nan" and hexadecimal such as "0x10"; none
  // of them gets past this set of characters. A plus sign remains possible inside, as in "1e+2".
  if (text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
  // strtod reads up to a terminating zero, which a string_view does not promise.
  std::string copy(text);
  char* stop = nullptr;
  // strtod sets errno on a range error but never clears it, so an old value would make a good
  // number fail.
  errno = 0;
  speed = std::strtod(copy.c_str(), &stop);
  // The set of characters still lets through "1e", "1.2.3" and "-1": the first two stop before the
  // end of the copy, the last fails the sign test. Zero is refused too.
  return errno == 0 && stop == copy.c_str() + copy.size() && std::isfinite(speed) && speed > 0;
}

}  // namespace

// Returns false with `error` set at the first problem; `options` may then be partly filled. On
// success `error` is left as it was. `arguments` starts at the first real argument, without the
// program's name. When an option is repeated, the last value wins.
bool parseHostOptions(const std::vector<std::string>& arguments, HostOptions& options,
                      std::string& error) {
  options = HostOptions{};
  size_t i = 0;
  for (; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // The separator itself is dropped, so that whatever follows, even a word beginning with "--",
    // goes to the program: "--headless -- --x" hands over just "--x".
    if (argument == "--") {
      ++i;
      break;
    }
    // `i` stays on this argument, which becomes the program's first. A single dash ends the host
    // options too.
    if (!argument.starts_with("--")) break;

    // "--name value" or "--name=value".
    std::string_view name = argument;
    std::string value;
    // Kept apart from `value`, because "--record=" does give a value, an empty one, and must not
    // swallow the next argument.
    bool inlineValue = false;
    // Only the first equals sign splits: "--record=a=b" names the file "a=b".
    if (size_t equals = argument.find('='); equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      value = std::string(argument.substr(equals + 1));
      inlineValue = true;
    }
    // Each name here needs its own branch in the chain below; one without it would be accepted and
    // silently ignored.
    auto takesValue = name == "--scale" || name == "--mouse-speed" || name == "--mouse" ||
                      name == "--record" || name == "--script" || name == "--state-dir" ||
                      name == "--lang";
    auto isFlag =
        name == "--fullscreen" || name == "--headless" || name == "--help" || name == "--version";
    if (!takesValue && !isFlag) {
      error = "unknown option " + quoteForMessage(name) + " (see --help)";
      return false;
    }
    if (isFlag && inlineValue) {
      error = "option " + std::string(name) + " takes no value";
      return false;
    }
    if (takesValue && !inlineValue) {
      if (i + 1 >= arguments.size()) {
        error = "option " + std::string(name) + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like: "--record --headless" records to a file
      // called "--headless". `name` still views the previous argument, which stays valid as the
      // vector does not change.
      value = arguments[++i];
    }

    if (name == "--scale") {
      if (!parseScale(value, options.scale)) {
        error = "--scale needs a whole number from 1 to 10, not " + quoteForMessage(value);
        return false;
      }
    } else if (name == "--mouse-speed") {
      if (!parseSpeed(value, options.mouseSpeed)) {
        error = "--mouse-speed needs a positive number, not " + quoteForMessage(value);
        return false;
      }
    } else if (name == "--mouse") {
      if (value != "free" && value != "capture") {
        error = "--mouse needs free or capture, not " + quoteForMessage(value);
        return false;
      }
      options.mouseFree = value == "free";
    } else if (name == "--lang") {
      if (value != "es" && value != "en") {
        error = "--lang needs es or en, not " + quoteForMessage(value);
        return false;
      }
      options.language = value;
    } else if (name == "--state-dir") {
      if (value.empty()) {
        error = "option --state-dir needs a folder name";
        return false;
      }
      options.stateDir = value;
    } else if (name == "--record" || name == "--script") {
      // An empty name must be refused, as the checks after the loop read an empty file name as
      // "option not given".
      if (value.empty()) {
        error = "option " + std::string(name) + " needs a file name";
        return false;
      }
      (name == "--record" ? options.recordFile : options.scriptFile) = value;
    } else if (name == "--fullscreen") {
      options.fullscreen = true;
    } else if (name == "--headless") {
      options.headless = true;
    } else if (name == "--help") {
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    }
  }
  // `i` is at most the size here, even when the last argument was a value or "--"; the program
  // then gets an empty list.
  options.programArguments.assign(arguments.begin() + long(i), arguments.end());

  // Help and version skip the checks on combinations, so "--help --script x" succeeds. A bad
  // option anywhere before the program's arguments has already failed in the loop.
  if (options.help || options.version) return true;
  if (!options.scriptFile.empty() && !options.headless) {
    error = "--script needs --headless";
    return false;
  }
  if (options.headless && options.scriptFile.empty()) {
    error = "--headless needs --script FILE";
    return false;
  }
  if (options.headless && !options.recordFile.empty()) {
    error = "--record works only in the window, not with --headless";
    return false;
  }
  return true;
}

// The ranges and defaults in this text are typed by hand, so a change to parseScale's limits must
// be repeated here. `hotkeys` is appended as it comes, under its own heading, and brings its own
// line ends; when empty, the heading is left out as well.
std::string hostOptionsHelp(const std::string& hotkeys) {
  std::string text =
      "Usage: quilbo [host options] [/0] [FILE...]\n"
      "       quilbo --headless --script SCRIPT [host options] [/0] [FILE...]\n"
      "\n"
      "Host options come first and begin with --; everything from the first other argument on\n"
      "belongs to the program: /0 starts it in English, and each FILE (.spr, .pal, .ani, .pcx)\n"
      "is opened, in the folder of the first one. Started with no file in the home folder (from\n"
      "the menu), the window works in Quilbo in the documents folder, or ~/Quilbo, made with a\n"
      "copy of the examples the first time.\n"
      "\n"
      "  --scale N          window size: N screen pixels per picture pixel, 1 to 10 (default 3)\n"
      "  --fullscreen       start in full screen\n"
      "  --mouse free       the desktop pointer moves in and out of the window, and the\n"
      "                     editor's pointer is where it is; pens and tablets draw (default)\n"
      "  --mouse capture    a click in the window takes the mouse, whose motion moves the\n"
      "                     editor's pointer\n"
      "  --mouse-speed F    with --mouse capture: driver counts per raw mouse count, a positive\n"
      "                     number (default 0.25)\n"
      "  --record FILE      write what you do as a script that replays with --headless\n"
      "  --headless         run without a window, with input from a script\n"
      "  --script FILE      the script for --headless\n"
      "  --state-dir DIR    keep the work in progress in DIR, to bring it back after a crash\n"
      "                     (window default: $XDG_STATE_HOME/quilbo or ~/.local/state/quilbo;\n"
      "                     --headless keeps none without it)\n"
      "  --lang es|en       start in Spanish or English, whatever /0 and the desktop say\n"
      "                     (the window follows LC_ALL, LC_MESSAGES or LANG otherwise;\n"
      "                     --headless starts in Spanish unless /0 is given)\n"
      "  --help             show this text\n"
      "  --version          show the program's name and version\n";
  if (!hotkeys.empty()) text += "\nHotkeys in the window:\n" + hotkeys;
  return text;
}

}  // namespace quilbo
