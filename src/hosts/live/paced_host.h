#pragma once
// A host that keeps machine time in step with a wall clock, for a window a person uses.
//
// The program never stops polling, and every poll costs 50 microseconds of machine time, so left
// alone it would run far ahead of the clock on the wall. The host is called about once a machine
// millisecond; when machine time is more than a few milliseconds ahead it sleeps until the wall
// clock catches up, taking in window events and showing the screen while it waits. An idle
// program therefore costs next to nothing. Inside a long delay machine time follows the wall
// clock as it sleeps, so input that arrives meanwhile lands at its own moment. When drawing is
// slow and the machine falls behind, it does not race to catch up more than a little: the rest
// of the lag is let go.
//
// What the window does (its clock, its waiting, its events, its screen) is left to a subclass,
// so that the pacing can be tried with a clock of a test's own.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>

#include "hosts/live/live_input.h"
#include "platform/machine.h"

namespace quilbo {

class PacedHost : public HostLink {
 public:
  static constexpr uint64_t kMaxAheadUs = 10'000;  // sleep once machine time is this far ahead
  // After a second with nothing to show and no input, the machine may run further ahead between
  // sleeps: fewer wake-ups, and input still ends a sleep at once.
  static constexpr uint64_t kQuietAheadUs = 40'000;
  static constexpr uint64_t kQuietAfterUs = 1'000'000;
  static constexpr uint64_t kMaxLagUs = 100'000;      // let go of any lag beyond this
  static constexpr uint64_t kMaxSleepUs = 50'000;     // or a longer quiet lead and a little
  static constexpr uint64_t kPumpIntervalUs = 1'000;  // look at the window this often when busy

  void advance(Machine& m, uint64_t targetUs) final {
    if (!started_) start(m);
    takeSound(m);
    // The clock is read once on the common path: the host is called every machine millisecond.
    uint64_t clock = wallClockUs();
    uint64_t wall = wallMachineUs(m, clock);
    quiet_ = clock >= lastActivityWallUs_ + kQuietAfterUs;
    const uint64_t ahead = quiet_ ? quietAheadUs_ : kMaxAheadUs;
    if (targetUs > wall + ahead) {
      waitForWallClock(m, targetUs, wall, ahead);
      clock = wallClockUs();
    }
    stepTo(m, targetUs);
    if (clock >= lastPumpWallUs_ + kPumpIntervalUs) pump(m);
    presentIfDue(m);
    m.setWakeTime(std::min(inputDueUs(targetUs), input_.nextDueUs(m)));
  }

  LiveInput& input() { return input_; }

 protected:
  explicit PacedHost(std::ostream* record = nullptr) : input_(record) {}

  // The world's side. The wall clock in microseconds from any fixed origin.
  virtual uint64_t wallClockUs() = 0;
  // Sleeps until something happens in the window (true) or timeoutUs has passed (false: then
  // there is nothing to pump).
  virtual bool waitForEvents(uint64_t timeoutUs) = 0;
  // Sleeps timeoutUs whatever happens meanwhile.
  virtual void sleepFor(uint64_t timeoutUs) = 0;
  // Hands what happened in the window to input(), as seen at machine time m.nowUs().
  virtual void pumpEvents(Machine& m) = 0;
  // Whether there is something new to show, and showing it.
  virtual bool screenChanged(const Machine& m) = 0;
  virtual void present(Machine& m) = 0;
  // New speaker changes in m.speaker.log().
  virtual void takeSound(Machine&) {}

  // The screen is shown at most once per frame period (the display's refresh).
  void setFramePeriodUs(uint64_t us) { framePeriodUs_ = std::max<uint64_t>(us, 1000); }

  // A longer run ahead when quiet, and so fewer wake-ups. Input that ends such a spell sets the
  // clock to the machine's time, so the lead is not waited out afterwards: a key's repeat, a
  // tone's length and the next frames keep their timing from the moment the input came. The
  // machine's clock gains the unused lead each time, in a spell where nothing was shown.
  void setQuietLeadUs(uint64_t us) {
    quietAheadUs_ = us;
    resyncOnInput_ = true;
  }

 private:
  void start(Machine& m) {
    started_ = true;
    originWallUs_ = wallClockUs();
    originMachineUs_ = m.nowUs();
    lastPumpWallUs_ = originWallUs_;
    lastPresentWallUs_ = originWallUs_ - framePeriodUs_;
    lastActivityWallUs_ = originWallUs_;
  }

