// Loading PCX pictures into the workshop, odd files and refusals included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dac.h"
#include "support/scenario_helpers.h"
#include "support/session.h"
#include "text/screen_text.h"
#include "workshop/pcx_reader.h"
#include "workshop/picture_workshop.h"
#include "workshop_test_support.h"

namespace quilbo {
namespace {

using namespace testing;

constexpr uint16_t kPaletteSignalHz = 500, kErrorBeepHz = 100;

TEST(PcxLoading, OwnEncoderFilesDrawPixelForPixel) {
  // Runs across line ends, literal 192 pixels, padded lines and a moved origin all decode to the
  // same picture.
  std::vector<uint8_t> pixels = bandedPicture();
  for (int i = 0; i < 64000; i += 97) pixels[size_t(i)] = 192;
  struct Case {
    const char* what;
    PcxWriter writer;
  };
  const Case cases[] = {
      {"plain", PcxWriter{}},
      {"padded lines", PcxWriter{0, 0, 330}},
      {"Xmin 8, Ymin 3", PcxWriter{8, 3, 320}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionOptions options;
    options.files = {{"PIC.PCX", c.writer.file(pixels)}};
    const WorkshopRun run = runWorkshop(options, WorkshopScript().load("PIC", "y"));
    EXPECT_EQ(countDifferences(run.screen, pixels), 0);
    EXPECT_EQ(run.dac, dacOf(rampPalette()));
    EXPECT_EQ(run.paletteName, "PIC");
  }
}

TEST(PcxLoading, AnsweringNoDrawsInTheCurrentColours) {
  SessionOptions options;
  options.files = {{"SUNSET.PCX", pcxFile(bandedPicture())}};
  const WorkshopRun run = runWorkshop(options, WorkshopScript().load("SUNSET", "n"));
  EXPECT_EQ(countDifferences(run.screen, bandedPicture()), 0);
  EXPECT_NE(run.dac, dacOf(rampPalette()));
  EXPECT_EQ(run.paletteName, "pal1");
  EXPECT_TRUE(sounded(run.tones, kPaletteSignalHz));
}

TEST(PcxLoading, PictureWithoutPaletteIsDrawnWithoutAsking) {
  PcxWriter writer;
  writer.withPalette = false;
  SessionOptions options;
  options.files = {{"PLAIN.PCX", writer.file(bandedPicture())}};
  // No question is asked, so the answer key lands in the workshop, where 'x' does nothing.
  const WorkshopRun run = runWorkshop(options, WorkshopScript().load("PLAIN", "x"));
  EXPECT_EQ(countDifferences(run.screen, bandedPicture()), 0);
  EXPECT_FALSE(sounded(run.tones, kPaletteSignalHz));
  EXPECT_EQ(run.paletteName, "pal1");
}

TEST(PcxLoading, PhotographLargerThanThePictureBufferLoads) {
  // Noise compresses to nothing: about 80 KB of file, past the 65,000 bytes the workshop keeps
  // for its picture.
  std::vector<uint8_t> pixels(64000);
  uint32_t seed = 12345;
  for (uint8_t& v : pixels) {
    seed = seed * 1103515245u + 12345u;
    v = uint8_t(seed >> 24);
  }
  const std::string file = pcxFile(pixels);
  ASSERT_GT(file.size(), 65006u);
  SessionOptions options;
  options.files = {{"NOISE.PCX", file}};
  const WorkshopRun run = runWorkshop(options, WorkshopScript().load("NOISE", "y"));
  EXPECT_EQ(countDifferences(run.screen, pixels), 0);
}

TEST(PcxLoading, TruncatedPictureLeavesTheRowsItDoesNotReach) {
  SessionOptions options;
  options.files = {{"OLD.PCX", pcxFile(bandedPicture(50))}};
  // Cut the data after about twenty rows, above the LOAD button where the pointer stands; what
  // is left still ends in a palette.
  std::string file = pcxFile(bandedPicture());
  const std::string tail = file.substr(file.size() - 769);
  file = file.substr(0, 128 + (file.size() - 128 - 769) / 10) + tail;
  options.files.emplace_back("HALF.PCX", file);
  const WorkshopRun run = runWorkshop(options, WorkshopScript().load("OLD", "y").load("HALF", "y"));
  const std::vector<uint8_t> before = bandedPicture(50), after = bandedPicture();
  int firstOld = -1;
  for (int i = 0; i < 64000; ++i) {
    if (run.screen[size_t(i)] != after[size_t(i)]) {
      firstOld = i;
      break;
    }
  }
  ASSERT_GT(firstOld, 320 * 5);
  ASSERT_LT(firstOld, 320 * 30);
  for (int i = firstOld; i < 64000; ++i) ASSERT_EQ(run.screen[size_t(i)], before[size_t(i)]) << i;
}

TEST(PcxLoading, RefusedFilesLeaveScreenAndPaletteAsTheyWere) {
  PcxWriter deep;
  deep.planes = 3;  // 24-bit: three planes of 8 bits
  PcxWriter sixteen;
  sixteen.bitsPerPixel = 4;
  std::string wide = pcxFile(bandedPicture());
  wide[8] = char(0x3F);  // Xmax 575: the low byte alone would pass for 319
  wide[9] = char(0x02);
  std::string tall = pcxFile(bandedPicture());
  tall[11] = 1;  // Ymax 455
  std::string garbage(5000, '\x5A');
  std::string tiny = pcxFile(bandedPicture()).substr(0, 600);
  // Larger than any 320x200 picture can be, however its lines are padded.
  std::string huge = pcxFile(bandedPicture());
  huge.insert(128, size_t(4) << 20, '\x01');
  constexpr const char* kNot8Bits = "THIS GRAPHIC NOT IS 8 BITS FORMAT   ";
  constexpr const char* kNot320x200 = "THIS GRAPHIC NOT IS 320 X 200 FORMAT";
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"DEEP", deep.file(bandedPicture()), kNot8Bits},
      {"SIXTEEN", sixteen.file(bandedPicture()), kNot8Bits},
      {"WIDE", wide, kNot320x200},
      {"TALL", tall, kNot320x200},
      {"GARBAGE", garbage, kNot8Bits},
      {"TINY", tiny, "DISK READ ERROR                     "},
      // Refused for what it is, not as a picture of another size.
      {"HUGE", huge, "          GRAPHIC TOO BIG           "},
      {"MISSING", "", "FILE NOT FOUND                      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionOptions options;
    options.files = {{"OLD.PCX", pcxFile(bandedPicture(50), {})}};
    if (!c.bytes.empty()) options.files.emplace_back(std::string(c.name) + ".PCX", c.bytes);
    // The old picture comes with a black palette; a refused file must keep both.
    const std::string shown = scratchPath("refusal.bin");
    const WorkshopRun run =
        runWorkshop(options, WorkshopScript().load("OLD", "y").load(c.name, "y", shown));
    Machine dump;
    ASSERT_TRUE(loadScreenDump(shown, dump));
    EXPECT_EQ(textAt(dump, 60, 193, 36), asShown(c.message));
    EXPECT_EQ(countDifferences(run.screen, bandedPicture(50)), 0);
    EXPECT_EQ(run.dac, std::vector<uint8_t>(768, 0));
    EXPECT_EQ(run.paletteName, "OLD");
    EXPECT_TRUE(sounded(run.tones, kErrorBeepHz));
  }
}

TEST(PcxLoading, ReaderOutcomes) {
  ProgramFixture f;
  const size_t tonesBefore = f.m.speaker.log().size();
  EXPECT_EQ(loadPcxPicture(f.p, ""), 8);
  EXPECT_EQ(f.m.speaker.log().size(), tonesBefore);  // no message, no beep
  f.script("wait 500\nkey y");
  EXPECT_EQ(loadPcxPicture(f.p, "DEEPSEA1"), 2);
  EXPECT_EQ(f.p.workshop.pcxBaseName, "DEEPSEA1");
}

}  // namespace
}  // namespace quilbo
