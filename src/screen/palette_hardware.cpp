// The DAC operations: setting and reading the palette, dimming, fading, the fixed palettes.
#include "screen/palette_hardware.h"

#include "assets/default_palette.h"
#include "assets/logo.h"
#include "screen/screen_primitives.h"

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

}  // namespace quilbo
