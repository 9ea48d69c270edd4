// Decoding a 320x200 PCX picture from its bytes in memory: a photograph (short runs, the file
// about 75 KB) and a cartoon (flat areas, long runs). Loading a picture should be bound by the
// disk, not by this.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/pcx_picture.h"

namespace {

using namespace quilbo;

std::array<uint8_t, 768> greyPalette() {
  std::array<uint8_t, 768> palette;
  for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i / 3);
  return palette;
}

// Smooth light with grain on it: neighbours seldom repeat, and about a quarter of the values are
// 192 or more, which the file holds as runs of one.
std::vector<uint8_t> photographFile() {
  std::vector<uint8_t> pixels(pcx::kPixels);
  uint32_t seed = 12345;
  for (int y = 0; y < pcx::kHeight; ++y) {
    for (int x = 0; x < pcx::kWidth; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int grain = int(seed >> 16) % 48;
      const int light = (x * 3 + y * 2) / 4 % 208;
      // Here and there the grain flattens out and two neighbours share a value.
      pixels[y * pcx::kWidth + x] =
          (seed >> 8) % 10 == 0 && x > 0 ? pixels[y * pcx::kWidth + x - 1] : uint8_t(light + grain);
    }
  }
  return encodePcxPicture(pixels, greyPalette());
}

// A few flat shapes on a plain sky.
std::vector<uint8_t> cartoonFile() {
  std::vector<uint8_t> pixels(pcx::kPixels);
  for (int y = 0; y < pcx::kHeight; ++y) {
    for (int x = 0; x < pcx::kWidth; ++x) {
      uint8_t colour = y < 140 ? 200 : 40;  // sky and grass
      const int dx = x - 230, dy = y - 50;
      if (dx * dx + dy * dy < 30 * 30) colour = 250;             // sun
      if (x > 40 && x < 120 && y > 90 && y < 150) colour = 12;   // house
      if (x > 70 && x < 90 && y > 120 && y < 150) colour = 100;  // door
      pixels[y * pcx::kWidth + x] = colour;
    }
  }
  return encodePcxPicture(pixels, greyPalette());
}

void decode(benchmark::State& state, const std::vector<uint8_t>& file) {
  PcxPicture picture;
  for (auto _ : state) {
    if (decodePcxPicture(file, picture) != 0 || picture.decodedPixels != pcx::kPixels) {
      state.SkipWithError("the picture did not decode");
      break;
    }
    benchmark::DoNotOptimize(picture.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
  state.counters["file_bytes"] = double(file.size());
  state.counters["ns_per_byte"] =
      benchmark::Counter(double(file.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

void BM_DecodePhotograph(benchmark::State& state) {
  decode(state, photographFile());
}
BENCHMARK(BM_DecodePhotograph)->Unit(benchmark::kMicrosecond);

void BM_DecodeCartoon(benchmark::State& state) {
  decode(state, cartoonFile());
}
BENCHMARK(BM_DecodeCartoon)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
