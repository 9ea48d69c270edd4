#pragma once
// The history that goes with a sprite file: written beside it when the sprite is saved, brought
// back into the undo history when the sprite is loaded.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_blocks.h"
#include "state/program.h"

namespace quilbo {

// The hidden file beside a sprite file that holds its history (".ABC.sph" for ABC.spr).
std::string spriteHistoryFileName(std::string_view spriteFileName);

// After `spriteFile` was saved as `spriteFileName`: the sprite's own steps, up to the work as
// recorded now, go beside it. A history that cannot be written is said on the message line (false
// then) and never undoes the sprite's save.
bool saveSpriteHistory(Program& p, std::string_view spriteFileName,
                       std::span<const uint8_t> spriteFile);

// After `spriteFile`, a sprite taken from a picture (the workshop's SAVE SPRITE), was saved as
// `spriteFileName`: it has no steps of the editor's, so when it fits the editor its history is
// the sprite as saved, on the work palette, alone; when it does not, a history of an older sprite
// of that name is removed. The DOS code of that write or removal.
uint8_t saveTakenSpriteHistory(Program& p, std::string_view spriteFileName,
                               std::span<const uint8_t> spriteFile);

// The message line's report of a history that was not saved, with the error beep.
void reportHistoryNotSaved(Program& p);

// After `spriteFile` was read from `file` to become the sprite: a history beside it
// that was written with these very bytes comes into the undo history, so that the sprite's own
// steps lead from the work before up to it. Otherwise the next step recorded is the sprite coming
// in, and a history that is there but cannot be used (damaged, of another version, too big, or
// of a sprite since changed) is left alone with a message on the line.
enum class HistoryBack { None, BroughtBack, LeftAlone };
HistoryBack bringBackSpriteHistory(Program& p, const FileToRead& file,
                                   std::span<const uint8_t> spriteFile);

}  // namespace quilbo
