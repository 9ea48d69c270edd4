// The Palette panel: SAVE, LOAD, SET, INI and DIR on the working palette.
#include <string>

#include "editor/palette_file_io.h"
#include "palette/palette_panel_art.h"
#include "palette/palette_panels.h"
#include "screen/palette_hardware.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/bilingual.h"
#include "text/directory_panel.h"
#include "text/font.h"
#include "text/help.h"
#include "text/prompts.h"
#include "text/remembered_name.h"

namespace quilbo {

namespace {

using namespace palette_panel;

constexpr Bilingual kAreYouSure{"ESTA SEGURO? ", "ARE YOU SURE?"};
constexpr std::string_view kNameLabel = "NAME:";

void pressButton(Program& p, const PaletteButton& b) {
  drawPressedFrame(p, b.bevel.x1, b.bevel.y1, b.bevel.x2, b.bevel.y2);
}

// SAVE and LOAD: the button at work, the name prompt in the panel's field (starting with
// DefaultName), then the panel taken down. The name is empty when the prompt was left with ESC.
std::string askNameAndClose(Program& p, const PanelScreen& panel, const PaletteButton& button,
                            const PaletteLamp& lamp) {
  pressButton(p, button);
  lightLamp(p, lamp.x, lamp.y);
  drawText(p, kLabelX, kLabelY, kNameLabel);
  const std::string name = enterName(p, kNameX, kNameY);
  closePanelScreen(p, panel);
  return name;
}

void savePalette(Program& p, const PanelScreen& panel) {
  const std::string name = askNameAndClose(p, panel, kSave, kSaveLamp);
  if (name.empty()) return;

  // A ninth character typed at the prompt is not part of a DOS name: the file is written under
  // the same eight characters that PaletteName keeps, so that it can be loaded by that name.
  p.editor.paletteName = rememberedName(name);
  p.text.defaultName = p.editor.paletteName + ".pal";
  if (confirmOverwrite(p) || !savePaletteFile(p, p.editor.paletteName)) keepMessageOnLine(p);
}

void loadPalette(Program& p, const PanelScreen& panel) {
  const std::string name = askNameAndClose(p, panel, kLoad, kLoadLamp);
  if (name.empty()) return;

  p.editor.paletteName = rememberedName(name);
  if (!loadPaletteFile(p, p.editor.paletteName)) {
    p.editor.paletteName = rememberedName(p.text.defaultName);
    keepMessageOnLine(p);
    return;
  }
  p.text.defaultName = p.editor.paletteName;
}

void askForDefaultPalette(Program& p, const PanelScreen& panel) {
  pressButton(p, kInitial);
  lightLamp(p, kInitialLamp.x, kInitialLamp.y);
  waitForButtonsUp(p);
  drawText(p, kLabelX, kLabelY, inLanguage(p, kAreYouSure));
  if (askYesNo(p)) loadDefaultPalette(p);
  closePanelScreen(p, panel);
}

void browsePalettes(Program& p) {
  const ScreenRect& b = kDirectory.bevel;
  pressButton(p, kDirectory);
  drawText(p, kLabelX, kLabelY, kNameLabel);
  browseFiles(p, "*.pal", kLabelX, kLabelY);
  drawRaisedBevelAlt(p, b.x1, b.y1, b.x2, b.y2);
  drawPointer(p);
}

}  // namespace

std::optional<HistoryAction> openPalettePanel(Program& p) {
  p.text.defaultName = p.editor.paletteName;
  const PanelScreen panel = openPanelScreen(p, kPalettePanelArea, palettePanelImage());
  drawPointer(p);
  // What the panel did, for the undo history.
  HistoryAction action = HistoryAction::PaletteLoad;
  p.modalExit = false;

  while (!p.modalExit) {
    pollPanelInput(p);
    if (!freshLeftPress(p)) continue;
    const int16_t x = p.pointer.x, y = p.pointer.y;
    if (kSave.hit.contains(x, y)) {
      savePalette(p, panel);
      p.modalExit = true;
    } else if (kLoad.hit.contains(x, y)) {
      loadPalette(p, panel);
      p.modalExit = true;
    } else if (kEscape.hit.contains(x, y)) {
      closePanelScreen(p, panel);
      p.modalExit = true;
    } else if (kSet.hit.contains(x, y)) {
      openSetColourPanel(p, panel);
      p.m.arena.release(p.editor.startupMark);
      action = HistoryAction::SetColour;
      p.modalExit = true;
    } else if (kInitial.hit.contains(x, y)) {
      askForDefaultPalette(p, panel);
      action = HistoryAction::PaletteIni;
      p.modalExit = true;
    } else if (kDirectory.hit.contains(x, y)) {
      browsePalettes(p);
    } else if (kPaletteHelpHit.contains(x, y)) {
      showHelp(p, '3', p.editor.currentTool, panel.background);
    }
  }

  waitForButtonsUp(p);
  p.m.arena.release(p.editor.startupMark);
  return action;
}

}  // namespace quilbo
