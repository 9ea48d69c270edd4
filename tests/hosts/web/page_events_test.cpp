// The page's events turned into live input, as the window does with its own.
#include "hosts/web/page_events.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quilbo {
namespace {

// Feeds the page's events to the program's input and returns what reached it, as script lines.
class PageEventsTest : public ::testing::Test {
 protected:
  void send(PageEvent::Kind kind, int a = 0, int b = 0, int c = 0) {
    events.handle(machine, input, PageEvent{kind, a, b, c});
  }
  std::string reached(uint64_t untilUs = 1'000'000) {
    input.applyDue(machine, untilUs);
    return out.str();
  }
  static int namedKey(std::string_view name) {
    for (size_t i = 0; i < kWebKeyNames.size(); ++i) {
      if (kWebKeyNames[i].name == name) return int(i);
    }
    ADD_FAILURE() << "no key named " << name;
    return -1;
  }

  Machine machine;
  std::ostringstream out;
  LiveInput input{&out};
  PageEvents events{0.25, false};  // the mouse held with pointer lock
};

// The free pointer: places go to the program as they are, the last of each millisecond, and its
// buttons act where it is with no click to take the mouse.
TEST(PageEventsFree, PlacesAndButtonsActAtOnce) {
  Machine machine;
  std::ostringstream out;
  LiveInput input{&out};
  PageEvents events{0.25, true};
  auto send = [&](PageEvent::Kind kind, int a = 0, int b = 0) {
    events.handle(machine, input, PageEvent{kind, a, b, 0});
  };
  send(PageEvent::Place, 10, 20);
  send(PageEvent::Place, 77, 21);
  send(PageEvent::ButtonDown, 0);
  send(PageEvent::Move, 40, 40);  // no motion counts without pointer lock
  machine.setNow(5000);
  send(PageEvent::Place, 90, 30);
  send(PageEvent::PointerMode, 0);    // to pointer lock: the held button is let go
  send(PageEvent::ButtonDown, 2);     // a mouse click that would take the mouse: the page's
  send(PageEvent::ButtonDown, 0, 1);  // a finger's tap acts all the same
  send(PageEvent::ButtonUp, 0);
  input.applyDue(machine, 1'000'000);
  EXPECT_EQ(out.str(),
            "wait 1\npoint 77 21\ndown left\nwait 5\npoint 90 30\nup left\ndown left\nup left\n");
}

TEST_F(PageEventsTest, TheClickThatTakesTheMouseIsThePagesOwn) {
  send(PageEvent::Move, 40, 40);  // before the capture: the page's cursor, not the program's
  send(PageEvent::ButtonDown, 0);
  send(PageEvent::Capture, 1);
  send(PageEvent::ButtonUp, 0);
  send(PageEvent::Move, 8, -3);
  send(PageEvent::Move, 0, -1);  // the fractions carried add up to a count
  send(PageEvent::ButtonDown, 2);
  send(PageEvent::ButtonUp, 2);
  EXPECT_TRUE(events.captured());
  EXPECT_EQ(reached(), "wait 1\nmove 2 -1\ndown right\nup right\n");
}

TEST_F(PageEventsTest, LettingTheMouseGoReleasesItsButtons) {
  send(PageEvent::Capture, 1);
  send(PageEvent::ButtonDown, 0);
  send(PageEvent::ButtonDown, 1);
  send(PageEvent::Capture, 0);
  send(PageEvent::ButtonUp, 0);  // already let go for the program
  send(PageEvent::Move, 40, 0);  // the mouse is the page's again
  send(PageEvent::ButtonDown, 0);
  EXPECT_FALSE(events.captured());
  EXPECT_EQ(reached(), "wait 1\ndown left\ndown middle\nup left+middle\n");
}

TEST_F(PageEventsTest, NamedKeysAndCharactersBecomePcKeys) {
  send(PageEvent::KeyDown, 1, namedKey("Escape"));
  send(PageEvent::KeyUp, 1);
  send(PageEvent::KeyDown, 2, namedKey("ArrowLeft"));
  send(PageEvent::KeyUp, 2);
  send(PageEvent::KeyDown, 3, namedKey("F10"));
  send(PageEvent::KeyUp, 3);
  send(PageEvent::KeyDown, 4, -1, 'q');
  send(PageEvent::KeyUp, 4);
  send(PageEvent::KeyDown, 5, -1, ' ');
  send(PageEvent::KeyUp, 5);
  send(PageEvent::KeyDown, 6, -1, 0);    // a key with no PC meaning (Shift, say)
  send(PageEvent::KeyDown, 7, -1, 200);  // a character the program cannot take
  send(PageEvent::KeyDown, 8, 99, 0);    // a name the table does not have
  send(PageEvent::KeyUp, 8);
  // The page names the undo history's keys itself.
  send(PageEvent::KeyDown, 9, namedKey("ctrl+z"));
  send(PageEvent::KeyUp, 9);
  send(PageEvent::KeyDown, 10, namedKey("ctrl+y"));
  send(PageEvent::KeyUp, 10);
  send(PageEvent::KeyDown, 11, namedKey("ctrl+shift+z"));
  EXPECT_EQ(reached(),
            "wait 1\nkey esc\nkey left\nkey f10\nkey q\nkey space\nkey ctrl+z\nkey ctrl+y\n"
            "key ctrl+shift+z\n");
}

TEST_F(PageEventsTest, AHeldKeyRepeatsUntilReleasedOrTheFocusGoes) {
  machine.keyboard.setTypematic(0, 0);  // 250 ms, then 30 a second
  send(PageEvent::KeyDown, 1, namedKey("ArrowDown"));
  // Let the program take each key, as it would, so that the repeats find room.
  for (uint64_t us = 0; us <= 320'000; us += 1000) {
    input.applyDue(machine, us);
    while (machine.keyboard.keyAvailable()) machine.keyboard.readByte();
  }
  send(PageEvent::FocusLost);
  std::string lines = reached(2'000'000);
  EXPECT_EQ(lines, "wait 1\nkey down\nwait 250\nkey down\nwait 34\nkey down\nwait 33\nkey down\n");
}

TEST(WebKeys, ThePageLooksNamesUpInTableOrder) {
  std::string list = webKeyNameList();
  std::vector<std::string> names;
  std::istringstream words(list);
  for (std::string word; words >> word;) names.push_back(word);
  ASSERT_EQ(names.size(), kWebKeyNames.size());
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(hostKeyOfWebKey(int(i)), kWebKeyNames[i].key) << names[i];
  }
  EXPECT_EQ(hostKeyOfWebKey(-1), std::nullopt);
  EXPECT_EQ(hostKeyOfWebKey(int(names.size())), std::nullopt);
}

}  // namespace
}  // namespace quilbo
