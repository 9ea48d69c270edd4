// The line, rectangle, ellipse and continual line as drags over the sprite.
#include <gtest/gtest.h>

#include <cstdlib>
#include <queue>
#include <string>
#include <vector>

#include "editor/canvas.h"
#include "editor/tools.h"
#include "editor_test_support.h"
#include "screen/screen_primitives.h"

namespace quilbo::testing {
namespace {

// No test here sets a drawing colour, so this must equal the one the fixture starts with;
// otherwise pixelsOfColour would miss the shapes.
constexpr uint8_t kPaint = 47;

using StepFn = void (*)(Program&);

// Pixels of `set` reachable from `from` through 8-connected neighbours in `set`.
PixelSet connected(const PixelSet& set, Pixel from) {
  // The start goes in without a check against `set`, so an unpainted start makes the result differ
  // from `set` and the comparison in LineTest fails.
  PixelSet seen{from};
  std::queue<Pixel> todo;
  todo.push(from);
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        Pixel next{x + dx, y + dy};
        // insert reports true just the first time, so a pixel is queued once and the search ends;
        // the dx = dy = 0 case falls out here as well.
        if (set.count(next) && seen.insert(next).second) todo.push(next);
      }
    }
  }
  return seen;
}

struct Segment {
  Pixel from, to;
};

void PrintTo(const Segment& s, std::ostream* os) {
  *os << "(" << s.from.first << "," << s.from.second << ")-(" << s.to.first << "," << s.to.second
      << ")";
}

class LineTest : public ::testing::TestWithParam<Segment> {};

TEST_P(LineTest, JoinsItsEndPoints) {
  auto [a, b] = GetParam();
  ProgramFixture f;
  drag(f.p, lineStep, {a, b});
  PixelSet line = pixelsOfColour(f.m, kPaint);
  EXPECT_TRUE(line.count(a));
  EXPECT_TRUE(line.count(b));
  EXPECT_EQ(connected(line, a), line);
  // One pixel per step along the longer axis: (10,20)-(40,31) gives max(30, 11) + 1 = 31, and a
  // single point gives 1. With connectedness this rules out gaps and doubled pixels.
  size_t length = std::max(std::abs(a.first - b.first), std::abs(a.second - b.second)) + 1;
  EXPECT_EQ(line.size(), length);
  EXPECT_TRUE(zoomMismatches(f.p).empty());
}

INSTANTIATE_TEST_SUITE_P(Directions, LineTest,
                         ::testing::Values(Segment{{10, 20}, {40, 31}}, Segment{{40, 31}, {10, 20}},
                                           Segment{{5, 50}, {8, 14}}, Segment{{1, 13}, {62, 51}},
                                           Segment{{20, 30}, {20, 30}}));

class SquareTest : public ::testing::TestWithParam<Segment> {};

TEST_P(SquareTest, OutlinePassesBothCorners) {
  auto [a, b] = GetParam();
  ProgramFixture f;
  drag(f.p, squareStep, {a, b});
  EXPECT_EQ(pixelsOfColour(f.m, kPaint), rectangleOutline(a.first, a.second, b.first, b.second));
  EXPECT_TRUE(zoomMismatches(f.p).empty());
}

// Corners are given in either order; x1 = x2 = 7 collapses the outline to a vertical line of 11
// pixels, and the last case to one pixel.
INSTANTIATE_TEST_SUITE_P(Corners, SquareTest,
                         ::testing::Values(Segment{{10, 20}, {40, 31}}, Segment{{40, 31}, {10, 20}},
                                           Segment{{50, 14}, {3, 45}}, Segment{{1, 13}, {62, 51}},
                                           Segment{{7, 30}, {7, 40}}, Segment{{20, 30}, {20, 30}}));

TEST(CircleTest, EllipseIsClosedAndSymmetric) {
  ProgramFixture f;
  Pixel centre{30, 30};
  drag(f.p, circleStep, {centre, {40, 36}});  // radii 10 and 6
  PixelSet ellipse = pixelsOfColour(f.m, kPaint);
  for (Pixel extreme : {Pixel{20, 30}, Pixel{40, 30}, Pixel{30, 24}, Pixel{30, 36}}) {
    EXPECT_TRUE(ellipse.count(extreme)) << extreme.first << "," << extreme.second;
  }
  for (auto [x, y] : ellipse) {
    EXPECT_LE(std::abs(x - 30), 10);
    EXPECT_LE(std::abs(y - 30), 6);
    EXPECT_TRUE(ellipse.count({60 - x, y})) << "mirror in x of " << x << "," << y;
    EXPECT_TRUE(ellipse.count({x, 60 - y})) << "mirror in y of " << x << "," << y;
  }
  // Closed: from the centre, stepping through unpainted pixels, the edge cannot be reached.
  PixelSet inside{centre};
  std::queue<Pixel> todo;
  todo.push(centre);
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop();
    ASSERT_TRUE(x > 20 && x < 40 && y > 24 && y < 36) << "leak at " << x << "," << y;
    // Only the four straight neighbours are followed: an outline joined at corners is closed to
    // them, while diagonal steps would slip through it.
    for (Pixel next : {Pixel{x + 1, y}, Pixel{x - 1, y}, Pixel{x, y + 1}, Pixel{x, y - 1}}) {
      if (!ellipse.count(next) && inside.insert(next).second) todo.push(next);
    }
  }
  EXPECT_TRUE(zoomMismatches(f.p).empty());
}

