// The tones of the program's beeps and signals.
#include "text/beeps.h"

namespace quilbo {

namespace {

void twoTones(Program& p, uint16_t firstHz, uint16_t secondHz) {
  p.m.sound(firstHz);
  p.m.delay(30);
  p.m.sound(secondHz);
  p.m.delay(100);
  // A tone lasts until it is replaced or stopped, so the second one needs this.
  p.m.noSound();
}

}  // namespace

void errorBeep(Program& p) {
  twoTones(p, 80, 100);
}
void paletteSignal(Program& p) {
  twoTones(p, 20, 500);
}
void reminderBeep(Program& p) {
  twoTones(p, 20, 50);
}

}  // namespace quilbo
