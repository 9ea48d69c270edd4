#include "shell/palette_hardware.h"

#include "assets/default_palette.h"
#include "assets/logo.h"
#include "shell/screen_primitives.h"

namespace quilbo {

void setDacBlock(Program& p, const Palette& palette) {
  p.m.dac.setBlock(palette);
}

void readDacBlock(Program& p, Palette& palette) {
  p.m.dac.readBlock(palette);
}

void setDacRegister(Program& p, uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  p.m.dac.setRegister(index, red, green, blue);
}

void dimDacEntry(Program& p, uint8_t index) {
  Dac& dac = p.m.dac;
  dac.setReadIndex(index);
  uint8_t rgb[3];
  for (uint8_t& component : rgb) {
    component = dac.readData();
    if (component > 0) --component;
  }
  dac.setWriteIndex(index);
  for (uint8_t component : rgb) dac.writeData(component);
}

void fadeToBlack(Program& p) {
  // No component exceeds 63, so 64 passes of one step each reach black; bright colours fade
  // over the whole time, dark ones are gone early. The working palette keeps its values.
  for (int pass = 0; pass < 64; ++pass) {
    for (int index = 0; index < 256; ++index) dimDacEntry(p, uint8_t(index));
    p.m.delay(10);
  }
}

void loadBlackPalette(Program& p) {
  p.workPalette.fill(0);
  setDacBlock(p, p.workPalette);
}

void loadLogoPalette(Program& p) {
  setDacBlock(p, logoPalette());
}

void loadDefaultPalette(Program& p) {
  setDacBlock(p, defaultPalette());
  readDacBlock(p, p.workPalette);
}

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
