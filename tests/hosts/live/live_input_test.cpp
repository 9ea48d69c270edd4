// Live input on its way to the machine: timing, key repeat and the recording it writes.
#include "hosts/live/live_input.h"

#include <gtest/gtest.h>

#include <sstream>

#include "hosts/live/motion_scaler.h"
#include "platform/keyboard.h"

namespace quilbo {
namespace {

TEST(LiveInput, InputReachesTheProgramAtTheNextWholeMillisecond) {
  struct Case {
    uint64_t seenUs, dueUs;
  };
  // The due time is strictly later than the time seen: 999 goes to 1000, but 1000, already on a
  // boundary, goes to 2000.
  for (Case c : {Case{0, 1000}, Case{999, 1000}, Case{1000, 2000}, Case{1050, 2000},
                 Case{123'456'789, 123'457'000}}) {
    EXPECT_EQ(inputDueUs(c.seenUs), c.dueUs) << c.seenUs;
  }
}

TEST(LiveInput, TypematicCodesGiveTheKeyboardsDelaysAndRates) {
  // The delay is (code + 1) times 250 ms, so codes 0, 1 and 3 give 250, 500 and 1000 ms. Periods
  // are cut to whole microseconds: 1,000,000 / 30 becomes 33,333.
  EXPECT_EQ(typematicDelayUs(0), 250'000u);  // what the editor sets: fastest
  EXPECT_EQ(typematicPeriodUs(0), 33'333u);  // 30 a second
  EXPECT_EQ(typematicDelayUs(1), 500'000u);  // the keyboard's own setting
  EXPECT_EQ(typematicPeriodUs(11), 91'666u);
  EXPECT_EQ(typematicDelayUs(3), 1'000'000u);
  EXPECT_EQ(typematicPeriodUs(31), 500'000u);  // 2 a second
}

// Applies everything queued up to `us` and returns the recording so far.
std::string applyAndRecord(LiveInput& input, Machine& m, std::ostringstream& out, uint64_t us) {
  input.applyDue(m, us);
  return out.str();
}

TEST(LiveInput, RecordsEveryKindOfInputInTheScriptLanguage) {
  std::ostringstream out;
  LiveInput input(&out);
  Machine m;
  // 200 and 700 are both due at 1000, so the two moves are added up: 3 + 1 and -4 + 1 give "move 4
  // -3".
  input.move(200, 3, -4);
  input.move(700, 1, 1);  // the same millisecond: one line
  // Press and release are both due at 3 ms but stay two lines. Merging them would lose the click.
  input.press(2'500, kLeftButton | kRightButton);
  input.release(2'600, kLeftButton | kRightButton);
  input.key(9'000, KeyStroke{'#', 0});
  input.key(9'000, KeyStroke{' ', 0});
  input.key(9'000, KeyStroke{13, 0});
  input.key(9'000, KeyStroke{0, scan::kF1 + 9});
  input.key(9'000, KeyStroke{26, 0});
  input.key(9'000, KeyStroke{0, scan::letter('z')});
  // 40,000 is written as 32,767 + 7,233, because a script move accepts at most 32,767 on an axis.
  input.move(10'000, 40'000, 0);  // beyond what one line may carry
  applyAndRecord(input, m, out, 20'000);
  // This is due at 86,400,501 ms, and the last input was at 11 ms. The gap of 86,400,490 ms
  // exceeds the longest wait a script accepts, 86,400,000, so it is split into two waits.
  input.keyDown(86'400'500'000, 7, KeyStroke{'a', 0}, 250'000, 33'333);  // a day later
  // The release comes before the queued press is applied, yet the press must still be recorded
  // once. A key left down would repeat 250 ms later, before the quit.
  input.keyUp(7);
  input.quit(86'400'900'000);
  try {
    input.applyDue(m, 86'401'000'000);
    ADD_FAILURE() << "quit did not end the run";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
  EXPECT_EQ(out.str(),
            "wait 1\n"
            "move 4 -3\n"
            "wait 2\n"
            "down left+right\n"
            "up left+right\n"
            "wait 7\n"
            "key #\n"
            "key space\n"
            "key enter\n"
            "key f10\n"
            "key ctrl+z\n"
            "key ctrl+shift+z\n"
            "wait 1\n"
            "move 32767 0\n"
            "move 7233 0\n"
            "wait 86400000\n"
            "wait 490\n"
            "key a\n"
            "wait 400\n"
            "quit\n");

  // The headless host reads it back as the same input.
  Script script;
  std::string error;
  ASSERT_TRUE(parseScript(out.str(), "rec.txt", script, error)) << error;
  ASSERT_EQ(script.commands.size(), 20u);
  EXPECT_EQ(script.commands[10].keys.at(0), (KeyStroke{26, 0}));
  EXPECT_EQ(script.commands[11].keys.at(0), (KeyStroke{0, 44}));
  EXPECT_EQ(script.commands[6].keys.at(0), (KeyStroke{'#', 0}));
  EXPECT_EQ(script.commands[7].keys.at(0), (KeyStroke{' ', 0}));
  EXPECT_EQ(script.commands[3].buttons, kLeftButton | kRightButton);
}

TEST(LiveInput, AHeldKeyRepeatsAtTheTypematicRateIntoAnEmptyBuffer) {
  std::ostringstream out;
  LiveInput input(&out);
  Machine m;
  // The press is applied at 1,000 us and repeats are counted from there: 251,000, then 284,333,
  // 317,666 and 350,999. Since applyDue is called on whole milliseconds, the last three land at
  // 285, 318 and 351 ms, which gives the uneven waits of 34 and 33.
  input.keyDown(500, 1, KeyStroke{0, scan::kUp}, 250'000, 33'333);
  int read = 0;
  // The program reads every key at once for 350 ms...
  for (uint64_t t = 1000; t <= 351'000; t += 1000) {
    input.applyDue(m, t);
    while (m.keyboard.keyAvailable()) {
      // An arrow key takes two bytes in the buffer, 0 and then its scan code, so two reads make
      // one key.
      m.keyboard.readByte();
      m.keyboard.readByte();
      ++read;
    }
  }
  // ... then is busy for a second while the key stays down: the buffer gets one repeat, not 30.
  input.applyDue(m, 1'351'000);
  int waiting = 0;
  while (m.keyboard.keyAvailable()) {
    m.keyboard.readByte();
    m.keyboard.readByte();
    ++waiting;
  }
  input.keyUp(1);
  input.applyDue(m, 2'000'000);
  EXPECT_FALSE(m.keyboard.keyAvailable());
  // The press at 1 ms, then repeats at 251, 285, 318 and 351 ms.
  EXPECT_EQ(read, 5);
  EXPECT_EQ(waiting, 1);
  EXPECT_NE(out.str().find("wait 1\nkey up\nwait 250\nkey up\nwait 34\nkey up\nwait 33\nkey up\n"),
            std::string::npos)
      << out.str();
}

TEST(LiveInput, ARunThatTheProgramEndsIsRecordedUpToItsEnd) {
  std::ostringstream out;
  LiveInput input(&out);
  Machine m;
  input.press(1'000, kLeftButton);
  input.applyDue(m, 2'000);
  // The press was applied at 2 ms and the end is rounded up to 5,251 ms, hence "wait 5249".
  input.endRecording(5'250'050);
  input.endRecording(9'000'000);  // only once
  EXPECT_EQ(out.str(), "wait 2\ndown left\nwait 5249\nquit\n");
}

TEST(MotionScaler, CarriesTheFractionsAndNeverAccelerates) {
  struct Case {
    double ratio;
    std::vector<int> raw, counts;
  };
  // The fraction left over keeps its sign: at 0.25, -3 gives 0 and leaves -0.75, and the next -1
  // completes -1. The 0.1 row guards against rounding: ten additions of 0.1 in doubles come out
  // just under 1, yet the tenth step must give a count.
  for (const Case& c : {
           Case{0.25, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 0, 0, 0, 1}},
           Case{0.25, {-3, -1, 40}, {0, -1, 10}},
           Case{0.1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
           Case{1.5, {1, 1, 100}, {1, 2, 150}},
       }) {
    MotionScaler scaler(c.ratio);
    for (size_t i = 0; i < c.raw.size(); ++i) {
      int dx = 0, dy = 0;
      // The vertical axis gets the mirrored motion. If both axes shared one leftover fraction, the
      // two would cancel out and no small step would ever add up to a count.
      scaler.scale(c.raw[i], -c.raw[i], dx, dy);
      EXPECT_EQ(dx, c.counts[i]) << "ratio " << c.ratio << " step " << i;
      EXPECT_EQ(dy, -c.counts[i]) << "ratio " << c.ratio << " step " << i;
    }
  }
}

}  // namespace
}  // namespace quilbo
