// The mouse bookkeeping the window and the web page share: the click that takes the mouse never
// reaches the program, and letting the mouse go never leaves a button held or swallowed.
#include "hosts/live/live_mouse.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quilbo {
namespace {

struct Fixture {
  Machine machine;
  std::ostringstream out;
  LiveInput input{&out};
  std::string reached() {
    input.applyDue(machine, 1'000'000);
    return out.str();
  }
};

TEST(LiveMouse, TheCapturingClickIsTheHostsAndCapturedMotionIsScaled) {
  Fixture f;
  LiveMouse mouse(0.25, false);
  EXPECT_FALSE(mouse.motion(0, f.input, 8, 8));        // not captured: nothing
  EXPECT_FALSE(mouse.press(0, f.input, kLeftButton));  // the host takes the mouse now
  mouse.setCaptured(0, f.input, true);
  mouse.release(0, f.input, kLeftButton);  // the capturing click's release is the host's too
  EXPECT_TRUE(mouse.motion(0, f.input, 6, -2));
  EXPECT_TRUE(mouse.motion(0, f.input, 2, -2));  // the quarter counts add up
  EXPECT_TRUE(mouse.press(0, f.input, kRightButton, false));
  mouse.setCaptured(0, f.input, false);  // letting go lets go of the button
  EXPECT_EQ(f.reached(), "wait 1\nmove 2 -1\ndown right\nup right\n");
}

// The capturing click's release may never come (the focus went while it was down): the next
// click of a free pointer is then the program's whole, press and release.
TEST(LiveMouse, ACapturingClickCutShortSwallowsNoLaterRelease) {
  Fixture f;
  LiveMouse mouse(0.25, false);
  EXPECT_FALSE(mouse.press(0, f.input, kLeftButton));
  mouse.setCaptured(0, f.input, true);
  mouse.focusLost(0, f.input);
  EXPECT_TRUE(mouse.setFreePointer(0, f.input, true));
  EXPECT_FALSE(mouse.setFreePointer(0, f.input, true));
  EXPECT_TRUE(mouse.press(0, f.input, kLeftButton));
  mouse.release(0, f.input, kLeftButton);
  EXPECT_EQ(f.reached(), "wait 1\ndown left\nup left\n");
}

}  // namespace
}  // namespace quilbo
