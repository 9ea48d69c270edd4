// The screen primitives: pixels, image blocks, outlines and bevels in video memory.
#include "screen/screen_primitives.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "screen/pointer.h"
#include "support/scenario_helpers.h"

namespace quilbo {
namespace {

using testing::ProgramFixture;
using Point = std::pair<int, int>;

// A pattern in which no pixel is its own inverse and neighbours differ.
uint8_t patternAt(int x, int y) {
  // The cast keeps the sum modulo 256: (39,39) gives 273 + 507 = 780, stored as 12. An inverse is
  // 255 - v, and 255 is odd, so it can't equal v.
  return uint8_t(x * 7 + y * 13);
}

void paintPattern(Program& p) {
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) writePixel(p, int16_t(x), int16_t(y), patternAt(x, y));
  }
}

// Sees only the 40x40 area that paintPattern fills; a case with larger coordinates would have its
// changes missed.
std::set<Point> changedFromPattern(Program& p) {
  std::set<Point> changed;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (readPixel(p, int16_t(x), int16_t(y)) != patternAt(x, y)) changed.insert({x, y});
    }
  }
  return changed;
}

// Takes the corners in any order. With no width or height it still returns the full line, five
// points for (5,5)-(5,9), which is why the flat cases spell out their own sets.
std::set<Point> outlineOf(int x1, int y1, int x2, int y2) {
  std::set<Point> outline;
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (x == left || x == right || y == top || y == bottom) outline.insert({x, y});
    }
  }
  return outline;
}

TEST(ScreenPrimitives, InvertOutlineInvertsTheOutlineOnceAndTwiceRestores) {
  struct Case {
    int x1, y1, x2, y2;
    std::set<Point> expected;
  } cases[] = {
      {10, 20, 13, 22, outlineOf(10, 20, 13, 22)},
      {13, 22, 10, 20, outlineOf(10, 20, 13, 22)},  // corners given the other way round
      {13, 20, 10, 22, outlineOf(10, 20, 13, 22)},
      {10, 22, 13, 20, outlineOf(10, 20, 13, 22)},
      {2, 3, 30, 35, outlineOf(2, 3, 30, 35)},
      {5, 5, 5, 9, {{5, 9}}},  // no width: only the last corner
      {5, 5, 9, 5, {{5, 5}}},  // no height: only the first corner
      {5, 5, 5, 5, {}},
  };
  ProgramFixture f;
  // Guards the helper itself: 4 columns by 3 rows are 12 pixels, less the 2 inside.
  ASSERT_EQ(outlineOf(10, 20, 13, 22).size(), 10u);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    paintPattern(f.p);
    invertOutline(f.p, int16_t(c.x1), int16_t(c.y1), int16_t(c.x2), int16_t(c.y2));
    // A corner inverted twice within one call would be back at its pattern value and so missing
    // from this set.
    EXPECT_EQ(changedFromPattern(f.p), c.expected);
    for (const Point& pt : c.expected) {
      EXPECT_EQ(f.pixel(pt.first, pt.second), 255 - patternAt(pt.first, pt.second));
    }
    invertOutline(f.p, int16_t(c.x1), int16_t(c.y1), int16_t(c.x2), int16_t(c.y2));
    EXPECT_TRUE(changedFromPattern(f.p).empty());
  }
}

