// The workshop's directory panel at the right of the picture.
#include "workshop/workshop_directory.h"

#include <string>

#include "screen/panel_screen.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/beeps.h"
#include "text/bilingual.h"
#include "text/directory_list.h"
#include "text/directory_panel_art.h"
#include "text/font.h"
#include "text/help.h"
#include "text/message_strip.h"
#include "text/prompts.h"
#include "text/remembered_name.h"
#include "workshop/workshop_art.h"
#include "workshop/workshop_layout.h"
#include "workshop/workshop_prompts.h"
#include "workshop/workshop_screen.h"

namespace quilbo {

namespace {

using namespace workshop_layout;

// What the helpers need while the panel is open; it holds references, so it must not outlive the
// call that builds it.
struct Browser {
  Program& p;
  WorkshopState& w;
  DirectoryList list;
  // One-based index of the entry in the first visible row; scrolling up stops at 1.
  int top = 1;
};

void drawRows(Browser& b) {
  withWorkshopPointer(b.p, b.w,
                      [&] { drawDirectoryRows(b.p, b.list, b.top, kListTextX, kListTextY); });
}

// The row bands leave no gaps: every line from the top of row 0 to the bottom of row 10 picks.
int rowAt(int16_t y) {
  // With the text top at T, lines up to T+7 give row 0, T+8 gives 1 and T+87 gives 10.
  return y <= kListTextY + 7 ? 0 : (y - kListTextY) / 8;
}

// DIR buttons have no lamp of their own, so the first pair is -1 and just the group's lamp is
// named. The mask must match exactly, letter case included.
void lightGroupLamp(Program& p, const WorkshopState& w, std::string_view mask) {
  if (mask == "*.SPR") {
    lightCommandLamps(p, w, -1, -1, kSpritesLampX, kSpritesLampY);
  } else if (mask == "*.PAL") {
    lightCommandLamps(p, w, -1, -1, kPalLampX, kPalLampY);
  } else if (mask == "*.PCX") {
    lightCommandLamps(p, w, -1, -1, kPcxLampX, kPcxLampY);
  } else {
    lightCommandLamps(p, w, -1, -1, -1, -1);
  }
}

// "HOUSE.PCX" becomes "HOUSE", and a longer stem is cut to eight characters. A name without a dot
// is left as it is, whatever its length.
void cutAtDot(std::string& name) {
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name = rememberedName(name.substr(0, dot));
}

}  // namespace

// Runs its own input loop until ESC sets the shared modalExit flag. Picks go straight into
// defaultName, so leaving with ESC keeps the last one.
void browseWorkshopFiles(Program& p, WorkshopState& w, std::string_view mask, int16_t x, int16_t y,
                         const uint8_t* panelBackground) {
  Graphics& g = p.m.graphics;
  MemoryArena& arena = p.m.arena;
  const ScreenRect& a = kDirectoryPanel;
  lightGroupLamp(p, w, mask);

  const MemoryArena::Mark mark = arena.mark();
  uint8_t* under = arena.allocate(g.imageSize(a.x1, a.y1, a.x2, a.y2));
  // The pointer comes off first, or its image would be saved with the background and reappear when
  // the panel closes.
  eraseWorkshopPointer(p, w);
  g.getImage(a.x1, a.y1, a.x2, a.y2, under);
  blitImage(p, a.x1, a.y1, directoryPanelImage());
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
  // The loop below runs only while this flag is clear, so a value left set earlier would close the
  // panel at once.
  p.modalExit = false;
  openMessageStrip(p);
  showMessage(p, inLanguage(p, kDirectoryHint));

  Browser b{p, w, collectDirectory(p, mask)};
  // The panel is already on the screen here, so it has to be taken off again before returning.
  if (b.list.count() == 0) {
    eraseWorkshopPointer(p, w);
    blitImage(p, a.x1, a.y1, under);
    saveUnderWorkshopPointer(p, w);
    drawWorkshopPointer(p, w);
    // The message stays until the user has seen it.
    acknowledgeMessage(p, inLanguage(p, kFilesNotFound));
    closeMessageStrip(p);
    arena.release(mark);
    return;
  }
  drawRows(b);

  while (!p.modalExit) {
    pollWorkshopInput(p, w);
    const PointerState& s = p.pointer;
    if (s.buttonsNow != 0) {
      if (kDirEscHit.contains(w.x, w.y)) {
        p.modalExit = true;
      } else if (kUpHit.contains(w.x, w.y)) {
        workshopPressedFrame(p, w, kUpFrame.x1, kUpFrame.y1, kUpFrame.x2, kUpFrame.y2);
        if (b.top > 1) {
          --b.top;
          drawRows(b);
        }
        // Paces scrolling while the left button is held; other buttons scroll without this pause.
        if (s.buttonsNow == kLeftButton) p.m.delay(60);
      } else if (kDownHit.contains(w.x, w.y)) {
        workshopPressedFrame(p, w, kDownFrame.x1, kDownFrame.y1, kDownFrame.x2, kDownFrame.y2);
        // Eleven rows show entries top to top + 10. With 12 entries, top moves from 1 to 2 and
        // stops, as 2 + 10 is not below 12.
        if (b.top + 10 < b.list.count()) {
          ++b.top;
          drawRows(b);
        }
        if (s.buttonsNow == kLeftButton) p.m.delay(60);
      } else if (kListHit.contains(w.x, w.y)) {
        const std::string picked(b.list.entry(b.top + rowAt(w.y)));
        // A held button comes through here on each pass; the test avoids redrawing an unchanged
        // name.
        if (picked != p.text.defaultName) {
          p.text.defaultName = picked;
          eraseWorkshopPointer(p, w);
          // Blanks wipe the old name first, since a shorter new one would leave its tail visible.
          drawText(p, int16_t(x + 40), y, "         ");
          drawText(p, int16_t(x + 40), y, p.text.defaultName);
          saveUnderWorkshopPointer(p, w);
          drawWorkshopPointer(p, w);
        }
      } else if (kTopBarHelpHit.contains(w.x, w.y)) {
        showHelp(p, '9', p.editor.currentTool, panelBackground);
      }
    } else if (s.buttonsBefore != 0) {
      // On release both arrows are raised again, because which one was pressed is not recorded.
      workshopRaisedBevelAlt(p, w, kUpFrame.x1, kUpFrame.y1, kUpFrame.x2, kUpFrame.y2);
      workshopRaisedBevelAlt(p, w, kDownFrame.x1, kDownFrame.y1, kDownFrame.x2, kDownFrame.y2);
    }
  }

  eraseWorkshopPointer(p, w);
  blitImage(p, a.x1, a.y1, under);
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
  closeMessageStrip(p);
  // Done only on closing, so during browsing defaultName holds the entry as listed.
  cutAtDot(p.text.defaultName);
  arena.release(mark);
  p.modalExit = false;
}

}  // namespace quilbo
