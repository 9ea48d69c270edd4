#pragma once
// What the recovery must know of the program beyond its records: the animation being put
// together, a colour being set, this editor's own recovery file and trouble not yet said.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_lock.h"

namespace quilbo {

struct AnimationSequence;

// Why the work could not be written to the recovery file.
enum class KeepingTrouble : uint8_t { None, ReadOnly, DiskFull, NoFolder, Other };

// What the keeping of the recovery file must know beyond the sprite (whose place is in
// SpriteWhereabouts): the animation being put together and a colour being set.
struct RecoveryWatch {
  AnimationSequence* openAnimation = nullptr;  // the Animation panel's sequence while it is open
  // The colour the Set-colour panel is changing, or -1: its live values are in the DAC only
  // until ESC stores them.
  int colourBeingSet = -1;
  // A sequence brought back from a recovery file: the Animation panel's next opening starts
  // with it instead of an empty one.
  std::shared_ptr<AnimationSequence> keptAnimation;
  // This editor's own recovery file among those of its working directory (-1 before it has
  // one), and the lock that says a live editor owns it, taken by the start that brought the work
  // back; the keeping then holds it for as long as the run goes on.
  int slot = -1;
  FileLock slotLock;
  // The working folder as the system names it, links resolved, settled at the start: a folder
  // reached through a link keeps its work in the same recovery files as the folder itself.
  std::string folder;
  // Trouble met by the keeping that the message line has not said yet.
  KeepingTrouble troubleUnsaid = KeepingTrouble::None;
};

}  // namespace quilbo
