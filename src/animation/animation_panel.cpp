// The Animation panel: its loop, the presses on its buttons and frame list, playing, and giving the
// sprite back.
#include "animation/animation_panel.h"

#include <algorithm>
#include <memory>
#include <string>

#include "animation/animation_art.h"
#include "animation/animation_layout.h"
#include "animation/panel_buttons.h"
#include "editor/canvas.h"
#include "editor/main_screen.h"
#include "platform/image_block.h"
#include "screen/panel_screen.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/directory_panel.h"
#include "text/font.h"
#include "text/help.h"
#include "text/prompts.h"
#include "text/remembered_name.h"

namespace quilbo {

namespace {

using namespace animation_panel;
using namespace animation_buttons;

constexpr std::string_view kNameLabel = "NAME:";

int16_t rowY(int k) {
  return int16_t(kRowY + kRowStep * (k - 1));
}

// The frame whose row band holds the pointer, or 0.
int frameRowUnderPointer(const Program& p) {
  const int16_t x = p.pointer.x, y = p.pointer.y;
  if (x < kRowHitX1 || x > kRowHitX2) return 0;
  for (int k = 1; k <= kAnimationFrames; ++k) {
    const int top = kRowHitTop + kRowStep * (k - 1);
    if (y >= top && y < top + kRowHitHeight) return k;
  }
  return 0;
}

void selectFrame(Program& p, AnimationSequence& s, int k) {
  s.currentFrame = k;
  drawFrameMarkers(p, s);
  showCurrentFrame(p, s);
}

// The current frame moves by one within 1..11 and shows in the preview, at the pace of the
// button held on the arrow.
void stepList(Program& p, AnimationSequence& s, const AnimationButton& arrow, int step) {
  showPressed(p, arrow);
  s.currentFrame = std::clamp(s.currentFrame + step, 1, kAnimationFrames);
  drawFrameMarkers(p, s);
  showCurrentFrame(p, s);
  holdPause(p, 250, 60);
}

void nextFrame(AnimationSequence& s) {
  if (s.currentFrame < kAnimationFrames) ++s.currentFrame;
}

// SAVE and LOAD: the button pressed and the animation's name asked for in the name field,
// starting with the name it has. Empty when the prompt was left with ESC.
std::string askAnimationName(Program& p, const AnimationButton& button) {
  p.text.defaultName = p.animationName;
  showPressed(p, button);
  drawFieldText(p, kLabelX, kNameY, 0, kNameLabel);
  const std::string answer = enterName(p, kNameX, kNameY);
  settleLongAnswer(p, animationPanelImage(), kArea, kNameX, kNameY, answer, rememberedName(answer));
  return answer;
}

void saveButton(Program& p, AnimationSequence& s) {
  const std::string answer = askAnimationName(p, kSave);
  if (answer.empty()) {
    raise(p, kSave);
    return;
  }
  saveAnimation(p, s, answer);
  raise(p, kSave);
  // The overwrite question may have been answered by a press that is still held with the
  // pointer on SAVE, whatever the answer was; it must not start SAVE again.
  waitForButtonsUp(p);
}

void loadButton(Program& p, AnimationSequence& s) {
  const std::string answer = askAnimationName(p, kLoad);
  if (answer.empty()) {
    raise(p, kLoad);
    return;
  }
  // The button comes up as soon as the frames are read, before frame 1 is shown.
  if (!loadAnimation(p, s, answer, [&p] { raise(p, kLoad); })) {
    raise(p, kLoad);
    // A yes to the palette question may still be held with the pointer on LOAD.
    waitForButtonsUp(p);
    return;
  }
  erasePointer(p);
  waitForButtonsUp(p);
}

void setButton(Program& p, AnimationSequence& s) {
  p.spriteName = s.frameName(s.currentFrame);
  // A frame without a sprite hands over the empty preview, never undefined bytes.
  const uint8_t* image = frameImage(s, s.currentFrame);
  const size_t size = 4 + size_t(imageWidth(image)) * imageHeight(image);
  std::copy(image, image + size, p.canvas.undoBlock.begin());
  s.frameTaken = true;
  p.modalExit = true;
}

void nameButton(Program& p, AnimationSequence& s) {
  showPressed(p, kName);
  std::string& name = s.frameName(s.currentFrame);
  p.text.defaultName = name;
  const std::string answer = enterName(p, s.rowTextX, s.rowTextY);
  if (!answer.empty()) {
    name = rememberedName(answer);
    settleLongAnswer(p, animationPanelImage(), kArea, s.rowTextX, s.rowTextY, answer, name);
    loadFrameSprite(p, s, s.currentFrame);
  } else {
    drawFieldText(p, s.rowTextX, s.rowTextY, 0, name);
  }
  nextFrame(s);
  drawFrameMarkers(p, s);
  raise(p, kName);
}

void animationDirButton(Program& p) {
  showPressed(p, kAnimationDir);
  // Without a pick the animation keeps its own name, not whatever the last prompt left behind.
  p.text.defaultName = p.animationName;
  drawFieldText(p, kLabelX, kNameY, 0, kNameLabel);
  browseFiles(p, "*.ani", kLabelX, kNameY);
  p.animationName = rememberedName(p.text.defaultName);
  raiseAlt(p, kAnimationDir);
}

void spriteDirButton(Program& p, AnimationSequence& s) {
  showPressed(p, kSpriteDir);
  p.text.defaultName = s.frameName(s.currentFrame);
  // The picked name shows on the current frame's own row.
  browseFiles(p, "*.spr", int16_t(s.rowTextX - 40), s.rowTextY);
  s.frameName(s.currentFrame) = rememberedName(p.text.defaultName);
  loadFrameSprite(p, s, s.currentFrame);
  nextFrame(s);
  drawFrameMarkers(p, s);
  raiseAlt(p, kSpriteDir);
}

void setDirection(Program& p, AnimationSequence& s, int direction) {
  const AnimationButton& chosen = direction > 0 ? kForwards : kBackwards;
  const AnimationButton& other = direction > 0 ? kBackwards : kForwards;
  showPressed(p, chosen);
  raise(p, other);
  s.playDirection = direction;
}

// A sequence brought back after a crash takes the place of the empty one, with its list, its
// direction and its current frame shown.
void takeKeptSequence(Program& p, AnimationSequence& s) {
  std::shared_ptr<AnimationSequence> kept = std::move(p.recovery.keptAnimation);
  p.recovery.keptAnimation = nullptr;
  s.record = kept->record;
  s.frameImages = kept->frameImages;
  s.slotFilled = kept->slotFilled;
  s.currentFrame = kept->currentFrame;
  drawFrameList(p, s);
  if (kept->playDirection < 0) setDirection(p, s, -1);
  showCurrentFrame(p, s);
}

// One pass with a button down: the regions in order, the first that holds the pointer acts.
void pressPanel(Program& p, AnimationSequence& s, const PanelScreen& panel) {
  if (pointerOn(p, kSave.hit)) {
    saveButton(p, s);
  } else if (pointerOn(p, kLoad.hit)) {
    loadButton(p, s);
  } else if (pointerOn(p, kEscape.hit)) {
    p.modalExit = true;
  } else if (pointerOn(p, kSet.hit)) {
    setButton(p, s);
  } else if (pointerOn(p, kName.hit)) {
    nameButton(p, s);
  } else if (pointerOn(p, kAnimationDir.hit)) {
    animationDirButton(p);
  } else if (pointerOn(p, kBackwards.hit)) {
    setDirection(p, s, -1);
  } else if (pointerOn(p, kPlay.hit)) {
    playAnimation(p, s);
  } else if (pointerOn(p, kForwards.hit)) {
    setDirection(p, s, 1);
  } else if (pointerOn(p, kTime.hit)) {
    openTimePanel(p, s);
  } else if (int k = frameRowUnderPointer(p); k != 0) {
    selectFrame(p, s, k);
  } else if (pointerOn(p, kListUp.hit)) {
    stepList(p, s, kListUp, -1);
  } else if (pointerOn(p, kListDown.hit)) {
    stepList(p, s, kListDown, 1);
  } else if (pointerOn(p, kSpriteDir.hit)) {
    spriteDirButton(p, s);
  } else if (pointerOn(p, animation_panel::kHelp)) {
    showHelp(p, '5', p.editor.currentTool, panel.background);
    // Any held button acts here: the press that ended the page must not open it again.
    waitForButtonsUp(p);
  }
}

// The edited sprite comes back from the UndoBlock (the one captured on opening, or the frame
// SET took) with its size, its size numbers and its zoom view.
void giveBackSprite(Program& p) {
  erasePointer(p);
  restoreSnapshot(p);
  const uint8_t* undo = p.canvas.undoBlock.data();
  setSpriteSize(p, int16_t(imageWidth(undo) - 1), int16_t(imageHeight(undo) - 1));
  redrawZoom(p);
  erasePointer(p);
  showSizeNumbers(p);
  saveUnderPointer(p);
}

}  // namespace

void drawFieldText(Program& p, int16_t x, int16_t y, int blanks, std::string_view text) {
  erasePointer(p);
  if (blanks > 0) drawText(p, x, y, std::string(size_t(blanks), ' '));
  drawText(p, x, y, text);
  saveUnderPointer(p);
}

void drawFrameList(Program& p, AnimationSequence& sequence) {
  for (int k = 1; k <= kAnimationFrames; ++k) {
    drawFieldText(p, kRowX, rowY(k), int(kRememberedNameLength), sequence.frameName(k));
  }
}

void drawFrameMarkers(Program& p, AnimationSequence& sequence) {
  erasePointer(p);
  for (int k = 1; k <= kAnimationFrames; ++k) {
    if (k == sequence.currentFrame) {
      blitImage(p, kMarkerX, rowY(k), frameMarkerImage());
      sequence.rowTextX = kRowX;
      sequence.rowTextY = rowY(k);
    } else {
      blitImage(p, kMarkerX, rowY(k), blankMarkerImage());
    }
  }
  saveUnderPointer(p);
}

std::optional<HistoryAction> openAnimationPanel(Program& p) {
  MemoryArena& arena = p.m.arena;
  Graphics& g = p.m.graphics;
  arena.release(p.editor.startupMark);
  takeSnapshot(p);
  drawMainScreen(p);

  // The sequence lives only while the panel is open.
  auto sequence = std::make_unique<AnimationSequence>();
  AnimationSequence& s = *sequence;
  // The edited sprite waits in the UndoBlock while the panel is open.
  spriteToUndoBlock(p);
  p.recovery.openAnimation = &s;
  PanelScreen panel = openPanelScreen(p, kArea, animationPanelImage());
  using namespace preview;
  s.emptyPreview = arena.allocate(g.imageSize(kLeft, kTop, kRight, kBottom));
  g.getImage(kLeft, kTop, kRight, kBottom, s.emptyPreview);
  s.currentFrame = 1;
  s.playDirection = 1;

  showPressed(p, kForwards);
  p.modalExit = false;
  clearSequence(s);
  if (p.recovery.keptAnimation) {
    // Work brought back comes first; an animation the user gave waits for the next opening.
    takeKeptSequence(p, s);
  } else if (p.givenAnimation) {
    const Program::GivenAnimation given = *p.givenAnimation;
    p.givenAnimation.reset();
    loadAnimation(p, s, given.name, given.file);
  }
  drawFrameMarkers(p, s);

  while (!p.modalExit) {
    pollPanelInput(p);
    if (anyButtonDown(p)) {
      pressPanel(p, s, panel);
    } else if (buttonsJustReleased(p)) {
      raiseAlt(p, kListUp);
      raiseAlt(p, kListDown);
      drawPointer(p);
    }
  }

  putPanelBackground(p, panel);
  saveUnderPointer(p);
  clearSequence(s);
  showInPreview(p, s.emptyPreview);
  arena.release(p.editor.startupMark);
  giveBackSprite(p);
  p.recovery.openAnimation = nullptr;
  spriteBackInPreview(p);
  restorePanelPointer(p, panel);
  waitForButtonsUp(p);
  // ESC, too, may have changed something: the colours of an animation, or what lay beyond the
  // sprite, which the panel cleared.
  return s.frameTaken ? HistoryAction::Set : HistoryAction::Animation;
}

}  // namespace quilbo
