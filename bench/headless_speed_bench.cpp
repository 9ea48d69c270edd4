// How fast the headless host runs the editor: machine seconds per wall second while the program
// sits in its main loop (what a scripted test of a long session costs).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "hosts/headless/headless_host.h"
#include "platform/machine.h"
#include "shell/main_loop.h"
#include "state/program.h"

int main() {
  using namespace quilbo;
  constexpr uint32_t kMachineMs = 600'000;  // ten minutes, the title sequence included

  Script script;
  std::string error;
  if (!parseScript("wait " + std::to_string(kMachineMs) + "\n", "idle", script, error)) {
    std::fprintf(stderr, "headless_speed_bench: %s\n", error.c_str());
    return 1;
  }
  double best = 0;
  for (int round = 0; round < 3; ++round) {
    Machine m(std::filesystem::temp_directory_path());
    m.arguments = {"/0"};
    std::ostringstream errors;
    auto start = std::chrono::steady_clock::now();
    runHeadless(
        script, m,
        [](Machine& machine) {
          auto p = std::make_unique<Program>(machine);
          runProgram(*p);
        },
        errors);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double ratio = double(m.nowUs()) / 1e6 / wall;
    if (ratio > best) best = ratio;
  }
  std::printf("headless host, idle editor: %.0f machine seconds per wall second (target >= 500)\n",
              best);
  return 0;
}
