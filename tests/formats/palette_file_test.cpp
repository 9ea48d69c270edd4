// The .pal file's bytes read and written, short files included.
#include "formats/palette_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace quilbo {
namespace {

Palette filled(uint8_t value) {
  Palette palette;
  palette.fill(value);
  return palette;
}

// The starting value 50 shows which components were left alone. A file of 301 bytes ends one
// component into a colour, and that component is still taken; of 1000 bytes the last 232 are
// ignored.
TEST(PaletteFileTest, FileBytesCoverOnlyTheComponentsTheyReach) {
  struct Case {
    size_t size;
    size_t changed;
  };
  for (Case c : {Case{0, 0}, Case{301, 301}, Case{768, 768}, Case{1000, 768}}) {
    SCOPED_TRACE(c.size);
    std::vector<uint8_t> bytes(c.size);
    for (size_t i = 0; i < c.size; ++i) bytes[i] = uint8_t(i % 64);
    Palette palette = filled(50);
    readPaletteBytes(bytes, palette);
    for (size_t i = 0; i < palette.size(); ++i) {
      ASSERT_EQ(palette[i], i < c.changed ? uint8_t(i % 64) : 50) << i;
    }
  }
}

// Bytes above 63 are neither masked nor scaled: 0xFF stays 0xFF.
TEST(PaletteFileTest, ValuesAreTakenWithoutConversion) {
  std::vector<uint8_t> bytes(768, 0xFF);
  Palette palette = filled(0);
  readPaletteBytes(bytes, palette);
  EXPECT_EQ(palette, filled(0xFF));
}

}  // namespace
}  // namespace quilbo
