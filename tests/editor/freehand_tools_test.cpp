// The pencil, the eraser and the spray, stroke by stroke, with their snapshots and pauses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor/canvas.h"
#include "editor/tools.h"
#include "editor_test_support.h"
#include "platform/random.h"
#include "screen/screen_primitives.h"

namespace quilbo::testing {
namespace {

constexpr uint8_t kPaint = 47;

using StepFn = void (*)(Program&);

TEST(PencilTest, PaintsThePixelAndItsCell) {
  ProgramFixture f;
  placePointer(f.p, 20, 30);
  leftStep(f.p, pencilStep, false);
  EXPECT_EQ(pixelsOfColour(f.m, kPaint), PixelSet{Pixel(20, 30)});
  EXPECT_TRUE(zoomMismatches(f.p).empty());
  EXPECT_EQ(f.pixel(zoomCellX(20) + 2, zoomCellY(30) + 2), kPaint);
}

// The first iteration of a press takes the snapshot, later ones do not, so undo takes back the
// whole stroke; a press on a cell that already has the colour changes nothing but the snapshot.
TEST(PencilTest, SnapshotAtTheStartOfEachPress) {
  ProgramFixture f;
  drag(f.p, pencilStep, {{5, 20}});
  std::vector<uint8_t> afterFirst = previewArea(f.m);
  drag(f.p, pencilStep, {{6, 20}, {7, 20}, {8, 20}});
  EXPECT_EQ(pixelsOfColour(f.m, kPaint).size(), 4u);
  restoreSnapshot(f.p);
  EXPECT_EQ(previewArea(f.m), afterFirst);

  drag(f.p, pencilStep, {{5, 20}});  // already the current colour
  EXPECT_EQ(previewArea(f.m), afterFirst);
  writePixel(f.p, 5, 20, 0);
  restoreSnapshot(f.p);
  EXPECT_EQ(previewArea(f.m), afterFirst);
}

TEST(PencilTest, DoesNothingOffTheZoomView) {
  ProgramFixture f;
  Program& p = f.p;
  setSpriteSize(p, 19, 38);
  std::array<uint8_t, kUndoBlockSize> undo = p.canvas.undoBlock;
  std::vector<uint8_t> before = previewArea(f.m);
  for (Pixel at : {Pixel(0, 20), Pixel(21, 20), Pixel(10, 12), Pixel(10, 52)}) {
    drag(p, pencilStep, {at});
  }
  EXPECT_EQ(previewArea(f.m), before);
  EXPECT_EQ(p.canvas.undoBlock, undo);
}

struct ScatterCase {
  char tool;
  uint8_t size;
};

void PrintTo(const ScatterCase& c, std::ostream* os) {
  *os << c.tool << " size " << int(c.size);
}

std::string scatterName(const ::testing::TestParamInfo<ScatterCase>& info) {
  return std::string(info.param.tool == tool::kSpray ? "Spray" : "Eraser") + "Size" +
         std::to_string(info.param.size);
}

StepFn stepOf(char t) {
  return t == tool::kSpray ? sprayStep : eraserStep;
}

class ScatterTest : public ::testing::TestWithParam<ScatterCase> {};

// Points fall in the square of side 2*size-1 around the pointer; sizes 0 and 1 paint only the
// centre.
TEST_P(ScatterTest, StaysInItsSquare) {
  auto [t, size] = GetParam();
  ProgramFixture f;
  f.p.editor.toolSize = size;
  std::array<uint8_t, kUndoBlockSize> undo = f.p.canvas.undoBlock;
  placePointer(f.p, 30, 30);
  for (int i = 0; i < 600; ++i) leftStep(f.p, stepOf(t), i > 0);
  PixelSet painted = pixelsOfColour(f.m, kPaint);
  int reach = size == 0 ? 0 : size - 1;
  int widest = 0;
  for (auto [x, y] : painted) {
    EXPECT_LE(std::abs(x - 30), reach) << x << "," << y;
    EXPECT_LE(std::abs(y - 30), reach) << x << "," << y;
    widest = std::max({widest, std::abs(x - 30), std::abs(y - 30)});
  }
  EXPECT_TRUE(painted.count({30, 30}));
  EXPECT_EQ(widest, reach);  // the whole square is in reach
  EXPECT_TRUE(zoomMismatches(f.p).empty());
  EXPECT_EQ(f.p.canvas.undoBlock, undo);  // neither tool takes a snapshot
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScatterTest,
    ::testing::Values(ScatterCase{tool::kSpray, 0}, ScatterCase{tool::kSpray, 1},
                      ScatterCase{tool::kSpray, 4}, ScatterCase{tool::kSpray, 12},
                      ScatterCase{tool::kEraser, 0}, ScatterCase{tool::kEraser, 1},
                      ScatterCase{tool::kEraser, 4}, ScatterCase{tool::kEraser, 12}),
    scatterName);

// Around the corners of a smaller sprite, and with the pointer off the zoom view, only pixels of
// the sprite are painted.
TEST(ScatterEdgeTest, PaintsOnlyInsideTheSprite) {
  for (char t : {tool::kSpray, tool::kEraser}) {
    ProgramFixture f;
    Program& p = f.p;
    setSpriteSize(p, 19, 14);
    p.editor.toolSize = 12;
    std::array<uint8_t, VideoMemory::kSize> before = f.m.video.bytes();
    for (Pixel at : {Pixel(1, 13), Pixel(20, 27), Pixel(-2, 20), Pixel(10, 9)}) {
      placePointer(p, at.first, at.second);
      for (int i = 0; i < 300; ++i) leftStep(p, stepOf(t), i > 0);
    }
    erasePointer(p);
    PixelSet painted = pixelsOfColour(f.m, kPaint);
    EXPECT_TRUE(painted.count({1, 20}) || painted.count({2, 20})) << t;  // reached from the left
    EXPECT_EQ(changedOutsideSprite(p, before), PixelSet{}) << t;
  }
}

// The spray draws offset, sign, offset, sign for each point, and pauses 20 ms a step unless the
// point's column misses the sprite; near the left edge both kinds of miss happen.
TEST(ScatterEdgeTest, SprayFollowsItsDrawsAndPausesUnlessTheColumnMisses) {
  ProgramFixture f;
  f.p.editor.toolSize = 6;
  placePointer(f.p, 2, 15);
  Random reference = f.m.random;
  PixelSet expected;
  uint64_t expectedUs = 0;
  int columnMisses = 0;
  for (int i = 0; i < 200; ++i) {
    int a = reference.next(6), s = reference.next(2), b = reference.next(6), t = reference.next(2);
    int x = s == 1 ? 2 + a : 2 - a, y = t == 1 ? 15 + b : 15 - b;
    if (x <= 0) {
      ++columnMisses;
      continue;
    }
    expectedUs += 20000;
    if (y >= 13) expected.insert({x, y});
  }
  ASSERT_GT(columnMisses, 0);
  uint64_t start = f.m.nowUs();
  for (int i = 0; i < 200; ++i) leftStep(f.p, sprayStep, i > 0);
  EXPECT_EQ(f.m.nowUs() - start, expectedUs);
  EXPECT_EQ(pixelsOfColour(f.m, kPaint), expected);
}

// The spray pauses 20 ms a step, also when the point misses the sprite's rows; the eraser never.
TEST(ScatterEdgeTest, SprayPausesAndEraserDoesNot) {
  ProgramFixture f;
  f.p.editor.toolSize = 1;
  placePointer(f.p, 30, 5);  // the sprite's column, above its rows
  uint64_t start = f.m.nowUs();
  sprayStep(f.p);
  EXPECT_EQ(f.m.nowUs() - start, 20000u);
  placePointer(f.p, 30, 30);
  start = f.m.nowUs();
  eraserStep(f.p);
  EXPECT_EQ(f.m.nowUs() - start, 0u);
  EXPECT_EQ(f.pixel(30, 30), kPaint);
}

}  // namespace
}  // namespace quilbo::testing
