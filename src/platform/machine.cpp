#include "platform/machine.h"

namespace quilbo {

Machine::Machine(std::filesystem::path workingDirectory, size_t arenaCapacity)
    : files(std::move(workingDirectory)), arena(arenaCapacity) {
  graphics.onModeChange = [this](bool) { notifyGraphicsModeChanged(); };
}

uint16_t Machine::mouseReset() {
  advance(kPollCostUs);
  return mouse.reset();
}

uint8_t Machine::mouseButtons() {
  advance(kPollCostUs);
  return mouse.buttonStatus();
}

void Machine::mouseMotion(int16_t& dx, int16_t& dy, int pixelsPerPlaceCount) {
  advance(kPollCostUs);
  mouse.readMotion(dx, dy, pixelsPerPlaceCount);
}

bool Machine::keyPressed() {
  advance(kPollCostUs);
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
  throw RunEnded{exitCode};
}

}  // namespace quilbo
