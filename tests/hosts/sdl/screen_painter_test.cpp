// The window's letterbox: screen pixels painted into the window, and places mapped back.
#include "hosts/sdl/screen_painter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quilbo {
namespace {

TEST(ScreenPainter, ThePictureIsFourByThreeCentredInAnyWindow) {
  struct Case {
    int width, height;
    PixelRect image;
  };
  for (const Case& c : {
           Case{960, 720, {0, 0, 960, 720}},
           Case{1000, 600, {100, 0, 800, 600}},  // bars left and right
           Case{640, 800, {0, 160, 640, 480}},   // bars above and below
           Case{1920, 1080, {240, 0, 1440, 1080}},
           Case{321, 241, {0, 0, 321, 241}},
       }) {
    EXPECT_EQ(letterbox(c.width, c.height), c.image) << c.width << "x" << c.height;
  }
}

// A place of the window finds the screen pixel the picture shows there; off the picture it is
// kept to the nearest edge and said to be off.
TEST(ScreenPainter, WindowPointsFindTheScreenPixelUnderThem) {
  struct Case {
    PixelRect image;
    int windowX, windowY;
    int x, y;
    bool on;
  };
  for (const Case& c : {
           Case{{0, 0, 960, 720}, 0, 0, 0, 0, true},
           Case{{0, 0, 960, 720}, 959, 719, 319, 199, true},
           Case{{0, 0, 960, 720}, 232, 77, 77, 21, true},  // 3 wide, 3.6 tall a pixel
           Case{{0, 0, 960, 720}, 233, 78, 77, 21, true},
           Case{{0, 0, 960, 720}, 234, 80, 78, 22, true},
           Case{{100, 0, 800, 600}, 99, 300, 0, 100, false},  // on the bar at the left
           Case{{100, 0, 800, 600}, 900, 300, 319, 100, false},
           Case{{100, 0, 800, 600}, 500, -40, 160, 0, false},  // above the window, dragging
           Case{{100, 0, 800, 600}, 101, 2, 0, 0, true},
       }) {
    int x = -1, y = -1;
    EXPECT_EQ(screenPixelAt(c.image, c.windowX, c.windowY, x, y), c.on)
        << c.windowX << "," << c.windowY;
    EXPECT_EQ(x, c.x) << c.windowX << "," << c.windowY;
    EXPECT_EQ(y, c.y) << c.windowX << "," << c.windowY;
  }
}

// Every window pixel shows one screen pixel or mixes two neighbours, in order, and each screen
// pixel is shown unmixed on nearly its whole share of the window.
void expectSharp(int source, int dest) {
  AxisMap map = mapAxis(source, dest);
  int previous = 0, mixed = 0;
  std::vector<int> pure(size_t(source), 0);
  for (int d = 0; d < dest; ++d) {
    int a = map.first[size_t(d)], b = map.second[size_t(d)];
    ASSERT_GE(a, previous) << source << "->" << dest << " at " << d;
    ASSERT_TRUE(b == a || b == a + 1) << source << "->" << dest << " at " << d;
    if (map.weight[size_t(d)] == 0) {
      ASSERT_EQ(a, b);
      ++pure[size_t(a)];
    } else {
      ++mixed;
    }
    previous = a;
  }
  EXPECT_LE(mixed, source) << source << "->" << dest;  // at most one per boundary
  if (dest % source == 0) {
    EXPECT_EQ(mixed, 0) << source << "->" << dest;
  }
  for (int s = 0; s < source; ++s) {
    EXPECT_GE(pure[size_t(s)], dest / source - 1) << source << "->" << dest << " pixel " << s;
  }
}

TEST(ScreenPainter, PixelsStaySharpAtEverySize) {
  for (int dest : {320, 640, 960, 1000, 1440, 2880}) expectSharp(320, dest);
  for (int dest : {200, 240, 600, 720, 1080, 2160}) expectSharp(200, dest);
}

struct Window {
  int width, height;
  std::vector<uint32_t> pixels;
  Window(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0xDEAD) {}
  ScreenPainter::Target target() { return {pixels.data(), width, height, width, 0xFF000000u}; }
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

ScreenPainter::Colours testColours() {
  ScreenPainter::Colours colours;
  for (uint32_t i = 0; i < 256; ++i) colours[i] = 0xFF000000u | (i << 16) | ((255 - i) << 8) | 7u;
  return colours;
}

TEST(ScreenPainter, PaintsTheWholeWindowFirstThenOnlyWhatChanged) {
  std::vector<uint8_t> screen(64000, 3);
  ScreenPainter painter;
  ScreenPainter::Colours colours = testColours();
  Window window(1000, 600);  // picture at x 100..899, bars either side

  auto first = painter.paint(screen.data(), colours, window.target());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], (PixelRect{0, 0, 1000, 600}));
  EXPECT_EQ(window.at(50, 300), 0xFF000000u);  // the bar is black
  EXPECT_EQ(window.at(500, 300), colours[3]);  // the picture
  EXPECT_EQ(window.at(899, 599), colours[3]);
  EXPECT_EQ(window.at(900, 0), 0xFF000000u);

  EXPECT_TRUE(painter.paint(screen.data(), colours, window.target()).empty());

  // One pixel changes: only its corner of the window is painted, and the window's pixels there
  // show the new colour (2.5 window pixels a screen pixel across, 3 down).
  screen[size_t(100) * 320 + 160] = 200;
  std::fill(window.pixels.begin(), window.pixels.end(), 0xDEAD);
  auto changed = painter.paint(screen.data(), colours, window.target());
  ASSERT_EQ(changed.size(), 1u);
  PixelRect r = changed[0];
  EXPECT_LE(r.w, 4);
  EXPECT_LE(r.h, 4);
  EXPECT_EQ(window.at(100 + 160 * 5 / 2 + 1, 100 * 3 + 1), colours[200]);
  size_t painted = 0;
  for (uint32_t p : window.pixels) painted += p != 0xDEAD;
  EXPECT_EQ(painted, size_t(r.w) * size_t(r.h));

