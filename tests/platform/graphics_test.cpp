// The graphics library against the behaviour the program relies on.
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/default_font.h"
#include "platform/image_block.h"
#include "platform/machine.h"

namespace quilbo {
namespace {

// Tests draw through Graphics and read the pixels back from the VideoMemory it draws into, so the
// checks are on what lands in memory. `video` is declared before `g` because `g` is constructed
// from it. SetUp registers the driver first, as initGraph fails without one, and leaves every test
// in graphics mode. Many tests run a table of cases, clearing or repainting the screen before each
// so that nothing carries over from the one before.
struct GraphicsTest : ::testing::Test {
  VideoMemory video;
  Graphics g{video};

  void SetUp() override {
    ASSERT_TRUE(g.registerDriver("SVGA256"));
    ASSERT_TRUE(g.initGraph());
  }
  // Every byte of the plane different from its neighbours, so a wrong offset shows.
  void fillPattern() {
    // Stepping by 7 makes side neighbours differ, and the second term breaks the repeat every 256
    // bytes that the first alone would have. One row down differs as well: offset 0 holds 0,
    // offset 320 holds 2240 + 1 = 2241, which is 193 as a byte.
    for (int offset = 0; offset < VideoMemory::kSize; ++offset)
      video.write(uint16_t(offset), uint8_t(offset * 7 + offset / 256));
  }
  // Repeats the formula of fillPattern, so the two must change together.
  static uint8_t patternAt(uint16_t offset) { return uint8_t(offset * 7 + offset / 256); }

