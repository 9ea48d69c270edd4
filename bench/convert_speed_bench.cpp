// How long quilbo-convert takes to turn the example picture from PCX into PNG, as a whole process
// from start to exit, beside ImageMagick's convert doing the same on the same file; and how long
// it takes for the largest sprite sheet with its JSON, and for reading a palette picture back.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Runs each converter command repeatedly, one fresh child process at a time, and reduces the
// wall-clock times to a median and a best. A failed run travels up as a negative time from runOnce
// and as false from measure, and main turns it into exit status 1. Both converters write into a
// scratch folder named after this process's id, which main removes before either return.
extern char** environ;

namespace {

constexpr int kRuns = 25;

// The first executable of that name on PATH; empty if there is none.
std::string onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string directory = rest.substr(0, colon);
    // Without a colon the whole remainder was the last entry, so emptying it ends the loop. For
    // "/usr/bin::/bin" the entries are "/usr/bin", an empty one, which means the current
    // directory, and "/bin".
    rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    const std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// Seconds from spawning the command to its exit; negative if it failed.
double runOnce(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  // The pointers lead into the strings of command, which must therefore stay unchanged until the
  // spawn.
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  // posix_spawn does not search PATH, so the first word must already be a path to the program.
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Death by a signal counts as failure, just like a non-zero exit status.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

struct Timing {
  double best = 0, median = 0;
};

bool measure(const std::vector<std::string>& command, Timing& timing) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const double seconds = runOnce(command);
    // One failed run discards the whole series and leaves timing as it was.
    if (seconds < 0) return false;
    times.push_back(seconds);
  }
  std::sort(times.begin(), times.end());
  timing.best = times.front();
  // With 25 sorted times this is index 12, with twelve on either side.
  timing.median = times[times.size() / 2];
  return true;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const std::string picture = QUILBO_SOURCE_DIR "/examples/SUNSET.PCX";
  const fs::path scratch =
      fs::temp_directory_path() / ("convert-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  const std::string ours = (scratch / "ours.png").string();
  const std::string theirs = (scratch / "theirs.png").string();

  Timing quilbo;
  if (!measure({QUILBO_CONVERT_PATH, picture, ours}, quilbo)) {
    std::fprintf(stderr, "convert_speed_bench: quilbo-convert failed on %s\n", picture.c_str());
    fs::remove_all(scratch);
    return 1;
  }
  std::printf("quilbo-convert SUNSET.PCX -> PNG: median %.2f ms, best %.2f ms (%d runs)\n",
              quilbo.median * 1e3, quilbo.best * 1e3, kRuns);

  // ImageMagick: QUILBO_BENCH_IMAGEMAGICK names its program, else magick or convert on PATH.
  const char* given = std::getenv("QUILBO_BENCH_IMAGEMAGICK");
  std::string magick = given && *given ? given : onPath("magick");
  if (magick.empty()) magick = onPath("convert");
  int status = 0;
  Timing imageMagick;
  if (magick.empty()) {
    std::printf("ImageMagick not found (make bench installs it): no comparison\n");
  } else if (!measure({magick, picture, theirs}, imageMagick)) {
    std::fprintf(stderr, "convert_speed_bench: %s failed on %s\n", magick.c_str(), picture.c_str());
    status = 1;
  } else {
    std::printf("%s SUNSET.PCX -> PNG: median %.2f ms, best %.2f ms (%d runs)\n", magick.c_str(),
                imageMagick.median * 1e3, imageMagick.best * 1e3, kRuns);
    std::printf("ratio (ImageMagick / quilbo-convert, medians): %.1f\n",
                imageMagick.median / quilbo.median);
  }
  // The example animation as the largest sheet there is, and the program's own swatch sheet at
  // --scale 16 read back into a palette.
  const std::string animation = QUILBO_SOURCE_DIR "/examples/bounce.ani";
  const std::string palette = QUILBO_SOURCE_DIR "/examples/pal1.pal";
  const std::string sheet = (scratch / "bounce.png").string();
  const std::string swatches = (scratch / "swatches.png").string();
  const struct {
    const char* what;
    std::vector<std::string> command;
  } runs[] = {
      {"bounce.ani -> sheet PNG + JSON at --scale 16",
       {QUILBO_CONVERT_PATH, animation, sheet, "--json", "--scale", "16", "--max-size", "16384"}},
      {"pal1.pal -> swatch sheet at --scale 16",
       {QUILBO_CONVERT_PATH, palette, swatches, "--scale", "16"}},
      {"swatch sheet at --scale 16 -> .pal",
       {QUILBO_CONVERT_PATH, swatches, (scratch / "back.pal").string()}},
  };
  for (const auto& run : runs) {
    Timing timing;
    if (!measure(run.command, timing)) {
      std::fprintf(stderr, "convert_speed_bench: quilbo-convert failed on %s\n", run.what);
      status = 1;
      continue;
    }
    std::printf("quilbo-convert %s: median %.2f ms, best %.2f ms (%d runs)\n", run.what,
                timing.median * 1e3, timing.best * 1e3, kRuns);
  }
  fs::remove_all(scratch);
  return status;
}
