#pragma once
// The window host, which main.cpp runs unless told otherwise.
#include <functional>
#include <string>

#include "platform/machine.h"

namespace quilbo {

struct SdlOptions {
  int scale = 3;
  bool fullscreen = false;
  double mouseSpeed = 0.25;
  bool mouseFree = true;  // else captured by a click, moving the pointer by its motion
  std::string recordFile;
};

// Runs the program in a real window: attaches the SDL host to the machine, runs program(m) until
// it ends by itself or the window is closed, and returns the exit code.
int runSdl(const SdlOptions& options, Machine& m, const std::function<void(Machine&)>& program);

}  // namespace quilbo
