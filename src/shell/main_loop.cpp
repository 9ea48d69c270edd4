// The main loop: dispatchPress on the main screen, the top bar's panels and the undo keys.
#include "shell/main_loop.h"

#include <optional>
#include <string>

#include "animation/animation_panel.h"
#include "assets/main_screen_layout.h"
#include "editor/canvas.h"
#include "editor/timelapse_export.h"
#include "editor/tools.h"
#include "editor/undo_history.h"
#include "files/files_panel.h"
#include "files/sprites_panel.h"
#include "palette/palette_panels.h"
#include "screen/palette_hardware.h"
#include "screen/panel_screen.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "shell/clipboard_keys.h"
#include "shell/given_files.h"
#include "shell/recovery.h"
#include "shell/title_sequence.h"
#include "text/font.h"
#include "text/help.h"
#include "text/hints.h"

namespace quilbo {

namespace {

using namespace layout;

void runToolStep(Program& p) {
  switch (p.editor.currentTool) {
    case tool::kPencil:
      pencilStep(p);
      break;
    case tool::kSpray:
      sprayStep(p);
      break;
    case tool::kCut:
      cutStep(p);
      break;
    case tool::kCircle:
      circleStep(p);
      break;
    case tool::kFill:
      fillStep(p);
      break;
    case tool::kSquare:
      squareStep(p);
      break;
    case tool::kEraser:
      eraserStep(p);
      break;
    case tool::kLine:
      lineStep(p);
      break;
    case tool::kContinualLine:
      continualLineStep(p);
      break;
    default:
      break;
  }
}

// One pass of a held size button: the pressed look always, then one step towards the limit and
// a pause, so that holding the button counts about eight steps a second.
void runSizeButton(Program& p, const SizeButton& button) {
  EditorState& e = p.editor;
  const Rect& r = button.bevel;
  drawPressedFrame(p, r.x1, r.y1, r.x2, r.y2);
  const bool width = button.value == SizeValue::Width;
  const int16_t value = width ? e.spriteWidthM1 : e.spriteHeightM1;
  const int16_t limit = button.step < 0 ? 0 : (width ? 61 : 38);
  if (button.step < 0 ? value <= limit : value >= limit) return;
  dropCutForNewSize(p);
  const int16_t stepped = int16_t(value + button.step);
  if (width) {
    setSpriteSize(p, stepped, e.spriteHeightM1);
    drawText(p, kWidthNumberX, kWidthNumberY, std::to_string(stepped));
  } else {
    setSpriteSize(p, e.spriteWidthM1, stepped);
    drawText(p, kHeightNumberX, kHeightNumberY, std::to_string(stepped));
  }
  snapshotForNewSize(p);
  p.m.delay(120);
}

void dropCutIfMarked(Program& p) {
  if (p.editor.cut.marked()) dropCutMarking(p);
}

// A panel says what it did; its step goes into the undo history here, once the panel is down.
void recordPanelStep(Program& p, std::optional<HistoryAction> action) {
  if (action) commitHistoryStep(p, *action);
}

void runTopBarCommand(Program& p, TopBarCommand command) {
  switch (command) {
    case TopBarCommand::Files:
      // The Files panel opens here (it keeps a marked cut; it may raise the quit request).
      recordPanelStep(p, openFilesPanel(p));
      break;
    case TopBarCommand::Sprites:
      dropCutIfMarked(p);
      recordPanelStep(p, openSpritesPanel(p));
      break;
    case TopBarCommand::Palette:
      dropCutIfMarked(p);
      recordPanelStep(p, openPalettePanel(p));
      break;
    case TopBarCommand::Animation:
      dropCutIfMarked(p);
      recordPanelStep(p, openAnimationPanel(p));
      break;
    case TopBarCommand::Help:
      dropCutIfMarked(p);
      showHelp(p, '<', p.editor.currentTool, nullptr);
      break;
  }
}

void pickColour(Program& p) {
  // The pointer's hot spot is transparent, so the pixel read is the screen's own.
  p.editor.currentColour = readPixel(p, p.pointer.x, p.pointer.y);
  // The swatch may lie under the pointer: keep the save-under in step with it.
  erasePointer(p);
  showCurrentColour(p);
  saveUnderPointer(p);
}

void restoreAfterRelease(Program& p) {
  for (const SizeButton* button : kSizeButtonsInRestoreOrder) {
    const Rect& r = button->bevel;
    drawRaisedBevel(p, r.x1, r.y1, r.x2, r.y2);
  }
  // The hint goes under the pointer rather than over it, for the pointer may rest on the
  // message line.
  showToolHint(p, p.editor.currentTool);
  saveUnderPointer(p);
  drawPointer(p);
}

// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; on the main screen only, between presses.
void runHistoryKey(Program& p, const KeyRead& key) {
  if (key.extended ? key.code == scan::letter('z') : key.code == controlCode('y')) {
    redoHistoryStep(p);
  } else if (!key.extended && key.code == controlCode('z')) {
    undoHistoryStep(p);
  }
}

}  // namespace

void dispatchPress(Program& p) {
  const PointerState& s = p.pointer;
  const int16_t x = s.x, y = s.y;

  if (s.buttonsNow != kLeftButton) {
    // A held right button picks once; a right press straight after the left one picks too.
    if (s.buttonsBefore <= kLeftButton) pickColour(p);
    return;
  }

  // The tool's step runs on every pass while the left button is held, wherever the pointer is;
  // each step keeps to its own working area.
  runToolStep(p);

  for (const SizeButton* button : {&kWidthLess, &kWidthMore, &kHeightLess, &kHeightMore}) {
    if (button->hit.contains(x, y)) runSizeButton(p, *button);
  }

  if (y >= kTopBarHitTop && y <= kTopBarHitBottom) {
    if (s.buttonsBefore == kLeftButton) return;
    for (const TopBarEntry& entry : kTopBarEntries) {
      if (x >= entry.hitX1 && x <= entry.hitX2) {
        runTopBarCommand(p, entry.command);
        return;
      }
    }
    return;
  }

  if (kToolColumnHit.contains(x, y)) {
    if (s.buttonsBefore == kLeftButton) return;
    dropCutIfMarked(p);
    takeSnapshot(p);
    erasePointer(p);
    xorToolHighlight(p);
    selectTool(p);
  }
}

void runMainLoop(Program& p) {
  PointerState& s = p.pointer;
  do {
    // Here no panel or page is open, whatever way the last one was taken down.
    spriteBackInPreview(p);
    pollPointerMotion(p);
    s.buttonsBefore = s.buttonsNow;
    s.buttonsNow = readButtons(p);
    // Enter and '0' stand in for the buttons for this pass only.
    KeyRead key;
    if (p.m.keyPressed()) key = handleKey(p);
    if (s.buttonsNow != 0) {
      if (s.buttonsBefore == 0) notePressForHistory(p);
      dispatchPress(p);
      continue;
    }
    if (s.buttonsBefore != 0) {
      restoreAfterRelease(p);
      // A stroke, a shape, a fill or a size change ends with its release.
      commitPressHistoryStep(p);
    } else {
      tellOfKeepingTrouble(p);
      // Files dropped on the window meanwhile come in here, between presses.
      bringInDroppedFiles(p);
      // A timelapse asked for by the host is written here too.
      writeRequestedTimelapse(p);
      if (p.onMainLoopIdle) p.onMainLoopIdle(p);
    }
    runHistoryKey(p, key);
    runClipboardKey(p, key);
  } while (!p.editor.quitRequest);

  forgetKeptWork(p);
  playTitleOutro(p);
  p.m.graphics.closeGraph();
  p.m.endRun(0);
}

}  // namespace quilbo
