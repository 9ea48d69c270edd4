// A history save killed at any moment: the program is killed while it saves the history beside a
// sprite over and over, and what lies there afterwards is always one whole history it saved, never
// a torn one taken for good.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "formats/history_file.h"
#include "formats/history_log.h"
#include "platform/dos_files.h"
#include "platform/file_blocks.h"
#include "support/temporary_directory.h"

namespace quilbo::testing {
namespace {

using namespace history_layout;
namespace fs = std::filesystem;

// A history of `steps` whole-picture steps (about 3 KB each) ending at a 1x1 sprite of `colour`,
// with its sprite file.
struct Saved {
  std::vector<uint8_t> sprite, file;
};

Saved historyOf(int steps, uint8_t colour) {
  HistoryState log;
  HistoryPicture work{};
  startHistoryLog(log, work);
  for (int k = 1; k <= steps; ++k) {
    for (size_t i = 0; i < kWidthM1; ++i) work[i] = uint8_t(i * 31 + size_t(k));
    work[pixelAt(0, 0)] = k == steps ? colour : uint8_t(k);
    recordHistoryStep(log, work, HistoryAction::Load);
  }
  Saved saved;
  saved.sprite = {0, 0, 0, 0, colour, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  saved.file = historyFileBytes(saved.sprite, ownHistory(log));
  return saved;
}

TEST(HistoryKill, AKilledSaveLeavesAWholeHistoryOrTheOldOne) {
  const Saved a = historyOf(1500, 7), b = historyOf(1400, 9);
  ASSERT_GT(a.file.size(), 2'000'000u);
  // Rounds go on until some kills have come in the middle of a save (a temporary file left).
  int midSave = 0;
  for (int round = 0; round < 40 && midSave < 3; ++round) {
    SCOPED_TRACE(round);
    TemporaryDirectory dir;
    {
      DosFiles files(dir.path());
      ASSERT_EQ(writeCompanionBlock(files, ".BOAT.sph", a.file), dos::kOk);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      DosFiles files(dir.path());
      for (int k = 0;; ++k) writeCompanionBlock(files, ".BOAT.sph", k % 2 ? a.file : b.file);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + 5 * (round % 8)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    std::ifstream in(dir.path() / ".BOAT.sph", std::ios::binary);
    const std::vector<uint8_t> left(std::istreambuf_iterator<char>(in), {});
    EXPECT_TRUE(left == a.file || left == b.file) << "a history of " << left.size() << " bytes";
    // Read as the editor reads it: whole, for the sprite it was saved with, and for no other.
    SavedHistory read;
    const Saved& which = left == a.file ? a : b;
    const Saved& other = left == a.file ? b : a;
    EXPECT_EQ(readHistoryFile(left, which.sprite, read), HistoryFileRead::Read);
    EXPECT_EQ(readHistoryFile(left, other.sprite, read), HistoryFileRead::OtherSprite);
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename().string().starts_with(".quilbo-save-")) ++midSave;
    // The killed save's temporary file goes at the next start, and nothing else is there.
    { DosFiles files(dir.path()); }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{".BOAT.sph"});
  }
  EXPECT_GE(midSave, 3) << "no kill came in the middle of a save";
}

}  // namespace
}  // namespace quilbo::testing
