// The opening and closing titles: the logo zooming in and out.
#include "shell/title_sequence.h"

#include "assets/logo.h"
#include "screen/palette_hardware.h"
#include "screen/screen_primitives.h"

namespace quilbo {

void playTitleIntro(Program& p) {
  // The logo grows out of the middle of the black screen; each step covers the one before.
  for (int step = 1; step < kLogoSteps; ++step) {
    blitImage(p, logoStepX(step), logoStepY(step), logoStep(step));
    p.m.delay(100);
  }
  blitImage(p, logoStepX(kLogoSteps), logoStepY(kLogoSteps), logoStep(kLogoSteps));
  p.m.delay(4000);
  fadeToBlack(p);
}

void playTitleOutro(Program& p) {
  fadeToBlack(p);
  p.m.graphics.clearDevice();
  blitImage(p, logoStepX(kLogoSteps), logoStepY(kLogoSteps), logoStep(kLogoSteps));
  loadLogoPalette(p);
  p.m.delay(2000);
  for (int step = kLogoSteps - 1; step >= 1; --step) {
    p.m.graphics.clearDevice();
    blitImage(p, logoStepX(step), logoStepY(step), logoStep(step));
    p.m.delay(60);
  }
  loadBlackPalette(p);
}

}  // namespace quilbo