// An ellipse reaching past the sprite is clipped to it, and drawing goes back to the whole
// screen afterwards.
TEST(CircleTest, EllipseIsClippedToTheSprite) {
  ProgramFixture f;
  Program& p = f.p;
  // The arguments are the size minus one: 19 and 14 leave columns 1 to 20 and rows 13 to 27. The
  // unclipped ellipse would span x -6 to 14 and y 8 to 24, so it is cut at the left and the top.
  setSpriteSize(p, 19, 14);
  // Taken after the resize, so that the resize itself does not count as a change outside the
  // sprite.
  std::array<uint8_t, VideoMemory::kSize> before = f.m.video.bytes();
  drag(p, circleStep, {{4, 16}, {14, 24}});  // radii 10 and 8 around (4, 16)
  PixelSet ellipse = pixelsOfColour(f.m, kPaint);
  EXPECT_FALSE(ellipse.empty());
  for (auto [x, y] : ellipse) {
    EXPECT_TRUE(x >= 1 && x <= 20 && y >= 13 && y <= 27) << x << "," << y;
  }
  EXPECT_EQ(changedOutsideSprite(p, before), PixelSet{});
  ViewportSettings view = f.m.graphics.getViewSettings();
  EXPECT_EQ(view.left, 0);
  EXPECT_EQ(view.top, 0);
  EXPECT_EQ(view.right, 319);
  EXPECT_EQ(view.bottom, 199);
  EXPECT_TRUE(zoomMismatches(p).empty());
}

// Every step puts the snapshot back first, so a drag leaves only the shape of its last step.
TEST(RubberBandTest, OnlyTheLastShapeStays) {
  const char* names[] = {"line", "square", "circle", "continual line"};
  int index = 0;
  for (StepFn step : {lineStep, squareStep, circleStep, continualLineStep}) {
    SCOPED_TRACE(names[index++]);
    std::vector<uint8_t> direct, dragged;
    // Both runs press at (25,30) and end at (37,41); the second wanders through four other points,
    // whose shapes must vanish and give back whatever they covered of the row of colour 9.
    for (bool viaDetours : {false, true}) {
      ProgramFixture f;
      // Something already in the picture, partly under the shapes.
      for (int x = 5; x <= 55; ++x) writePixel(f.p, int16_t(x), 33, 9);
      std::vector<Pixel> points{{25, 30}};
      if (viaDetours) points.insert(points.end(), {{60, 50}, {2, 14}, {26, 31}, {40, 20}});
      points.push_back({37, 41});
      drag(f.p, step, points);
      EXPECT_TRUE(zoomMismatches(f.p).empty());
      (viaDetours ? dragged : direct) = previewArea(f.m);
    }
    EXPECT_EQ(dragged, direct);
  }
}

TEST(ShapeTest, OneIterationPressDrawsOnePixel) {
  for (StepFn step : {lineStep, squareStep, continualLineStep}) {
    ProgramFixture f;
    drag(f.p, step, {{33, 22}});
    EXPECT_EQ(pixelsOfColour(f.m, kPaint), PixelSet{Pixel(33, 22)});
  }
}

// A press that began off the zoom view keeps the last anchor, (10, 20) after start-up, and takes
// no snapshot.
TEST(ShapeTest, PressFromOffTheZoomViewKeepsTheLastAnchor) {
  ProgramFixture f;
  std::array<uint8_t, kUndoBlockSize> undo = f.p.canvas.undoBlock;
  drag(f.p, lineStep, {{-3, 30}, {30, 20}});
  PixelSet line = pixelsOfColour(f.m, kPaint);
  EXPECT_TRUE(line.count({10, 20}));
  EXPECT_TRUE(line.count({30, 20}));
  EXPECT_EQ(line.size(), 21u);
  EXPECT_EQ(f.p.canvas.undoBlock, undo);
}

TEST(ContinualLineTest, EachPressGoesOnFromTheLastEnd) {
  ProgramFixture f;
  drag(f.p, continualLineStep, {{10, 20}, {30, 20}});
  drag(f.p, continualLineStep, {{50, 45}, {30, 40}});  // the second line runs (30,20)-(30,40)
  PixelSet lines = pixelsOfColour(f.m, kPaint);
  PixelSet expected;
  for (int x = 10; x <= 30; ++x) expected.insert({x, 20});
  for (int y = 20; y <= 40; ++y) expected.insert({30, y});
  EXPECT_EQ(lines, expected);

  // Undo takes back the second line only.
  restoreSnapshot(f.p);
  expected.clear();
  for (int x = 10; x <= 30; ++x) expected.insert({x, 20});
  EXPECT_EQ(pixelsOfColour(f.m, kPaint), expected);

  // Once the end is forgotten, a press starts a fresh line where it is.
  dropCutMarking(f.p);
  drag(f.p, continualLineStep, {{5, 45}, {7, 45}});
  // (5,45) is where a fresh line starts; had the old end survived, the line would start at
  // (30,40), which the undo left unpainted.
  EXPECT_TRUE(pixelsOfColour(f.m, kPaint).count({5, 45}));
  EXPECT_FALSE(pixelsOfColour(f.m, kPaint).count({30, 40}));
}

}  // namespace
}  // namespace quilbo::testing
