// The quilbo binary: reads the host options, picks the window or the headless host and runs
// the program in it.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/desktop_start.h"
#include "hosts/headless/headless_host.h"
#include "hosts/script/host_options.h"
#ifdef __EMSCRIPTEN__
#include "hosts/web/web_host.h"
#else
#include "hosts/sdl/sdl_host.h"
#endif
#include "platform/machine.h"
#include "shell/main_loop.h"
#include "state/program.h"

namespace {

// The keys the window keeps for itself; they never reach the program.
const std::string kWindowHotkeys =
    "  Alt+Enter          full screen on and off\n"
    "  Ctrl+F10           switch between a free and a captured mouse\n"
    "  Ctrl+F5            screenshot, saved as quilbo-001.png, quilbo-002.png, ...\n"
    "  closing the window ends the run\n";

#ifndef __EMSCRIPTEN__
// Where the window keeps the work in progress unless told otherwise: the user's XDG state
// folder (a relative XDG_STATE_HOME is not one, and is passed over).
std::filesystem::path defaultStateDirectory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::filesystem::path(state) / "quilbo";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "state" / "quilbo";
  return {};
}
#endif

}  // namespace

int main(int argc, char** argv) {
  using namespace quilbo;
  constexpr int kUsageExitCode = 2;

  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  HostOptions options;
  std::string error;
  if (!parseHostOptions(arguments, options, error)) {
    std::cerr << "quilbo: " << error << '\n';
    return kUsageExitCode;
  }
  if (options.help) {
    std::cout << hostOptionsHelp(kWindowHotkeys);
    return 0;
  }
  if (options.version) {
    std::cout << "quilbo " QUILBO_VERSION "\n";
    return 0;
  }

  auto program = [](Machine& m) {
    auto p = std::make_unique<Program>(m);
    runProgram(*p);
  };

#ifdef __EMSCRIPTEN__
  if (options.headless) {
    std::cerr << "quilbo: --headless is for the desktop build, not the web page\n";
    return kUsageExitCode;
  }
  // In the web page the program works in the page's lasting store; when the page cannot have
  // one, it says so beside the screen and the files last as long as the page.
  std::string store, stateFolder;
  const bool lastingStore = openWebStore(store, stateFolder);
  std::error_code noStore;
  std::filesystem::current_path(store, noStore);
#endif

  // Read before the machine exists, so that a bad script stops the run before it starts.
  Script script;
  if (options.headless && !loadScript(options.scriptFile, script, error)) {
    std::cerr << "quilbo: " << error << '\n';
    return kUsageExitCode;
  }

  std::error_code noDirectory;
  std::filesystem::path directory = std::filesystem::current_path(noDirectory);
  if (noDirectory) {
    std::cerr << "quilbo: cannot use the current directory: " << noDirectory.message() << '\n';
    return kUsageExitCode;
  }
  // The files given are opened where they are, and the program works in the first one's folder.
  std::vector<std::string> switches, files;
  splitProgramArguments(options.programArguments, switches, files);
  std::vector<std::filesystem::path> givenFiles;
  for (const std::string& file : files) {
    givenFiles.push_back((directory / file).lexically_normal());
  }
  std::error_code noFolder;
  if (!givenFiles.empty() && std::filesystem::is_directory(givenFiles[0].parent_path(), noFolder)) {
    directory = givenFiles[0].parent_path();
  }
  [[maybe_unused]] const auto environment = [](const char* name) -> const char* {
    return std::getenv(name);
  };
#ifndef __EMSCRIPTEN__
  // Started from the menu, the window works in a folder of its own rather than in the home
  // folder; a start from a terminal anywhere else works there.
  const char* home = std::getenv("HOME");
  if (!options.headless && givenFiles.empty() && home &&
      std::filesystem::equivalent(directory, home, noFolder)) {
    const std::filesystem::path folder = menuStartFolder(environment);
    if (!folder.empty() && prepareMenuStartFolder(folder, installedExamples(), error)) {
      directory = folder;
    } else if (!folder.empty()) {
      std::cerr << "quilbo: " << error << "; working in the home folder\n";
    }
  }
#endif
  auto machine = std::make_unique<Machine>(directory);
  machine->arguments = switches;
  machine->givenFiles = givenFiles;
  // --lang decides; without it the window speaks the desktop's language unless /0 asks for
  // English, and a scripted run keeps the program's own choice so that every script runs alike.
  if (!options.language.empty()) {
    machine->startInEnglish = options.language == "en";
  }
#ifndef __EMSCRIPTEN__
  // (The page gives /0 itself from the browser's language.)
  else if (!options.headless && (switches.empty() || switches[0] != "/0")) {
    machine->startInEnglish = !localeIsSpanish(environment);
  }
#endif
  // A scripted run keeps no recovery unless asked, so that it leaves nothing behind.
  if (!options.stateDir.empty()) {
    machine->stateDirectory = std::filesystem::absolute(options.stateDir, noDirectory);
  } else if (!options.headless) {
#ifdef __EMSCRIPTEN__
    // In the page's own store, where DIR never looks, so that it lasts as the files do; each
    // open tab has a folder of its own there.
    machine->stateDirectory = directory / stateFolder;
#else
    machine->stateDirectory = defaultStateDirectory();
    machine->stateDirectoryMissing = machine->stateDirectory.empty();
#endif
  }

  if (options.headless) return runHeadless(script, *machine, program);

#ifdef __EMSCRIPTEN__
  WebOptions web;
  web.mouseSpeed = options.mouseSpeed;
  web.mouseFree = options.mouseFree;
  web.recordFile = options.recordFile;
  web.lastingStore = lastingStore;
  return runWeb(web, *machine, program);
#else
  SdlOptions sdl;
  sdl.scale = options.scale;
  sdl.fullscreen = options.fullscreen;
  sdl.mouseSpeed = options.mouseSpeed;
  sdl.mouseFree = options.mouseFree;
  sdl.recordFile = options.recordFile;
  return runSdl(sdl, *machine, program);
#endif
}
