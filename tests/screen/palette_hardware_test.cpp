// The DAC operations: fades, dimming and the fixed palettes.
#include "screen/palette_hardware.h"

#include <gtest/gtest.h>

#include "assets/default_palette.h"
#include "assets/logo.h"
#include "platform/image_block.h"
#include "support/scenario_helpers.h"

namespace quilbo {
namespace {

using testing::allBlack;
using testing::ProgramFixture;

TEST(DefaultPalette, ColourCubeAndGreys) {
  // The entries below 251 fit red + 6 * green + 42 * blue, with levels counted from 0: 235 = 1 + 6
  // * 4 + 42 * 5, so red is at level 1 (21), green at 4 (42) and blue at 5 (63).
  struct Entry {
    int index;
    uint8_t r, g, b;
  } entries[] = {
      {0, 0, 0, 0},      {1, 21, 0, 0},     {6, 0, 10, 0},     {42, 0, 0, 21},    {47, 63, 0, 21},
      {224, 32, 21, 63}, {235, 21, 42, 63}, {246, 0, 63, 63},  {250, 53, 63, 63}, {251, 15, 15, 15},
      {252, 26, 26, 26}, {253, 37, 37, 37}, {254, 48, 48, 48}, {255, 63, 63, 63},
  };
  const Palette& palette = defaultPalette();
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(palette[size_t(3 * e.index)], e.r);
    EXPECT_EQ(palette[size_t(3 * e.index + 1)], e.g);
    EXPECT_EQ(palette[size_t(3 * e.index + 2)], e.b);
  }
}

TEST(PaletteHardware, LoadingPalettesSetsTheDacAndTheWorkingCopy) {
  ProgramFixture f;
  EXPECT_EQ(f.m.dac.entries(), defaultPalette());
  EXPECT_EQ(f.p.workPalette, defaultPalette());

  loadBlackPalette(f.p);
  EXPECT_TRUE(allBlack(f.m.dac.entries()));
  EXPECT_TRUE(allBlack(f.p.workPalette));

  // The working copy is black from the load before, so it would show if the logo palette reached
  // it.
  loadLogoPalette(f.p);
  EXPECT_EQ(f.m.dac.entries(), logoPalette());
  EXPECT_TRUE(allBlack(f.p.workPalette));  // only the default palette is read back

  loadDefaultPalette(f.p);
  EXPECT_EQ(f.p.workPalette, defaultPalette());
  EXPECT_EQ(f.p.workPalette[3 * 47], 63);
  EXPECT_EQ(f.p.workPalette[3 * 47 + 2], 21);
}

TEST(PaletteHardware, DimAndFadeGoThroughThePorts) {
  ProgramFixture f;
  setDacRegister(f.p, 10, 63, 63, 63);
  // Entry 11 starts at byte 3 * 11 = 33; its 0, 5 and 1 must dim to 0, 4 and 0.
  setDacRegister(f.p, 11, 0, 5, 1);
  dimDacEntry(f.p, 10);
  dimDacEntry(f.p, 11);
  const Palette& dac = f.m.dac.entries();
  EXPECT_EQ(dac[30], 62);
  EXPECT_EQ(dac[31], 62);
  EXPECT_EQ(dac[32], 62);
  EXPECT_EQ(dac[33], 0);  // components at 0 stay there
  EXPECT_EQ(dac[34], 4);
  EXPECT_EQ(dac[35], 0);
  EXPECT_EQ(dac[3 * 12], defaultPalette()[3 * 12]);  // the neighbours are untouched

  // Whatever the DAC holds, 64 passes of 10 ms leave it black and the working copy as it was.
  for (int i = 0; i < 256; ++i)
    setDacRegister(f.p, uint8_t(i), uint8_t(i % 64), 63, uint8_t(i / 4));
  // No component set above exceeds 63, so 64 passes that each take one off, as dimDacEntry does,
  // are enough.
  const uint64_t start = f.m.nowUs();
  fadeToBlack(f.p);
  EXPECT_TRUE(allBlack(f.m.dac.entries()));
  EXPECT_EQ(f.p.workPalette, defaultPalette());
  EXPECT_EQ(f.m.nowUs() - start, 640u * 1000);
}

TEST(Logo, StepsGrowAroundTheMiddleAndCoverEachOther) {
  struct Step {
    // The steps share a middle near x = 158: the first gives 152 + 13 / 2 and the last 60 + 197 /
    // 2, both 158 in whole pixels.
    int width, height, x, y;
  } steps[] = {{13, 6, 152, 94},  {25, 11, 147, 92}, {32, 15, 143, 90}, {49, 21, 134, 87},
               {65, 29, 126, 83}, {98, 43, 108, 76}, {197, 85, 60, 56}};
  // Steps are numbered from 1 but the table from 0, and its seven rows mean kLogoSteps must not
  // exceed seven.
  for (int i = 0; i < kLogoSteps; ++i) {
    SCOPED_TRACE(i + 1);
    const uint8_t* block = logoStep(i + 1);
    EXPECT_EQ(imageWidth(block), steps[i].width);
    EXPECT_EQ(imageHeight(block), steps[i].height);
    EXPECT_EQ(logoStepX(i + 1), steps[i].x);
    EXPECT_EQ(logoStepY(i + 1), steps[i].y);
    // Each step must contain the one before, leaving no pixel of it outside: step 2 covers x 147
    // to 171, step 1 only 152 to 164.
    if (i > 0) {
      EXPECT_LE(steps[i].x, steps[i - 1].x);
      EXPECT_LE(steps[i].y, steps[i - 1].y);
      EXPECT_GE(steps[i].x + steps[i].width, steps[i - 1].x + steps[i - 1].width);
      EXPECT_GE(steps[i].y + steps[i].height, steps[i - 1].y + steps[i - 1].height);
    }
  }
  const Palette& palette = logoPalette();
  EXPECT_EQ(palette[0], 0);
  EXPECT_EQ(palette[1], 0);
  EXPECT_EQ(palette[2], 0);
  // A VGA DAC component has six bits, so 63 is its brightest value.
  for (uint8_t v : palette) EXPECT_LE(v, 63);
}

}  // namespace
}  // namespace quilbo
