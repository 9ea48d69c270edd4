// The directory panel: eleven names at a time, scrolled with the arrows, one picked.
#include "text/directory_panel.h"

#include <string>

#include "screen/panel_screen.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/beeps.h"
#include "text/directory_list.h"
#include "text/directory_panel_art.h"
#include "text/font.h"
#include "text/help.h"
#include "text/messages.h"

namespace quilbo {

namespace {

using namespace directory_panel;

constexpr ScreenRect kHelpButton{308, 0, 318, 8};

bool inRowColumn(int16_t x, int16_t y) {
  return x >= kRowHitLeft && x <= kRowHitRight && y >= kRowHitTop &&
         y < kRowHitTop + 8 * kDirectoryRows;
}

// The row whose band holds y, or -1 for the lines between the bands.
int rowAt(int16_t y) {
  // With kRowHitTop 91, y = 101 gives offset 10, remainder 2, row 1; y = 97 gives offset 6,
  // outside the band, so -1. Negative offsets need their own test, since -3 / 8 truncates to row
  // 0.
  const int offset = y - kRowHitTop;
  if (offset < 0 || offset % 8 >= kRowBand) return -1;
  return offset / 8;
}

void pressArrow(Program& p, const ScreenRect& r) {
  drawPressedFrame(p, r.x1, r.y1, r.x2, r.y2);
}

// Held with the left button alone, an arrow steps slowly; with any other button on every pass.
void slowPause(Program& p) {
  if (p.pointer.buttonsNow == kLeftButton) p.m.delay(60);
}

void showPickedName(Program& p, int16_t x, int16_t y) {
  erasePointer(p);
  // drawText paints just the cells of its own text, so the blanks clear the tail of a longer name.
  drawText(p, int16_t(x + 40), y, "        ");
  drawText(p, int16_t(x + 40), y, p.text.defaultName);
  saveUnderPointer(p);
  drawPointer(p);
}

// The message line may lie under the pointer.
void showMessageUnderPointer(Program& p, std::string_view text) {
  erasePointer(p);
  showMessage(p, text);
  saveUnderPointer(p);
  drawPointer(p);
}

// Puts the screen under the panel back, the pointer over it with the caller's image.
void takeDown(Program& p, const PanelScreen& panel) {
  erasePointer(p);
  putPanelBackground(p, panel);
  restorePanelPointer(p, panel);
  saveUnderPointer(p);
  drawPointer(p);
}

}  // namespace

void browseFiles(Program& p, std::string_view mask, int16_t x, int16_t y) {
  MemoryArena::Mark mark = p.m.arena.mark();
  PanelScreen panel = openPanelScreen(p, kArea, directoryPanelImage());
  drawPointer(p);
  // A flag left set by an earlier panel would end the loop before its first pass.
  p.modalExit = false;
  showMessageUnderPointer(p, inLanguage(p, kDirectoryHint));

  DirectoryList list = collectDirectory(p, mask);
  if (list.count() == 0) {
    takeDown(p, panel);
    showMessageUnderPointer(p, inLanguage(p, kFilesNotFound));
    errorBeep(p);
    p.m.arena.release(mark);
    return;
  }

  int top = 1;
  drawDirectoryRows(p, list, top, kRowX, kRowY);

  while (!p.modalExit) {
    pollPanelInput(p);
    const int16_t px = p.pointer.x, py = p.pointer.y;
    if (anyButtonDown(p)) {
      if (kEscape.contains(px, py)) {
        p.modalExit = true;
      } else if (kUpHit.contains(px, py)) {
        pressArrow(p, kUpArrow);
        if (scrollDirectoryUp(list, top)) drawDirectoryRows(p, list, top, kRowX, kRowY);
        slowPause(p);
      } else if (kDownHit.contains(px, py)) {
        pressArrow(p, kDownArrow);
        if (scrollDirectoryDown(list, top)) drawDirectoryRows(p, list, top, kRowX, kRowY);
        slowPause(p);
      } else if (inRowColumn(px, py)) {
        const int row = rowAt(py);
        if (row >= 0) {
          const std::string picked(list.entry(top + row));
          // The loop comes here on every pass while the button is held; the comparison redraws the
          // field just when the name changes.
          if (picked != p.text.defaultName) {
            p.text.defaultName = picked;
            showPickedName(p, x, y);
          }
        }
      } else if (kHelpButton.contains(px, py)) {
        showHelp(p, '7', p.editor.currentTool, nullptr);
      }
    } else if (buttonsJustReleased(p)) {
      // Which arrow was pressed isn't remembered, so both get their raised bevel back.
      drawRaisedBevelAlt(p, kUpArrow.x1, kUpArrow.y1, kUpArrow.x2, kUpArrow.y2);
      drawRaisedBevelAlt(p, kDownArrow.x1, kDownArrow.y1, kDownArrow.x2, kDownArrow.y2);
      drawPointer(p);
    }
  }

  takeDown(p, panel);
  showMessageUnderPointer(p, message(p.editor.language, Message::BlankMessageLine));
  // The extension is cut only now: the loop compares whole entries with defaultName, and a
  // shortened name would differ on every pass.
  p.text.defaultName = nameBeforeDot(p.text.defaultName);
  p.m.arena.release(mark);
  p.modalExit = false;
}

}  // namespace quilbo
