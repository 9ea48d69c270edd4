// The pointer: steps from mouse and keys, its limits, drawing and save-under.
#include "screen/pointer.h"

#include <gtest/gtest.h>

#include "assets/arrow_pointer.h"
#include "support/scenario_helpers.h"

namespace quilbo {
namespace {

using testing::kStartupMs;
using testing::pointTo;
using testing::ProgramSession;
using testing::visibleScreen;

struct Position {
  int x, y;
};

Position positionOf(ProgramSession& s) {
  return {s.program().pointer.x, s.program().pointer.y};
}

TEST(Pointer, StepsPastAnEdgeAreRefusedWhole) {
  struct Case {
    const char* what;
    Position start;
    int dx, dy;
    Position expected;
  } cases[] = {
      {"one step right at 312", {312, 100}, 1, 0, {312, 100}},
      {"two steps right at 308", {308, 100}, 2, 0, {308, 100}},
      {"one step right at 308", {308, 100}, 1, 0, {312, 100}},
      {"left at 0", {0, 100}, -1, 0, {0, 100}},
      {"diagonal past the top", {104, 0}, 1, -1, {104, 0}},
      {"diagonal past the right", {312, 40}, 1, 1, {312, 40}},
      {"down at 196", {104, 196}, 0, 1, {104, 196}},
      {"up from 196", {104, 196}, 0, -1, {104, 192}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramSession s;
    s.run(kStartupMs);
    pointTo(s, c.start.x, c.start.y);
    ASSERT_EQ(positionOf(s).x, c.start.x);
    ASSERT_EQ(positionOf(s).y, c.start.y);
    s.move(c.dx, c.dy);
    s.run(20);
    const PointerState& ptr = s.program().pointer;
    EXPECT_EQ(ptr.x, c.expected.x);
    EXPECT_EQ(ptr.y, c.expected.y);
    // The sprite position follows the screen position in step.
    EXPECT_EQ(ptr.spriteX, (ptr.x - 64) / 4);
    EXPECT_EQ(ptr.spriteY, (ptr.y + 36) / 4);
  }
}

TEST(Pointer, SpritePositionMatchesTheZoomCell) {
  ProgramSession s;
  s.run(kStartupMs);
  EXPECT_EQ(s.program().pointer.spriteX, 10);
  EXPECT_EQ(s.program().pointer.spriteY, 34);
  pointTo(s, 68, 16);
  EXPECT_EQ(s.program().pointer.spriteX, 1);
  EXPECT_EQ(s.program().pointer.spriteY, 13);
}

TEST(Pointer, AtTheBottomOnlyTheTopFourRowsShowAndLeavingRestoresTheScreen) {
  ProgramSession s;
  s.run(kStartupMs);
  const std::vector<uint8_t> before = visibleScreen(s.machine());
  pointTo(s, 104, 196);
  const uint8_t* arrow = arrowPointer() + 4;
  const VideoMemory& v = s.machine().video;
  for (int row = 0; row < 7; ++row) {
    for (int col = 0; col < 7; ++col) {
      const uint8_t a = arrow[row * 7 + col];
      const uint8_t shown = v.read(uint16_t(320 * (196 + row) + 104 + col));
      if (a == 0) continue;
      // Below the screen the image is cut off; nothing of it lands in the hidden rows.
      if (row < 4) {
        EXPECT_EQ(shown, a) << row << "," << col;
      } else {
        EXPECT_NE(shown, a) << row << "," << col;
      }
    }
  }
  pointTo(s, 104, 180);
  // Back on screen at its new place; where it was, the message line is whole again.
  for (int y = 196; y < 200; ++y) {
    for (int x = 104; x < 111; ++x) EXPECT_EQ(v.pixel(x, y), before[size_t(320 * y + x)]);
  }
}

TEST(Pointer, ArrowKeysMoveOneStepAndOtherExtendedKeysOnlyRedraw) {
  struct Case {
    const char* key;
    int dx, dy;
  } cases[] = {{"up", 0, -4},   {"down", 0, 4}, {"left", -4, 0},
               {"right", 4, 0}, {"f1", 0, 0},   {"home", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ProgramSession s;
    s.run(kStartupMs);
    s.key(c.key);
    s.run(20);
    EXPECT_EQ(s.program().pointer.x, 104 + c.dx);
    EXPECT_EQ(s.program().pointer.y, 100 + c.dy);
    // Any extended key shows the pointer (right after start-up it is not drawn).
    EXPECT_EQ(s.pixel(s.program().pointer.x + 1, s.program().pointer.y + 1), 255);
  }
}

TEST(Pointer, ArrowKeysAreRefusedAtTheEdgeToo) {
  ProgramSession s;
  s.run(kStartupMs);
  pointTo(s, 0, 0);
  s.key("left");
  s.key("up");
  s.run(20);
  EXPECT_EQ(s.program().pointer.x, 0);
  EXPECT_EQ(s.program().pointer.y, 0);
}

TEST(Pointer, NotDrawnUntilTheFirstMotion) {
  ProgramSession s;
  s.run(kStartupMs + 500);
  // The zoom view is black under the pointer's place: no arrow there yet.
  EXPECT_EQ(s.pixel(105, 100), 0);
  EXPECT_EQ(s.pixel(105, 101), 0);
  s.move(1, 0);
  s.run(20);
  EXPECT_EQ(s.pixel(109, 100), 229);
  EXPECT_EQ(s.pixel(109, 101), 255);
  EXPECT_EQ(s.pixel(105, 100), 0);
}

TEST(Pointer, TheKeyPPrintsThePositionEachTimeFurtherRight) {
  ProgramSession s;
  s.run(kStartupMs);
  const std::vector<uint8_t> before = visibleScreen(s.machine());
  const Graphics& g = s.machine().graphics;
  const int textWidth = 8 * 15;  // "xx =104 yy =100"
  s.key("p");
  s.run(20);
  EXPECT_EQ(g.getX(), textWidth);
  s.key("p");
  s.run(20);
  EXPECT_EQ(g.getX(), 2 * textWidth);
  // Both prints are on the screen, in the current colour, and nothing erased them.
  for (int print = 0; print < 2; ++print) {
    int inCurrentColour = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = print * textWidth; x < (print + 1) * textWidth; ++x) {
        inCurrentColour += s.pixel(x, y) == 47 && before[size_t(320 * y + x)] != 47;
      }
    }
    EXPECT_GT(inCurrentColour, 30) << print;
  }
  EXPECT_EQ(s.program().pointer.x, 104);
  EXPECT_EQ(s.program().pointer.lastKey, 'p');

  // The test for 'p' comes after the extended keys and sees their scan code: the extended key
  // whose code is that of 'p' prints too, and an arrow prints nothing.
  s.machine().keyboard.pushExtended('p');
  s.run(20);
  EXPECT_EQ(g.getX(), 3 * textWidth);
  EXPECT_EQ(s.program().pointer.x, 104);
  s.key("right");
  s.run(20);
  EXPECT_EQ(g.getX(), 3 * textWidth);
}

}  // namespace
}  // namespace quilbo
