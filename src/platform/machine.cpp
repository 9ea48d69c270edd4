// The machine: machine time, polls and delays, and the host it calls.
#include "platform/machine.h"

namespace quilbo {

Machine::Machine(std::filesystem::path workingDirectory, size_t arenaCapacity)
    : files(std::move(workingDirectory)), arena(arenaCapacity) {
  graphics.onModeChange = [this](bool) { notifyGraphicsModeChanged(); };
}

uint16_t Machine::mouseReset() {
  advance(kPollCostUs);
  pollTick();
  return mouse.reset();
}

uint8_t Machine::mouseButtons() {
  advance(kPollCostUs);
  pollTick();
  return mouse.buttonStatus();
}

void Machine::mouseMotion(int16_t& dx, int16_t& dy, int pixelsPerPlaceCount) {
  advance(kPollCostUs);
  pollTick();
  mouse.readMotion(dx, dy, pixelsPerPlaceCount);
}

bool Machine::keyPressed() {
  advance(kPollCostUs);
  pollTick();
  return keyboard.keyAvailable();
}

uint8_t Machine::readKey() {
  // Each look at the buffer is a poll, so a host feeding keys by machine time gets its chance.
  while (!keyPressed()) {
    // With no host nothing can ever type, and the wait would never end.
    if (!host_) endRun(-1);
  }
  return keyboard.readByte();
}

void Machine::endRun(int exitCode) {
  if (pollTick_) {
    std::function<void()> last = std::move(pollTick_);
    pollTick_ = nullptr;
    last();
  }
  throw RunEnded{exitCode};
}

}  // namespace quilbo
