// The fill tool on small walled fixtures: what it fills, and that it never leaves the sprite.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor/canvas.h"
#include "editor/tools.h"
#include "editor_test_support.h"
#include "screen/screen_primitives.h"

namespace quilbo::testing {
namespace {

constexpr uint8_t kWall = 5;
constexpr uint8_t kPaint = 47;

// Draws rows of '#' (the wall colour) and '.' (colour 0) with the first row's first pixel at
// (x0, y0) of the preview.
void drawPattern(Program& p, int x0, int y0, const std::vector<std::string>& rows) {
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      writePixel(p, int16_t(x0 + x), int16_t(y0 + y), rows[y][x] == '#' ? kWall : 0);
    }
  }
}

// The pattern's '.' cells that should end up painted are marked '*'; returns the cells of colour
// `colour` inside the pattern's rectangle in the same notation.
std::vector<std::string> readPattern(const Machine& m, int x0, int y0,
                                     const std::vector<std::string>& shape) {
  std::vector<std::string> rows;
  for (size_t y = 0; y < shape.size(); ++y) {
    std::string row;
    for (size_t x = 0; x < shape[y].size(); ++x) {
      uint8_t v = m.video.pixel(int(x0 + x), int(y0 + y));
      row += v == kWall ? '#' : v == kPaint ? '*' : v == 0 ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

void fillAt(Program& p, int sx, int sy) {
  placePointer(p, sx, sy);
  leftStep(p, fillStep, false);
}

struct PatternCase {
  const char* name;
  std::vector<std::string> before;
  int clickX, clickY;  // within the pattern
  std::vector<std::string> after;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
  *os << c.name;
}

class FillPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FillPatternTest, FillsOnlyTheReachableArea) {
  const PatternCase& c = GetParam();
  ProgramFixture f;
  constexpr int x0 = 5, y0 = 15;
  drawPattern(f.p, x0, y0, c.before);
  f.p.editor.currentColour = kPaint;
  fillAt(f.p, x0 + c.clickX, y0 + c.clickY);
  EXPECT_EQ(readPattern(f.m, x0, y0, c.after), c.after);
  EXPECT_TRUE(zoomMismatches(f.p).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Areas, FillPatternTest,
    ::testing::Values(
        PatternCase{"InsideAnOutline",
                    {"#######", "#.....#", "#.....#", "#.....#", "#######"},
                    3,
                    2,
                    {"#######", "#*****#", "#*****#", "#*****#", "#######"}},
        // The channel's first pixel is recoloured by its wider neighbour; nothing passes it.
        PatternCase{
            "OnePixelChannelIsNotPassed",
            {"#############", "#...#####...#", "#...........#", "#...#####...#", "#############"},
            2,
            2,
            {"#############", "#***#####...#", "#****.......#", "#***#####...#", "#############"}},
        PatternCase{"DiagonalAreasAreNotJoined",
                    {"#########", "#...#####", "#...#####", "#...#####", "####...##", "####...##",
                     "####...##", "#########"},
                    2,
                    2,
                    {"#########", "#***#####", "#***#####", "#***#####", "####...##", "####...##",
                     "####...##", "#########"}},
        // A pixel with fewer than three neighbours of the area changes alone.
        PatternCase{"LineOnePixelWide",
                    {"#######", "#.....#", "#######"},
                    2,
                    1,
                    {"#######", "#.*...#", "#######"}},
        // Notches along an edge are recoloured although they pass nothing on.
        PatternCase{"NotchesAndCornersAreRecoloured",
                    {"#######", "##.#.##", "#.....#", "#.....#", "###.###", "#######"},
                    3,
                    2,
                    {"#######", "##*#*##", "#*****#", "#*****#", "###*###", "#######"}}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

TEST(FillTest, UndoRestoresThePictureBeforeTheFill) {
  ProgramFixture f;
  drawPattern(f.p, 5, 15, {"#####", "#...#", "#...#", "#...#", "#####"});
  std::vector<uint8_t> before = previewArea(f.m);
  fillAt(f.p, 7, 17);
  ASSERT_NE(previewArea(f.m), before);
  restoreSnapshot(f.p);
  EXPECT_EQ(previewArea(f.m), before);
}

TEST(FillTest, FillsOncePerPress) {
  ProgramFixture f;
  std::vector<uint8_t> before = previewArea(f.m);
  placePointer(f.p, 20, 30);
  leftStep(f.p, fillStep, true);  // the button was already down
  EXPECT_EQ(previewArea(f.m), before);
}

TEST(FillTest, TargetOfTheCurrentColourChangesNothing) {
  ProgramFixture f;
  f.p.editor.currentColour = 0;
  std::vector<uint8_t> before = previewArea(f.m);
  fillAt(f.p, 20, 30);
  EXPECT_EQ(previewArea(f.m), before);
}

TEST(FillTest, OffTheZoomViewDoesNothing) {
  ProgramFixture f;
  std::vector<uint8_t> before = previewArea(f.m);
  placePointer(f.p, 0, 30);  // the frame column left of the sprite
  leftStep(f.p, fillStep, false);
  placePointer(f.p, 20, 52);  // below the sprite
  leftStep(f.p, fillStep, false);
  EXPECT_EQ(previewArea(f.m), before);
}

// An area of the frame's colour turns the whole frame 159 for the fill, and it stays so.
TEST(FillTest, AreaOfTheFrameColourTurnsTheFrame159) {
  ProgramFixture f;
  for (int y = 20; y <= 24; ++y) {
    for (int x = 20; x <= 24; ++x) writePixel(f.p, int16_t(x), int16_t(y), 224);
  }
  fillAt(f.p, 22, 22);
  EXPECT_EQ(pixelsOfColour(f.m, 224), PixelSet{});
  EXPECT_EQ(pixelsOfColour(f.m, kPaint).size(), 25u);
  for (int y = 12; y <= 52; ++y) {
    EXPECT_EQ(f.pixel(0, y), 159) << y;
    EXPECT_EQ(f.pixel(63, y), 159) << y;
  }
  for (int x = 0; x <= 63; ++x) {
    EXPECT_EQ(f.pixel(x, 12), 159) << x;
    EXPECT_EQ(f.pixel(x, 52), 159) << x;
  }
}

// With the fence's own colour the fence counts as filled, so a one-pixel column along the
// sprite's left edge passes the fill on; with another colour it does not.
TEST(FillTest, FenceColourCountsAsFilled) {
  for (uint8_t colour : {uint8_t(47), uint8_t(224)}) {
    ProgramFixture f;
    for (int y = 13; y <= 51; ++y) writePixel(f.p, 2, int16_t(y), kWall);
    f.p.editor.currentColour = colour;
    fillAt(f.p, 1, 30);
    size_t painted = 0;
    for (int y = 13; y <= 51; ++y) painted += f.pixel(1, y) == colour;
    if (colour == 224) {
      EXPECT_EQ(painted, 39u);
    } else {
      EXPECT_EQ(painted, 1u);  // the clicked pixel passes nothing on
    }
  }
}

TEST(FillTest, SmallerSpriteIsFencedAndTheFenceRemoved) {
  ProgramFixture f;
  Program& p = f.p;
  setSpriteSize(p, 29, 19);
  writePixel(p, 45, 40, 9);  // left from a larger size, outside the sprite
  fillAt(p, 10, 20);
  for (int y = 12; y <= 52; ++y) {
    for (int x = 0; x <= 63; ++x) {
      bool frame = x == 0 || x == 63 || y == 12 || y == 52;
      bool sprite = x >= 1 && x <= 30 && y >= 13 && y <= 32;
      uint8_t expected = frame ? 224 : sprite ? kPaint : (x == 45 && y == 40) ? 9 : 0;
      ASSERT_EQ(f.pixel(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_TRUE(zoomMismatches(p).empty());
  // Cells beyond the sprite's size are left alone.
  EXPECT_EQ(f.pixel(zoomCellX(31), zoomCellY(20)), 0);
  EXPECT_EQ(f.pixel(zoomCellX(10), zoomCellY(33)), 0);
}

// The fence must differ from the area's colour, also when something drew over the frame: then
// the fill would leave the sprite and run over the screen.
TEST(FillTest, StaysInTheSpriteWhenTheFrameIsOverdrawn) {
  ProgramFixture f;
  writePixel(f.p, 0, 15, 0);  // the frame pixel the fence colour is taken from
  std::array<uint8_t, VideoMemory::kSize> before = f.m.video.bytes();
  fillAt(f.p, 30, 30);
  EXPECT_EQ(pixelsOfColour(f.m, kPaint).size(), 62u * 39u);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      bool preview = x <= 63 && y >= 12 && y <= 52;
      bool zoom = x >= 68 && x <= 315 && y >= 16 && y <= 171;
      if (preview || zoom) continue;
      ASSERT_EQ(f.pixel(x, y), before[320 * y + x]) << x << "," << y;
    }
  }
  for (int y = 12; y <= 52; ++y) EXPECT_NE(f.pixel(0, y), 0) << y;
}

}  // namespace
}  // namespace quilbo::testing
