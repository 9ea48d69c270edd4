// The animation being assembled: frames read from their sprite files, the .ani file loaded and
// saved.
#include "animation/animation_sequence.h"

#include <algorithm>
#include <string>
#include <vector>

#include "animation/animation_layout.h"
#include "animation/animation_panel.h"
#include "animation/panel_buttons.h"
#include "editor/palette_file_io.h"
#include "editor/sprite_reading.h"
#include "platform/file_blocks.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/beeps.h"
#include "text/bilingual.h"
#include "text/font.h"
#include "text/messages.h"
#include "text/prompts.h"
#include "text/remembered_name.h"

namespace quilbo {

namespace {

using namespace animation_buttons;

constexpr Bilingual kChangePalette{"CAMBIA PALETTA ACTUAL S:N RATON I:D",
                                   "CHANGE CURREN PALETTE Y:N MOUSE L:R"};

constexpr size_t kPaletteField = 9;  // its length byte and 8 characters
// A slot holds any sprite file that is read.
static_assert(kFrameSlotSize == kSpriteFileLimit - 1);

}  // namespace

void showInPreview(Program& p, const uint8_t* block) {
  erasePointer(p);
  blitImage(p, preview::kLeft, preview::kTop, block);
  saveUnderPointer(p);
}

const uint8_t* frameImage(const AnimationSequence& sequence, int k) {
  const size_t slot = size_t(k - 1);
  // A frame whose sprite never arrived has nothing defined in its slot: it shows as empty.
  if (sequence.record.frameNames[slot].empty() || !sequence.slotFilled[slot]) {
    return sequence.emptyPreview;
  }
  return sequence.frameImages[slot].data();
}

void clearSequence(AnimationSequence& sequence) {
  for (int k = 1; k <= kAnimationFrames; ++k) {
    sequence.frameName(k).clear();
    sequence.frameTime(k) = 0;
  }
}

void loadFrameSprite(Program& p, AnimationSequence& sequence, int k) {
  const std::string& name = sequence.frameName(k);
  if (name.empty()) return;

  // Frames are copied to the preview as they stand, so a sprite is only taken when the file is
  // within the slot's room, holds every pixel its header claims and fits the preview area.
  std::vector<uint8_t> bytes;
  SpriteHeader header;
  if (readSpriteFile(p, name + ".spr", bytes, header) != SpriteRead::Read) return;
  std::copy(bytes.begin(), bytes.end(), sequence.frameImages[size_t(k - 1)].begin());
  sequence.slotFilled[size_t(k - 1)] = true;
}

void showCurrentFrame(Program& p, AnimationSequence& sequence) {
  showInPreview(p, frameImage(sequence, sequence.currentFrame));
}

void playAnimation(Program& p, AnimationSequence& sequence) {
  sequence.currentFrame = 0;
  drawFrameMarkers(p, sequence);
  const bool forwards = sequence.playDirection > 0;
  const int first = forwards ? 1 : kAnimationFrames;
  const int last = forwards ? kAnimationFrames : 1;
  const int step = forwards ? 1 : -1;
  sequence.currentFrame = last;

  showPressed(p, animation_panel::kPlay);
  // An animation starts with its first frame: without it nothing plays.
  if (!sequence.frameName(1).empty()) {
    for (int k = first;; k += step) {
      showInPreview(p, frameImage(sequence, k));
      if (sequence.frameTime(k) > 0) p.m.delay(sequence.frameTime(k));
      if (k == last) break;
    }
  }
  raise(p, animation_panel::kPlay);
  drawFrameMarkers(p, sequence);
}

SaveOutcome saveAnimation(Program& p, AnimationSequence& sequence, std::string_view name) {
  p.text.defaultName = std::string(name);
  p.animationName = rememberedName(name);
  // A ninth character typed at the prompt is not part of a DOS name: the file takes the eight
  // characters the animation is remembered by, so that it is found again by that name.
  const std::string fileName = p.animationName + ".ani";
  p.text.defaultName = fileName;
  if (confirmOverwrite(p)) return SaveOutcome::Declined;

  sequence.record.paletteName = rememberedName(p.editor.paletteName);
  const auto bytes = animationFileBytes(sequence.record);
  // The old file stays as it was unless every byte of the new one was written.
  const uint8_t code = writeFileBlock(p.m.files, fileName, bytes);
  if (code != dos::kOk) {
    reportIoError(p, code);
    return SaveOutcome::Failed;
  }
  return SaveOutcome::Written;
}

bool loadAnimation(Program& p, AnimationSequence& sequence, std::string_view name,
                   const std::function<void()>& framesRead) {
  return loadAnimation(p, sequence, name, FileToRead{rememberedName(name) + ".ani", {}},
                       framesRead);
}

bool loadAnimation(Program& p, AnimationSequence& sequence, std::string_view name,
                   const FileToRead& file, const std::function<void()>& framesRead) {
  if (!name.empty()) {
    p.text.defaultName = std::string(name);
    p.animationName = rememberedName(name);
  }
  std::vector<uint8_t> bytes;
  const uint8_t code = readFileBlock(p.m.files, file, bytes, uint32_t(kAnimationFileSize));
  if (code != dos::kOk) {
    reportIoError(p, code);
    return false;
  }

  clearSequence(sequence);
  sequence.record = readAnimationBytes(bytes);
  // A file that ends inside the palette's field names no palette.
  if (bytes.size() < kPaletteField) sequence.record.paletteName.clear();
  drawFrameList(p, sequence);

  // A record too short to name its palette has none to change to: the current one stays, and
  // keeps its name.
  const std::string& palette = sequence.record.paletteName;
  if (!palette.empty() && palette != p.editor.paletteName) {
    paletteSignal(p);
    showMessage(p, inLanguage(p, kChangePalette));
    if (askYesNo(p)) {
      showInPreview(p, sequence.emptyPreview);
      p.editor.paletteName = palette;
      // The error has been reported; the frames are not read.
      if (!loadPaletteFile(p, p.editor.paletteName)) return false;
    }
    showMessage(p, message(p.editor.language, Message::BlankMessageLine));
  }

  for (int k = 1; k <= kAnimationFrames; ++k) loadFrameSprite(p, sequence, k);
  if (framesRead) framesRead();

  showInPreview(p, sequence.emptyPreview);
  sequence.currentFrame = 1;
  drawFrameMarkers(p, sequence);
  showCurrentFrame(p, sequence);
  return true;
}

}  // namespace quilbo
