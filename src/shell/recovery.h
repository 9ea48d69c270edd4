#pragma once
// The work kept safe while the program runs, and brought back after an end that was not clean.
// Nothing happens unless the machine has a state directory.
#include <filesystem>
#include <string>

#include "formats/recovery_file.h"
#include "state/program.h"

namespace quilbo {

// How often the work is looked at, in machine time: a change is on disk within this and the
// time one write takes.
constexpr uint64_t kRecoveryCheckEveryUs = 500'000;

// The recovery file's name in the state directory for a working directory: a plain 8.3 name made
// from a hash of the folder's full path (the path itself is kept inside the file and checked).
std::string recoveryFileName(const std::filesystem::path& workingDirectory);
std::filesystem::path recoveryFilePath(const Program& p);

// After start-up: when the working directory has a recovery file, its work goes back on the
// screen and the message line says so. A file that cannot be used is set aside beside itself
// (".damaged" added to its name) with a message, and the start is the usual one. True when work
// came back.
bool bringBackWork(Program& p);

// From now on every change of the work reaches the recovery file, from the main loop as from
// any panel or the workshop.
void keepWorkSafe(Program& p);

// A clean end: the keeping stops and the recovery file goes.
void forgetKeptWork(Program& p);

// The work as it stands: the sprite read where it is now, or `lastSprite` while a panel hides
// it; `lastSprite` is brought up to date.
RecoveryRecord currentWork(Program& p, const RecoveryRecord* lastSprite);

}  // namespace quilbo
