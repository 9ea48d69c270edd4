#pragma once
// The history file: the steps that made a sprite, kept beside its .spr as a hidden ".NAME.sph".
// Numbers are little-endian. Layout:
//   8 bytes  magic "QUILBOHS"
//   2 bytes  version (kHistoryFileVersion)
//   4 bytes  length of the bytes it goes with (the sprite file's)
//   8 bytes  64-bit FNV-1a hash of those bytes
//   4 bytes  length of the body
//   4 bytes  CRC-32 of the body
//   body     the first picture of the history (history_layout::kSize bytes), a 4-byte count of
//            steps, then each step: its action (1 byte, the top bit set where a sprite came in),
//            the length of its change (2 bytes) and the packed change
// A history is taken only whole, for the very bytes it was written with; it holds no names and
// no paths.
#include <cstdint>
#include <span>
#include <vector>

#include "formats/history_log.h"
#include "state/history_state.h"

namespace quilbo {

constexpr uint16_t kHistoryFileVersion = 1;
constexpr char kHistoryFileExtension[] = "sph";
// No history file is larger than the history's own ceiling.
constexpr size_t kHistoryFileLimit = kHistoryCeilingBytes;

enum class HistoryFileRead {
  Read,
  Damaged,       // not a whole history file: cut short, changed, or not one at all
  OtherVersion,  // a history file of another version of the program
  TooBig,        // larger than kHistoryFileLimit
  OtherSprite,   // written with another sprite file than the one beside it now
};

uint64_t spriteFileHash(std::span<const uint8_t> spriteFile);

// The file's bytes for a history that goes with `owner` (the bytes of the sprite file it made).
// Oldest steps are dropped first (the start moving on past them) until the file fits
// kHistoryFileLimit.
std::vector<uint8_t> historyFileBytes(std::span<const uint8_t> owner, SavedHistory history);

// Reads a history file written for `owner`, checking every count, action and change and that
// every picture on the way is one the editor can show; `history` is filled only when the result
// is Read.
HistoryFileRead readHistoryFile(std::span<const uint8_t> file, std::span<const uint8_t> owner,
                                SavedHistory& history);

// The last picture of a history holds the sprite of this sprite file, with its size.
bool historyEndsAtSprite(const SavedHistory& history, std::span<const uint8_t> spriteFile);

}  // namespace quilbo