  // Two changes far apart are two small rectangles, not one large one.
  screen[5] = 9;
  screen[size_t(199) * 320 + 319] = 9;
  EXPECT_EQ(painter.paint(screen.data(), colours, window.target()).size(), 2u);

  // New colours repaint the picture, not the bars.
  colours[3] = 0xFF123456u;
  auto recoloured = painter.paint(screen.data(), colours, window.target());
  ASSERT_EQ(recoloured.size(), 1u);
  EXPECT_EQ(recoloured[0], (PixelRect{100, 0, 800, 600}));
  EXPECT_EQ(window.at(300, 450), 0xFF123456u);

  // A new size starts afresh.
  Window bigger(960, 720);
  auto resized = painter.paint(screen.data(), colours, bigger.target());
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0], (PixelRect{0, 0, 960, 720}));
  EXPECT_EQ(bigger.at(0, 0), colours[3]);
}

TEST(ScreenPainter, MixedRowsOnlyBlendTheTwoNeighbours) {
  // Alternate black and white rows, stretched 3.6 times: every window row is black, white or
  // a mix of the two, and most are pure.
  std::vector<uint8_t> screen(64000);
  for (int y = 0; y < 200; ++y) std::fill_n(screen.begin() + y * 320, 320, uint8_t(y % 2));
  ScreenPainter::Colours colours{};
  colours[0] = 0xFF000000u;
  colours[1] = 0xFFFFFFFFu;
  ScreenPainter painter;
  Window window(960, 720);
  painter.paint(screen.data(), colours, window.target());
  int pure = 0;
  for (int y = 0; y < 720; ++y) {
    uint32_t p = window.at(480, y);
    uint32_t red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
    EXPECT_TRUE(red == green && green == blue) << "row " << y;
    pure += red == 0 || red == 255;
  }
  EXPECT_GE(pure, 720 * 2 / 3);
}

// What a window pixel must show, worked out on its own from the two axis maps.
uint32_t expectedPixel(const std::vector<uint8_t>& screen, const ScreenPainter::Colours& colours,
                       const AxisMap& columns, const AxisMap& rows, int x, int y) {
  auto across = [&](int sourceRow) {
    const uint8_t* row = screen.data() + sourceRow * 320;
    size_t i = size_t(x);
    return mixPixels(colours[row[columns.first[i]]], colours[row[columns.second[i]]],
                     columns.weight[i]);
  };
  size_t j = size_t(y);
  return mixPixels(across(rows.first[j]), across(rows.second[j]), rows.weight[j]);
}

TEST(ScreenPainter, EveryWindowPixelMatchesItsScreenPixelsAfterEachChange) {
  for (auto [width, height] : {std::pair{960, 720}, {1000, 600}, {1440, 1080}, {200, 150}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    std::vector<uint8_t> screen(64000);
    uint32_t seed = 12345;
    auto scribble = [&](int count) {
      for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        screen[(seed >> 8) % 64000] = uint8_t(seed >> 24);
      }
    };
    scribble(64000);
    ScreenPainter::Colours colours = testColours();
    ScreenPainter painter;
    Window window(width, height);
    PixelRect image = letterbox(width, height);
    AxisMap columns = mapAxis(320, image.w), rows = mapAxis(200, image.h);
    auto check = [&](const char* when) {
      for (int y = 0; y < image.h; ++y) {
        for (int x = 0; x < image.w; ++x) {
          ASSERT_EQ(window.at(image.x + x, image.y + y),
                    expectedPixel(screen, colours, columns, rows, x, y))
              << when << " at " << x << "," << y;
        }
      }
    };
    painter.paint(screen.data(), colours, window.target());
    check("first paint");
    scribble(300);  // scattered pixels, some next to each other across band edges
    std::fill_n(screen.begin() + 7 * 320 + 100, 40, uint8_t(77));  // a row on a band edge
    painter.paint(screen.data(), colours, window.target());
    check("after changes");
    colours[77] = 0xFF0A0B0Cu;
    painter.paint(screen.data(), colours, window.target());
    check("after new colours");
  }
}

// A whole new screen is shown as one rectangle, not a strip per band.
TEST(ScreenPainter, AWholeNewScreenIsOneRectangle) {
  std::vector<uint8_t> screen(64000, 1);
  ScreenPainter painter;
  Window window(960, 720);
  painter.paint(screen.data(), testColours(), window.target());
  std::fill(screen.begin(), screen.end(), uint8_t(2));
  auto changed = painter.paint(screen.data(), testColours(), window.target());
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], (PixelRect{0, 0, 960, 720}));
}

TEST(ScreenPainter, AWindowSmallerThanTheScreenStillPaintsChanges) {
  std::vector<uint8_t> screen(64000, 0);
  ScreenPainter painter;
  ScreenPainter::Colours colours = testColours();
  Window window(200, 150);
  painter.paint(screen.data(), colours, window.target());
  std::fill_n(screen.begin(), 64000, uint8_t(1));
  auto changed = painter.paint(screen.data(), colours, window.target());
  ASSERT_FALSE(changed.empty());
  for (uint32_t p : window.pixels) EXPECT_EQ(p, colours[1]);
}

}  // namespace
}  // namespace quilbo
