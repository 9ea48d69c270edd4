#pragma once
// The saves of the program, each as a user makes it, and the checks every save must pass when a
// step of the safe save fails.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quilbo::testing {

struct SaveCase {
  std::string name;  // what the row is called in a failure
  // The working directory before the save; it holds `file`, the file the save replaces.
  std::vector<std::pair<std::string, std::string>> files;
  std::string file;
  // From the start of the program (in English) up to the moment the save has finished and its
  // report is on the message line, in the script language.
  std::string script;
  // When not 0, the length the file has after the save without faults, which shows that the
  // script saved what the row says (a cut rather than the whole sprite, say).
  size_t savedLength = 0;
  // A file the save writes beside `file` when it goes through (the sprite's history), saved
  // after it, so that a fault in `file`'s save never reaches it.
  std::string companion = {};
};

// Every save the program has.
std::vector<SaveCase> programSaves();

// The save goes through without faults; then each step of it (creating the temporary file,
// each write, the flush, the close, the rename) fails in turn: the message line shows the
// report of the fault with its beep, the old file is byte for byte as it was and nothing else
// lies in the directory. A failed sync of the directory after the rename is reported the same
// way, with the new file already in place.
void checkSaveUnderFaults(const SaveCase& save);
// The same save into a working directory without write permission: "write-protected".
void checkSaveIntoReadOnlyDirectory(const SaveCase& save);

// The names in a directory, sorted, hidden ones included.
std::vector<std::string> directoryEntries(const std::filesystem::path& directory);

}  // namespace quilbo::testing
