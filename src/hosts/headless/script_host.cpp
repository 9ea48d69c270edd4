// Playing a script into the machine on machine time, and the dumps it asks for.
#include "hosts/headless/script_host.h"

#include <algorithm>

namespace quilbo {

// timeline_ is declared before endUs_, so it is already built when schedule() runs on it.
ScriptHost::ScriptHost(const Script& script, std::ostream& errors)
    : endUs_(timeline_.schedule(script, 0)), errors_(errors) {}

void ScriptHost::advance(Machine& machine, uint64_t targetUs) {
  InputTimeline::Outcome outcome = timeline_.applyDue(machine, std::min(targetUs, endUs_));
  if (outcome.kind == InputTimeline::Outcome::Quit) machine.endRun(0);
  if (outcome.kind == InputTimeline::Outcome::Failed) {
    errors_ << outcome.message << '\n';
    machine.endRun(kFailedExitCode);
  }
  if (targetUs >= endUs_) {
    machine.setNow(endUs_);
    machine.endRun(0);
  }
  machine.setNow(targetUs);
  machine.setWakeTime(std::min(timeline_.nextDueUs(machine), endUs_));
}

}  // namespace quilbo
