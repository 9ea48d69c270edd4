#pragma once
// The link between a script and the machine, for the headless host.
#include <cstdint>
#include <iostream>

#include "hosts/script/input_timeline.h"
#include "hosts/script/script.h"
#include "platform/machine.h"

namespace quilbo {

// Plays a script into a machine on machine time alone; never sleeps. Each command takes effect
// at its own machine time, also in the middle of a long delay. The run ends at `quit` or when
// the script's time after its last command is reached (exit code 0), or with exit code 2 and a
// line on `errors` when a dump cannot be written.
class ScriptHost : public HostLink {
 public:
  static constexpr int kFailedExitCode = 2;

  ScriptHost(const Script& script, std::ostream& errors = std::cerr);
  void advance(Machine& machine, uint64_t targetUs) override;

  uint64_t endUs() const { return endUs_; }

 private:
  InputTimeline timeline_;
  uint64_t endUs_;
  std::ostream& errors_;
};

}  // namespace quilbo
