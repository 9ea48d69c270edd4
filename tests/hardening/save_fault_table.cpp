// Every save of the program, with the checks it must pass when the disk fails.
#include "save_fault_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>

#include "platform/dos_files.h"
#include "support/session.h"
#include "text/messages.h"
#include "text/screen_text.h"

namespace quilbo::testing {
namespace {

namespace fs = std::filesystem;
using SaveStep = DosFiles::SaveStep;

// What the message line shows of a text: the font maps small letters to capitals and stops at
// the first character it cannot show.
std::string shownPart(std::string_view text) {
  std::string shown;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != ' ' && (c < '0' || c > 'Z')) break;
    shown += c;
  }
  return shown;
}

std::string oldBytesOf(const SaveCase& save) {
  for (const auto& [name, bytes] : save.files)
    if (name == save.file) return bytes;
  ADD_FAILURE() << save.name << ": the directory does not hold " << save.file;
  return {};
}

std::vector<std::string> namesOf(const SaveCase& save) {
  std::vector<std::string> names;
  for (const auto& entry : save.files) names.push_back(entry.first);
  std::sort(names.begin(), names.end());
  return names;
}

std::string fileBytes(const fs::path& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}

// The error beep: 80 Hz, then 100 Hz.
bool errorBeeped(const ProgramSession& s) {
  const std::vector<ToneChange> tones = s.tones();
  for (size_t i = 0; i + 1 < tones.size(); ++i)
    if (tones[i].hz == 80 && tones[i + 1].hz == 100) return true;
  return false;
}

ProgramSession startSession(const SaveCase& save) {
  return ProgramSession({.arguments = {"/0"}, .files = save.files});
}

// Plays the script in 5 ms slices and says whether the message line showed `expected` at any
// moment: a panel that closes after its save hands back to the main loop, whose next release
// puts the tool's hint over the report.
bool playWatchingMessage(ProgramSession& s, const std::string& script,
                         const std::string& expected) {
  bool seen = false;
  auto look = [&] {
    seen = seen || textAt(s.machine(), 60, 193, int(expected.size())) == asShown(expected);
  };
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    unsigned ms = 0;
    if (std::sscanf(line.c_str(), "wait %u", &ms) == 1) {
      for (; ms > 5; ms -= 5) {
        s.run(5);
        look();
      }
      s.run(ms);
    } else {
      s.script(line);
    }
    look();
  }
  return seen;
}

// Runs the save in a fresh program, with the fault switched on from the start, and checks what
// a failed save must leave: the file as `expectedFile` holds it (the old bytes, unless the fault
// came after the rename).
void checkFailedSave(const SaveCase& save, std::optional<DosFiles::SaveFault> fault, uint8_t code,
                     bool readOnlyDirectory, const std::string& expectedFile) {
  ProgramSession s = startSession(save);
  s.machine().files.setSaveFault(fault);
  if (readOnlyDirectory)
    fs::permissions(s.directory(), fs::perms::owner_read | fs::perms::owner_exec);
  const std::string expected = shownPart(ioErrorText(Language::English, code));
  const bool shown = playWatchingMessage(s, save.script, expected);
  if (readOnlyDirectory) fs::permissions(s.directory(), fs::perms::owner_all);

  EXPECT_TRUE(shown) << "the message line never showed \"" << expected << "\"";
  EXPECT_TRUE(errorBeeped(s)) << "no error beep";
  EXPECT_EQ(fileBytes(s.directory() / save.file), expectedFile) << "the file is not as expected";
  EXPECT_EQ(directoryEntries(s.directory()), namesOf(save)) << "something was left behind";
  EXPECT_FALSE(s.ended());
}

}  // namespace

std::vector<std::string> directoryEntries(const fs::path& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void checkSaveUnderFaults(const SaveCase& save) {
  // Without a fault the script really saves: the file changes, nothing else appears, and the
  // number of writes it makes says how many write rows there are.
  uint32_t writes = 0;
  std::string saved;
  {
    ProgramSession s = startSession(save);
    s.script(save.script);
    ASSERT_FALSE(s.ended());
    saved = fileBytes(s.directory() / save.file);
    ASSERT_FALSE(saved.empty());
    ASSERT_NE(saved, oldBytesOf(save)) << "the script did not save " << save.file;
    if (save.savedLength) {
      EXPECT_EQ(saved.size(), save.savedLength);
    }
    std::vector<std::string> names = namesOf(save);
    if (!save.companion.empty()) names.push_back(save.companion);
    std::sort(names.begin(), names.end());
    ASSERT_EQ(directoryEntries(s.directory()), names);
    EXPECT_FALSE(errorBeeped(s)) << "a save without faults reported an error";
    writes = s.machine().files.writesOfLastSave();
    ASSERT_GE(writes, 1u);
  }

  struct Row {
    std::string what;
    DosFiles::SaveFault fault;
    uint8_t code;
  };
  std::vector<Row> rows = {
      {"creating the temporary file", {SaveStep::CreateTemporary, 0}, dos::kAccessDenied}};
  for (uint32_t w = 0; w < writes; ++w)
    rows.push_back({"write " + std::to_string(w + 1), {SaveStep::Write, w}, dos::kWriteError});
  rows.push_back({"the flush", {SaveStep::Flush, 0}, dos::kWriteError});
  rows.push_back({"the close", {SaveStep::Close, 0}, dos::kWriteError});
  rows.push_back({"the rename", {SaveStep::Rename, 0}, dos::kWriteError});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    checkFailedSave(save, row.fault, row.code, false, oldBytesOf(save));
  }
  // The new file is in place once renamed; a failing sync of the directory after it still makes
  // the save a write error, for a power cut could bring back the old file.
  SCOPED_TRACE("the directory sync");
  checkFailedSave(save, DosFiles::SaveFault{SaveStep::SyncDirectory, 0}, dos::kWriteError, false,
                  saved);
}

void checkSaveIntoReadOnlyDirectory(const SaveCase& save) {
  // The program takes a directory without write permission bits as read-only for every user,
  // root included, the way DOS honours the read-only attribute; no need to skip under root.
  checkFailedSave(save, std::nullopt, dos::kWriteProtected, true, oldBytesOf(save));
}

}  // namespace quilbo::testing
