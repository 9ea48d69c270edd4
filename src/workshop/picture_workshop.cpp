// The picture workshop: entering, its loop over the picture, and returning to the editor.
#include "workshop/picture_workshop.h"

#include <string>

#include "assets/tool_pointers.h"
#include "editor/canvas.h"
#include "editor/main_screen.h"
#include "editor/tools.h"
#include "platform/image_block.h"
#include "screen/panel_screen.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/bilingual.h"
#include "text/font.h"
#include "text/help.h"
#include "text/message_strip.h"
#include "workshop/workshop_layout.h"
#include "workshop/workshop_panel.h"
#include "workshop/workshop_screen.h"

namespace quilbo {

namespace {

using namespace workshop_layout;

constexpr Bilingual kUseMouseOrKeyboard{"USE EL TECLADO O EL RATON          ",
                                        "USE THE MOUSE OR THE KEYBOARD       "};

void runWorkshop(Program& p, WorkshopState& w);

void enterWorkshop(Program& p, WorkshopState& w, const uint8_t* filesPanelBackground) {
  Graphics& g = p.m.graphics;
  if (filesPanelBackground) blitImage(p, 20, 10, filesPanelBackground);
  // The sprite is kept as drawn: a marked cut's outline is only a mark on the screen.
  if (cutOutlineShown(p)) invertCutOutline(p);
  takeSnapshot(p);
  p.m.arena.release(p.editor.startupMark);
  g.clearDevice();

  const ScreenRect pieces[3] = {kFilesPiece, kReadoutPiece, kHelpPiece};
  for (int i = 0; i < 3; ++i) {
    const ScreenRect& r = pieces[i];
    w.topBarSave[i] = p.m.arena.allocate(g.imageSize(r.x1, r.y1, r.x2, r.y2));
  }
  reserveMessageStrip(p);
  w.mark = p.m.arena.mark();

  if (p.pictureEditPending) {
    putPicture(p);
    blitImage(p, p.workshop.editBoxX, p.workshop.editBoxY, p.canvas.undoBlock.data());
  }
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
  showTopBar(p, w);
  p.pictureEditPending = false;
  waitForButtonsUp(p);
}

void leaveWorkshop(Program& p) {
  EditorState& e = p.editor;
  const uint8_t* sprite = p.canvas.undoBlock.data();
  // The size comes from the block's header before the main screen is drawn, so that the size
  // numbers it shows are the new ones.
  setSpriteSize(p, int16_t(sprite[0]), int16_t(sprite[2]));
  drawMainScreen(p);
  p.pointer.buttonsBefore = 0;
  p.pointer.buttonsNow = 0;
  p.m.arena.release(e.startupMark);
  restoreSnapshot(p);
  // The sprite that went in comes back with its cut's outline; an area taken with EDIT is a new
  // sprite, on which the cut shows none.
  if (cutOutlineShown(p)) {
    if (p.pictureEditPending) {
      e.cut.outlineShown = false;
    } else {
      invertCutOutline(p);
    }
  }
  redrawZoom(p);
  drawText(p, 22, 176, "  ");
  drawText(p, 22, 176, std::to_string(e.spriteWidthM1));
  drawText(p, 22, 190, "  ");
  drawText(p, 22, 190, std::to_string(e.spriteHeightM1));
  setPointerImage(p, toolPointer(e.currentTool));
  p.modalExit = true;
  waitForButtonsUp(p);
}

void cut(Program& p, WorkshopState& w) {
  eraseWorkshopPointer(p, w);
  if (p.pointer.buttonsBefore != 0 && w.markX2 == w.x2) {
    invertOutline(p, w.x1, w.y1, w.x2, w.y2);  // the rectangle being dragged comes off
  } else {
    invertMark(p, w);
    w.x1 = w.x;
    w.y1 = w.y;
  }
  w.x2 = w.x;
  w.y2 = w.y;
  invertOutline(p, w.x1, w.y1, w.x2, w.y2);
  // The pointer stays in sight over the mark while the button is held.
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
  w.markX1 = w.x1;
  w.markY1 = w.y1;
  w.markX2 = w.x2;
  w.markY2 = w.y2;
}

void showWorkshopHelp(Program& p) {
  openMessageStrip(p);
  showMessage(p, inLanguage(p, kUseMouseOrKeyboard));
  showHelp(p, '<', '2', nullptr);
  closeMessageStrip(p);
}

void leftButton(Program& p, WorkshopState& w) {
  const PointerState& s = p.pointer;
  const bool onBar = w.y >= kBarTop && w.y <= kBarBottom;
  if (w.pressOnBar && s.buttonsBefore != 0) return;
  w.pressOnBar = false;
  if (onBar && s.buttonsBefore == 0 && w.topBarShown) {
    w.pressOnBar = true;
    if (w.x >= kFilesHitX1 && w.x <= kFilesHitX2) {
      runWorkshopPanel(p, w);
      p.m.arena.release(w.mark);
    } else if (w.x >= kHelpHitX1 && w.x <= kHelpHitX2) {
      showWorkshopHelp(p);
    }
    return;
  }
  cut(p, w);
}

}  // namespace

void runPictureWorkshop(Program& p, const uint8_t* filesPanelBackground) {
  WorkshopState w;
  // The editor's sprite waits in the UndoBlock until the workshop is left.
  spriteToUndoBlock(p);
  enterWorkshop(p, w, filesPanelBackground);
  runWorkshop(p, w);
}

void runPictureWorkshopWith(Program& p, std::string_view name, const FileToRead& picture) {
  WorkshopState w;
  spriteToUndoBlock(p);
  enterWorkshop(p, w, nullptr);
  openMessageStrip(p);
  showPictureFile(p, w, name, picture);
  runWorkshop(p, w);
}

namespace {

void runWorkshop(Program& p, WorkshopState& w) {
  while (!w.leave) {
    pollWorkshopInput(p, w);
    if (p.pointer.buttonsNow == kLeftButton) {
      leftButton(p, w);
    } else if (p.pointer.buttonsNow != 0) {
      toggleTopBar(p, w);
      waitForButtonsUp(p);
    }
  }
  leaveWorkshop(p);
  spriteBackInPreview(p);
}

}  // namespace

}  // namespace quilbo
