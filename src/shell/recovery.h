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

// Editors working in one folder at once each keep a recovery file of their own, up to this many.
constexpr int kRecoverySlots = 8;

// The name of a recovery file in the state directory for a working directory: a plain 8.3 name
// made from a hash of the folder's full path (the path itself is kept inside the file and
// checked), and for every editor after the first of its slot's number too.
std::string recoveryFileName(const std::filesystem::path& workingDirectory, int slot = 0);
// This editor's recovery file (the first slot's before it has one).
std::filesystem::path recoveryFilePath(const Program& p);

// After start-up: of the working directory's recovery files that no live editor owns, the newest
// one's work goes back on the screen and the message line says so (and whether more waits for
// the next start, or that this work is older than the last, which could not be kept). A file that
// cannot be used is set aside beside itself (".damaged" added to its name, numbered after the
// first) with a message, and the start is the usual one. True when work came back.
bool bringBackWork(Program& p);

// From now on every change of the work reaches this editor's recovery file, from the main loop as
// from any panel or the workshop. A write that fails is tried again at every look; the trouble is
// said once on the message line (tellOfKeepingTrouble), and at once when there is no state
// directory at all.
void keepWorkSafe(Program& p);
// Says on the message line, once, why the work cannot be kept, if that is news; the main loop
// calls it when the main screen is idle.
void tellOfKeepingTrouble(Program& p);

// A clean end: the keeping stops and the recovery file goes.
void forgetKeptWork(Program& p);

// The work as it stands: the sprite read where it is now, or `lastSprite` while a panel hides
// it; `lastSprite` is brought up to date.
RecoveryRecord currentWork(Program& p, const RecoveryRecord* lastSprite);

}  // namespace quilbo
