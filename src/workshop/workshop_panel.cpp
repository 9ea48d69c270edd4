// The workshop panel: LOAD and SAVE of pictures, palettes and sprites, MERGE, CLS, BACK, EDIT,
// QUIT.
#include "workshop/workshop_panel.h"

#include <string>

#include "editor/palette_file_io.h"
#include "editor/sprite_history.h"
#include "platform/file_blocks.h"
#include "screen/palette_hardware.h"
#include "screen/panel_screen.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/bilingual.h"
#include "text/font.h"
#include "text/help.h"
#include "text/message_strip.h"
#include "text/prompts.h"
#include "text/remembered_name.h"
#include "workshop/edit_box.h"
#include "workshop/pcx_reader.h"
#include "workshop/workshop_art.h"
#include "workshop/workshop_directory.h"
#include "workshop/workshop_layout.h"
#include "workshop/workshop_merge.h"
#include "workshop/workshop_prompts.h"
#include "workshop/workshop_screen.h"

namespace quilbo {

namespace {

using namespace workshop_layout;

// Where the message strip lies, for putting it away at once under a new picture.
constexpr int16_t kStripLeft = 58, kStripTop = 191;

constexpr Bilingual kAreYouSure{"ESTA SEGURO?      ", "ARE YOU SURE?      "};

struct Panel {
  Program& p;
  WorkshopState& w;
  uint8_t* background = nullptr;

