// The .ani file's bytes read and written, short and odd files included.
#include "formats/animation_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace quilbo {
namespace {

// Frames 3, 6 and 9 get no name. The times run from 9 to 909, below the reader's limit of 999, so
// a round trip gives back an equal record.
AnimationRecord sampleRecord() {
  AnimationRecord record;
  record.paletteName = "pal1";
  for (int k = 0; k < kAnimationFrames; ++k) {
    record.frameNames[k] = k % 3 == 2 ? "" : "BALL" + std::to_string(k + 1);
    record.frameTimes[k] = uint16_t(k * 90 + 9);
  }
  return record;
}

void expectSameRecord(const AnimationRecord& a, const AnimationRecord& b) {
  EXPECT_EQ(a.paletteName, b.paletteName);
  EXPECT_EQ(a.frameNames, b.frameNames);
  EXPECT_EQ(a.frameTimes, b.frameTimes);
}

TEST(AnimationFileTest, RecordIsNameFieldsThenLittleEndianTimes) {
  const AnimationRecord record = sampleRecord();
  const auto bytes = animationFileBytes(record);
  ASSERT_EQ(bytes.size(), 130u);
  EXPECT_EQ(bytes[0], 4);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 5), "pal1");
  for (int i = 5; i < 9; ++i) EXPECT_EQ(bytes[i], 0);  // unused name bytes
  EXPECT_EQ(bytes[9], 5);
  EXPECT_EQ(std::string(bytes.begin() + 10, bytes.begin() + 15), "BALL1");
  // Frame n's length byte sits at 9 + 9 * (n - 1), so frame 3's is at 27 and frame 11's at 99.
  EXPECT_EQ(bytes[9 + 9 * 2], 0);   // frame 3 has no sprite
  EXPECT_EQ(bytes[9 + 9 * 10], 6);  // frame 11, "BALL11"
  EXPECT_EQ(bytes[108], 9);         // frame 1: 9 ms
  EXPECT_EQ(bytes[109], 0);
  EXPECT_EQ(bytes[128], (10 * 90 + 9) & 0xFF);  // frame 11: 909 ms
  EXPECT_EQ(bytes[129], (10 * 90 + 9) >> 8);
  expectSameRecord(readAnimationBytes(bytes), record);
}

TEST(AnimationFileTest, EmptyRecordIsAPaletteNameAndZeros) {
  AnimationRecord record;
  record.paletteName = "warm";
  const auto bytes = animationFileBytes(record);
  for (size_t i = 9; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
}

TEST(AnimationFileTest, NamesLongerThanEightAreCutOnWriting) {
  AnimationRecord record;
  record.paletteName = "ABCDEFGHIJ";
  record.frameNames[0] = "123456789";
  const auto bytes = animationFileBytes(record);
  EXPECT_EQ(bytes[0], 8);
  EXPECT_EQ(bytes[8], 'H');
  EXPECT_EQ(bytes[9], 8);
  // Frame 1's field covers bytes 9 to 17, so byte 18 is frame 2's length byte.
  EXPECT_EQ(bytes[18], 0);  // the ninth character does not spill into the next field
  EXPECT_EQ(readAnimationBytes(bytes).frameNames[0], "12345678");
}

TEST(AnimationFileTest, ShortFileFillsTheRecordFromItsStart) {
  const auto full = animationFileBytes(sampleRecord());
  struct Case {
    size_t size;
    std::string paletteName, frame1, frame2;
    uint16_t time1, time11;
  };
  // A name cut by the end of the data keeps the characters present: with 14 bytes, frame 1's
  // length says 5 but only "BALL" follows. A time missing its high byte keeps the low one, so 909
  // reads as 141 in the last case.
  const Case cases[] = {
      {0, "", "", "", 0, 0},
      {3, "pa", "", "", 0, 0},                // cut inside the palette name
      {14, "pal1", "BALL", "", 0, 0},         // cut inside frame 1's name
      {109, "pal1", "BALL1", "BALL2", 9, 0},  // only the low byte of frame 1's time
      {129, "pal1", "BALL1", "BALL2", 9, (10 * 90 + 9) & 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const AnimationRecord record =
        readAnimationBytes(std::span<const uint8_t>(full.data(), c.size));
    EXPECT_EQ(record.paletteName, c.paletteName);
    EXPECT_EQ(record.frameNames[0], c.frame1);
    EXPECT_EQ(record.frameNames[1], c.frame2);
    EXPECT_EQ(record.frameTimes[0], c.time1);
    EXPECT_EQ(record.frameTimes[10], c.time11);
  }
}

TEST(AnimationFileTest, DamagedFieldsAreTakenWithinTheirLimits) {
  std::vector<uint8_t> bytes(200, 'X');  // longer than a record: the rest is not used
  const auto full = animationFileBytes(sampleRecord());
  std::copy(full.begin(), full.end(), bytes.begin());
  bytes[0] = 200;  // length byte above 8
  // All eight name bytes are set, since "pal1" filled only four and a length of 200 makes the
  // reader take the whole field.
  std::fill(bytes.begin() + 1, bytes.begin() + 9, 'P');
  bytes[108] = 0xFF;  // frame 1: 65,535 ms
  bytes[109] = 0xFF;
  bytes[110] = 1000 & 0xFF;  // frame 2: 1,000 ms
  bytes[111] = 1000 >> 8;

  const AnimationRecord record = readAnimationBytes(bytes);
  EXPECT_EQ(record.paletteName, "PPPPPPPP");  // cut to 8, frame 1's field untouched
  EXPECT_EQ(record.frameNames[0], "BALL1");
  EXPECT_EQ(record.frameTimes[0], 999);
  EXPECT_EQ(record.frameTimes[1], 999);
  EXPECT_EQ(record.frameTimes[2], 2 * 90 + 9);
  EXPECT_EQ(record.frameTimes[10], 10 * 90 + 9);
}

}  // namespace
}  // namespace quilbo
