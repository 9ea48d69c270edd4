#pragma once
// The animation being assembled while the Animation panel is open: the record of the .ani file,
// one image slot per frame, the frame the panels work on and the direction of play, and the
// operations that clear, read, show, play, save and load it.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "formats/animation_file.h"
#include "platform/file_blocks.h"
#include "state/program.h"

namespace quilbo {

// The largest frame sprite file that is read (a saved 62x39 sprite is 2502 bytes).
constexpr uint32_t kFrameSlotSize = 2505;

struct AnimationSequence {
  AnimationRecord record;
  // Slot k - 1 holds the bytes of frame k's sprite file as last read; `slotFilled` says whether
  // it was ever given a sprite while the panel has been open, and only then is it shown.
  std::array<std::array<uint8_t, kFrameSlotSize>, kAnimationFrames> frameImages{};
  std::array<bool, kAnimationFrames> slotFilled{};
  int currentFrame = 1;   // 1..11; 0 while the animation plays
  int playDirection = 1;  // +1 forwards, -1 backwards
  // The empty preview area (62x39), captured when the panel opens; it stands for every frame
  // without a sprite and clears the preview.
  uint8_t* emptyPreview = nullptr;
  // Where the current frame's name stands in the list; set by drawFrameMarkers.
  int16_t rowTextX = 208, rowTextY = 96;
  // Set by SET, which hands the current frame to the editor.
  bool frameTaken = false;

  std::string& frameName(int k) { return record.frameNames[size_t(k - 1)]; }
  uint16_t& frameTime(int k) { return record.frameTimes[size_t(k - 1)]; }
};

// Every frame name empty and every time 0; the palette name and the slots stay.
void clearSequence(AnimationSequence& sequence);
// Reads frame k's sprite file into slot k. A file that cannot be read, is too big, or holds a
// sprite that does not fit the preview area (or fewer pixels than its header claims) is reported
// and leaves the slot as it was.
void loadFrameSprite(Program& p, AnimationSequence& sequence, int k);
// Frame currentFrame at (1,13), without clearing the preview first.
void showCurrentFrame(Program& p, AnimationSequence& sequence);
// All eleven frames once in the direction of play, each for its time; nothing plays when frame 1
// has no sprite. Reads no input until it ends.
void playAnimation(Program& p, AnimationSequence& sequence);
enum class SaveOutcome { Written, Declined, Failed };

// Writes the record as name + ".ani", asking before an existing file is replaced. A failed write
// is reported and leaves the old file as it was.
SaveOutcome saveAnimation(Program& p, AnimationSequence& sequence, std::string_view name);
// Reads name + ".ani", asks to change the palette when it names another one, and reads every
// frame's sprite. `framesRead` is called once the sprites are read, before frame 1 is shown.
// False when it stopped at an error (the .ani or the accepted palette could not be read).
bool loadAnimation(Program& p, AnimationSequence& sequence, std::string_view name,
                   const std::function<void()>& framesRead = {});
// The same for a file given whole (with its extension) or handed over from outside; `name`, when
// not empty, becomes the animation's remembered name. The frames' sprites are read from the
// working directory, where the animation's own sprites are.
bool loadAnimation(Program& p, AnimationSequence& sequence, std::string_view name,
                   const FileToRead& file, const std::function<void()>& framesRead = {});

// Draws an image block at the preview's top-left with a plain copy, keeping the pointer's
// save-under in step.
void showInPreview(Program& p, const uint8_t* block);

// The image block that shows frame k: its slot, or the empty preview when the frame has no
// sprite.
const uint8_t* frameImage(const AnimationSequence& sequence, int k);

}  // namespace quilbo
