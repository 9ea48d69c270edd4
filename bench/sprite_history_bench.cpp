// What the saved history costs: the history file of a sprite made in 1,000 strokes encoded, and
// saved beside the sprite as a save does it (temporary file, flush to the disk, rename, directory
// sync), next to the sprite's own save for comparison; and the timelapse of those 1,000 steps,
// with the GIF's bytes as a counter. The folder is made under $TMPDIR (or /tmp): point TMPDIR at
// the disk to measure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/history_file.h"
#include "formats/history_log.h"
#include "formats/timelapse_gif.h"
#include "platform/dos_files.h"
#include "platform/file_blocks.h"

namespace {

using namespace quilbo;
using namespace quilbo::history_layout;
namespace fs = std::filesystem;

// A 62x39 sprite drawn in 1,000 strokes of five pixels, with its sprite file.
struct MadeSprite {
  SavedHistory history;
  std::vector<uint8_t> spriteFile;
  MadeSprite() {
    HistoryState log;
    HistoryPicture work{};
    work[kWidthM1] = 61;
    work[kHeightM1] = 38;
    for (size_t i = 0; i < 768; ++i) work[kPalette + i] = uint8_t(i % 64);
    startHistoryLog(log, work);
    for (int k = 0; k < 1000; ++k) {
      for (int d = 0; d < 5; ++d) work[pixelAt((k * 7 + d) % 62, (k * 3) % 39)] = uint8_t(k + d);
      recordHistoryStep(log, work, HistoryAction::PencilStroke);
    }
    history = ownHistory(log);
    spriteFile = {61, 0, 38, 0};
    for (int y = 0; y < 39; ++y)
      for (int x = 0; x < 62; ++x) spriteFile.push_back(work[pixelAt(x, y)]);
    spriteFile.resize(2502, 0);
  }
};

const MadeSprite& madeSprite() {
  static const MadeSprite made;
  return made;
}

struct Folder {
  fs::path path;
  Folder() {
    const char* tmp = std::getenv("TMPDIR");
    path = fs::path(tmp && tmp[0] ? tmp : "/tmp") /
           ("quilbo-history-bench-" + std::to_string(::getpid()));
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code error;
    fs::remove_all(path, error);
  }
};

void BM_HistoryFileOf1000Steps(benchmark::State& state) {
  const MadeSprite& made = madeSprite();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> file = historyFileBytes(made.spriteFile, made.history);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_HistoryFileOf1000Steps)->Unit(benchmark::kMicrosecond);

void BM_SpriteSave(benchmark::State& state) {
  const MadeSprite& made = madeSprite();
  Folder folder;
  DosFiles files(folder.path);
  for (auto _ : state) writeFileBlock(files, "BOAT.spr", made.spriteFile);
}
BENCHMARK(BM_SpriteSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_HistorySaveOf1000Steps(benchmark::State& state) {
  const MadeSprite& made = madeSprite();
  Folder folder;
  DosFiles files(folder.path);
  for (auto _ : state)
    writeCompanionBlock(files, ".BOAT.sph", historyFileBytes(made.spriteFile, made.history));
}
BENCHMARK(BM_HistorySaveOf1000Steps)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TimelapseOf1000Steps(benchmark::State& state) {
  const MadeSprite& made = madeSprite();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> gif = timelapseGif(made.history, {});
    bytes = gif.size();
    benchmark::DoNotOptimize(gif.data());
  }
  state.counters["gif_bytes"] = double(bytes);
}
BENCHMARK(BM_TimelapseOf1000Steps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
