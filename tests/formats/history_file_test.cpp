// The history file's bytes: what is written reads back, and nothing torn, changed or foreign is
// ever taken for a good history.
#include "formats/history_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "formats/history_log.h"

namespace quilbo::testing {
namespace {

using namespace history_layout;

// A 3x2 sprite file and a history whose last picture is that sprite.
struct Fixture {
  std::vector<uint8_t> sprite{2, 0, 1, 0, 9, 8, 7, 6, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  SavedHistory history;
  Fixture(int steps = 3) {
    HistoryState log;
    HistoryPicture work{};
    work[kWidthM1] = 61;
    work[kHeightM1] = 38;
    startHistoryLog(log, work);
    for (int k = 1; k < steps; ++k) {
      work[pixelAt(k % 62, k % 39)] = uint8_t(k);
      work[kPalette + size_t(k) % 768] = uint8_t(k % 64);
      recordHistoryStep(log, work, HistoryAction::PencilStroke);
    }
    work[kWidthM1] = 2;
    work[kHeightM1] = 1;
    for (int i = 0; i < 6; ++i) work[pixelAt(i % 3, i / 3)] = uint8_t(9 - i);
    recordHistoryStep(log, work, HistoryAction::SizeChange);
    history = ownHistory(log);
  }
};

TEST(HistoryFile, WhatIsWrittenReadsBack) {
  Fixture f;
  const std::vector<uint8_t> file = historyFileBytes(f.sprite, f.history);
  SavedHistory read;
  ASSERT_EQ(readHistoryFile(file, f.sprite, read), HistoryFileRead::Read);
  EXPECT_TRUE(historyEndsAtSprite(read, f.sprite));
  std::vector<uint8_t> otherSprite = f.sprite;
  otherSprite[0] = 1;
  EXPECT_FALSE(historyEndsAtSprite(read, otherSprite));
  EXPECT_EQ(read.start, f.history.start);
  ASSERT_EQ(read.steps.size(), f.history.steps.size());
  for (size_t i = 0; i < read.steps.size(); ++i) {
    EXPECT_EQ(read.steps[i].action, f.history.steps[i].action);
    EXPECT_EQ(read.steps[i].change, f.history.steps[i].change);
  }
}

// A save killed at any byte, or a byte changed anywhere, is never read as a history.
TEST(HistoryFile, NoTornOrChangedFileIsTakenForAGoodOne) {
  Fixture f;
  const std::vector<uint8_t> file = historyFileBytes(f.sprite, f.history);
  SavedHistory read;
  for (size_t length = 0; length < file.size(); ++length) {
    const std::vector<uint8_t> torn(file.begin(), file.begin() + long(length));
    ASSERT_EQ(readHistoryFile(torn, f.sprite, read), HistoryFileRead::Damaged) << length;
  }
  for (size_t at = 0; at < file.size(); ++at) {
    std::vector<uint8_t> changed = file;
    changed[at] ^= 0x10;
    EXPECT_NE(readHistoryFile(changed, f.sprite, read), HistoryFileRead::Read) << at;
  }
  std::vector<uint8_t> longer = file;
  longer.push_back(0);
  EXPECT_EQ(readHistoryFile(longer, f.sprite, read), HistoryFileRead::Damaged);
}

TEST(HistoryFile, TheSpriteItWasWrittenWithTheVersionAndTheSizeAreChecked) {
  Fixture f;
  const std::vector<uint8_t> file = historyFileBytes(f.sprite, f.history);
  SavedHistory read;
  std::vector<uint8_t> otherSprite = f.sprite;
  otherSprite[5] ^= 1;
  EXPECT_EQ(readHistoryFile(file, otherSprite, read), HistoryFileRead::OtherSprite);
  std::vector<uint8_t> otherVersion = file;
  otherVersion[8] = 2;
  EXPECT_EQ(readHistoryFile(otherVersion, f.sprite, read), HistoryFileRead::OtherVersion);
  std::vector<uint8_t> tooBig(kHistoryFileLimit + 1, 0);
  EXPECT_EQ(readHistoryFile(tooBig, f.sprite, read), HistoryFileRead::TooBig);
}

// A history of a sprite written with the right sums but pictures the editor cannot show (a
// sprite wider than the preview, a colour beyond 63) is refused all the same.
TEST(HistoryFile, PicturesTheEditorCannotShowAreRefused) {
  for (size_t at : {kWidthM1, kHeightM1, kPalette + 5}) {
    SCOPED_TRACE(at);
    Fixture f;
    f.history.start[at] = 64;
    const std::vector<uint8_t> file = historyFileBytes(f.sprite, f.history);
    SavedHistory read;
    EXPECT_EQ(readHistoryFile(file, f.sprite, read), HistoryFileRead::Damaged);
  }
}

TEST(HistoryFile, TheOldestStepsGoFirstToKeepUnderTheLimit) {
  // Whole-picture steps of alternating pictures, far more than the limit holds.
  Fixture f(1);
  HistoryPicture a = f.history.start, b = a;
  for (size_t i = 0; i < kPalette; ++i) b[i] = uint8_t(i * 7 + 3);
  for (size_t i = kPalette; i < kSize; ++i) b[i] = uint8_t(i % 64);
  b[kWidthM1] = a[kWidthM1];
  b[kHeightM1] = a[kHeightM1];
  const std::vector<uint8_t> flip = packHistoryChange(a, b);
  ASSERT_EQ(flip.size(), kSize + 1);
  const size_t steps = kHistoryFileLimit / flip.size() + 100;
  std::vector<HistoryStep> many(steps, HistoryStep{HistoryAction::Load, flip});
  f.history.steps.insert(f.history.steps.begin(), many.begin(), many.end());
  // An even number of flips in front keeps the start where it was.
  if (steps % 2) f.history.steps.erase(f.history.steps.begin());

  const std::vector<uint8_t> file = historyFileBytes(f.sprite, f.history);
  EXPECT_LE(file.size(), kHistoryFileLimit);
  SavedHistory read;
  ASSERT_EQ(readHistoryFile(file, f.sprite, read), HistoryFileRead::Read);
  EXPECT_LT(read.steps.size(), f.history.steps.size());
  EXPECT_GT(read.steps.size(), f.history.steps.size() - 200);
  // The newest step is kept, and the start is the picture before the first step kept.
  EXPECT_EQ(read.steps.back().action, HistoryAction::SizeChange);
  HistoryPicture walked = read.start;
  for (const HistoryStep& step : read.steps) ASSERT_TRUE(applyHistoryChange(walked, step.change));
  HistoryPicture expected = f.history.start;
  for (const HistoryStep& step : f.history.steps) applyHistoryChange(expected, step.change);
  EXPECT_EQ(walked, expected);
}

}  // namespace
}  // namespace quilbo::testing
