// The machine: machine time, polls, delays and the host's calls.
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace quilbo {
namespace {

// A host that records its calls and can act at a chosen machine time.
struct RecordingHost : HostLink {
  std::vector<uint64_t> targets;
  std::function<void(Machine&, uint64_t)> onAdvance;
  void advance(Machine& m, uint64_t target) override {
    targets.push_back(target);
    if (onAdvance) onAdvance(m, target);
    // The clock moves last, so onAdvance acts before the host sets the time to the target.
    m.setNow(target);
  }
};

TEST(MachineTest, EveryInputPollAndDelayAdvancesMachineTime) {
  struct Case {
    const char* name;
    std::function<void(Machine&)> call;
    uint64_t us;
  };
  const Case cases[] = {
      {"mouseReset", [](Machine& m) { m.mouseReset(); }, 50},
      {"mouseButtons", [](Machine& m) { m.mouseButtons(); }, 50},
      {"mouseMotion",
       [](Machine& m) {
         int16_t dx, dy;
         m.mouseMotion(dx, dy);
       },
       50},
      {"keyPressed", [](Machine& m) { m.keyPressed(); }, 50},
      {"readKey with a key waiting",
       [](Machine& m) {
         // With no key waiting and no host attached, readKey would throw RunEnded instead of
         // taking one poll.
         m.keyboard.pushChar('a');
         m.readKey();
       },
       50},
      {"delay 0", [](Machine& m) { m.delay(0); }, 0},
      {"delay 30", [](Machine& m) { m.delay(30); }, 30000},
      {"delay 4000", [](Machine& m) { m.delay(4000); }, 4000000},
  };
  for (const Case& c : cases) {
    Machine m;
    // Starting at 7000 us shows that a call adds to the clock instead of setting it: delay(30)
    // must end at 37000.
    m.delay(7);
    c.call(m);
    EXPECT_EQ(m.nowUs(), 7000 + c.us) << c.name;
  }
}

TEST(MachineTest, HostIsCalledOnlyOnceTheWakeTimeIsReached) {
  Machine m;
  RecordingHost host;
  m.attach(&host, 200);
  // Three polls of 50 us reach 150, still short of the wake time of 200.
  m.keyPressed();
  m.keyPressed();
  m.keyPressed();
  EXPECT_TRUE(host.targets.empty());
  m.keyPressed();  // 200: due now
  EXPECT_EQ(host.targets, (std::vector<uint64_t>{200}));
  m.setWakeTime(10000);
  // From 200, this delay ends at 5200, before the wake time, and the next at 10200, past it. The
  // host's target is the end of the delay, not the wake time.
  m.delay(5);
  EXPECT_EQ(host.targets.size(), 1u);
  m.delay(5);
  EXPECT_EQ(host.targets.back(), 10200u);
  EXPECT_EQ(m.nowUs(), 10200u);
}

TEST(MachineTest, ReadKeyPollsUntilTheHostTypes) {
  Machine m;
  RecordingHost host;
  host.onAdvance = [](Machine& machine, uint64_t target) {
    // An extended key reads as 0 and then as its code, so one push serves both readKey calls
    // below; the keyAvailable test keeps a second from being queued.
    if (target >= 1000 && !machine.keyboard.keyAvailable()) machine.keyboard.pushExtended(72);
  };
  m.attach(&host, 0);
  EXPECT_EQ(m.readKey(), 0);
  EXPECT_EQ(m.nowUs(), 1000u);  // 20 polls of 50 us
  EXPECT_EQ(m.readKey(), 72);
  EXPECT_EQ(m.nowUs(), 1050u);
}

TEST(MachineTest, ReadKeyWithNoHostEndsTheRunInsteadOfWaitingForever) {
  Machine m;
  try {
    m.readKey();
    FAIL() << "readKey returned";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.exitCode, -1);
  }
}

TEST(MachineTest, SoundIsStampedWithMachineTime) {
  Machine m;
  m.delay(10);
  m.sound(80);
  m.delay(30);
  m.sound(100);
  m.delay(100);
  m.noSound();
  // noSound adds an entry too, and each stamp is the sum of the delays so far: 10, 10 + 30 and 10
  // + 30 + 100 ms.
  ASSERT_EQ(m.speaker.log().size(), 3u);
  EXPECT_EQ(m.speaker.log()[0].timeUs, 10000u);
  EXPECT_EQ(m.speaker.log()[1].timeUs, 40000u);
  EXPECT_EQ(m.speaker.log()[2].timeUs, 140000u);
}

TEST(MachineTest, EndRunThrowsTheExitCode) {
  Machine m;
  try {
    m.endRun(1);
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.exitCode, 1);
    return;
  }
  FAIL();
}

}  // namespace
}  // namespace quilbo
