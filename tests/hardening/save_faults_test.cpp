// Saves under faults: every step of the safe save is made to fail in turn, through the platform's
// fault switch, and the old file must come through untouched with nothing left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/file_blocks.h"
#include "save_fault_table.h"
#include "support/temporary_directory.h"

namespace quilbo::testing {
namespace {

namespace fs = std::filesystem;
using SaveStep = DosFiles::SaveStep;

const std::string kOld = "the old file, byte for byte\n";

// A save made of several writes, the way a file of many parts might be written.
uint8_t saveInParts(DosFiles& files, std::string_view name, const std::vector<std::string>& parts) {
  int handle = 0;
  if (uint8_t code = files.create(name, handle)) return code;
  uint8_t code = dos::kOk;
  for (const std::string& part : parts) {
    code = files.write(handle, part.data(), uint32_t(part.size()));
    if (code != dos::kOk) break;
  }
  const uint8_t closed = files.close(handle);
  return code != dos::kOk ? code : closed;
}

TEST(SaveFaults, EveryStepOfTheSafeSaveFailsCleanly) {
  const std::vector<std::string> parts = {"first part ", "second part ", "third"};
  struct Row {
    const char* what;
    DosFiles::SaveFault fault;
    uint8_t code;
  };
  const Row rows[] = {
      {"creating the temporary file", {SaveStep::CreateTemporary, 0}, dos::kAccessDenied},
      {"the first write", {SaveStep::Write, 0}, dos::kWriteError},
      {"the second write", {SaveStep::Write, 1}, dos::kWriteError},
      {"the last write", {SaveStep::Write, 2}, dos::kWriteError},
      {"the flush", {SaveStep::Flush, 0}, dos::kWriteError},
      {"the close", {SaveStep::Close, 0}, dos::kWriteError},
      {"the rename", {SaveStep::Rename, 0}, dos::kWriteError},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Replacing a file, and making a new one: neither may leave anything behind.
    TemporaryDirectory dir({{"ball.spr", kOld}});
    DosFiles files(dir.path());
    files.setSaveFault(row.fault);
    EXPECT_EQ(saveInParts(files, "BALL.SPR", parts), row.code);
    EXPECT_EQ(saveInParts(files, "NEW.SPR", parts), row.code);
    EXPECT_EQ(dir.read("ball.spr"), kOld);
    EXPECT_EQ(directoryEntries(dir.path()), std::vector<std::string>{"ball.spr"});

    // Once the fault is gone the same save goes through.
    files.setSaveFault(std::nullopt);
    EXPECT_EQ(saveInParts(files, "BALL.SPR", parts), dos::kOk);
    EXPECT_EQ(dir.read("ball.spr"), "first part second part third");
    EXPECT_EQ(files.writesOfLastSave(), 3u);
  }
}

// After the rename the directory is synced, so that a save reported as done survives a power
// cut. When that fails the new file is already in place, yet the save is not lasting: it is a
// write error, and nothing else is left behind.
TEST(SaveFaults, AFailedDirectorySyncIsAWriteError) {
  TemporaryDirectory dir({{"ball.spr", kOld}});
  DosFiles files(dir.path());
  files.setSaveFault(DosFiles::SaveFault{SaveStep::SyncDirectory, 0});
  EXPECT_EQ(saveInParts(files, "BALL.SPR", {"new ", "bytes"}), dos::kWriteError);
  EXPECT_EQ(dir.read("ball.spr"), "new bytes");
  EXPECT_EQ(directoryEntries(dir.path()), std::vector<std::string>{"ball.spr"});
  files.setSaveFault(std::nullopt);
  EXPECT_EQ(saveInParts(files, "BALL.SPR", {"again"}), dos::kOk);
}

TEST(SaveFaults, AWriteFaultOnlyHitsTheWriteItNames) {
  TemporaryDirectory dir({{"ball.spr", kOld}});
  DosFiles files(dir.path());
  // The save makes two writes; a fault on a third never comes.
  files.setSaveFault(DosFiles::SaveFault{SaveStep::Write, 2});
  EXPECT_EQ(saveInParts(files, "ball.spr", {"ab", "cd"}), dos::kOk);
  EXPECT_EQ(dir.read("ball.spr"), "abcd");
}

// Every save of the program, driven as a user drives it, under every fault.
TEST(SaveFaults, EverySaveOfTheProgramKeepsTheOldFileAndReportsTheFault) {
  if (programSaves().empty()) GTEST_SKIP() << "the program has no saves yet";
  for (const SaveCase& save : programSaves()) {
    SCOPED_TRACE(save.name);
    checkSaveUnderFaults(save);
  }
}

TEST(SaveFaults, EverySaveOfTheProgramIntoAReadOnlyDirectoryIsWriteProtected) {
  if (programSaves().empty()) GTEST_SKIP() << "the program has no saves yet";
  for (const SaveCase& save : programSaves()) {
    SCOPED_TRACE(save.name);
    checkSaveIntoReadOnlyDirectory(save);
  }
}

}  // namespace
}  // namespace quilbo::testing
