#pragma once
// The host options of the quilbo command line, read before any host starts.
#include <string>
#include <vector>

namespace quilbo {

// The command line of the quilbo binary: host options first, each beginning with "--"; from the
// first argument that does not (or after a lone "--") everything belongs to the program.
struct HostOptions {
  int scale = 3;  // window size in screen pixels per picture pixel, 1..10
  bool fullscreen = false;
  double mouseSpeed = 0.25;  // driver counts per raw mouse count
  // --mouse free: the desktop pointer moves freely and the program's pointer is where it is;
  // --mouse capture: the window takes the mouse and its motion moves the program's pointer.
  bool mouseFree = true;
  std::string recordFile;
  bool headless = false;
  std::string scriptFile;
  std::string stateDir;  // where the recovery file lives; empty: the host's default
  std::string language;  // --lang: "es" or "en"; empty to go by /0 and, in a window, the locale
  bool help = false;
  bool version = false;  // --version: name and version, and nothing else
  std::vector<std::string> programArguments;
};

// Reads the arguments after the binary's name. On a bad command line returns false with `error`
// set to one line naming the problem.
bool parseHostOptions(const std::vector<std::string>& arguments, HostOptions& options,
                      std::string& error);

// The text of --help: usage and options. `hotkeys` is appended as the window's own list.
std::string hostOptionsHelp(const std::string& hotkeys);

}  // namespace quilbo
