// Taps of a pen, a finger or a click at a new place: the place and the press come in the same
// millisecond, and the press must act there, whatever moment of the main loop's polls it lands on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "support/scenario_helpers.h"

namespace quilbo {
namespace {

using testing::kStartupMs;
using testing::ProgramSession;
using testing::SessionOptions;

using SpritePixel = std::pair<int, int>;

// The sprite pixels of the preview in the current colour (47 at start).
std::set<SpritePixel> paintedPixels(ProgramSession& s) {
  std::set<SpritePixel> painted;
  for (int y = 0; y < 39; ++y) {
    for (int x = 0; x < 62; ++x) {
      if (s.pixel(1 + x, 13 + y) == 47) painted.insert({x, y});
    }
  }
  return painted;
}

// The screen pixel inside the zoom cell of sprite pixel (x, y), off the cell's corner.
std::string placeOf(SpritePixel pixel) {
  return std::to_string(68 + 4 * pixel.first + 2) + " " + std::to_string(16 + 4 * pixel.second + 1);
}

TEST(Taps, EachTapActsWhereItLandsAtEveryPhaseOfThePolls) {
  // The tool's cell in the tool column ("" for the pencil, the tool at start).
  const std::pair<const char*, const char*> tools[] = {
      {"pencil", ""}, {"line", "16 136"}, {"rectangle", "16 112"}};
  for (const auto& [name, cell] : tools) {
    SCOPED_TRACE(name);
    ProgramSession s(SessionOptions{{"/0"}});
    s.run(kStartupMs);
    if (*cell) s.script(std::string("point ") + cell + "\nwait 20\nclick left\nwait 100");
    std::string taps;
    std::set<SpritePixel> tapped;
    // A main-loop pass polls three times, 150 us; waits one millisecond apart start the taps at
    // every moment of a pass, many times over.
    for (int i = 0; i < 24; ++i) {
      const SpritePixel pixel{2 + 2 * i, 3 + 5 * (i % 6)};
      tapped.insert(pixel);
      taps +=
          "point " + placeOf(pixel) + "\ndown left\nup left\nwait " + std::to_string(40 + i) + "\n";
    }
    s.script(taps);
    s.run(3000);
    EXPECT_EQ(paintedPixels(s), tapped);
  }
}

// A tap and the hand moving on within the same millisecond: the press belongs to the place it
// came with, not to the next one.
TEST(Taps, APressStaysWithItsPlaceWhenTheHandMovesOnAtOnce) {
  ProgramSession s(SessionOptions{{"/0"}});
  s.run(kStartupMs);
  std::string taps;
  std::set<SpritePixel> tapped;
  for (int i = 0; i < 6; ++i) {
    const SpritePixel pixel{4 + 3 * i, 10}, away{50, 30 - i};
    tapped.insert(pixel);
    taps += "point " + placeOf(pixel) + "\ndown left\nup left\npoint " + placeOf(away) + "\nwait " +
            std::to_string(30 + i) + "\n";
  }
  s.script(taps);
  s.run(1000);
  EXPECT_EQ(paintedPixels(s), tapped);
}

}  // namespace
}  // namespace quilbo
