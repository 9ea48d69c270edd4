// An animation as the editor loads it: its record, each frame's sprite read from beside it, and
// the palette it names.
#include "convert/animation_reading.h"

#include <algorithm>
#include <string>
#include <vector>

#include "assets/default_palette.h"
#include "convert/palette_sources.h"
#include "platform/dos_files.h"
#include "platform/file_blocks.h"

namespace quilbo::convert {

namespace {

// The frame number counts from 1 and serves only the messages; the file is found by name in the
// animation's own directory. On failure the outcome names the sprite file and the reason starts
// with the frame.
bool readFrameSprite(const std::string& animationPath, int frame, const std::string& name,
                     Sprite& sprite, Outcome& outcome) {
  const fs::path directory = directoryOf(animationPath);
  DosFiles files(directory);
  const std::string shown = (directory / printable(name + ".spr")).string();
  const std::string which = "frame " + std::to_string(frame) + " of " +
                            fs::path(animationPath).filename().string() + ": ";
  std::vector<uint8_t> bytes;
  uint32_t size = 0;
  // Asks for one byte more than the limit, so that a file of exactly the largest size can be told
  // from one that is too big.
  const uint8_t code = readFileBlock(files, name + ".spr", bytes, kLargestFrameFile + 1, &size);
  if (code != dos::kOk) return fail(outcome, shown, which + dosReason(code));
  if (size > kLargestFrameFile)
    return fail(outcome, shown, which + "larger than 2505 bytes, too big for an animation frame");
  if (!spriteFromBytes(bytes, shown, kSpriteWidth, kSpriteHeight, sprite, outcome)) {
    // The sprite reader's reason does not know about frames, so the frame is put in front of it
    // here.
    outcome.reason = which + outcome.reason;
    return false;
  }
  return true;
}

}  // namespace

// Expects a fresh Animation, because the extents only grow and skipped frames are not cleared.
// After a false return it may be partly filled.
bool readAnimation(const ConvertRequest& request, Animation& animation, Outcome& outcome) {
  std::vector<uint8_t> bytes;
  if (!readInput(request, kLargestSmallFile, bytes, outcome)) return false;
  // The length must match exactly, and is checked before the bytes are decoded as a record.
  if (bytes.size() != kAnimationFileSize)
    return fail(outcome, request.input,
                "not an animation file (" + std::to_string(bytes.size()) + " bytes, not 130)");
  animation.record = readAnimationBytes(bytes);
  const AnimationRecord& record = animation.record;
  // Only the first frame must have a sprite; later ones may be missing, even between two that have
  // one.
  if (record.frameNames[0].empty())
    return fail(outcome, request.input, "frame 1 has no sprite, so the animation shows nothing");
  const fs::path directory = directoryOf(request.input);
  for (int k = 0; k < kAnimationFrames; ++k) {
    if (record.frameNames[size_t(k)].empty()) continue;
    Sprite& sprite = animation.frames[size_t(k)];
    if (!readFrameSprite(request.input, k + 1, record.frameNames[size_t(k)], sprite, outcome))
      return false;
    // Width and height grow separately: frames of 20x10 and 8x30 give 20x30, a size neither frame
    // has.
    animation.width = std::max(animation.width, sprite.width);
    animation.height = std::max(animation.height, sprite.height);
  }
  // The palette the animation was saved with, found beside it like its sprites.
  if (!request.palette.empty())
    return readPaletteFile(request.palette, request, animation.palette, outcome);
  // An unnamed palette is looked for as pal1, but the record's name stays empty, and the tests
  // below use that to tell a default from a palette the animation asked for.
  const std::string paletteName =
      record.paletteName.empty() ? std::string("pal1") : record.paletteName;
  bool found = false;
  if (readPaletteBeside(directory, paletteName + ".pal", request, animation.palette, found,
                        outcome)) {
    if (record.paletteName.empty())
      outcome.notes.insert(outcome.notes.begin(), "colours from pal1.pal beside it");
    return true;
  }
  // A palette that is there but could not be read ends the conversion instead of falling back to
  // the built-in colours.
  if (found) return false;
  // Only an animation that names no palette may use the built-in one; a named palette that is
  // missing is an error.
  if (record.paletteName.empty()) {
    animation.palette = defaultPalette();
    outcome.notes.push_back("colours from the built-in palette");
    return true;
  }
  return fail(outcome, (directory / printable(paletteName + ".pal")).string(),
              "palette of " + fs::path(request.input).filename().string() +
                  ": no such file (--palette gives another)");
}

}  // namespace quilbo::convert
