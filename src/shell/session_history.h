#pragma once
// The whole undo history of the session, kept beside the recovery file, so that after a crash
// Ctrl+Z still walks back through the session and not only to the empty start.
#include <cstdint>
#include <span>
#include <string>

#include "platform/dos_files.h"
#include "state/program.h"

namespace quilbo {

// The hidden file beside the recovery file `recoveryName` of the state directory.
std::string sessionHistoryFileName(const std::string& recoveryName);

// What the keeping of the history knows of what it wrote. The history is written for the recovery
// file's bytes as they were last written, so that the two are only ever taken together.
struct SessionHistoryKeeper {
  uint64_t revision = 0;  // of the undo history written last
  uint64_t recoveryHash = 0;
  bool recoveryWritten = false;
};

// The recovery file has been written with these bytes: the history goes with them from now on.
void noteRecoveryWritten(SessionHistoryKeeper& keeper, std::span<const uint8_t> recoveryFile);

// Writes the history beside the recovery file when the history or the recovery file changed
// since it was last written; a failed write is tried again at the next look.
void keepSessionHistory(Program& p, DosFiles& stateFiles, const std::string& recoveryName,
                        SessionHistoryKeeper& keeper);

// After the work came back from the recovery file: the history kept beside it, when it was
// written for that very recovery file, becomes the undo history. True then.
bool bringBackSessionHistory(Program& p, const std::string& recoveryName);

}  // namespace quilbo
