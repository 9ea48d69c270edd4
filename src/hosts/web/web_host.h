#pragma once
// The web page's host, which main.cpp runs in the emscripten build.
#include <functional>
#include <string>

#include "platform/machine.h"

namespace quilbo {

struct WebOptions {
  double mouseSpeed = 0.25;
  bool mouseFree = true;   // the page starts without pointer lock
  std::string recordFile;  // in the page's file system; empty: no recording
  // The working directory is the page's lasting store (openWebStore succeeded): a save succeeds
  // only once the store holds it. Without one, saves last as long as the page.
  bool lastingStore = false;
};

// Runs the program in the web page: the screen on the page's canvas, the page's mouse, keyboard
// and sound, and its lasting file store as the working directory. Returns the exit code when the
// program ends by itself.
int runWeb(const WebOptions& options, Machine& m, const std::function<void(Machine&)>& program);

// Puts the page's lasting file store in place and makes it the directory the program works in;
// false when the store cannot be had (the program then works in memory only). `stateFolder` is
// this tab's own folder in it for the work in progress: ".state" for the first tab open,
// ".state-2" for a second one beside it, and so on.
bool openWebStore(std::string& directory, std::string& stateFolder);

}  // namespace quilbo
