// The Time panel: frame times, a frame's sprite by name or list, ALL and help.
#include <gtest/gtest.h>

#include "animation_test_support.h"
#include "screen/pointer.h"

namespace quilbo::testing {
namespace {

class TimePanelTest : public AnimationScenario {
 protected:
  void hold(at::Point point, uint8_t button, uint32_t ms) {
    pointAt(point);
    s().down(button);
    s().run(ms);
    s().up(button);
    s().run(300);
  }
  std::string timeField() { return textAt(s().machine(), 97, 47, 3); }
  std::string nameField() { return textAt(s().machine(), 77, 32, 8); }
};

TEST_F(TimePanelTest, TimeStaysWithinZeroTo999) {
  open();
  press(at::kTime);
  EXPECT_EQ(timeField(), "0  ");
  hold(at::kTimeLess, kRightButton, 200);
  EXPECT_EQ(timeField(), "0  ");
  hold(at::kTimeMore, kLeftButton, 450);  // a step every 200 ms
  EXPECT_EQ(timeField(), "3  ");
  hold(at::kTimeMore, kRightButton, 11000);  // a step every 10 ms
  EXPECT_EQ(timeField(), "999");
  hold(at::kTimeLess, kRightButton, 10200);
  EXPECT_EQ(timeField(), "0  ");
}

// ALL gives the current frame's time to the frames with a name only; SAVE shows what each
// frame got.
TEST_F(TimePanelTest, AllGivesTheTimeToFramesWithASprite) {
  open({{"a.spr", spriteFile(8, 8, 1)},
        {"b.spr", spriteFile(8, 8, 2)},
        {"c.spr", spriteFile(8, 8, 3)},
        {"times.ani", animationFile("pal1", {{"a", 5}, {"b", 9}, {"", 7}, {"c", 12}})}});
  loadAnimation("times");
  press(at::kTime);
  EXPECT_EQ(timeField(), "5  ");
  press(at::kAll);
  EXPECT_EQ(pixel(179, 62), 2);  // the lamp is out again
  press(at::kTimeEscape);
  press(at::kSave);
  s().key("enter");  // the prompt offers TIMES
  s().run(300);
  pointAt({100, 100});
  s().click(kLeftButton);  // overwrite
  s().run(300);
  EXPECT_EQ(file("times.ani"), animationFile("pal1", {{"a", 5}, {"b", 5}, {"", 7}, {"c", 5}}));
}

TEST_F(TimePanelTest, FrameArrowsMoveTheListAndThePreview) {
  open({{"a.spr", spriteFile(62, 39, 41)},
        {"b.spr", spriteFile(62, 39, 42)},
        {"two.ani", animationFile("pal1", {{"a", 15}, {"b", 250}})}});
  loadAnimation("two");
  press(at::kTime);
  EXPECT_EQ(nameField(), asShown("A       "));
  hold(at::kFrameUp, kLeftButton, 20);  // already on frame 1
  EXPECT_EQ(markedFrame(), 1);
  EXPECT_EQ(previewColour(), 41);
  hold(at::kFrameDown, kLeftButton, 20);
  EXPECT_EQ(markedFrame(), 2);
  EXPECT_EQ(previewColour(), 42);
  EXPECT_EQ(nameField(), asShown("B       "));
  EXPECT_EQ(timeField(), "250");
  hold(at::kFrameUp, kLeftButton, 20);
  EXPECT_EQ(timeField(), "15 ");

  // ESC goes back to the Animation panel, which stays open and answers again.
  press(at::kTimeEscape);
  EXPECT_EQ(pixel(277, 97), 254);  // TIME is raised again
  press(at::row(2));
  EXPECT_EQ(markedFrame(), 2);
  EXPECT_EQ(previewColour(), 42);
}

// DIR lists the sprites, the prompt offers the picked name, and the panel moves on to the next
// frame.
TEST_F(TimePanelTest, DirNamesTheFrameAndMovesOn) {
  open({{"pick.spr", spriteFile(62, 39, 66)}});
  press(at::kTime);
  press(at::kTimeDir);
  press({92, 92});   // the first row of the directory list
  press({164, 92});  // its ESC
  EXPECT_EQ(textAt(s().machine(), 77, 32, 4), asShown("PICK"));
  s().key("enter");
  s().run(300);
  EXPECT_EQ(rowText(1), asShown("PICK    "));
  EXPECT_EQ(markedFrame(), 2);
  EXPECT_EQ(nameField(), "        ");
  press(at::kTimeEscape);
  press(at::row(1));
  EXPECT_EQ(previewColour(), 66);
}

// The help pages of both panels come and go, leaving each panel as it was. Both panels act on
// a held button: the press that ends a page, also one held as long as a slow click, must not
// open the page again.
TEST_F(TimePanelTest, HelpLeavesThePanelsAsTheyWere) {
  for (const uint32_t lastPressMs : {20u, 400u}) {
    open();
    for (const bool time : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "time panel " << time << ", " << lastPressMs << " ms");
      if (time) press(at::kTime);
      pointAt(at::kHelp);
      erasePointer(p());
      const std::vector<uint8_t> before = visibleScreen(s().machine());
      s().click(kLeftButton);
      s().run(300);
      EXPECT_GT(countDifferences(visibleScreen(s().machine()), before), 10000);
      // The Animation panel's help has two pages.
      if (!time) {
        s().click(kLeftButton);
        s().run(300);
      }
      s().down(kLeftButton);
      s().run(lastPressMs);
      s().up(kLeftButton);
      s().run(300);
      erasePointer(p());
      EXPECT_EQ(countDifferences(visibleScreen(s().machine()), before), 0);
    }
  }
}

// A ninth character ends a prompt by itself and is not kept; the panels then look exactly as
// after the same eight characters and Enter (the message line aside, which keeps the prompt's
// text), with nothing drawn past the end of the field.
TEST_F(TimePanelTest, ANinthCharacterLeavesNoTraceBesideItsField) {
  struct Case {
    const char* name;
    std::vector<at::Point> presses;
  };
  const Case cases[] = {
      {"frame name", {at::kName}},
      {"animation name", {at::kSave}},
      {"time panel's name", {at::kTime, at::kTimeDir}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> screens[2];
    for (int nine = 0; nine < 2; ++nine) {
      open();
      for (const at::Point& point : c.presses) press(point);
      s().type(nine ? "ABCDEFGHW" : "ABCDEFGH");
      if (!nine) s().key("enter");
      s().run(300);
      pointAt({100, 120});
      s().run(100);
      erasePointer(p());
      screens[nine] = visibleScreen(s().machine());
      screens[nine].resize(320 * 193);
    }
    EXPECT_EQ(countDifferences(screens[0], screens[1]), 0);
  }
}

}  // namespace
}  // namespace quilbo::testing
