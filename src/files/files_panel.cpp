// The Files panel: SAVE, LOAD, QUIT, ESPA, DIR and PCXSPR, and the sprite files they read and
// write.
#include "files/files_panel.h"

#include <string>
#include <vector>

#include "editor/canvas.h"
#include "editor/main_screen.h"
#include "editor/sprite_history.h"
#include "editor/sprite_reading.h"
#include "editor/tools.h"
#include "files/files_panel_art.h"
#include "files/panel_actions.h"
#include "formats/sprite_file.h"
#include "platform/image_block.h"
#include "screen/panel_screen.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/font.h"
#include "text/help.h"
#include "text/prompts.h"
#include "text/remembered_name.h"
#include "workshop/picture_workshop.h"

namespace quilbo {

namespace {

using namespace files_panel;

constexpr ScreenRect kHelpButton{308, 0, 318, 8};
constexpr uint32_t kSecondRowPause = 240;

constexpr Bilingual kAreYouSure{"ESTA SEGURO? ", "ARE YOU SURE?"};
constexpr Bilingual kUseMouseOrKeyboard{"USE EL TECLADO O EL RATON          ",
                                        "USE THE MOUSE OR THE KEYBOARD       "};
constexpr Bilingual kLanguageMessage{"           MODO CASTELLANO          ",
                                     "            ENGLISH MODE            "};

void showLanguage(Program& p) {
  if (p.editor.language == Language::Spanish) {
    lightLamp(p, kEspa.lampX, kEspa.lampY);
  } else {
    drawPressedFrame(p, kEspa.frame.x1, kEspa.frame.y1, kEspa.frame.x2, kEspa.frame.y2);
  }
}

void switchLanguage(Program& p) {
  erasePointer(p);
  const ScreenRect& f = kEspa.frame;
  if (p.editor.language == Language::Spanish) {
    p.editor.language = Language::English;
    drawPressedFrame(p, f.x1, f.y1, f.x2, f.y2);
    putOutLamp(p, kEspa.lampX, kEspa.lampY);
  } else {
    p.editor.language = Language::Spanish;
    drawRaisedBevel(p, f.x1, f.y1, f.x2, f.y2);
    lightLamp(p, kEspa.lampX, kEspa.lampY);
  }
  showMessage(p, inLanguage(p, kLanguageMessage));
  saveUnderPointer(p);
  drawPointer(p);
}

// True when the user confirmed; the panel is then left on the screen for the closing title.
bool confirmQuit(Program& p) {
  erasePointer(p);
  pressPanelButton(p, kQuit);
  drawText(p, kLabelX, kTextY, inLanguage(p, kAreYouSure));
  showMessage(p, inLanguage(p, kUseMouseOrKeyboard));
  // The press on QUIT must not answer its own question.
  waitForButtonsUp(p);
  return askYesNo(p);
}

// Writes the bytes of a sprite to a file created before them. The old file is replaced only when
// every byte has been written; any failure is reported. True when the file was saved.
bool writeSpriteBytes(Program& p, int handle, const std::vector<uint8_t>& bytes) {
  DosFiles& files = p.m.files;
  uint8_t code = files.write(handle, bytes.data(), uint32_t(bytes.size()));
  const uint8_t closed = files.close(handle);
  if (code == dos::kOk) code = closed;
  if (code != dos::kOk) {
    reportIoError(p, code);
    keepMessageOnLine(p);
  }
  return code == dos::kOk;
}

// The sprite in the UndoBlock (or, when keptPreview, the preview as it was) on a fresh main
// screen with its size numbers and zoom view, under the name DefaultName holds.
void showCanvasSprite(Program& p, bool keptPreview) {
  drawMainScreen(p);
  restoreSnapshot(p);
  // A marked cut stays marked. Over the kept preview its outline is drawn again; a sprite read
  // from its file shows none.
  if (cutOutlineShown(p)) {
    if (keptPreview) {
      invertCutOutline(p);
    } else {
      p.editor.cut.outlineShown = false;
    }
  }
  p.spriteName = rememberedName(p.text.defaultName);
  forgetCutOutsideSprite(p);
  redrawZoom(p);
}

}  // namespace

std::optional<HistoryAction> openFilesPanel(Program& p) {
  p.text.defaultName = p.spriteName;
  const PanelScreen panel = openPanelScreen(p, kArea, filesPanelImage());
  showLanguage(p);
  if (p.pictureEditPending) lightLamp(p, kPcxspr.lampX, kPcxspr.lampY);
  drawPointer(p);

  // What the panel did, for the undo history.
  HistoryAction action = HistoryAction::Load;
  p.modalExit = false;
  while (!p.modalExit) {
    pollPanelInput(p);
    if (!freshLeftPress(p)) continue;
    const int16_t x = p.pointer.x, y = p.pointer.y;
    if (y >= kFirstRowTop && y <= kFirstRowBottom) {
      if (kSave.hit.contains(x, y)) {
        saveSprite(p, panel);
        p.modalExit = true;
      } else if (kLoad.hit.contains(x, y)) {
        loadSprite(p, panel);
        p.modalExit = true;
      } else if (kEscape.hit.contains(x, y)) {
        closePanelScreen(p, panel);
        p.modalExit = true;
      }
    }
    if (y >= kSecondRowTop && y <= kSecondRowBottom) {
      p.m.delay(kSecondRowPause);
      if (kQuit.hit.contains(x, y)) {
        if (confirmQuit(p)) {
          p.editor.quitRequest = true;
          return std::nullopt;
        }
        closePanelScreen(p, panel);
        p.modalExit = true;
      } else if (kEspa.hit.contains(x, y)) {
        switchLanguage(p);
      } else if (kDir.hit.contains(x, y)) {
        browseSprites(p, kDir, kLabelX, kTextY);
      }
    }
    if (kHelpButton.contains(x, y)) {
      showHelp(p, '1', p.editor.currentTool, panel.background);
    }
    if (kPcxspr.hit.contains(x, y)) {
      // The workshop takes the panel down itself and returns with the modal-exit flag set.
      runPictureWorkshop(p, panel.background);
      saveUnderPointer(p);
      // EDIT brings an area of the picture; QUIT the sprite as it was, perhaps with the colours
      // of a picture loaded meanwhile.
      action = p.pictureEditPending ? HistoryAction::Edit : HistoryAction::Workshop;
    }
  }
  p.modalExit = false;
  waitForButtonsUp(p);
  p.m.arena.release(p.editor.startupMark);
  return action;
}

void loadSprite(Program& p, const PanelScreen& panel) {
  const std::string name = askNameAndTakeDown(p, panel, kLoad, kLabelX, kEntryX, kTextY);
  if (name.empty()) return;
  loadSpriteFile(p, name, FileToRead{spriteFileName(name), {}});
}

void loadSpriteBlock(Program& p, std::string_view name, const uint8_t* block) {
  p.text.defaultName = name.empty() ? p.spriteName : std::string(name);
  const size_t size = 4 + size_t(imageWidth(block)) * imageHeight(block);
  std::copy(block, block + size, p.canvas.undoBlock.begin());
  setSpriteSize(p, int16_t(imageWidth(block) - 1), int16_t(imageHeight(block) - 1));
  showCanvasSprite(p, false);
}

bool loadSpriteFile(Program& p, std::string_view name, const FileToRead& file) {
  p.text.defaultName = name.empty() ? p.spriteName : std::string(name);

  std::vector<uint8_t> bytes;
  SpriteHeader header;
  const SpriteRead read = readSpriteFile(p, file, bytes, header);
  if (read == SpriteRead::Failed) {
    keepMessageOnLine(p);
    return false;
  }

  if (read == SpriteRead::DoesNotFit) {
    // The canvas takes the largest size and keeps what the preview area shows, under its old
    // name.
    setSpriteSize(p, kLargestWidthM1, kLargestHeightM1);
    // The preview as drawn: a marked cut's outline is no part of it.
    if (cutOutlineShown(p)) invertCutOutline(p);
    p.m.graphics.getImage(1, 13, 62, 51, p.canvas.undoBlock.data());
    if (cutOutlineShown(p)) invertCutOutline(p);
    p.text.defaultName = p.spriteName;
    waitForButtonsUp(p);
    askYesNo(p);
  } else {
    std::copy(bytes.begin(), bytes.begin() + 4 + header.pixelCount(), p.canvas.undoBlock.begin());
    setSpriteSize(p, int16_t(header.widthM1), int16_t(header.heightM1));
  }

  showCanvasSprite(p, read == SpriteRead::DoesNotFit);
  // The steps that made the sprite come back with it, when its history is beside it.
  if (read == SpriteRead::Read && bringBackSpriteHistory(p, file, bytes) == HistoryBack::LeftAlone)
    keepMessageOnLine(p);
  return read == SpriteRead::Read;
}

void saveSprite(Program& p, const PanelScreen& panel) {
  const std::string name = askNameAndTakeDown(p, panel, kSave, kLabelX, kEntryX, kTextY);
  if (name.empty()) return;
  p.spriteName = rememberedName(name);
  const std::string fileName = spriteFileName(name);
  p.text.defaultName = fileName;
  if (confirmOverwrite(p)) {
    keepMessageOnLine(p);
    return;
  }

  int handle = 0;
  const uint8_t created = p.m.files.create(fileName, handle);
  if (created != dos::kOk) {
    reportIoError(p, created);
    keepMessageOnLine(p);
    return;
  }

  Graphics& g = p.m.graphics;
  CutRect& cut = p.editor.cut;
  if (p.editor.currentTool == tool::kCut && cut.marked()) {
    // Only the marked rectangle, without its outline; then the cut is forgotten.
    restoreSnapshot(p);
    g.getImage(cut.x1, cut.y1, cut.x2, cut.y2, p.canvas.undoBlock.data());
    writeSpriteBytes(p, handle, spriteFileBytes(p.canvas.undoBlock.data()));
    takeSnapshot(p);
    redrawZoom(p);
    cut.x2 = 255;
    return;
  }

  const int16_t right = spriteWidth(p), bottom = int16_t(spriteHeight(p) + 12);
  std::vector<uint8_t> block(g.imageSize(1, 13, right, bottom));
  g.getImage(1, 13, right, bottom, block.data());
  const std::vector<uint8_t> bytes = spriteFileBytes(block.data());
  // The whole sprite takes the steps that made it along; a cut is a new sprite of its own.
  if (writeSpriteBytes(p, handle, bytes) && !saveSpriteHistory(p, fileName, bytes))
    keepMessageOnLine(p);
}

}  // namespace quilbo
