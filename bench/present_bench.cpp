// The cost of showing a changed screen in the window: the whole path from video memory to the
// display server, and the painting alone. Needs a display (bench/run.sh starts a virtual one).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hosts/sdl/screen_painter.h"
#include "hosts/sdl/sdl_screen.h"
#include "platform/dac.h"
#include "platform/video_memory.h"

namespace {

using namespace quilbo;

// One window for every benchmark.
SdlScreen* theScreen = nullptr;

void fillScreen(VideoMemory& video, uint8_t base) {
  for (int i = 0; i < VideoMemory::kVisible; ++i)
    video.write(uint16_t(i), uint8_t(base + i / 320 + i % 320));
}

Dac greyDac() {
  Dac dac;
  for (int i = 0; i < 256; ++i)
    dac.setRegister(uint8_t(i), uint8_t(i / 4), uint8_t(i / 4), uint8_t(i / 4));
  return dac;
}

// Every pixel changes: a panel opening, a picture loaded.
void BM_PresentWholeScreen(benchmark::State& state) {
  VideoMemory video;
  Dac dac = greyDac();
  uint8_t base = 0;
  theScreen->invalidate();
  theScreen->present(video, dac);
  for (auto _ : state) {
    fillScreen(video, ++base);
    theScreen->present(video, dac);
  }
}
BENCHMARK(BM_PresentWholeScreen)->Unit(benchmark::kMillisecond);

// The pointer moves one step: what the idle editor shows while the mouse moves.
void BM_PresentPointerMove(benchmark::State& state) {
  VideoMemory video;
  Dac dac = greyDac();
  theScreen->invalidate();
  theScreen->present(video, dac);
  int x = 0;
  for (auto _ : state) {
    for (int y = 0; y < 7; ++y) {
      for (int i = 0; i < 7; ++i) video.setPixel((x + i) % 320, 100 + y, 0);
    }
    x = (x + 4) % 312;
    for (int y = 0; y < 7; ++y) {
      for (int i = 0; i < 7; ++i) video.setPixel(x + i, 100 + y, 255);
    }
    theScreen->present(video, dac);
  }
}
BENCHMARK(BM_PresentPointerMove)->Unit(benchmark::kMillisecond);

// The colours change, the pixels do not: one step of a fade.
void BM_PresentPaletteStep(benchmark::State& state) {
  VideoMemory video;
  fillScreen(video, 0);
  Dac dac = greyDac();
  theScreen->invalidate();
  theScreen->present(video, dac);
  uint8_t level = 0;
  for (auto _ : state) {
    level = uint8_t((level + 1) % 64);
    dac.setRegister(0, level, level, level);
    theScreen->present(video, dac);
  }
}
BENCHMARK(BM_PresentPaletteStep)->Unit(benchmark::kMillisecond);

// The painting alone, into memory of a 960x720 window: this process's own share of a present.
void BM_PaintWholeScreen960x720(benchmark::State& state) {
  VideoMemory video;
  std::vector<uint32_t> pixels(960 * 720);
  ScreenPainter painter;
  ScreenPainter::Colours colours;
  for (uint32_t i = 0; i < 256; ++i) colours[i] = 0xFF000000u | i * 0x010101u;
  ScreenPainter::Target target{pixels.data(), 960, 720, 960, 0xFF000000u};
  painter.paint(video.bytes().data(), colours, target);
  uint8_t base = 0;
  for (auto _ : state) {
    fillScreen(video, ++base);
    benchmark::DoNotOptimize(painter.paint(video.bytes().data(), colours, target));
  }
}
BENCHMARK(BM_PaintWholeScreen960x720)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "present_bench: no display: %s\n", SDL_GetError());
    return 1;
  }
  // As the window host does on X11.
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  {
    SdlScreen screen;
    std::string error;
    if (!screen.open("Quilbo - present benchmark", 3, false, error)) {
      std::fprintf(stderr, "present_bench: %s\n", error.c_str());
      return 1;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    theScreen = &screen;
    std::printf("Present path at 960x720 (video driver %s); target: <= 0.3 ms a present\n",
                SDL_GetCurrentVideoDriver());
    benchmark::RunSpecifiedBenchmarks();
    theScreen = nullptr;
  }
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