  // Machine time is ahead of the wall clock: sleep while the wall clock catches up with
  // targetUs, stepping machine time along with it (inside a long delay), taking in events and
  // showing the screen meanwhile.
  void waitForWallClock(Machine& m, uint64_t targetUs, uint64_t wall, uint64_t ahead) {
    for (;;) {
      stepTo(m, std::clamp(wall, m.nowUs(), targetUs));
      if (wall >= targetUs) return;
      // A poll (not a long delay) answers a press or a key at once, and motion as soon as a
      // frame can show its effect.
      bool poll = targetUs <= wall + ahead;
      if (poll && input_.waiting() && (!input_.onlyMotionWaiting() || frameDueInUs() == 0)) {
        return;
      }
      presentIfDue(m);
      uint64_t timeout = std::min(targetUs - wall, std::max(kMaxSleepUs, ahead + kMaxAheadUs));
      if (uint64_t present = presentDueInUs(m); present < timeout) timeout = present;
      bool woken = true;
      if (input_.waiting() || mouseMoving()) {
        // While the mouse moves, events are taken once a frame rather than as each report of
        // a fast mouse comes in.
        uint64_t frame = frameDueInUs();
        sleepFor(std::min(timeout, frame > 0 ? frame : framePeriodUs_));
      } else {
        woken = waitForEvents(timeout);
      }
      wall = wallMachineUs(m);
      stepTo(m, std::clamp(wall, m.nowUs(), targetUs));
      if (woken) pump(m);
    }
  }

  bool mouseMoving() { return wallClockUs() < lastMotionWallUs_ + 4 * framePeriodUs_; }

  void pump(Machine& m) {
    lastPumpWallUs_ = wallClockUs();
    uint64_t moves = input_.motionCount();
    pumpEvents(m);
    if (input_.waiting()) {
      lastActivityWallUs_ = lastPumpWallUs_;
      if (quiet_ && resyncOnInput_) setClockToMachine(m);
    }
    if (input_.motionCount() != moves) lastMotionWallUs_ = lastPumpWallUs_;
  }

  // The machine time the wall clock has reached; lag beyond kMaxLagUs is let go for good.
  uint64_t wallMachineUs(const Machine& m) { return wallMachineUs(m, wallClockUs()); }
  uint64_t wallMachineUs(const Machine& m, uint64_t clock) {
    uint64_t wall = clock - originWallUs_ + originMachineUs_;
    if (wall > m.nowUs() + kMaxLagUs) {
      originMachineUs_ -= wall - (m.nowUs() + kMaxLagUs);
      wall = m.nowUs() + kMaxLagUs;
    }
    return wall;
  }

  // The wall clock reads the machine's time from now on: the machine is no longer ahead.
  void setClockToMachine(const Machine& m) {
    const uint64_t wall = wallMachineUs(m);
    if (m.nowUs() > wall) originMachineUs_ += m.nowUs() - wall;
    quiet_ = false;
  }

  // Moves machine time on to `us`, applying the input due on the way.
  void stepTo(Machine& m, uint64_t us) {
    input_.applyDue(m, us);
    if (us > m.nowUs()) m.setNow(us);
  }

  // Until the screen may next be shown.
  uint64_t frameDueInUs() {
    uint64_t due = lastPresentWallUs_ + framePeriodUs_, now = wallClockUs();
    return due > now ? due - now : 0;
  }
  // Until something changed must be shown, or kNever.
  uint64_t presentDueInUs(const Machine& m) { return screenChanged(m) ? frameDueInUs() : kNever; }

  void presentIfDue(Machine& m) {
    if (presentDueInUs(m) != 0) return;
    lastPresentWallUs_ = lastActivityWallUs_ = wallClockUs();
    present(m);
  }

  LiveInput input_;
  bool started_ = false;
  uint64_t originWallUs_ = 0, originMachineUs_ = 0;
  uint64_t lastPumpWallUs_ = 0, lastPresentWallUs_ = 0, lastActivityWallUs_ = 0;
  uint64_t lastMotionWallUs_ = 0;
  uint64_t framePeriodUs_ = 1'000'000 / 60;
  uint64_t quietAheadUs_ = kQuietAheadUs;
  bool quiet_ = false;
  bool resyncOnInput_ = false;
};

// Runs program(m) with the host attached until the program ends by itself or the host ends the
// run, then closes the host's recording; returns the exit code.
inline int runWithHost(Machine& m, PacedHost& host, const std::function<void(Machine&)>& program) {
  int exitCode = 0;
  m.attach(&host, 0);
  try {
    program(m);
  } catch (const RunEnded& ended) {
    exitCode = ended.exitCode;
  }
  m.attach(nullptr);
  host.input().endRecording(m.nowUs());
  return exitCode;
}

}  // namespace quilbo
