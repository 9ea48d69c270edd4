// The undo history's cost: recording a step at the release of a stroke (a few pixels) and the
// worst step (every pixel of the preview area, the size and every colour), and undoing and
// redoing the worst step; with the bytes a step keeps. A release should not take noticeably
// longer for it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "editor/undo_history.h"
#include "platform/machine.h"
#include "screen/palette_hardware.h"
#include "shell/main_loop.h"

namespace {

using namespace quilbo;

struct Editor {
  Editor() : p(m) {
    startProgram(p);
    p.pointer.x = 148;  // over the zoom view, off the preview
    p.pointer.y = 120;
  }
  Machine m;
  Program p;
};

void paintStroke(Program& p, int k) {
  for (int x = 10; x < 30; ++x) p.m.video.setPixel(x, 30, uint8_t(k % 2 ? 47 : 0));
}

void paintEverything(Program& p, int k) {
  const uint8_t flip = k % 2 ? 0xFF : 0x00;
  for (int y = 13; y <= 51; ++y) {
    for (int x = 1; x <= 62; ++x) p.m.video.setPixel(x, y, uint8_t((x * 3 + y * 7) ^ flip));
  }
  p.editor.spriteWidthM1 = int16_t(k % 2 ? 40 : 61);
  p.editor.spriteHeightM1 = int16_t(k % 2 ? 20 : 38);
  for (size_t i = 0; i < p.workPalette.size(); ++i) p.workPalette[i] ^= 63;
}

void bytesPerStep(benchmark::State& state, const Program& p) {
  const HistoryState& h = p.history;
  state.counters["bytes_per_step"] =
      h.steps.empty() ? 0.0 : double(h.bytesUsed) / double(h.steps.size());
  state.counters["steps_kept"] = double(h.steps.size());
}

void BM_CommitStroke(benchmark::State& state) {
  Editor e;
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    paintStroke(e.p, ++k);
    state.ResumeTiming();
    commitHistoryStep(e.p, HistoryAction::PencilStroke);
  }
  bytesPerStep(state, e.p);
}
BENCHMARK(BM_CommitStroke)->Unit(benchmark::kMicrosecond);

void BM_CommitWorstStep(benchmark::State& state) {
  Editor e;
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    paintEverything(e.p, ++k);
    state.ResumeTiming();
    commitHistoryStep(e.p, HistoryAction::Load);
  }
  bytesPerStep(state, e.p);
}
BENCHMARK(BM_CommitWorstStep)->Unit(benchmark::kMicrosecond);

void BM_UndoAndRedoWorstStep(benchmark::State& state) {
  Editor e;
  paintEverything(e.p, 1);
  commitHistoryStep(e.p, HistoryAction::Load);
  for (auto _ : state) {
    undoHistoryStep(e.p);
    redoHistoryStep(e.p);
  }
}
BENCHMARK(BM_UndoAndRedoWorstStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
