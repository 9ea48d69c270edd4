// The paced host: machine time kept with a wall clock of the test's own, and what it shows.
#include "hosts/live/paced_host.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <sstream>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "platform/keyboard.h"

namespace quilbo {
namespace {

constexpr uint64_t kWallOrigin = 5'000'000'000;  // the fake wall clock starts anywhere

// A window with a wall clock of the test's own: sleeping moves it on at once, and events
// arrive at set wall times. The program costs no wall time unless the test says so.
class FakeWindow : public PacedHost {
 public:
  explicit FakeWindow(std::ostream* record = nullptr) : PacedHost(record) {}
  void quietLead(uint64_t us) { setQuietLeadUs(us); }

  struct Arrival {
    uint64_t atUs;  // wall time after the origin
    std::function<void(LiveInput&, uint64_t nowUs)> act;
  };
  void arrive(uint64_t atUs, std::function<void(LiveInput&, uint64_t)> act) {
    arrivals_.push_back({atUs, std::move(act)});
  }
  uint64_t elapsedUs() const { return wall_ - kWallOrigin; }
  void spendWallTime(uint64_t us) { wall_ += us; }

  int calls = 0, wakeUps = 0, presents = 0;
  uint64_t furthestAheadUs = 0;  // of machine time over the wall clock, at any call
  std::function<void(FakeWindow&, Machine&)> onCall;

 protected:
  uint64_t wallClockUs() override { return wall_; }
  bool waitForEvents(uint64_t timeoutUs) override {
    ++wakeUps;
    if (!arrivals_.empty() && kWallOrigin + arrivals_.front().atUs <= wall_ + timeoutUs) {
      wall_ = std::max(wall_, kWallOrigin + arrivals_.front().atUs);
      return true;
    }
    wall_ += timeoutUs;
    return false;
  }
  void sleepFor(uint64_t timeoutUs) override {
    ++wakeUps;
    wall_ += timeoutUs;
  }
  void pumpEvents(Machine& m) override {
    while (!arrivals_.empty() && kWallOrigin + arrivals_.front().atUs <= wall_) {
      arrivals_.front().act(input(), m.nowUs());
      arrivals_.pop_front();
    }
  }
  bool screenChanged(const Machine& m) override { return m.video.changed(); }
  void present(Machine& m) override {
    ++presents;
    m.video.clearChanged();
  }
  void takeSound(Machine& m) override {
    ++calls;
    if (m.nowUs() > elapsedUs())
      furthestAheadUs = std::max(furthestAheadUs, m.nowUs() - elapsedUs());
    if (onCall) onCall(*this, m);
  }

