// The pointer under a pen, a finger or a free desktop pointer: the host reports places on the
// screen, and the program's pointer goes to the 4-pixel step that holds each one.
#include <gtest/gtest.h>

#include <vector>

#include "editor/editor_test_support.h"
#include "support/scenario_helpers.h"

namespace quilbo {
namespace {

using testing::kStartupMs;
using testing::movePointerTo;
using testing::ProgramSession;
using testing::visibleScreen;

struct Place {
  int x, y;
};

// Clicks with the left button at each place, reached either by `point` or by mouse motion to
// the step that holds it; returns the screen after each click.
std::vector<std::vector<uint8_t>> clickAt(const std::vector<Place>& places, bool byPoint) {
  ProgramSession s;
  s.run(kStartupMs);
  std::vector<std::vector<uint8_t>> screens;
  for (const Place& place : places) {
    if (byPoint) {
      s.place(place.x, place.y);
      s.run(10);
    } else {
      movePointerTo(s, place.x / 4 * 4, place.y / 4 * 4);
    }
    s.click(kLeftButton);
    s.run(400);
    screens.push_back(visibleScreen(s.machine()));
  }
  return screens;
}

// A tap anywhere in a zoom cell paints that cell's pixel, and a tap on a panel's button presses
// it: pencil dots, then SPRITE on the top bar and INVERSE in its panel, which mirrors the dots.
// Each screen is the one that mouse motion to the same steps gives.
TEST(AbsolutePointer, ClicksActAtThePlaceAsMouseMotionToItsStepWould) {
  const std::vector<Place> places = {
      {76, 20},   // a zoom cell's top-left pixel: sprite pixel (2, 1)
      {83, 27},   // another cell's bottom-right pixel: sprite pixel (3, 2)
      {82, 2},    // SPRITE on the top bar
      {218, 27},  // INVERSE in the Sprites panel
  };
  const auto byPoint = clickAt(places, true);
  const auto byMotion = clickAt(places, false);
  ASSERT_EQ(byPoint.size(), byMotion.size());
  for (size_t i = 0; i < byPoint.size(); ++i) {
    EXPECT_EQ(testing::countDifferences(byPoint[i], byMotion[i]), 0) << "after click " << i;
  }
  // The dots were painted where the taps were, and INVERSE mirrored them (61 - x).
  const auto preview = [&](size_t shot, int x, int y) {
    return byPoint[shot][size_t(320 * (13 + y) + 1 + x)];
  };
  EXPECT_NE(preview(1, 2, 1), 0);
  EXPECT_NE(preview(1, 3, 2), 0);
  EXPECT_EQ(preview(3, 2, 1), 0);
  EXPECT_NE(preview(3, 59, 1), 0);
  EXPECT_NE(preview(3, 58, 2), 0);
}

TEST(AbsolutePointer, PlacesGoToTheirStepWithinThePointersLimits) {
  struct Case {
    Place place, pointer;
  } cases[] = {
      // (319, 199) and (313, 198) lie past the last steps the pointer may take.
      {{0, 0}, {0, 0}},         {{319, 199}, {312, 196}}, {{313, 198}, {312, 196}},
      {{311, 195}, {308, 192}}, {{69, 17}, {68, 16}},
  };
  ProgramSession s;
  s.run(kStartupMs);
  for (const Case& c : cases) {
    s.place(c.place.x, c.place.y);
    s.run(10);
    const PointerState& ptr = s.program().pointer;
    EXPECT_EQ(ptr.x, c.pointer.x) << c.place.x << "," << c.place.y;
    EXPECT_EQ(ptr.y, c.pointer.y) << c.place.x << "," << c.place.y;
    EXPECT_EQ(ptr.spriteX, (ptr.x - 64) / 4);
    EXPECT_EQ(ptr.spriteY, (ptr.y + 36) / 4);
  }
}

// The keys and the mouse still move the pointer after a place; it stays where they took it until
// the next place comes.
TEST(AbsolutePointer, KeysAndMotionMoveOnFromThePlace) {
  ProgramSession s;
  s.run(kStartupMs);
  s.place(101, 101);
  s.run(10);
  s.key("right");
  s.run(100);
  s.move(0, 2);
  s.run(100);
  EXPECT_EQ(s.program().pointer.x, 104);
  EXPECT_EQ(s.program().pointer.y, 108);
  s.place(101, 101);
  s.run(10);
  EXPECT_EQ(s.program().pointer.x, 100);
  EXPECT_EQ(s.program().pointer.y, 100);
}

}  // namespace
}  // namespace quilbo
