#pragma once
// The whole program as one procedure, which main.cpp runs in a host.
#include "editor/main_screen.h"
#include "state/program.h"

namespace quilbo {

// The whole program: start-up, main loop, closing title; ends the run through p.m.endRun.
[[noreturn]] void runProgram(Program& p);
// Start-up steps up to and including the default palette (title included): afterwards the main
// screen shows and the main loop may run. Tests call it before driving single procedures.
void startProgram(Program& p);
// Polls until the quit request, then the closing title, text mode and exit code 0.
[[noreturn]] void runMainLoop(Program& p);

void dispatchPress(Program& p);

}  // namespace quilbo