 private:
  uint64_t wall_ = kWallOrigin;
  std::deque<Arrival> arrivals_;
};

int run(FakeWindow& window, Machine& m, const std::function<void(Machine&)>& program) {
  m.attach(&window, 0);
  int code = -100;
  try {
    program(m);
  } catch (const RunEnded& ended) {
    code = ended.exitCode;
  }
  m.attach(nullptr);
  return code;
}

// Polls like the editor's loop, forever.
void idleLoop(Machine& m) {
  for (;;) {
    int16_t dx, dy;
    m.mouseMotion(dx, dy);
    m.mouseButtons();
    if (m.keyPressed()) m.readKey();
  }
}

void endAt(FakeWindow& window, uint64_t atUs) {
  window.arrive(atUs, [](LiveInput& input, uint64_t now) { input.quit(now); });
}

TEST(PacedHost, AnIdleProgramIsPacedByTheWallClockAndRarelyWakesTheHost) {
  FakeWindow window;
  Machine m;
  endAt(window, 10'000'000);
  EXPECT_EQ(run(window, m, idleLoop), 0);

  // Ten seconds of wall time are ten seconds of machine time.
  EXPECT_GE(m.nowUs(), 10'000'000u);
  EXPECT_LE(m.nowUs(), 10'001'000u + PacedHost::kQuietAheadUs);
  EXPECT_LE(window.furthestAheadUs, PacedHost::kQuietAheadUs + 1000);
  // The host is called about once a machine millisecond, not at each of the 200,000 polls...
  EXPECT_GT(window.calls, 9'000);
  EXPECT_LT(window.calls, 11'000);
  // ... and sleeps in long stretches.
  EXPECT_LT(window.wakeUps, 10'000'000 / int(PacedHost::kMaxAheadUs));
}

// A quiet editor that runs a quarter of a second ahead wakes four times a second; the input that
// ends its quiet spell sets the clock to the machine's time, so what follows keeps the input's
// own timing: a click's length and a held key's first repeat, 250 ms after it went down.
TEST(PacedHost, ALongQuietLeadKeepsTheTimingOfTheInputThatEndsIt) {
  std::ostringstream record;
  FakeWindow window(&record);
  window.quietLead(250'000);
  Machine m;
  int wakeUpsWhenQuiet = 0;
  window.arrive(3'000'000, [&](LiveInput& in, uint64_t now) {
    wakeUpsWhenQuiet = window.wakeUps;
    in.press(now, kLeftButton);
  });
  window.arrive(3'120'000, [](LiveInput& in, uint64_t now) { in.release(now, kLeftButton); });
  uint64_t keyDownMachineUs = 0, keyDownWallUs = 0;
  window.arrive(6'000'000, [&](LiveInput& in, uint64_t now) {
    keyDownMachineUs = now;
    keyDownWallUs = window.elapsedUs();
    in.keyDown(now, 1, KeyStroke{0, scan::kRight}, 250'000, 33'333);
  });
  window.arrive(6'400'000, [](LiveInput& in, uint64_t) { in.keyUp(1); });
  endAt(window, 7'000'000);
  uint64_t firstRepeatWallUs = 0;
  int keysSeen = 0;
  EXPECT_EQ(run(window, m,
                [&](Machine& m) {
                  for (;;) {
                    m.mouseButtons();
                    if (!m.keyPressed()) continue;
                    if (m.readKey() != 0) continue;  // an arrow reads as 0, then its scan code
                    if (++keysSeen == 2) firstRepeatWallUs = window.elapsedUs();
                  }
                }),
            0);

  EXPECT_LT(wakeUpsWhenQuiet, 120);  // 100 in the first second, then four a second
  const std::string text = record.str();
  EXPECT_NE(text.find("down left\nwait 120\nup left\n"), std::string::npos) << text;
  EXPECT_LE(keyDownMachineUs, keyDownWallUs + 250'000);
  ASSERT_GE(keysSeen, 2);
  EXPECT_GE(firstRepeatWallUs, keyDownWallUs + 250'000 - PacedHost::kMaxAheadUs);
  EXPECT_LE(firstRepeatWallUs, keyDownWallUs + 250'000 + 2'000);
}

TEST(PacedHost, InputInsideALongDelayLandsAtItsOwnMoment) {
  std::ostringstream record;
  FakeWindow window(&record);
  Machine m;
  uint8_t seen = 0;
  uint64_t delayEndedUs = 0;
  window.arrive(1'234'500, [](LiveInput& in, uint64_t now) { in.press(now, kLeftButton); });
  window.arrive(1'300'200, [](LiveInput& in, uint64_t now) { in.release(now, kLeftButton); });
  endAt(window, 4'500'000);
  run(window, m, [&](Machine& m) {
    m.delay(4000);
    delayEndedUs = m.nowUs();
    seen = m.mouseButtons();
    idleLoop(m);
  });
  EXPECT_EQ(delayEndedUs, 4'000'000u);
  EXPECT_GE(window.elapsedUs(), 4'000'000u);  // the delay took its time on the wall
  EXPECT_EQ(seen, kLeftButton);               // pressed and released inside it: seen once
  std::string text = record.str();
  EXPECT_NE(text.find("wait 1235\ndown left\nwait 66\nup left\n"), std::string::npos) << text;
}

TEST(PacedHost, SlowDrawingLetsTheLagGoBeyondATenthOfASecond) {
  FakeWindow window;
  Machine m;
  bool drawn = false;
  window.onCall = [&](FakeWindow& w, Machine& m) {
    if (!drawn && m.nowUs() >= 1'000'000) {
      drawn = true;
      w.spendWallTime(500'000);  // half a second of drawing
    }
  };
  endAt(window, 3'000'000);
  run(window, m, idleLoop);
  // The machine caught up 100 ms of the 500 ms and let the rest go.
  uint64_t lag = window.elapsedUs() - m.nowUs();
  EXPECT_GE(lag, 400'000u - PacedHost::kQuietAheadUs - 1000);
  EXPECT_LE(lag, 400'000u + 1000);
}

TEST(PacedHost, ShowsAChangingScreenAtMostOnceAFrame) {
  FakeWindow window;
  Machine m;
  endAt(window, 1'000'000);
  run(window, m, [](Machine& m) {
    for (uint16_t i = 0;; ++i) {
      m.video.write(i, uint8_t(i));
      m.mouseButtons();
    }
  });
  EXPECT_GE(window.presents, 55);
  EXPECT_LE(window.presents, 61);
}

TEST(PacedHost, AFastMouseIsTakenInOnceAFrameAndLosesNoMotion) {
  FakeWindow window;
  Machine m;
  // A report every half millisecond for a second.
  for (uint64_t t = 10'000; t < 1'010'000; t += 500) {
    window.arrive(t, [](LiveInput& in, uint64_t now) { in.move(now, 1, -1); });
  }
  endAt(window, 1'100'000);
  int totalX = 0, totalY = 0;
  run(window, m, [&](Machine& m) {
    for (;;) {
      int16_t dx, dy;
      m.mouseMotion(dx, dy);
      totalX += dx;
      totalY += dy;
      if (dx != 0) m.video.setPixel(totalX % 320, 0, 1);  // the pointer moves
    }
  });
  EXPECT_EQ(totalX, 2000);
  EXPECT_EQ(totalY, -2000);
  EXPECT_LT(window.wakeUps, 200);  // not 2000
}

// What a test program saw at each poll that brought something.
struct Seen {
  uint64_t timeUs;
  int dx, dy, buttons, key;
  bool operator==(const Seen&) const = default;
};

// Reads everything like the editor does, pausing now and then so that input also falls inside
// delays, and writes what it saw.
void observe(Machine& m, std::vector<Seen>& log) {
  for (;;) {
    int16_t dx, dy;
    m.mouseMotion(dx, dy);
    int buttons = m.mouseButtons();
    int key = m.keyPressed() ? m.readKey() : -1;
    if (dx || dy || buttons || key >= 0) log.push_back({m.nowUs(), dx, dy, buttons, key});
    if (buttons & kRightButton) m.delay(400);
    if (key == 'd') m.delay(2000);
    if (key == '.') m.delay(3);  // a little drawing time
  }
}

TEST(PacedHost, ARecordedSessionReplaysHeadlessExactly) {
  std::ostringstream record;
  FakeWindow window(&record);
  auto move = [&](uint64_t at, int dx, int dy) {
    window.arrive(at, [=](LiveInput& in, uint64_t now) { in.move(now, dx, dy); });
  };
  auto button = [&](uint64_t at, bool down, uint8_t b) {
    window.arrive(
        at, [=](LiveInput& in, uint64_t now) { down ? in.press(now, b) : in.release(now, b); });
  };
  auto key = [&](uint64_t at, char c) {
    window.arrive(at, [=](LiveInput& in, uint64_t now) { in.key(now, KeyStroke{uint8_t(c), 0}); });
  };
  for (uint64_t t = 100'000; t < 400'000; t += 7'300) move(t, 3, int((t / 1000) % 5) - 2);
  button(450'100, true, kLeftButton);
  button(450'400, false, kLeftButton);  // a click within one millisecond
  button(600'000, true, kRightButton);  // the program pauses 400 ms on this
  move(700'000, 5, 5);
  button(750'000, true, kLeftButton);
  button(760'000, false, kLeftButton);
  button(800'000, false, kRightButton);
  key(1'200'000, 'd');  // a two-second pause
  key(1'900'000, 'z');
  move(2'100'000, -7, 0);
  for (int i = 0; i < 20; ++i) key(2'500'000, char('e' + i));  // more than the buffer holds
  window.arrive(3'000'000, [](LiveInput& in, uint64_t now) {
    in.keyDown(now, 1, KeyStroke{0, scan::kRight}, 250'000, 33'333);
  });
  window.arrive(3'400'000, [](LiveInput& in, uint64_t) { in.keyUp(1); });
  for (int i = 0; i < 10; ++i) key(3'600'000 + uint64_t(i) * 1000, '.');
  endAt(window, 4'000'000);

  Machine live;
  std::vector<Seen> liveSeen;
  EXPECT_EQ(run(window, live, [&](Machine& m) { observe(m, liveSeen); }), 0);

  Script script;
  std::string error;
  ASSERT_TRUE(parseScript(record.str(), "rec.txt", script, error)) << error << '\n' << record.str();
  Machine replay;
  std::vector<Seen> replaySeen;
  std::ostringstream errors;
  EXPECT_EQ(runHeadless(
                script, replay, [&](Machine& m) { observe(m, replaySeen); }, errors),
            0);

  EXPECT_EQ(replaySeen, liveSeen);
  EXPECT_EQ(replay.nowUs(), live.nowUs());
  // Nothing was lost on the way: all twenty typed keys, the quick click, the repeats.
  auto count = [&](auto match) { return std::count_if(liveSeen.begin(), liveSeen.end(), match); };
  EXPECT_EQ(count([](const Seen& s) { return s.key >= 'e' && s.key < 'e' + 20; }), 20);
  EXPECT_GE(count([](const Seen& s) { return s.buttons == kLeftButton; }), 2);
  EXPECT_GE(count([](const Seen& s) { return s.key == 0; }), 5);  // the held arrow's repeats
}

}  // namespace
}  // namespace quilbo
