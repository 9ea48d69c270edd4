#pragma once
// A seeded random user for long headless runs: it moves, points with a pen, clicks every button it
// can see, holds buttons, drags and draws strokes, presses keys and types names, in every panel
// the program opens, while the checks of a healthy run are made all along.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quilbo::testing {

struct RandomRunOptions {
  uint64_t seed = 1;
  uint64_t machineMs = 180'000;    // machine time of the whole run, over as many program runs
  std::filesystem::path examples;  // the files the user finds in its working directory
  // Wall-clock seconds without any machine time passing before the run counts as hung.
  unsigned hangSeconds = 60;
};

struct RandomRunResult {
  bool healthy = true;
  std::string failure;  // what went wrong
  // The script of the last program run (the one that went wrong, on a failure), in the headless
  // host's script language: run in a copy of the working directory it reproduces the run.
  std::string script;
  // What that program run started with and ended on, so that a replay of the script can be
  // checked against it: the files of its working directory, its language, and the 64,000
  // visible bytes of the screen and the machine time when it ended.
  std::vector<std::pair<std::string, std::string>> startFiles;
  bool english = false;
  std::vector<uint8_t> screen;
  uint64_t lastRunMs = 0;
  uint64_t machineMs = 0;    // machine time the whole run covered, at least what was asked for
  unsigned programRuns = 0;  // a QUIT ends one program run and the next starts afresh
  uint64_t actions = 0;
};

// Runs the program under the random user. Checked all along: the program ends only by QUIT
// (exit code 0); machine time keeps advancing (a wall-clock watchdog aborts the process with the
// script otherwise); every idle pass of the main loop finds the memory arena at its start-up
// mark; after each program run nothing was written outside the working directory and no
// temporary file of a save is left in it. Under the sanitizers a crash prints the script too.
RandomRunResult runRandomUser(const RandomRunOptions& options);

}  // namespace quilbo::testing
