// The cost of keeping the work safe. The editor looks at its work twice a second of machine time
// and writes the recovery file only when something changed:
//   - a look that finds nothing changed (what an idle editor pays, twice a second);
//   - a look after a change: the record built, encoded, written to a temporary file, flushed to
//     the disk and renamed over the old one (the target is under 1 ms), with and without a
//     workshop picture in it;
//   - the encoding alone, for the largest record.
// The state folder is made under $TMPDIR (or /tmp): point TMPDIR at the disk to measure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "formats/recovery_file.h"
#include "platform/image_block.h"
#include "platform/machine.h"
#include "screen/screen_primitives.h"
#include "shell/main_loop.h"
#include "shell/recovery.h"
#include "state/program.h"

namespace {

using namespace quilbo;
namespace fs = std::filesystem;

struct KeptEditor {
  fs::path folder;
  std::unique_ptr<Machine> m;
  std::unique_ptr<Program> p;

  explicit KeptEditor(bool withPicture) {
    const char* tmp = std::getenv("TMPDIR");
    folder = fs::path(tmp && tmp[0] ? tmp : "/tmp") /
             ("quilbo-recovery-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "work");
    m = std::make_unique<Machine>(folder / "work");
    m->stateDirectory = folder / "state";
    p = std::make_unique<Program>(*m);
    startProgram(*p);
    if (withPicture) {
      uint8_t* block = p->editor.pictureBuffer + 2;
      setImageSize(block, 320, 200);
      for (int i = 0; i < 64000; ++i) imagePixels(block)[i] = uint8_t(i * 7);
    }
    keepWorkSafe(*p);
  }
  ~KeptEditor() {
    p.reset();
    m.reset();
    std::error_code error;
    fs::remove_all(folder, error);
  }

  // Half a second of machine time and one poll: the look the editor takes.
  void look() {
    m->delay(uint32_t(kRecoveryCheckEveryUs / 1000));
    m->mouseButtons();
  }
};

void BM_LookWithNothingChanged(benchmark::State& state) {
  KeptEditor editor(state.range(0) != 0);
  editor.look();
  for (auto _ : state) editor.look();
  state.SetLabel(state.range(0) ? "with a workshop picture" : "sprite only");
}
BENCHMARK(BM_LookWithNothingChanged)->Arg(0)->Arg(1);

void BM_LookAndWriteAfterAChange(benchmark::State& state) {
  KeptEditor editor(state.range(0) != 0);
  uint8_t colour = 1;
  for (auto _ : state) {
    writePixel(*editor.p, 10, 20, colour++);
    editor.look();
  }
  state.SetLabel(state.range(0) ? "with a workshop picture" : "sprite only");
}
BENCHMARK(BM_LookAndWriteAfterAChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_EncodeTheLargestRecord(benchmark::State& state) {
  RecoveryRecord r;
  r.workingDirectory = "/home/someone/sprites";
  r.spritePixels.assign(62 * 39, 7);
  r.animationOpen = true;
  for (auto& slot : r.animation.frameSlots) slot.assign(kRecoveryFrameSlotMax, 3);
  r.picture.assign(kRecoveryPictureBytes, 9);
  for (auto _ : state) benchmark::DoNotOptimize(recoveryFileBytes(r));
}
BENCHMARK(BM_EncodeTheLargestRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
