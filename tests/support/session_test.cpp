// The test session itself: limits, input at its machine time, the end of a run and faults.
#include "support/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace quilbo::testing {
namespace {

// A stand-in program that polls everything and notes what it sees, with the machine time.
struct Observer {
  // One entry per event, as "what @machine time in us", taken after the poll or read that saw it.
  std::vector<std::string> seen;
  // Counts the three kinds of poll but not readKey(), which takes machine time as well.
  int polls = 0;

  // A pass without keys is three polls, 150 us; a waiting key adds a read of 50 us. Button states
  // are compared with the previous poll, so a held button is noted once. The loop has no exit: the
  // session ends it by an exception from inside a poll.
  void operator()(Program& p) {
    Machine& m = p.m;
    auto note = [&](const std::string& what) {
      seen.push_back(what + " @" + std::to_string(m.nowUs()));
    };
    uint8_t before = 0;
    while (true) {
      uint8_t buttons = m.mouseButtons();
      ++polls;
      if (buttons != before) note("buttons " + std::to_string(buttons));
      before = buttons;
      int16_t dx, dy;
      m.mouseMotion(dx, dy);
      ++polls;
      if (dx || dy) note("move " + std::to_string(dx) + "," + std::to_string(dy));
      bool keyWaiting = m.keyPressed();
      ++polls;
      if (keyWaiting) note("key " + std::to_string(m.readKey()));
    }
  }
};

TEST(ProgramSession, RunsOnlyInsideRunAndStopsExactlyAtTheLimit) {
  Observer observer;
  // std::ref makes the program thread write into this observer and not into a copy held by
  // std::function. The observer is declared first because the session's destructor still wakes the
  // thread that uses it.
  ProgramSession session({}, std::ref(observer));
  EXPECT_EQ(session.machine().nowUs(), 0u);
  EXPECT_EQ(observer.polls, 0);  // paused inside its first poll
  session.run(100);
  EXPECT_EQ(session.machine().nowUs(), 100'000u);
  EXPECT_EQ(observer.polls, 2000);  // one poll every 50 us
  // The limit stays at 100,000, so the program wakes inside its unfinished poll and pauses again
  // without completing it.
  session.run(0);
  EXPECT_EQ(observer.polls, 2000);
  EXPECT_FALSE(session.ended());
}

TEST(ProgramSession, InputActsAtTheCurrentMachineTime) {
  Observer observer;
  ProgramSession session({}, std::ref(observer));
  session.run(10);
  session.down(kLeftButton);
  EXPECT_EQ(session.machine().mouse.held(), kLeftButton);  // applied before down() returns
  session.run(5);
  session.up(kLeftButton);
  session.move(3, -4);
  session.key("f1");
  session.type("ab");
  session.run(5);
  session.click(kRightButton);
  // The click started at 20 ms and takes 20 ms down and 20 ms up.
  EXPECT_EQ(session.machine().nowUs(), 60'000u);
  session.script("wait 10\nkey enter\nmove 1 1 # comment\nwait 5");
  // At 10,000 us 200 polls are done, the last one for motion. The key test ends at 10,050 and the
  // button poll at 10,100, where the press shows. F1 arrives as two reads, 0 and then 59, with a
  // full pass of 200 us between them. The release at 40,000 falls exactly on the end of a button
  // poll and is seen by that poll.
  EXPECT_EQ(session.machine().nowUs(), 75'000u);
  // Polls run buttons, motion, key test (and a read) 50 us apart; each input is seen by the first
  // poll of its kind that ends at or after its time.
  EXPECT_EQ(observer.seen, (std::vector<std::string>{
                               "buttons 1 @10100",
                               "buttons 0 @15050",
                               "move 3,-4 @15100",
                               "key 0 @15200",
                               "key 59 @15400",
                               "key 97 @15600",
                               "key 98 @15800",
                               "buttons 2 @20050",
                               "buttons 0 @40000",
                               "move 1,1 @70050",
                               "key 13 @70150",
                           }));
}

TEST(ProgramSession, EndsByItselfByQuitOrWithTheSession) {
  ProgramSession byItself({}, [](Program& p) {
    p.m.delay(100);
    p.m.endRun(7);
  });
  // The limit of 50 ms falls inside the delay; the next run allows 150 ms, but the clock stays at
  // 100 ms where the program ended.
  byItself.run(50);
  EXPECT_FALSE(byItself.ended());
  byItself.run(100);
  EXPECT_TRUE(byItself.ended());
  EXPECT_EQ(byItself.exitCode(), 7);
  EXPECT_EQ(byItself.machine().nowUs(), 100'000u);
  byItself.run(100);  // nothing left to run
  EXPECT_EQ(byItself.machine().nowUs(), 100'000u);

  Observer observer;
  ProgramSession quits({}, std::ref(observer));
  // The script would last 130 ms, but the quit at 30 ms ends the run and the clock goes no
  // further.
  quits.script("wait 30\nquit\nwait 100");
  EXPECT_TRUE(quits.ended());
  EXPECT_EQ(quits.exitCode(), 0);
  EXPECT_EQ(quits.machine().nowUs(), 30'000u);

  // Outlives the block below, since the flag is set while the session is being destroyed.
  bool unwound = false;
  {
    struct Guard {
      bool& flag;
      ~Guard() { flag = true; }
    };
    ProgramSession inDelay({}, [&](Program& p) {
      Guard guard{unwound};
      // About eleven days of machine time, so the program is still inside the delay when the
      // session goes away. The guard's destructor shows that the stack was unwound and the thread
      // not just dropped.
      p.m.delay(1'000'000'000);
    });
    inDelay.run(10);
  }
  EXPECT_TRUE(unwound);
}

TEST(ProgramSession, WorksInAFreshDirectoryAndCapturesTheConsole) {
  std::filesystem::path directory;
  {
    SessionOptions options;
    options.arguments = {"/0"};
    options.files = {{"a.pal", "xyz"}};
    ProgramSession session(options, [](Program& p) {
      int handle = 0;
      uint32_t size = 0, got = 0;
      char bytes[8] = {};
      // Upper case on purpose: the file on disk is a.pal, and the program's file calls must find
      // it whatever the case.
      if (p.m.files.open("A.PAL", handle) == dos::kOk) {
        p.m.files.fileSize(handle, size);
        p.m.files.read(handle, bytes, size, got);
        p.m.files.close(handle);
      }
      *p.m.console << std::string(bytes, got) << ' ' << p.m.arguments.at(0);
      // Keeps the program going, because a script played after the end does nothing and the dump
      // would not be written.
      p.m.delay(1000);
    });
    session.script("dump screen s.bin\nwait 10");
    // Copied out so that the check after the block can show that the session removed its
    // directory.
    directory = session.directory();
    EXPECT_NE(directory, std::filesystem::current_path());
    EXPECT_EQ(std::filesystem::file_size(directory / "s.bin"), 64000u);
    EXPECT_EQ(session.console(), "xyz /0");
  }
  EXPECT_FALSE(std::filesystem::exists(directory));
}

TEST(ProgramSession, AProgramFaultReachesTheTest) {
  ProgramSession session({}, [](Program& p) {
    p.m.delay(10);
    throw std::logic_error("broken");
  });
  // The fault happens at 10 ms on the program thread; run() throws it again here, after the
  // program has been marked as ended.
  EXPECT_THROW(session.run(20), std::logic_error);
  EXPECT_TRUE(session.ended());
}

TEST(ProgramFixture, QueuedInputArrivesWhileAProcedurePolls) {
  ProgramFixture fixture({}, [](Program&) {});
  // The key, the press and the dump are queued in sequence: key and press at 100 ms, the dump at
  // 140 ms, once the click's 40 ms are over.
  fixture.script("wait 100\nkey a\nclick left\ndump screen now.bin");
  EXPECT_FALSE(std::filesystem::exists(fixture.directory() / "now.bin"));
  // Each test takes 50 us, so the 2,000th ends at exactly 100,000 and sees the key. The read then
  // ends at 100,050 and the first button poll at 100,100.
  while (!fixture.m.keyPressed()) {
  }
  EXPECT_EQ(fixture.m.nowUs(), 100'000u);
  EXPECT_EQ(fixture.m.readKey(), 'a');
  while (!fixture.m.mouseButtons()) {
  }
  EXPECT_EQ(fixture.m.nowUs(), 100'100u);
  // Brings the clock to 140,100 us, just past the time of the dump.
  fixture.m.delay(40);
  EXPECT_TRUE(std::filesystem::exists(fixture.directory() / "now.bin"));

  fixture.script("dump dac dac.bin");  // due now: written at once
  // 256 colours of three bytes each.
  EXPECT_EQ(std::filesystem::file_size(fixture.directory() / "dac.bin"), 768u);
}

TEST(ProgramFixture, AProcedureThatNeverReturnsEndsAfterTenMinutes) {
  ProgramFixture fixture({}, [](Program&) {});
  // The script ends at 10 ms, so the deadline is 10,000 + 600,000,000 us, the time expected below.
  fixture.script("wait 10\nkey a");
  try {
    while (true) fixture.m.mouseButtons();
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.exitCode, -1);
  }
  EXPECT_EQ(fixture.m.nowUs(), 600'010'000u);
}

// The default entries run the real program: the start-up fits in kStartupMs and ends with the
// palette on, and the main loop then keeps polling.
TEST(ProgramSession, RealProgramStartsWithinTheStartUpTime) {
  auto anyColour = [](const Machine& m) {
    const Palette& dac = m.dac.entries();
    return std::any_of(dac.begin(), dac.end(), [](uint8_t v) { return v != 0; });
  };
  ProgramFixture fixture;
  // The constructor has run startProgram to its end, so the clock now shows how long the start-up
  // took.
  EXPECT_LE(fixture.m.nowUs(), uint64_t(kStartupMs) * 1000);
  EXPECT_TRUE(anyColour(fixture.m));

  ProgramSession session;
  // One second more than the start-up needs, so that the main loop is seen to go on polling.
  session.run(kStartupMs + 1000);
  EXPECT_FALSE(session.ended());
  EXPECT_TRUE(anyColour(session.machine()));
}

}  // namespace
}  // namespace quilbo::testing