  bool hit(const PanelButton& b) const { return b.hit.contains(w.x, w.y); }
  void pressed(const PanelButton& b) {
    workshopPressedFrame(p, w, b.bevel.x1, b.bevel.y1, b.bevel.x2, b.bevel.y2);
  }
  void putBackground() { blitImage(p, kPanel.x1, kPanel.y1, background); }
  void close() {
    putBackground();
    saveUnderWorkshopPointer(p, w);
    drawWorkshopPointer(p, w);
    waitForButtonsUp(p);
  }
};

// The confirmation of CLS, BACK, QUIT and EDIT. A "no" closes the panel with nothing changed.
bool confirm(Panel& panel, const PanelButton* button) {
  Program& p = panel.p;
  if (button) {
    panel.pressed(*button);
    eraseWorkshopPointer(p, panel.w);
    lightLamp(p, button->lampX, button->lampY);
    saveUnderWorkshopPointer(p, panel.w);
  }
  openMessageStrip(p);
  drawText(p, kLabelX, kNameY, inLanguage(p, kAreYouSure));
  showMessage(p, inLanguage(p, kUseMouseOrKeyboard));
  if (askYesNo(p)) return true;
  p.modalExit = true;
  closeMessageStrip(p);
  return false;
}

// Takes the top bar and the mark off for a moment so that the picture buffer gets the clean
// picture.
void captureCleanPicture(Program& p, WorkshopState& w) {
  const bool bar = w.topBarShown;
  if (bar) hideTopBar(p, w);
  eraseWorkshopPointer(p, w);
  invertMark(p, w);
  capturePicture(p);
  invertMark(p, w);
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
  if (bar) showTopBar(p, w);
}

void loadPicture(Panel& panel) {
  Program& p = panel.p;
  WorkshopState& w = panel.w;
  lightCommandLamps(p, w, kLoadPcx.lampX, kLoadPcx.lampY, kPcxLampX, kPcxLampY);
  panel.pressed(kLoadPcx);
  const std::string name = askWorkshopName(p, w, p.lastPcxName);
  panel.putBackground();
  saveUnderWorkshopPointer(p, w);
  if (name.empty()) {
    p.lastPcxName.clear();
    closeMessageStrip(p);
    captureCleanPicture(p, w);
    waitForButtonsUp(p);
    return;
  }
  showPictureFile(p, w, name, FileToRead{name + ".PCX", {}});
}

}  // namespace

void showPictureFile(Program& p, WorkshopState& w, std::string_view name, const FileToRead& file) {
  // A good picture is drawn over the bare old one: the strip goes at once (the picture covers
  // it), the top bar and the mark come off. A short picture then leaves the rows it does not
  // reach showing the old picture alone.
  const bool barShown = w.topBarShown;
  const uint8_t code = loadPcxPicture(p, name, file, [&] {
    if (p.text.messageStrip) {
      p.m.graphics.putImage(kStripLeft, kStripTop, p.text.messageStrip, PutMode::Copy);
    }
    if (barShown) hideTopBar(p, w);
    eraseWorkshopPointer(p, w);
    invertMark(p, w);
  });
  if (!name.empty()) p.lastPcxName = rememberedName(name);
  if (code == 0) {
    resetCutPointers(w);
    saveUnderWorkshopPointer(p, w);
    capturePicture(p);
    if (barShown) showTopBar(p, w);
  } else {
    closeMessageStrip(p);
    captureCleanPicture(p, w);
  }
  waitForButtonsUp(p);
}

namespace {

void savePalette(Panel& panel) {
  Program& p = panel.p;
  WorkshopState& w = panel.w;
  lightCommandLamps(p, w, kSavePal.lampX, kSavePal.lampY, kPalLampX, kPalLampY);
  panel.pressed(kSavePal);
  const std::string name = askWorkshopName(p, w, p.editor.paletteName);
  if (!name.empty()) {
    p.editor.paletteName = rememberedName(name);
    p.text.defaultName = name + ".pal";
    // The panel stays open and the strip closes next, so a failure's report waits to be read.
    if (!confirmOverwrite(p) && !savePaletteFile(p, name)) askYesNo(p);
  }
  closeMessageStrip(p);
  const ScreenRect& b = kSavePal.bevel;
  workshopRaisedBevel(p, w, b.x1, b.y1, b.x2, b.y2);
  eraseWorkshopPointer(p, w);
  putOutLamp(p, kSavePal.lampX, kSavePal.lampY);
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
}

void saveSprite(Panel& panel) {
  Program& p = panel.p;
  WorkshopState& w = panel.w;
  Graphics& g = p.m.graphics;
  lightCommandLamps(p, w, kSaveSprite.lampX, kSaveSprite.lampY, kSpritesLampX, kSpritesLampY);
  panel.pressed(kSaveSprite);
  p.modalExit = true;
  const std::string name = askWorkshopName(p, w, p.spriteName);
  panel.putBackground();
  saveUnderWorkshopPointer(p, w);
  if (w.topBarShown) {
    hideTopBar(p, w);
    eraseWorkshopPointer(p, w);
  }
  p.m.arena.release(w.mark);

  bool write = !name.empty();
  if (write) {
    p.spriteName = rememberedName(name);
    p.text.defaultName = name + ".spr";
    write = !confirmOverwrite(p);
  }
  closeMessageStrip(p);
  if (write) {
    // The strip is closed and the mark taken off first, so that the file holds the clean
    // picture; the whole block is written through the safe save, and a failed write leaves any
    // old file as it was.
    invertMark(p, w);
    const uint16_t size = g.imageSize(w.x1, w.y1, w.x2, w.y2);
    uint8_t* block = p.m.arena.allocate(size);
    g.getImage(w.x1, w.y1, w.x2, w.y2, block);
    invertMark(p, w);
    const uint8_t code =
        writeFileBlock(p.m.files, name + ".spr", std::span<const uint8_t>(block, size));
    // The history beside it is the sprite as saved; a failed one never fails the sprite's save.
    const bool historySaved =
        code != dos::kOk ||
        saveTakenSpriteHistory(p, name + ".spr", std::span<const uint8_t>(block, size)) == dos::kOk;
    p.m.arena.release(w.mark);
    if (code != dos::kOk || !historySaved) {
      openMessageStrip(p);
      if (code != dos::kOk)
        reportIoError(p, code);
      else
        reportHistoryNotSaved(p);
      askYesNo(p);
      closeMessageStrip(p);
    }
  }
  showTopBar(p, w);
}

bool clearPicture(Panel& panel) {
  Program& p = panel.p;
  WorkshopState& w = panel.w;
  if (!confirm(panel, nullptr)) return false;
  closePanelOverBarePicture(p, w, panel.background);
  p.m.graphics.clearDevice();
  p.m.arena.release(w.mark);
  saveUnderWorkshopPointer(p, w);
  loadDefaultPalette(p);
  showTopBar(p, w);
  waitForButtonsUp(p);
  return true;
}

bool bringBackPicture(Panel& panel) {
  Program& p = panel.p;
  WorkshopState& w = panel.w;
  if (!confirm(panel, &kBack)) return false;
  p.m.graphics.clearDevice();
  putPicture(p);
  invertMark(p, w);
  saveUnderWorkshopPointer(p, w);
  drawWorkshopPointer(p, w);
  if (w.topBarShown) showTopBar(p, w);
  waitForButtonsUp(p);
  return true;
}

bool quitWorkshop(Panel& panel) {
  if (!confirm(panel, &kQuit)) return false;
  panel.w.leave = true;
  panel.p.modalExit = true;
  return true;
}

bool editArea(Panel& panel) {
  if (!confirm(panel, &kEdit)) return false;
  runEditBox(panel.p, panel.w, panel.background);
  return true;
}

void directory(Panel& panel, const PanelButton& button, std::string_view mask,
               std::string& remembered) {
  Program& p = panel.p;
  WorkshopState& w = panel.w;
  panel.pressed(button);
  eraseWorkshopPointer(p, w);
  drawText(p, kLabelX, kNameY, "NAME:");
  saveUnderWorkshopPointer(p, w);
  p.text.defaultName = remembered;
  browseWorkshopFiles(p, w, mask, kLabelX, kNameY, panel.background);
  remembered = rememberedName(p.text.defaultName);
  const ScreenRect& b = button.bevel;
  workshopRaisedBevelAlt(p, w, b.x1, b.y1, b.x2, b.y2);
}

void panelHelp(Panel& panel) {
  Program& p = panel.p;
  openMessageStrip(p);
  showMessage(p, inLanguage(p, kUseMouseOrKeyboard));
  showHelp(p, '8', p.editor.currentTool, panel.background);
  closeMessageStrip(p);
}

// Acts on a fresh left press. True when the command has closed the panel itself; a declined
// confirmation sets the modal-exit flag instead, and the panel closes as after ESC.
bool act(Panel& panel) {
  Program& p = panel.p;
  WorkshopState& w = panel.w;
  if (panel.hit(kLoadPcx)) {
    loadPicture(panel);
    return true;
  }
  if (panel.hit(kSaveSprite)) {
    saveSprite(panel);
    return true;
  }
  if (panel.hit(kMerge)) {
    runWorkshopMerge(p, w, panel.background);
    return true;
  }
  if (panel.hit(kCls)) return clearPicture(panel);
  if (panel.hit(kBack)) return bringBackPicture(panel);
  if (panel.hit(kQuit)) return quitWorkshop(panel);
  if (panel.hit(kEdit)) return editArea(panel);
  if (panel.hit(kSavePal)) savePalette(panel);
  if (panel.hit(kPcxDir)) directory(panel, kPcxDir, "*.PCX", p.lastPcxName);
  if (panel.hit(kPalDir)) directory(panel, kPalDir, "*.PAL", p.editor.paletteName);
  if (panel.hit(kSpriteDir)) directory(panel, kSpriteDir, "*.SPR", p.spriteName);
  if (panel.hit(kEsc)) p.modalExit = true;
  const bool onHelp = w.topBarShown && w.y >= kBarTop && w.y <= kBarBottom && w.x >= kHelpHitX1 &&
                      w.x <= kHelpHitX2;
  if (onHelp) panelHelp(panel);
  return false;
}

}  // namespace

void runWorkshopPanel(Program& p, WorkshopState& w) {
  Graphics& g = p.m.graphics;
  Panel panel{p, w};
  panel.background = p.m.arena.allocate(g.imageSize(kPanel.x1, kPanel.y1, kPanel.x2, kPanel.y2));
  eraseWorkshopPointer(p, w);
  g.getImage(kPanel.x1, kPanel.y1, kPanel.x2, kPanel.y2, panel.background);
  blitImage(p, kPanel.x1, kPanel.y1, workshopPanelImage());
  // The pointer is drawn again when it next moves, so the panel opens with its frame whole.
  saveUnderWorkshopPointer(p, w);
  p.modalExit = false;

  while (!p.modalExit) {
    pollWorkshopInput(p, w);
    if (freshLeftPress(p) && act(panel)) return;
  }
  panel.close();
}

}  // namespace quilbo
