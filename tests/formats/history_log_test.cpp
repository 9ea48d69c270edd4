// The history log alone: packing, walking, the ceiling, and changes read from outside.
#include "formats/history_log.h"

#include <gtest/gtest.h>

#include <vector>

namespace quilbo::testing {
namespace {

using namespace history_layout;

// Worst-case work: every pixel of the preview area, the size and every palette byte differ from
// the work before it.
HistoryPicture wholeWork(int k) {
  // For odd k each pixel byte is the complement of the one for even k: the pixel at (0,0) is 10
  // for k = 0 and 245 for k = 1. Two pictures of the same parity differ in the palette alone.
  HistoryPicture work{};
  const uint8_t flip = k % 2 ? 0xFF : 0x00;
  for (int y = 0; y < int(kPreviewHeight); ++y)
    for (int x = 0; x < int(kPreviewWidth); ++x)
      work[pixelAt(x, y)] = uint8_t((x * 3 + y * 7 + 10) ^ flip);
  // These fields hold one less than the size, so 61 and 38 stand for 62 x 39.
  work[kWidthM1] = uint8_t(k % 2 ? 40 : 61);
  work[kHeightM1] = uint8_t(k % 2 ? 20 : 38);
  for (size_t i = 0; i < 768; ++i)
    work[kPalette + i] = uint8_t(((i + size_t(k)) & 63) ^ (flip & 63));
  return work;
}

// Counts each change by its capacity, not its size, so bytesUsed has to match what the vectors
// have allocated, spare room included.
size_t counted(const HistoryState& h) {
  size_t bytes = 0;
  for (const HistoryStep& step : h.steps) bytes += sizeof(HistoryStep) + step.change.capacity();
  return bytes;
}

// Step k leads from work k - 1 to work k, so the number of steps left tells which work the log
// must hold when walked right back.
TEST(HistoryLog, AThousandWorstStepsFitTheCeilingAndTheOldestGoFirst) {
  HistoryState h;
  startHistoryLog(h, HistoryPicture{});
  for (int k = 1; k <= 1000; ++k)
    EXPECT_TRUE(recordHistoryStep(h, wholeWork(k), HistoryAction::Load));
  EXPECT_EQ(h.steps.size(), 1000u);
  EXPECT_EQ(h.bytesUsed, counted(h));
  EXPECT_LE(h.bytesUsed + sizeof(HistoryState), kHistoryCeilingBytes);
  // Each worst step is the size of the picture, not more.
  EXPECT_LE(h.steps.back().change.capacity(), kSize + 1);

  const int total = 4000;
  for (int k = 1001; k <= total; ++k) recordHistoryStep(h, wholeWork(k), HistoryAction::Load);
  // Fewer steps than were recorded means the ceiling was really reached; without that the walk
  // below would say nothing about dropping.
  EXPECT_LT(h.steps.size(), size_t(total));
  EXPECT_GE(h.steps.size(), 1000u);
  EXPECT_EQ(h.bytesUsed, counted(h));
  EXPECT_LE(h.bytesUsed + sizeof(HistoryState), kHistoryCeilingBytes);

  // Walked back to its oldest step, the log holds the work as it was before that step.
  const int oldest = total - int(h.steps.size());
  // The null at the oldest step ends the loop. If 1500 of the 4000 steps were left, they would be
  // 2501 to 4000, and the work found here would be number 2500.
  while (stepHistoryBack(h)) {
  }
  EXPECT_EQ(h.position, 0u);
  EXPECT_EQ(h.recorded, wholeWork(oldest));
}

// Kept as one run, the stroke's 20 bytes need 1 byte for the packing, 4 for start and length and
// 20 of data: 25, under the limit of 40.
TEST(HistoryLog, AStrokeIsKeptInAFewBytesAndNoChangeIsNoStep) {
  HistoryState h;
  startHistoryLog(h, HistoryPicture{});
  HistoryPicture stroke{};
  for (int x = 4; x < 24; ++x) stroke[pixelAt(x, 17)] = 47;
  EXPECT_TRUE(recordHistoryStep(h, stroke, HistoryAction::PencilStroke));
  ASSERT_EQ(h.steps.size(), 1u);
  EXPECT_LT(h.steps[0].change.size(), 40u);
  EXPECT_FALSE(recordHistoryStep(h, stroke, HistoryAction::PencilStroke));
  EXPECT_EQ(h.steps.size(), 1u);
}

// Walks 3, 2, 1 and forward to 2, which leaves step 3 open to redo when the new step is recorded.
TEST(HistoryLog, WalksBothWaysAndANewStepDropsWhatCouldBeRedone) {
  HistoryState h;
  startHistoryLog(h, wholeWork(0));
  for (int k = 1; k <= 3; ++k) recordHistoryStep(h, wholeWork(k), HistoryAction(k));
  EXPECT_EQ(stepHistoryForward(h), nullptr);

  // The step handed back is the one just undone: number 3, with the log now at work 2.
  const HistoryStep* back = stepHistoryBack(h);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->action, HistoryAction(3));
  stepHistoryBack(h);
  EXPECT_EQ(h.recorded, wholeWork(1));
  ASSERT_NE(stepHistoryForward(h), nullptr);
  EXPECT_EQ(h.recorded, wholeWork(2));