  // Looks at the 200 visible rows only; drawing in the hidden rows below goes unseen. The pairs
  // are (x, y), so the set is ordered by column first, and its first and last elements are the
  // leftmost and rightmost pixels.
  std::set<std::pair<int, int>> pixelsOf(uint8_t colour) const {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (video.pixel(x, y) == colour) pixels.insert({x, y});
    return pixels;
  }
};

// Any two opposite corners describe the same block. (13,22) and (10,20) give left 10, top 20 and a
// size of 13 - 10 + 1 = 4 by 22 - 20 + 1 = 3. With -1 taken as 65535, the width in the last case
// is 65535 - 5 + 1 = 65531.
TEST_F(GraphicsTest, GetImageOrdersCornersAndReadsHiddenRows) {
  struct Case {
    int16_t x1, y1, x2, y2;
    uint16_t left, top, width, height;
  };
  const Case cases[] = {
      {10, 20, 13, 22, 10, 20, 4, 3},
      {13, 22, 10, 20, 10, 20, 4, 3},
      {13, 20, 10, 22, 10, 20, 4, 3},
      {10, 22, 13, 20, 10, 20, 4, 3},
      {7, 7, 7, 7, 7, 7, 1, 1},
      {5, 196, 11, 202, 5, 196, 7, 7},     // the pointer at y 196
      {0, 200, 319, 204, 0, 200, 320, 5},  // the hidden rows only
      // Unsigned comparison: -1 is 65535, the larger coordinate.
      {5, 0, -1, 0, 5, 0, 65531, 1},
  };
  fillPattern();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    // Four bytes of header come before one byte for each pixel; the widest case takes 4 + 65531 =
    // 65535 bytes.
    std::vector<uint8_t> block(4 + size_t(c.width) * c.height, 0xEE);
    g.getImage(c.x1, c.y1, c.x2, c.y2, block.data());
    ASSERT_EQ(imageWidth(block.data()), c.width);
    ASSERT_EQ(imageHeight(block.data()), c.height);
    const uint8_t* pixels = imagePixels(block.data());
    for (uint32_t row = 0; row < c.height; ++row)
      for (uint32_t column = 0; column < c.width; ++column) {
        // The cast wraps the offset at the end of the plane. In the block that ends at row 204,
        // column 256 of the last row is at 65280 + 256 = 65536, which is offset 0 again.
        uint16_t offset = uint16_t(320 * (c.top + row) + c.left + column);
        ASSERT_EQ(pixels[row * c.width + column], patternAt(offset)) << row << "," << column;
      }
  }
}

TEST_F(GraphicsTest, GetImageTakesViewportRelativeCoordinates) {
  fillPattern();
  g.setViewPort(100, 50, 200, 150, true);
  std::vector<uint8_t> block(4 + 6);
  // A block of 3 by 2 pixels. Its last one, index 5, is column 2 of row 1, which the viewport's
  // corner at (100,50) moves to (102,51) on the screen.
  g.getImage(0, 0, 2, 1, block.data());
  EXPECT_EQ(imagePixels(block.data())[0], patternAt(320 * 50 + 100));
  EXPECT_EQ(imagePixels(block.data())[5], patternAt(320 * 51 + 102));
}

TEST_F(GraphicsTest, PutImageModes) {
  struct Case {
    PutMode mode;
    uint8_t expected[3];
  };
  // The image row is 0, 5, 0xF0 over a screen of 9, 9, 0x0F. The first pixel tells Copy from
  // Transparent: Copy writes the zero, Transparent leaves the 9 standing. Xor gives 9 ^ 5 = 12 for
  // the second.
  const Case cases[] = {
      {PutMode::Copy, {0, 5, 0xF0}},
      {PutMode::Xor, {9, 9 ^ 5, 0x0F ^ 0xF0}},
      {PutMode::Transparent, {9, 5, 0xF0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    video.setPixel(40, 30, 9);
    video.setPixel(41, 30, 9);
    video.setPixel(42, 30, 0x0F);
    // The first pixel keeps the zero that makeImage puts there when no colour is given.
    std::vector<uint8_t> block = makeImage(3, 1);
    imagePixels(block.data())[1] = 5;
    imagePixels(block.data())[2] = 0xF0;
    g.putImage(40, 30, block.data(), c.mode);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(video.pixel(40 + i, 30), c.expected[i]) << i;
  }
}

TEST_F(GraphicsTest, PutImageSkipsOffScreenImagesAndCutsRowsBelowTheScreen) {
  struct Case {
    int16_t viewportLeft, x, y;
    uint16_t width, height;
    int rowsDrawn;  // 0: skipped whole
  };
  // Left, right and top are all or nothing: three columns from x 317 end at 319 and are drawn,
  // from 318 they would end at 320 and the whole image is skipped. Only the bottom cuts by rows:
  // four rows from y 198 leave 198 and 199. With the viewport at 100, x -5 lands on column 95 and
  // is drawn although it lies left of the clipped viewport.
  const Case cases[] = {
      {0, 0, 0, 3, 2, 2},
      {0, -1, 0, 3, 2, 0},
      {0, 0, -1, 3, 2, 0},
      {0, 317, 0, 3, 2, 2},
      {0, 318, 0, 3, 2, 0},
      {0, 10, 198, 3, 4, 2},
      {0, 10, 200, 3, 2, 0},
      {0, 0, 0, 320, 200, 200},
      // The rule is about the screen: a viewport moves the image before it is tested.
      {100, -5, 0, 3, 1, 1},
      {100, 218, 0, 3, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.viewportLeft << ": " << c.x << "," << c.y << " "
                                      << c.width << "x" << c.height);
    video.fill(0);
    g.setViewPort(c.viewportLeft, 0, 319, 199, true);
    std::vector<uint8_t> block = makeImage(c.width, c.height, 77);
    g.putImage(c.x, c.y, block.data(), PutMode::Copy);
    int screenX = c.viewportLeft + c.x;
    int drawn = 0, others = 0;
    // The scan takes in the hidden rows too, so a row drawn below 199 instead of being cut counts
    // among `others`.
    for (int offset = 0; offset < VideoMemory::kSize; ++offset) {
      if (video.read(uint16_t(offset)) != 77) continue;
      int x = offset % 320, y = offset / 320;
      bool inside = x >= screenX && x < screenX + c.width && y >= c.y && y < c.y + c.height;
      (inside && y <= 199 ? drawn : others)++;
    }
    EXPECT_EQ(drawn, c.rowsDrawn * c.width);
    EXPECT_EQ(others, 0);
  }
}

TEST_F(GraphicsTest, ImageSize) {
  struct Case {
    int16_t x1, y1, x2, y2;
    uint16_t size;
  };
  // The width is rounded up to a multiple of 8, and 6 bytes are added: (1,13)-(62,51) is 62 by 39,
  // so 64 * 39 + 6 = 2502. A size that does not fit 16 bits gives 0: 320 by 204 still fits with
  // 65286, while 321 columns round up to 328, and 328 * 200 + 6 = 65606 does not.
  const Case cases[] = {
      {0, 0, 319, 199, 64006}, {319, 199, 0, 0, 64006}, {1, 13, 62, 51, 2502},
      {0, 0, 0, 0, 14},        {0, 0, 7, 0, 14},        {0, 0, 8, 0, 22},
      {0, 0, 319, 203, 65286}, {0, 0, 319, 204, 0},     {0, 0, 320, 199, 0},
      {0, 0, 399, 199, 0},     {-100, 0, 300, 199, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g.imageSize(c.x1, c.y1, c.x2, c.y2), c.size)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST_F(GraphicsTest, LinesIncludeBothEndPointsAndNothingElseOutsideTheirBox) {
  // A single point, both axes, the diagonals, and a flat and a steep slope drawn from either end.
  // The last goes from corner to corner of the screen and must have max(319, 199) + 1 = 320
  // pixels.
  const int16_t cases[][4] = {{10, 10, 10, 10}, {10, 10, 30, 10}, {30, 10, 10, 10},
                              {10, 10, 10, 40}, {10, 40, 10, 10}, {10, 10, 40, 40},
                              {40, 10, 10, 40}, {5, 7, 60, 20},   {60, 20, 5, 7},
                              {5, 7, 18, 60},   {18, 60, 5, 7},   {0, 199, 319, 0}};
  g.setColor(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c[0] << "," << c[1] << " " << c[2] << "," << c[3]);
    video.fill(0);
    g.line(c[0], c[1], c[2], c[3]);
    auto pixels = pixelsOf(3);
    EXPECT_TRUE(pixels.count({c[0], c[1]}));
    EXPECT_TRUE(pixels.count({c[2], c[3]}));
    int dx = std::abs(c[2] - c[0]), dy = std::abs(c[3] - c[1]);
    // One pixel per step along the longer axis: a thin line with no gaps.
    EXPECT_EQ(int(pixels.size()), std::max(dx, dy) + 1);
    for (auto [x, y] : pixels) {
      EXPECT_GE(x, std::min(c[0], c[2]));
      EXPECT_LE(x, std::max(c[0], c[2]));
      EXPECT_GE(y, std::min(c[1], c[3]));
      EXPECT_LE(y, std::max(c[1], c[3]));
    }
  }
}

TEST_F(GraphicsTest, RectangleBarAndBar3dCoverExactlyTheirPixels) {
  // Two opposite corners in either order, a shape one column wide and a single pixel.
  const int16_t corners[][4] = {{10, 20, 13, 22}, {13, 22, 10, 20}, {5, 5, 5, 9}, {8, 8, 8, 8}};
  for (const auto& c : corners) {
    SCOPED_TRACE(::testing::Message() << c[0] << "," << c[1] << " " << c[2] << "," << c[3]);
    int left = std::min(c[0], c[2]), right = std::max(c[0], c[2]);
    int top = std::min(c[1], c[3]), bottom = std::max(c[1], c[3]);
    // Scans a 40 by 40 area that holds all the shapes with a margin. In a shape one column wide
    // every pixel is an edge, so bar3d from (5,5) to (5,9) must be in the drawing colour
    // throughout, with no fill colour showing.
    auto expect = [&](uint8_t edge, uint8_t inside) {
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
          bool within = x >= left && x <= right && y >= top && y <= bottom;
          bool onEdge = within && (x == left || x == right || y == top || y == bottom);
          uint8_t want = onEdge ? edge : within ? inside : 0;
          ASSERT_EQ(video.pixel(x, y), want) << x << "," << y;
        }
    };
    g.setColor(4);
    g.setFillStyle(6);
    video.fill(0);
    g.rectangle(c[0], c[1], c[2], c[3]);
    expect(4, 0);
    video.fill(0);
    g.bar(c[0], c[1], c[2], c[3]);
    // bar uses the fill colour up to its edge and draws no outline; only rectangle and bar3d use
    // the drawing colour.
    expect(6, 6);
    video.fill(0);
    g.bar3d(c[0], c[1], c[2], c[3]);
    expect(4, 6);
  }
}

TEST_F(GraphicsTest, EllipseIsClosedSymmetricAndReachesItsRadii) {
  const int16_t radii[][2] = {{0, 0},  {0, 5}, {5, 0},  {1, 1},  {2, 1},   {3, 2},   {1, 10},
                              {10, 1}, {7, 7}, {20, 7}, {7, 20}, {30, 19}, {61, 38}, {38, 61}};
  // Far enough inside the screen for the largest radius: rows 100 - 61 = 39 to 161 are used, so
  // clipping plays no part.
  const int cx = 160, cy = 100;
  g.setColor(9);
  for (const auto& r : radii) {
    int rx = r[0], ry = r[1];
    SCOPED_TRACE(::testing::Message() << rx << "x" << ry);
    video.fill(0);
    g.ellipse(cx, cy, 0, 360, int16_t(rx), int16_t(ry));
    auto pixels = pixelsOf(9);
    for (int sign : {-1, 1}) {
      EXPECT_TRUE(pixels.count({cx + sign * rx, cy}));
      EXPECT_TRUE(pixels.count({cx, cy + sign * ry}));
    }
    for (auto [x, y] : pixels) {
      EXPECT_LE(std::abs(x - cx), rx);
      EXPECT_LE(std::abs(y - cy), ry);
      EXPECT_TRUE(pixels.count({2 * cx - x, y}));
      EXPECT_TRUE(pixels.count({x, 2 * cy - y}));
    }
    if (rx == 0 || ry == 0) {
      // With one radius zero the ellipse shrinks to a line through the centre: 0 by 5 gives 2 * 5
      // + 1 = 11 pixels, 0 by 0 just one.
      EXPECT_EQ(int(pixels.size()), 2 * (rx + ry) + 1);  // a line or a point
      continue;
    }
    // One piece: a walk along 8-neighbours from any pixel reaches every pixel.
    std::set<std::pair<int, int>> reached{*pixels.begin()};
    std::vector<std::pair<int, int>> todo{*pixels.begin()};
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (pixels.count({x + dx, y + dy}) && reached.insert({x + dx, y + dy}).second)
            todo.push_back({x + dx, y + dy});
    }
    EXPECT_EQ(reached.size(), pixels.size());
    // Closed: a fill from the centre, as the fill tool spreads, never gets out.
    std::set<std::pair<int, int>> inside{{cx, cy}};
    // The fill spreads to four neighbours while the outline may join at corners, so a diagonal
    // step in the outline still holds it back.
    todo = {{cx, cy}};
    bool escaped = false;
    while (!todo.empty() && !escaped) {
      auto [x, y] = todo.back();
      todo.pop_back();
      const std::pair<int, int> next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (auto p : next) {
        if (pixels.count(p) || !inside.insert(p).second) continue;
        // Leaving the box of the radii means being outside. The loop must stop there, as nothing
        // else limits the spread and it would go on without end.
        if (std::abs(p.first - cx) > rx || std::abs(p.second - cy) > ry) escaped = true;
        todo.push_back(p);
      }
    }
    EXPECT_FALSE(escaped);
  }
}

TEST_F(GraphicsTest, EllipseIsClippedToTheViewport) {
  // The circle tool: viewport on the sprite, centre near its corner.
  g.setColor(9);
  g.ellipse(160, 100, 0, 360, 20, 12);
  auto whole = pixelsOf(9);
  video.fill(0);
  g.setViewPort(150, 95, 175, 120, true);
  // The viewport's corner (150,95) plus the centre (10,5) is (160,100), the same ellipse on the
  // screen as the unclipped one above. What is left must be exactly its pixels within the
  // viewport.
  g.ellipse(10, 5, 0, 360, 20, 12);
  auto clipped = pixelsOf(9);
  std::set<std::pair<int, int>> expected;
  for (auto [x, y] : whole)
    if (x >= 150 && x <= 175 && y >= 95 && y <= 120) expected.insert({x, y});
  // Without this check an ellipse that was not drawn at all could match an empty expectation.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(clipped, expected);
}

TEST_F(GraphicsTest, PartialEllipseStaysOnItsSideOfTheCentre) {
  g.setColor(9);
  // Rows count downwards, so the upper half has y up to 100 and its top is at 100 - 6 = 94. Both
  // end points, at angles 0 and 180, belong to the arc.
  g.ellipse(100, 100, 0, 180, 10, 6);  // the upper half, counter-clockwise from the right
  auto pixels = pixelsOf(9);
  EXPECT_TRUE(pixels.count({100, 94}));
  EXPECT_TRUE(pixels.count({110, 100}));
  EXPECT_TRUE(pixels.count({90, 100}));
  for (auto [x, y] : pixels) EXPECT_LE(y, 100);
}

TEST_F(GraphicsTest, ViewportMovesAndClipsDrawing) {
  // The viewport's left edge is added to each x: -5 to 20 becomes 45 to 70, which clipping cuts to
  // 50 to 59. With clipping off, the edge of the screen still limits the line: -100 to 400 becomes
  // -50 to 450, and columns 0 to 319 are drawn.
  struct Case {
    bool clip;
    int16_t x1, y1, x2, y2;  // a line in viewport coordinates
    int firstX, lastX;       // screen columns drawn on row 60
  };
  // Viewport (50,60)-(59,69).
  const Case cases[] = {{true, -5, 0, 20, 0, 50, 59},
                        {false, -5, 0, 20, 0, 45, 70},
                        {true, 3, 0, 6, 0, 53, 56},
                        {false, -100, 0, 400, 0, 0, 319}};
  g.setColor(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.clip << " " << c.x1 << ".." << c.x2);
    video.fill(0);
    g.setViewPort(50, 60, 59, 69, c.clip);
    g.line(c.x1, c.y1, c.x2, c.y2);
    auto pixels = pixelsOf(2);
    ASSERT_FALSE(pixels.empty());
    // The set is ordered by column, so its ends are the outermost columns; together with the count
    // they rule out gaps.
    EXPECT_EQ(pixels.begin()->first, c.firstX);
    EXPECT_EQ(pixels.rbegin()->first, c.lastX);
    EXPECT_EQ(int(pixels.size()), c.lastX - c.firstX + 1);
    for (auto [x, y] : pixels) EXPECT_EQ(y, 60);
  }
  ViewportSettings saved = g.getViewSettings();
  EXPECT_EQ(saved.left, 50);
  EXPECT_EQ(saved.bottom, 69);
  // Another viewport goes in between, so that finding row 60 again proves that the saved settings
  // were put back.
  g.setViewPort(0, 0, 319, 199, true);
  g.setViewSettings(saved);
  EXPECT_EQ(g.getViewSettings().top, 60);
}

TEST_F(GraphicsTest, OutTextDrawsInTheColourAndAdvancesEightPerCharacter) {
  // A background other than 0 also shows up a text routine that paints the cells behind its
  // letters.
  video.fill(7);
  g.setColor(12);
  g.moveTo(8, 16);
  g.outText("xx =");
  // Four characters of 8 pixels, the blank included, move the position by 32. The next call
  // carries on from there, and its three characters bring the total to 56.
  EXPECT_EQ(g.getX(), 8 + 32);
  EXPECT_EQ(g.getY(), 16);
  g.outText("104");
  EXPECT_EQ(g.getX(), 8 + 56);
  int ink = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      uint8_t v = video.pixel(x, y);
      if (v == 7) continue;
      EXPECT_EQ(v, 12);
      EXPECT_TRUE(x >= 8 && x < 64 && y >= 16 && y < 24) << x << "," << y;
      ++ink;
    }
  // A low bound only: it catches text that was not drawn without fixing the shape of the letters.
  EXPECT_GT(ink, 40);
  // The blank between "xx" and "=" stays background.
  for (int y = 16; y < 24; ++y)
    for (int x = 24; x < 32; ++x) EXPECT_EQ(video.pixel(x, y), 7);
}