TEST(ScreenPrimitives, ButtonLooksDifferOnlyInTheirCorners) {
  struct Probe {
    int x, y;
    // The two looks swap two corners: (17,173) is 254 then 252, and (0,185) is 252 then 254.
    uint8_t raised, raisedAlt;
  } probes[] = {
      {0, 173, 254, 254}, {8, 173, 254, 254},  {17, 173, 254, 252},  // top row
      {0, 180, 254, 254}, {17, 180, 252, 252},                       // left and right columns
      {0, 185, 252, 254}, {8, 185, 252, 252},  {17, 185, 252, 252},  // bottom row
  };
  ProgramFixture f;
  // 77 is none of the colours probed below, so a routine that left its own drawing colour set
  // would show in the getColor checks.
  f.p.editor.currentColour = 77;
  f.m.graphics.setColor(77);
  Graphics& g = f.m.graphics;

  drawPressedFrame(f.p, 0, 173, 17, 185);
  for (const Probe& probe : probes) EXPECT_EQ(f.pixel(probe.x, probe.y), 251);
  EXPECT_EQ(g.getColor(), 77);

  drawRaisedBevel(f.p, 0, 173, 17, 185);
  for (const Probe& probe : probes) {
    EXPECT_EQ(f.pixel(probe.x, probe.y), probe.raised) << probe.x << "," << probe.y;
  }
  EXPECT_EQ(g.getColor(), 77);

  drawRaisedBevelAlt(f.p, 0, 173, 17, 185);
  for (const Probe& probe : probes) {
    EXPECT_EQ(f.pixel(probe.x, probe.y), probe.raisedAlt) << probe.x << "," << probe.y;
  }
  EXPECT_EQ(g.getColor(), 77);
  EXPECT_EQ(f.pixel(8, 180), 253);  // the face is left alone
}

TEST(ScreenPrimitives, ButtonLooksKeepThePointersSaveUnderInStep) {
  ProgramFixture f;
  // The pointer over the corner of the width "<<" button.
  f.p.pointer.x = 0;
  f.p.pointer.y = 172;
  saveUnderPointer(f.p);
  drawPointer(f.p);
  drawPressedFrame(f.p, 0, 173, 17, 185);
  // Erasing puts the saved pixels back, so a save-under older than the frame would wipe the part
  // of it beneath the arrow.
  erasePointer(f.p);
  EXPECT_EQ(f.pixel(1, 173), 251);  // the frame, not what was there before it
  EXPECT_EQ(f.pixel(0, 178), 251);
}

TEST(ScreenPrimitives, PaintZoomCellFillsThreeOrFourSquare) {
  for (uint8_t zoomType : {2, 3}) {
    SCOPED_TRACE(int(zoomType));
    ProgramFixture f;
    f.p.editor.zoomType = zoomType;
    paintZoomCell(f.p, 100, 100, 9);
    const int size = zoomType == 2 ? 3 : 4;
    for (int y = 99; y <= 105; ++y) {
      for (int x = 99; x <= 105; ++x) {
        const bool inCell = x >= 100 && x < 100 + size && y >= 100 && y < 100 + size;
        // Comparing the two booleans checks both sides at once: 9 everywhere in the cell, and no 9
        // in the margin around it.
        EXPECT_EQ(f.pixel(x, y) == 9, inCell) << x << "," << y;
      }
    }
  }
}

TEST(ScreenPrimitives, BlitImageIsARawCopyIntoThePlane) {
  ProgramFixture f;
  std::vector<uint8_t> block = makeImage(7, 7);
  // The pixels start after a 4-byte header; numbering them 1 to 49 makes each one's origin
  // recognisable.
  for (int i = 0; i < 49; ++i) block[4 + size_t(i)] = uint8_t(i + 1);

  // Rows below the screen land in the hidden part of video memory.
  blitImage(f.p, 100, 196, block.data());
  for (int row = 0; row < 7; ++row) {
    for (int col = 0; col < 7; ++col) {
      EXPECT_EQ(f.m.video.read(uint16_t(320 * (196 + row) + 100 + col)), row * 7 + col + 1);
    }
  }

  // Colour 0 is copied too, and a block passing the right edge wraps into the next row.
  blitImage(f.p, 316, 20, block.data());
  EXPECT_EQ(f.pixel(319, 20), 4);
  EXPECT_EQ(f.pixel(0, 21), 5);
  EXPECT_EQ(f.pixel(2, 21), 7);
  block[4] = 0;
  // Without the 99 underneath, a skipped 0 could pass unnoticed on a pixel that was already 0.
  writePixel(f.p, 50, 50, 99);
  blitImage(f.p, 50, 50, block.data());
  EXPECT_EQ(f.pixel(50, 50), 0);
}

}  // namespace
}  // namespace quilbo
