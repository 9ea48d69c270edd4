// What the editor in its window costs the machine it runs on: processor time while the program
// waits in its main loop, while the mouse moves, and its peak memory. The editor runs in a child
// process on the current display (bench/run.sh starts a virtual one); xdotool drives it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "hosts/sdl/sdl_host.h"
#include "platform/machine.h"
#include "shell/main_loop.h"
#include "state/program.h"

namespace {

using namespace quilbo;

constexpr int kMeasureSeconds = 20;

// utime + stime of a process, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name, which is in parentheses and may hold blanks.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

std::string statusField(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name + ":", 0) == 0) return line.substr(name.size() + 1);
  }
  return "?";
}

double percentOfOneCore(pid_t pid, int seconds) {
  double before = cpuSeconds(pid);
  auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return 100.0 * (cpuSeconds(pid) - before) / wall;
}

bool run(const std::string& command) {
  return std::system(command.c_str()) == 0;
}

std::string windowId() {
  std::unique_ptr<FILE, int (*)(FILE*)> out(
      popen("timeout 20 xdotool search --sync --onlyvisible --name '^Quilbo' | head -n1", "r"),
      pclose);
  char line[64] = {};
  if (!out || !std::fgets(line, sizeof line, out.get())) return {};
  std::string id = line;
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

}  // namespace

int main() {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "window_cpu_bench: needs a display (run it through bench/run.sh)\n");
    return 1;
  }
  std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("quilbo-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(directory);

  pid_t child = fork();
  if (child == 0) {
    std::filesystem::current_path(directory);
    Machine m(directory);
    m.arguments = {"/0"};
    // As the window runs for a user: keeping its work against a crash (QUILBO_BENCH_NO_STATE
    // measures without, for comparison).
    if (!std::getenv("QUILBO_BENCH_NO_STATE")) m.stateDirectory = directory / "state";
    int code = runSdl(SdlOptions{}, m, [](Machine& machine) {
      auto p = std::make_unique<Program>(machine);
      runProgram(*p);
    });
    std::_Exit(code);
  }

  std::string window = windowId();
  if (window.empty()) {
    std::fprintf(stderr, "window_cpu_bench: no window appeared\n");
    kill(child, SIGKILL);
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::seconds(8));  // the title sequence

  double idle = percentOfOneCore(child, kMeasureSeconds);
  std::printf("idle editor: %.2f %% of one core over %d s (target <= 0.5 %%)\n", idle,
              kMeasureSeconds);
  std::fflush(stdout);

  // Capture the mouse, then keep it moving back and forth for the whole measurement.
  run("xdotool mousemove --window " + window + " 480 360 click 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // One second of moves per xdotool run (a single argument may not be much longer), repeated.
  std::string moves = "while :; do xdotool";
  for (int i = 0; i < 100; ++i) {
    moves += " mousemove_relative -- 16 8 sleep 0.005 mousemove_relative -- -16 -8 sleep 0.005";
  }
  moves += "; done";
  pid_t mover = fork();
  if (mover == 0) {
    setpgid(0, 0);
    execl("/bin/sh", "sh", "-c", moves.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  setpgid(mover, mover);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  double moving = percentOfOneCore(child, kMeasureSeconds - 2);
  kill(-mover, SIGTERM);
  waitpid(mover, nullptr, 0);
  std::printf("mouse moving: %.2f %% of one core over %d s (target <= 3 %%)\n", moving,
              kMeasureSeconds - 2);

  std::string peak = statusField(child, "VmHWM");
  std::printf("peak resident memory: %s (target <= 25 MB)\n",
              peak.substr(peak.find_first_not_of(" \t")).c_str());

  kill(child, SIGINT);  // SDL turns it into a window close
  int status = 0;
  waitpid(child, &status, 0);
  std::filesystem::remove_all(directory);
  return 0;
}
