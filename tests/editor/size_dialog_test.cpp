// The size dialog: its buttons, their hit regions and the sizes they set.
#include <gtest/gtest.h>

#include <array>

#include "assets/arrow_pointer.h"
#include "editor/size_dialog_art.h"
#include "editor_test_support.h"
#include "platform/image_block.h"

namespace quilbo::testing {
namespace {

using Screen = std::array<uint8_t, VideoMemory::kSize>;

// Every pointer position that acts on a button puts the hot spot on that button's picture, and
// the picture shows the raised look the dialog restores.
TEST(SizeDialogArtTest, ButtonsAreDrawnWhereTheyAct) {
  using namespace size_dialog;
  const uint8_t* image = sizeDialogImage();
  ASSERT_EQ(imageWidth(image), kWidth);
  ASSERT_EQ(imageHeight(image), kHeight);
  auto at = [&](int x, int y) { return imagePixels(image)[(y - kTop) * kWidth + (x - kLeft)]; };
  for (const SizeDialogButton& b : {kSmaller, kLarger, kEscape}) {
    EXPECT_EQ(at(b.bevel.x1, b.bevel.y1), 254);
    EXPECT_EQ(at(b.bevel.x2, b.bevel.y1), 254);
    EXPECT_EQ(at(b.bevel.x1, b.bevel.y2), 252);
    EXPECT_EQ(at(b.bevel.x2, b.bevel.y2), 252);
    for (int x = 0; x < 320; x += 4) {
      if (x <= b.hitAfter || x >= b.hitBefore) continue;
      EXPECT_TRUE(x >= b.bevel.x1 && x <= b.bevel.x2) << x;
    }
    for (int y = 0; y < 200; y += 4) {
      if (y <= kHitAbove || y >= kHitBelow) continue;
      EXPECT_TRUE(y >= b.bevel.y1 && y <= b.bevel.y2) << y;
    }
  }
  EXPECT_EQ(at(kValueField.x1, kValueField.y1), 224);
  EXPECT_EQ(at(kValueX, kValueY), 235);
}

// Spray selected, then its cell pressed again: the dialog is open.
class SizeDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.run(kStartupMs);
    movePointerTo(s, 12, 64);
    s.click(kLeftButton);
    s.run(50);
    beforeDialog = s.machine().video.bytes();
    s.click(kLeftButton);
    s.run(50);
  }

  void holdOn(int x, uint8_t button, uint32_t ms) {
    movePointerTo(s, x, 88);
    s.down(button);
    s.run(ms);
    s.up(button);
    s.run(200);  // past the pause of a left press
  }

  uint8_t size() { return s.program().editor.toolSize; }

  ProgramSession s;
  Screen beforeDialog{};
};

TEST_F(SizeDialogTest, OpensOverTheZoomViewWithTheToolStillMarked) {
  using namespace size_dialog;
  const uint8_t* image = sizeDialogImage();
  int differing = 0;
  for (int y = kArea.y1; y <= kArea.y2; ++y) {
    for (int x = kArea.x1; x <= kArea.x2; ++x) {
      differing += s.pixel(x, y) != imagePixels(image)[(y - kTop) * kWidth + (x - kLeft)];
    }
  }
  EXPECT_LT(differing, 40);  // the value written into the field
  EXPECT_EQ(s.program().editor.currentTool, tool::kSpray);
  // The spray's cell stays inverted while the dialog is open.
  EXPECT_EQ(s.pixel(20, 70), beforeDialog[320 * 70 + 20]);
}

TEST_F(SizeDialogTest, ButtonsStepTheSizeWithinItsLimits) {
  for (int i = 0; i < 3; ++i) holdOn(128, kLeftButton, 20);
  EXPECT_EQ(size(), 7);
  holdOn(128, kRightButton, 50);  // the right button steps on every pass
  EXPECT_EQ(size(), 12);
  holdOn(80, kLeftButton, 50);  // the left button steps every 120 ms
  EXPECT_EQ(size(), 11);
  holdOn(80, kLeftButton, 300);
  EXPECT_EQ(size(), 8);
  holdOn(80, kRightButton, 50);
  EXPECT_EQ(size(), 0);
  holdOn(124, kRightButton, 0);
  EXPECT_EQ(size(), 1);
}

// A button's pressed frame takes the pointer off the screen; the release puts it back.
TEST_F(SizeDialogTest, PointerShowsAgainAfterARelease) {
  holdOn(128, kLeftButton, 20);
  const uint8_t* arrow = arrowPointer();
  for (int i = 0; i < 49; ++i) {
    if (arrow[4 + i] != 0) {
      ASSERT_EQ(s.pixel(128 + i % 7, 88 + i / 7), arrow[4 + i]) << i;
    }
  }
}

TEST_F(SizeDialogTest, EscapeClosesAndPutsTheScreenBack) {
  holdOn(128, kLeftButton, 20);
  movePointerTo(s, 152, 88);
  s.down(kLeftButton);
  s.run(100);
  // Closed while the button is still down; the selection waits for the release.
  Screen closed = s.machine().video.bytes();
  s.up(kLeftButton);
  s.run(50);
  EXPECT_EQ(size(), 5);
  EXPECT_EQ(s.program().editor.currentTool, tool::kSpray);
  EXPECT_EQ(s.program().editor.highlightX, 1);
  EXPECT_EQ(s.program().editor.highlightY, 58);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if ((x >= 12 && x < 19 && y >= 64 && y < 71) || (x >= 152 && x < 159 && y >= 88 && y < 95))
        continue;  // the pointer, before and after
      ASSERT_EQ(closed[320 * y + x], beforeDialog[320 * y + x]) << x << "," << y;
    }
  }
}

// The eraser shares the size and opens the same dialog on a second press.
TEST(EraserSizeDialogTest, SecondPressOpensTheDialog) {
  ProgramSession s;
  s.run(kStartupMs);
  movePointerTo(s, 44, 112);
  s.click(kLeftButton);
  s.run(50);
  EXPECT_NE(s.pixel(100, 74), 224);
  s.click(kLeftButton);
  s.run(50);
  EXPECT_EQ(s.pixel(100, 74), 224);  // the dialog's title bar
  movePointerTo(s, 128, 88);
  s.click(kLeftButton);
  s.run(200);
  movePointerTo(s, 152, 88);
  s.click(kLeftButton);
  s.run(50);
  EXPECT_NE(s.pixel(100, 74), 224);
  EXPECT_EQ(s.program().editor.toolSize, 5);
  EXPECT_EQ(s.program().editor.currentTool, tool::kEraser);
}

}  // namespace
}  // namespace quilbo::testing