// Codes 33 to 126 are the printable ASCII characters apart from the blank. Codes 31 and 127 give a
// null pointer, so a caller must check before reading rows.
TEST(DefaultFontTest, EveryPrintableCharacterHasItsOwnGlyph) {
  std::set<std::vector<uint8_t>> seen;
  for (int code = 33; code <= 126; ++code) {
    const uint8_t* rows = defaultFontRows(uint8_t(code));
    ASSERT_NE(rows, nullptr) << code;
    std::vector<uint8_t> glyph(rows, rows + 8);
    EXPECT_NE(glyph, std::vector<uint8_t>(8, 0)) << char(code);
    EXPECT_TRUE(seen.insert(glyph).second) << char(code) << " looks like another character";
  }
  EXPECT_EQ(defaultFontRows(' ')[3], 0);
  EXPECT_EQ(defaultFontRows(31), nullptr);
  EXPECT_EQ(defaultFontRows(127), nullptr);
}

TEST_F(GraphicsTest, InitGraphNeedsTheDriverAndReportsModeChanges) {
  // A Graphics of its own is needed, because SetUp has already registered the driver and entered
  // graphics mode on `g`.
  VideoMemory other;
  Graphics fresh{other};
  std::vector<bool> changes;
  fresh.onModeChange = [&](bool graphics) { changes.push_back(graphics); };
  EXPECT_FALSE(fresh.initGraph());
  // A driver of another name is refused and does not count as registered, so initGraph must go on
  // failing.
  EXPECT_FALSE(fresh.registerDriver("EGAVGA"));
  EXPECT_FALSE(fresh.initGraph());
  EXPECT_TRUE(fresh.registerDriver("SVGA256"));
  other.fill(5);
  fresh.setColor(3);
  ASSERT_TRUE(fresh.initGraph());
  EXPECT_TRUE(fresh.inGraphicsMode());
  EXPECT_EQ(fresh.getColor(), 15);
  // initGraph clears the plane to its very end, hidden rows included: the 5 written before is gone
  // at both the first and the last offset, just as the colour 3 gave way to 15.
  EXPECT_EQ(other.read(0), 0);
  EXPECT_EQ(other.read(65535), 0);
  fresh.closeGraph();
  EXPECT_FALSE(fresh.inGraphicsMode());
  // Exactly two reports: the failed calls to initGraph must not announce a change.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(GraphicsTest, ClearDeviceBlanksTheScreenAndHomesTheTextPosition) {
  video.fill(8);
  g.moveTo(40, 40);
  g.clearDevice();
  // Checks the visible part only and asks nothing of the hidden rows.
  for (int offset = 0; offset < VideoMemory::kVisible; ++offset)
    ASSERT_EQ(video.read(uint16_t(offset)), 0);
  EXPECT_EQ(g.getX(), 0);
  EXPECT_EQ(g.getY(), 0);
}

// Notes the mode as it stands inside the callback, so the machine must have switched before it
// tells the host. advance has only to set the clock to the target, since no time needs to pass
// here.
struct ModeHost : HostLink {
  std::vector<bool> modes;
  void advance(Machine& m, uint64_t target) override { m.setNow(target); }
  void graphicsModeChanged(Machine& m) override { modes.push_back(m.graphics.inGraphicsMode()); }
};

TEST(MachineGraphicsTest, ModeChangesReachTheHost) {
  Machine m;
  ModeHost host;
  // The host has to be attached before the mode changes, or there would be nobody to tell.
  m.attach(&host, UINT64_MAX);
  m.graphics.registerDriver("SVGA256");
  m.graphics.initGraph();
  m.graphics.closeGraph();
  EXPECT_EQ(host.modes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace quilbo
