// Keeping the session's undo history in the state directory and bringing it back after a crash.
#include "shell/session_history.h"

#include <filesystem>
#include <span>
#include <vector>

#include "formats/history_file.h"
#include "formats/history_log.h"
#include "platform/file_blocks.h"

namespace quilbo {

namespace {

// What a history is written for: the hash of the recovery file's bytes.
std::vector<uint8_t> ownerOf(uint64_t recoveryHash) {
  std::vector<uint8_t> owner(8);
  for (size_t i = 0; i < 8; ++i) owner[i] = uint8_t(recoveryHash >> (8 * i));
  return owner;
}

}  // namespace

std::string sessionHistoryFileName(const std::string& recoveryName) {
  return DosFiles::companionName(recoveryName, kHistoryFileExtension);
}

void noteRecoveryWritten(SessionHistoryKeeper& keeper, std::span<const uint8_t> recoveryFile) {
  keeper.recoveryHash = spriteFileHash(recoveryFile);
  keeper.recoveryWritten = true;
  --keeper.revision;  // written again, for the new recovery file
}

void keepSessionHistory(Program& p, DosFiles& stateFiles, const std::string& recoveryName,
                        SessionHistoryKeeper& keeper) {
  const HistoryState& h = p.history;
  if (!h.started || !keeper.recoveryWritten || h.revision == keeper.revision) return;
  const std::vector<uint8_t> bytes =
      historyFileBytes(ownerOf(keeper.recoveryHash), wholeHistory(h));
  const std::string name = sessionHistoryFileName(recoveryName);
  if (writeCompanionBlock(stateFiles, name, bytes) != dos::kOk) return;
  keeper.revision = h.revision;
  if (p.m.files.afterSave) p.m.files.afterSave();
}

bool bringBackSessionHistory(Program& p, const std::string& recoveryName) {
  HistoryState& h = p.history;
  std::error_code error;
  if (!h.started || !std::filesystem::is_directory(p.m.stateDirectory, error)) return false;
  DosFiles stateFiles(p.m.stateDirectory);
  std::vector<uint8_t> recovery, bytes;
  if (readFileBlock(stateFiles, recoveryName, recovery, UINT32_MAX) != dos::kOk) return false;
  uint32_t size = 0;
  const uint8_t code = readCompanionBlock(stateFiles, sessionHistoryFileName(recoveryName), bytes,
                                          uint32_t(kHistoryFileLimit + 1), &size);
  SavedHistory history;
  if (code != dos::kOk || size > kHistoryFileLimit ||
      readHistoryFile(bytes, ownerOf(spriteFileHash(recovery)), history) != HistoryFileRead::Read)
    return false;
  // The steps lead from the session's start; the work brought back is recorded on top of them.
  startHistoryLog(h, history);
  return true;
}

}  // namespace quilbo
