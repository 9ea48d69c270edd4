// The Sprites panel: CLS, ZOOM, MERGE, BACK, DIR and INVERSE on the sprite as a whole.
#include "files/sprites_panel.h"

#include <string>
#include <vector>

#include "editor/canvas.h"
#include "editor/main_screen.h"
#include "editor/sprite_reading.h"
#include "files/panel_actions.h"
#include "files/sprites_panel_art.h"
#include "formats/sprite_file.h"
#include "platform/image_block.h"
#include "screen/panel_screen.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/font.h"
#include "text/help.h"
#include "text/messages.h"
#include "text/prompts.h"
#include "text/remembered_name.h"

namespace quilbo {

namespace {

using namespace sprites_panel;

constexpr ScreenRect kHelpButton{308, 0, 318, 8};
// A count moves the merge block one sprite pixel, which is one 4-pixel cell of the zoom view;
// under a pen or a finger the place gives one count per 4 pixels, so the block keeps up with it
// in the zoom view as it does with the pointer.
constexpr int kPixelsPerPlaceCount = 4;

constexpr Bilingual kMergeHint{"boton izq para dibujar:derecho salir",
                               "LEFT BUTTON FOR DRAW:RIGHT EXIT"};

void clearSprite(Program& p, const PanelScreen& panel) {
  takeSnapshot(p);
  p.m.arena.release(p.editor.startupMark);
  drawMainScreen(p);  // takes the panel down and clears the preview and the zoom view
  restorePanelPointer(p, panel);
}

void switchZoom(Program& p, const PanelScreen& panel) {
  EditorState& e = p.editor;
  e.zoomType = e.zoomType == 3 ? 2 : 3;
  p.m.arena.release(e.startupMark);
  Graphics& g = p.m.graphics;
  const int16_t right = spriteWidth(p), bottom = int16_t(spriteHeight(p) + 12);
  std::vector<uint8_t> sprite(g.imageSize(1, 13, right, bottom));
  g.getImage(1, 13, right, bottom, sprite.data());
  drawMainScreen(p);
  blitImage(p, 1, 13, sprite.data());
  redrawZoom(p);  // the cells of the new size on a cleared zoom view
  restorePanelPointer(p, panel);
}

void goBack(Program& p, const PanelScreen& panel) {
  putPanelBackground(p, panel);
  p.m.arena.release(p.editor.startupMark);
  restoreSnapshot(p);
  redrawZoom(p);
  restorePanelPointer(p, panel);
}

// The merge block follows the mouse one screen pixel per count, inside the sprite; each pass
// with the left button fixes the copy as drawn (colour 0 left out), with the middle button a
// copy with colour 0; the right button ends.
void moveMergeBlock(Program& p, const uint8_t* block, uint16_t widthM1, uint16_t heightM1) {
  Graphics& g = p.m.graphics;
  const int mw = widthM1 + 1, mh = heightM1 + 1;
  const int w = spriteWidth(p), h = spriteHeight(p);
  int16_t mx = 1, my = 13;
  auto right = [&] { return int16_t(mx + mw - 1); };
  auto bottom = [&] { return int16_t(my + mh - 1); };
  std::vector<uint8_t> under(g.imageSize(1, 13, 62, 51));

  // While the copy floats the preview is not the sprite; the copies fixed count once it ends.
  coverPreview(p, under.data());
  g.getImage(mx, my, right(), bottom(), under.data());
  g.putImage(mx, my, block, PutMode::Transparent);
  redrawZoom(p);
  showMessage(p, inLanguage(p, kMergeHint));

  for (;;) {
    int16_t dx = 0, dy = 0;
    p.m.mouseMotion(dx, dy, kPixelsPerPlaceCount);
    const uint8_t buttons = p.m.mouseButtons();
    if (dx == 0 && dy == 0) redrawZoom(p);
    const int nx = mx + dx, ny = my + dy;
    if (nx > 0 && nx < w - mw + 2 && ny > 12 && ny < h - mh + 14) {
      blitImage(p, mx, my, under.data());
      mx = int16_t(nx);
      my = int16_t(ny);
      g.getImage(mx, my, right(), bottom(), under.data());
      g.putImage(mx, my, block, PutMode::Transparent);
    }
    if (buttons == 0) continue;
    redrawZoom(p);
    if (buttons == kLeftButton) {
      g.getImage(mx, my, right(), bottom(), under.data());
    } else if (buttons == kMiddleButton) {
      blitImage(p, mx, my, block);
      g.getImage(mx, my, right(), bottom(), under.data());
    } else if (buttons == kRightButton) {
      break;
    }
    // The copies fixed so far are work to keep: the sprite is taken again without the floating
    // copy, which goes back at once (nothing is shown before the next poll).
    blitImage(p, mx, my, under.data());
    retakeCoveredSprite(p);
    g.putImage(mx, my, block, PutMode::Transparent);
  }

  blitImage(p, mx, my, under.data());  // the floating copy goes; the fixed ones stay
  uncoverPreview(p, under.data());
  redrawZoom(p);
  showMessage(p, message(p.editor.language, Message::BlankMessageLine));
}

}  // namespace

std::optional<HistoryAction> openSpritesPanel(Program& p) {
  p.text.defaultName = p.mergeName;
  const PanelScreen panel = openPanelScreen(p, kArea, spritesPanelImage());
  if (p.editor.zoomType == 3) pressPanelButton(p, kZoom);
  drawPointer(p);

  // What the panel did, for the undo history: ZOOM, too, clears what lies beyond the sprite.
  HistoryAction action = HistoryAction::Cls;
  p.modalExit = false;
  while (!p.modalExit) {
    pollPanelInput(p);
    if (!freshLeftPress(p)) continue;
    const int16_t x = p.pointer.x, y = p.pointer.y;
    if (kCls.hit.contains(x, y)) {
      clearSprite(p, panel);
      p.modalExit = true;
    } else if (kZoom.hit.contains(x, y)) {
      switchZoom(p, panel);
      action = HistoryAction::Zoom;
      p.modalExit = true;
    } else if (kEscape.hit.contains(x, y)) {
      closePanelScreen(p, panel);
      p.modalExit = true;
    } else if (kMerge.hit.contains(x, y)) {
      takeSnapshot(p);
      mergeSprite(p, panel);
      action = HistoryAction::Merge;
      p.modalExit = true;
    } else if (kBack.hit.contains(x, y)) {
      goBack(p, panel);
      action = HistoryAction::Back;
      p.modalExit = true;
    } else if (kDir.hit.contains(x, y)) {
      browseSprites(p, kDir, kLabelX, kTextY);
    } else if (kInverse.hit.contains(x, y)) {
      inverseSprite(p, panel);
      action = HistoryAction::Inverse;
    } else if (kHelpButton.contains(x, y)) {
      showHelp(p, '2', p.editor.currentTool, panel.background);
    }
  }
  p.modalExit = false;
  waitForButtonsUp(p);
  p.m.arena.release(p.editor.startupMark);
  return action;
}

void inverseSprite(Program& p, const PanelScreen& panel) {
  putPanelBackground(p, panel);
  restorePanelPointer(p, panel);
  takeSnapshot(p);
  redrawZoom(p);
  // The zoom view holds the sprite as it was while the preview is rewritten from it.
  const int16_t w = spriteWidth(p), h = spriteHeight(p);
  for (int16_t x = 1; x <= w; ++x) {
    const int16_t cellX = zoomCellX(int16_t(w + 1 - x));
    for (int16_t y = 13; y <= h + 12; ++y) writePixel(p, x, y, readPixel(p, cellX, zoomCellY(y)));
  }
  redrawZoom(p);
  saveUnderPointer(p);
  p.m.arena.release(p.editor.startupMark);
  p.modalExit = true;
}

void mergeSprite(Program& p, const PanelScreen& panel) {
  const std::string name = askNameAndTakeDown(p, panel, kMerge, kLabelX, kEntryX, kTextY);
  if (name.empty()) return;
  p.text.defaultName = name;
  p.mergeName = rememberedName(name);

  std::vector<uint8_t> bytes;
  SpriteHeader header;
  const SpriteRead read = readSpriteFile(p, spriteFileName(name), bytes, header);
  if (read == SpriteRead::Failed) {
    keepMessageOnLine(p);
    return;
  }
  if (read == SpriteRead::DoesNotFit) {
    waitForButtonsUp(p);
    askYesNo(p);
    return;
  }
  placeFloatingCopy(p, bytes.data());
}

void placeFloatingCopy(Program& p, const uint8_t* block) {
  moveMergeBlock(p, block, uint16_t(imageWidth(block) - 1), uint16_t(imageHeight(block) - 1));
}

}  // namespace quilbo
