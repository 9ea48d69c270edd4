// The small devices: DAC, mouse, keyboard, speaker and random numbers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dac.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/random.h"
#include "platform/speaker.h"

namespace quilbo {
namespace {

TEST(DacTest, OnlyTheLowSixBitsOfAComponentCount) {
  Dac dac;
  Palette palette;
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t(i * 5);
  dac.setBlock(palette);
  for (size_t i = 0; i < palette.size(); ++i) ASSERT_EQ(dac.entries()[i], palette[i] & 63) << i;

  dac.setRegister(47, 0xFF, 64, 0x7F);
  EXPECT_EQ(dac.entries()[141], 63);
  EXPECT_EQ(dac.entries()[142], 0);
  EXPECT_EQ(dac.entries()[143], 63);

  dac.setWriteIndex(3);
  dac.writeData(200);
  dac.writeData(65);
  dac.writeData(63);
  Palette back;
  dac.readBlock(back);
  EXPECT_EQ(back[9], 200 & 63);
  EXPECT_EQ(back[10], 1);
  EXPECT_EQ(back[11], 63);
}

TEST(DacTest, PortSequencesMoveToTheNextEntryAfterThreeBytes) {
  Dac dac;
  // Writing six bytes from entry 255 fills 255 and then wraps to entry 0.
  dac.setWriteIndex(255);
  for (uint8_t v : {1, 2, 3, 4, 5, 6}) dac.writeData(v);
  EXPECT_EQ(dac.entries()[765], 1);
  EXPECT_EQ(dac.entries()[767], 3);
  EXPECT_EQ(dac.entries()[0], 4);
  EXPECT_EQ(dac.entries()[2], 6);

  dac.setRegister(10, 11, 12, 13);
  dac.setRegister(11, 21, 22, 23);
  dac.setReadIndex(10);
  std::vector<uint8_t> read;
  for (int i = 0; i < 6; ++i) read.push_back(dac.readData());
  EXPECT_EQ(read, (std::vector<uint8_t>{11, 12, 13, 21, 22, 23}));

  // A new index starts again with red, even in the middle of an entry.
  dac.setReadIndex(10);
  dac.readData();
  dac.setReadIndex(11);
  EXPECT_EQ(dac.readData(), 21);
  dac.setWriteIndex(20);
  dac.writeData(30);
  dac.setWriteIndex(21);
  dac.writeData(40);
  EXPECT_EQ(dac.entries()[63], 40);
  EXPECT_EQ(dac.entries()[60], 30);
}

TEST(DacTest, ReadAndWriteIndicesAreIndependent) {
  // The fade reads an entry and writes it back; the two sequences must not disturb each other.
  Dac dac;
  dac.setRegister(0, 63, 63, 63);
  dac.setRegister(1, 10, 0, 5);
  for (int index = 0; index < 2; ++index) {
    dac.setReadIndex(uint8_t(index));
    uint8_t rgb[3] = {dac.readData(), dac.readData(), dac.readData()};
    dac.setWriteIndex(uint8_t(index));
    for (uint8_t c : rgb) dac.writeData(c > 0 ? uint8_t(c - 1) : 0);
  }
  EXPECT_EQ(dac.entries()[0], 62);
  EXPECT_EQ(dac.entries()[3], 9);
  EXPECT_EQ(dac.entries()[4], 0);
  EXPECT_EQ(dac.entries()[5], 4);
}

TEST(MouseTest, ButtonReadsSeeEveryPressOnce) {
  // Each step: the host's events since the last read, then what one read reports.
  struct Step {
    uint8_t press, release;
    bool releaseFirst;
    uint8_t seen;
  };
  const Step steps[] = {
      {kLeftButton, kLeftButton, false, kLeftButton},  // clicked between two reads
      {0, 0, false, 0},                                // and gone by the next
      {kRightButton, 0, false, kRightButton},          // held
      {0, 0, false, kRightButton},                     // still held
      {0, kRightButton, false, 0},                     // released
      {kLeftButton | kMiddleButton, kMiddleButton, false, kLeftButton | kMiddleButton},
      {0, kLeftButton, false, 0},
      {kLeftButton, kLeftButton, true, kLeftButton},  // release of an unheld button, then a press
  };
  Mouse mouse;
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    if (s.releaseFirst) mouse.release(s.release);
    if (s.press) mouse.press(s.press);
    if (s.release && !s.releaseFirst) mouse.release(s.release);
    EXPECT_EQ(mouse.buttonStatus(), s.seen) << "step " << i;
  }
}

TEST(MouseTest, MotionAccumulatesSaturatesAndIsClearedByARead) {
  Mouse mouse;
  mouse.addMotion(3, -2);
  mouse.addMotion(4, -1);
  int16_t dx, dy;
  mouse.readMotion(dx, dy);
  EXPECT_EQ(dx, 7);
  EXPECT_EQ(dy, -3);
  mouse.readMotion(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  mouse.addMotion(30000, -30000);
  mouse.addMotion(30000, -30000);
  mouse.readMotion(dx, dy);
  EXPECT_EQ(dx, 32767);
  EXPECT_EQ(dy, -32768);
  mouse.addMotion(32767, 0);
  mouse.addMotion(32767, 0);
  mouse.addMotion(-10, 0);  // back from the limit at once, not after an overflow
  mouse.readMotion(dx, dy);
  EXPECT_EQ(dx, 32757);
}

// A reader that waits for the buttons only (for a release, say) is not held up by a place that
// came before the change: it sees the change at its next read, without reading the motion.
TEST(MouseTest, AButtonOnlyReaderSeesAReleaseThatCameAfterANewPlace) {
  Mouse mouse;
  int16_t dx = 0, dy = 0, x = 0, y = 0;
  mouse.placeAt(10, 10);
  mouse.readMotion(dx, dy);
  mouse.placeAt(30, 10);
  mouse.press(kRightButton);
  EXPECT_EQ(mouse.buttonStatus(), 0);  // the press waits for the motion read ...
  mouse.placeAt(40, 10);
  mouse.release(kRightButton);
  EXPECT_EQ(mouse.buttonStatus(), kRightButton);  // ... unless the reader reads buttons only
  EXPECT_EQ(mouse.buttonStatus(), 0);
  mouse.place(x, y);
  EXPECT_EQ(x, 40);
}

// A reported place is read as it is, and its changes become motion for a reader that counts them
// on a grid of its own: one count each time the place crosses onto another step.
TEST(MouseTest, PlaceChangesBecomeCountsOnTheReadersGrid) {
  Mouse mouse;
  int16_t x = -1, y = -1, dx = 0, dy = 0;
  EXPECT_EQ(mouse.place(x, y), 0u);  // no place yet
  mouse.placeAt(70, 18);
  EXPECT_EQ(mouse.place(x, y), 1u);
  EXPECT_EQ(x, 70);
  EXPECT_EQ(y, 18);
  mouse.readMotion(dx, dy, 4);  // the first place is where the hand starts: no motion
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);

  mouse.placeAt(71, 18);  // inside the same 4-pixel step
  mouse.readMotion(dx, dy, 4);
  EXPECT_EQ(dx, 0);
  mouse.placeAt(72, 11);  // onto the next step right, and two up
  mouse.addMotion(2, 0);  // relative motion counts beside it
  mouse.readMotion(dx, dy, 4);
  EXPECT_EQ(dx, 3);
  EXPECT_EQ(dy, -2);
  mouse.placeAt(75, 11);
  mouse.readMotion(dx, dy, 1);
  EXPECT_EQ(dx, 3);
  EXPECT_EQ(dy, 0);
  // A reader that follows the place itself gets no counts from it; the next counting reader
  // sees only the change after that.
  mouse.placeAt(100, 100);
  mouse.readMotion(dx, dy);
  EXPECT_EQ(dx, 0);
  mouse.placeAt(101, 100);
  mouse.readMotion(dx, dy, 1);
  EXPECT_EQ(dx, 1);
  EXPECT_EQ(dy, 0);

  // Places are kept to the screen, and every report has a number of its own.
  mouse.placeAt(400, -3);
  EXPECT_EQ(mouse.place(x, y), 7u);
  EXPECT_EQ(x, 319);
  EXPECT_EQ(y, 0);
  mouse.placeAt(319, 0);
  EXPECT_EQ(mouse.place(x, y), 8u);
}

TEST(MouseTest, ResetTellsWhetherADriverIsThere) {
  Mouse mouse;
  mouse.addMotion(5, 5);
  EXPECT_EQ(mouse.reset(), 0xFFFF);
  int16_t dx, dy;
  mouse.readMotion(dx, dy);
  EXPECT_EQ(dx, 0);

  Mouse none;
  none.setInstalled(false);
  EXPECT_EQ(none.reset(), 0);
  none.press(kLeftButton);
  none.addMotion(5, 5);
  EXPECT_EQ(none.buttonStatus(), 0);
  none.readMotion(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

TEST(KeyboardTest, HoldsFifteenKeysAndDropsTheRest) {
  Keyboard keyboard;
  EXPECT_FALSE(keyboard.keyAvailable());
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(keyboard.pushChar(uint8_t('a' + i)));
  EXPECT_TRUE(keyboard.pushExtended(scan::kUp));  // an extended key takes one place
  EXPECT_FALSE(keyboard.pushChar('z'));
  EXPECT_FALSE(keyboard.pushExtended(scan::kDown));

  std::vector<uint8_t> read;
  while (keyboard.keyAvailable()) read.push_back(keyboard.readByte());
  std::vector<uint8_t> expected;
  for (int i = 0; i < 14; ++i) expected.push_back(uint8_t('a' + i));
  expected.push_back(0);
  expected.push_back(scan::kUp);
  EXPECT_EQ(read, expected);

  // Room again, and the ring goes round.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < Keyboard::kCapacity; ++i) ASSERT_TRUE(keyboard.pushChar(uint8_t('0' + i)));
    ASSERT_FALSE(keyboard.pushChar('x'));
    for (int i = 0; i < Keyboard::kCapacity; ++i) ASSERT_EQ(keyboard.readByte(), '0' + i);
  }
}

TEST(KeyboardTest, ExtendedKeyReadsAsZeroThenScanCode) {
  Keyboard keyboard;
  keyboard.pushExtended(scan::kF1);
  keyboard.pushChar(13);
  EXPECT_EQ(keyboard.readByte(), 0);
  // The scan code waits even though its place in the buffer is already free.
  EXPECT_TRUE(keyboard.keyAvailable());
  EXPECT_TRUE(keyboard.pushChar('q'));
  EXPECT_EQ(keyboard.readByte(), scan::kF1);
  EXPECT_EQ(keyboard.readByte(), 13);
  EXPECT_EQ(keyboard.readByte(), 'q');
  EXPECT_FALSE(keyboard.keyAvailable());
  // A code of 0 would be taken for half an extended key.
  EXPECT_FALSE(keyboard.pushChar(0));
  EXPECT_FALSE(keyboard.pushExtended(0));
  EXPECT_FALSE(keyboard.keyAvailable());
}

TEST(SpeakerTest, LogsEachChangeOnceWithItsTime) {
  Speaker speaker;
  speaker.set(0, 0);  // already silent
  speaker.set(100, 80);
  speaker.set(200, 80);
  speaker.set(30100, 100);
  speaker.set(130100, 0);
  speaker.set(130200, 0);
  ASSERT_EQ(speaker.log().size(), 3u);
  EXPECT_EQ(speaker.log()[0].timeUs, 100u);
  EXPECT_EQ(speaker.log()[0].hz, 80);
  EXPECT_EQ(speaker.log()[1].hz, 100);
  EXPECT_EQ(speaker.log()[2].timeUs, 130100u);
  EXPECT_EQ(speaker.log()[2].hz, 0);
  EXPECT_EQ(speaker.frequency(), 0);
}

TEST(RandomTest, SameSequenceEveryTimeAndUniformInRange) {
  Random a, b;
  std::vector<int> counts(10);
  for (int i = 0; i < 20000; ++i) {
    uint16_t value = a.next(10);
    ASSERT_EQ(value, b.next(10));
    ASSERT_LT(value, 10);
    ++counts[value];
  }
  for (int count : counts) {
    EXPECT_GT(count, 1700);
    EXPECT_LT(count, 2300);
  }
  EXPECT_EQ(a.next(0), 0);
  EXPECT_EQ(a.next(1), 0);
  // The full range is reachable at both ends.
  bool low = false, high = false;
  for (int i = 0; i < 200000 && !(low && high); ++i) {
    uint16_t v = a.next(65535);
    low |= v == 0;
    high |= v == 65534;
  }
  EXPECT_TRUE(low);
  EXPECT_TRUE(high);
}

}  // namespace
}  // namespace quilbo