  HistoryPicture other = wholeWork(2);
  // One changed bit is enough; a picture equal to the recorded one would make no step and leave
  // step 3 in place.
  other[pixelAt(0, 0)] ^= 1;
  recordHistoryStep(h, other, HistoryAction::Cls);
  EXPECT_EQ(h.steps.size(), 3u);
  EXPECT_EQ(stepHistoryForward(h), nullptr);
  EXPECT_EQ(h.bytesUsed, counted(h));
  while (stepHistoryBack(h)) {
  }
  EXPECT_EQ(h.recorded, wholeWork(0));
}

// A change read from a file is applied only when it stays inside the picture.
TEST(HistoryLog, AChangeThatIsNotSoundLeavesThePictureAlone) {
  // Start and length are 16-bit, low byte first, after a leading 0 for runs. {0, 3, 0, 2, 0, 9, 9}
  // is a run of 2 bytes from byte 3. A leading 1 means the whole picture follows.
  const size_t lastByte = kSize - 1;
  struct Case {
    const char* what;
    std::vector<uint8_t> change;
    bool sound;
  };
  std::vector<uint8_t> whole(kSize + 1, 0x11);
  whole[0] = 1;
  std::vector<uint8_t> wholeShort(whole.begin(), whole.end() - 1);
  const std::vector<Case> cases = {
      {"no change", {}, true},
      {"runs with none", {0}, true},
      {"one run", {0, 3, 0, 2, 0, 9, 9}, true},
      {"a run on the last byte",
       {0, uint8_t(lastByte & 0xFF), uint8_t(lastByte >> 8), 1, 0, 5},
       true},
      {"the whole picture", whole, true},
      {"a run past the end",
       {0, uint8_t(lastByte & 0xFF), uint8_t(lastByte >> 8), 2, 0, 5, 5},
       false},
      {"a cut header", {0, 3, 0, 2}, false},
      {"a run missing bytes", {0, 3, 0, 2, 0, 9}, false},
      {"bytes left over", {0, 3, 0, 1, 0, 9, 7}, false},
      {"the whole picture short", wholeShort, false},
      {"an unknown packing", {2, 0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(historyChangeIsSound(c.change), c.sound);
    HistoryPicture picture = wholeWork(1);
    const HistoryPicture before = picture;
    EXPECT_EQ(applyHistoryChange(picture, c.change), c.sound);
    if (!c.sound) {
      // A refused change must not be applied in part, so the picture is compared whole.
      EXPECT_EQ(picture, before);
    }
  }
}

// One change has to lead both from a to b and from b to a. The three rounds take equal pictures,
// pictures with different pixels throughout, and a single palette byte.
TEST(HistoryLog, PackedChangesUndoThemselves) {
  for (int k = 0; k < 3; ++k) {
    HistoryPicture a = wholeWork(k), b = a;
    if (k == 1) b = wholeWork(2);
    if (k == 2) b[kPalette + 767] ^= 0x3F;
    const std::vector<uint8_t> change = packHistoryChange(a, b);
    HistoryPicture walked = a;
    ASSERT_TRUE(applyHistoryChange(walked, change));
    EXPECT_EQ(walked, b);
    ASSERT_TRUE(applyHistoryChange(walked, change));
    EXPECT_EQ(walked, a);
  }
}

}  // namespace
}  // namespace quilbo::testing
