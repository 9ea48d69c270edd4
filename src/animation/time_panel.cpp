// The Time panel: each frame's time, the frame's sprite by name or from a list, and ALL.
#include <algorithm>
#include <string>

#include "animation/animation_art.h"
#include "animation/animation_layout.h"
#include "animation/animation_panel.h"
#include "animation/panel_buttons.h"
#include "screen/panel_screen.h"
#include "screen/pointer.h"
#include "text/directory_panel.h"
#include "text/help.h"
#include "text/prompts.h"
#include "text/remembered_name.h"

namespace quilbo {

namespace {

using namespace time_panel;
using namespace animation_buttons;

void showName(Program& p, AnimationSequence& s) {
  drawFieldText(p, kNameX, kNameY, int(kRememberedNameLength), s.frameName(s.currentFrame));
}

void showTime(Program& p, AnimationSequence& s) {
  drawFieldText(p, kTimeX, kTimeY, 3, std::to_string(s.frameTime(s.currentFrame)));
}

// The frame arrows move the Animation panel's marker and the preview along with this panel.
void stepFrame(Program& p, AnimationSequence& s, const AnimationButton& arrow, int step) {
  showPressed(p, arrow);
  // At frame 1 or 11 a further step leaves the frame where it is.
  s.currentFrame = std::clamp(s.currentFrame + step, 1, kAnimationFrames);
  holdPause(p, 200, 50);
  showName(p, s);
  drawFrameMarkers(p, s);
  showTime(p, s);
  showCurrentFrame(p, s);
}

void stepTime(Program& p, AnimationSequence& s, const AnimationButton& arrow, int step) {
  showPressed(p, arrow);
  uint16_t& time = s.frameTime(s.currentFrame);
  // The sum is made as an int, so stepping down from 0 gives -1 and clamps to 0 instead of
  // wrapping to 65535.
  time = uint16_t(std::clamp(int(time) + step, 0, int(kLongestFrameTime)));
  holdPause(p, 200, 10);
  showTime(p, s);
}

void dirButton(Program& p, AnimationSequence& s) {
  showPressed(p, kDir);
  // This reference stays with the frame being named, even after currentFrame moves on below.
  std::string& name = s.frameName(s.currentFrame);
  p.text.defaultName = name;
  // A picked name shows in the name field, where the prompt then offers it.
  browseFiles(p, "*.spr", int16_t(kNameX - 40), kNameY);
  raiseAlt(p, kDir);
  const std::string answer = enterName(p, kNameX, kNameY);
  // An empty answer keeps the name the frame already had.
  if (!answer.empty()) name = rememberedName(answer);
  settleLongAnswer(p, timePanelImage(), kArea, kNameX, kNameY, answer, name);
  // The row position still belongs to this frame, so the list is updated before currentFrame
  // advances and drawFrameMarkers sets a new position.
  drawFieldText(p, s.rowTextX, s.rowTextY, int(kRememberedNameLength), name);
  loadFrameSprite(p, s, s.currentFrame);
  // Moving on lets the next press name the following frame; the last frame stays current.
  if (s.currentFrame < kAnimationFrames) ++s.currentFrame;
  showName(p, s);
  showTime(p, s);
  drawFrameMarkers(p, s);
}

// The current frame's time goes to every frame that has a sprite.
void allButton(Program& p, AnimationSequence& s) {
  showPressed(p, kAll);
  const uint16_t time = s.frameTime(s.currentFrame);
  for (int k = 1; k <= kAnimationFrames; ++k) {
    if (!s.frameName(k).empty()) s.frameTime(k) = time;
  }
  waitForButtonsUp(p);
  raise(p, kAll);
}

}  // namespace

void openTimePanel(Program& p, AnimationSequence& s) {
  MemoryArena& arena = p.m.arena;
  const MemoryArena::Mark mark = arena.mark();
  showPressed(p, animation_panel::kTime);
  PanelScreen panel = openPanelScreen(p, kArea, timePanelImage());
  p.modalExit = false;
  showTime(p, s);
  showName(p, s);

  while (!p.modalExit) {
    pollPanelInput(p);
    if (anyButtonDown(p)) {
      if (pointerOn(p, kFrameUp.hit)) {
        stepFrame(p, s, kFrameUp, -1);
      } else if (pointerOn(p, kFrameDown.hit)) {
        stepFrame(p, s, kFrameDown, 1);
      } else if (pointerOn(p, kEscape.hit)) {
        p.modalExit = true;
      } else if (pointerOn(p, kDir.hit)) {
        dirButton(p, s);
      } else if (pointerOn(p, kAll.hit)) {
        allButton(p, s);
      } else if (pointerOn(p, kTimeLess.hit)) {
        stepTime(p, s, kTimeLess, -1);
      } else if (pointerOn(p, kTimeMore.hit)) {
        stepTime(p, s, kTimeMore, 1);
      } else if (pointerOn(p, animation_panel::kHelp)) {
        showHelp(p, '6', p.editor.currentTool, nullptr);
        // Any held button acts here: the press that ended the page must not open it again.
        waitForButtonsUp(p);
      }
    } else if (buttonsJustReleased(p)) {
      // The loop does not remember which arrow was held, so a release raises all four.
      raiseAlt(p, kFrameUp);
      raiseAlt(p, kFrameDown);
      raise(p, kTimeLess);
      raise(p, kTimeMore);
      drawPointer(p);
    }
  }

  putPanelBackground(p, panel);
  saveUnderPointer(p);
  restorePanelPointer(p, panel);
  raiseAlt(p, animation_panel::kTime);
  // The mark dates from before the panel opened, so the release comes after the last use of the
  // panel.
  arena.release(mark);
  // The Animation panel stays open.
  p.modalExit = false;
}

}  // namespace quilbo
