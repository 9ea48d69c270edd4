#pragma once
// The timeline every host feeds: script commands waiting for their machine time.
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>

#include "hosts/script/script.h"
#include "platform/machine.h"

namespace quilbo {

constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

// Script commands placed at their machine times, and the one place where a command is applied
// to a machine. Every host that plays scripted input (the headless host, the test driver) keeps
// one and calls applyDue from HostLink::advance.
class InputTimeline {
 public:
  // Puts the script's commands on the timeline from startUs on (`wait` moves the time on, `click`
  // is a press, 20 ms, a release and 20 ms); commands due at the same moment keep their order.
  // Returns the machine time after the last command, waits included.
  uint64_t schedule(const Script& script, uint64_t startUs);

  // When the host must next be called: the next command's time, now while key presses are
  // still waiting for room in the keyboard buffer, or kNever.
  uint64_t nextDueUs(const Machine& m) const;
  bool empty() const { return pending_.empty() && typeAhead_.empty(); }

  struct Outcome {
    enum Kind { Done, Quit, Failed } kind = Done;
    std::string message;  // for Failed: "NAME:LINE: reason"
  };
  // Applies, in order, every command due by upToUs, stepping the clock forward to each one's
  // time. Stops at `quit` (the clock at its time) and at a dump that cannot be written.
  Outcome applyDue(Machine& m, uint64_t upToUs);

 private:
  struct TimedCommand {
    uint64_t timeUs;
    ScriptCommand command;
    std::shared_ptr<const std::string> scriptName;  // for messages
  };
  void feedKeys(Machine& m);
  // `clipboard FILE`: the file becomes what the stand-in clipboard holds.
  bool fillClipboard(Machine& m, const TimedCommand& timed, std::string& message) const;
  bool write(Machine& m, const TimedCommand& timed, std::string& message) const;

  std::deque<TimedCommand> pending_;  // in time order
  // Key presses wait here while the 15-key buffer is full, so that a long `type` loses nothing.
  std::deque<KeyStroke> typeAhead_;
};

}  // namespace quilbo
