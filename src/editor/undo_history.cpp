// The undo history of the main screen: steps recorded, undone and redone, with their messages.
#include "editor/undo_history.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "editor/canvas.h"
#include "editor/main_screen.h"
#include "editor/tools.h"
#include "formats/history_log.h"
#include "screen/palette_hardware.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/beeps.h"
#include "text/bilingual.h"
#include "text/font.h"

namespace quilbo {

namespace {

using namespace history_layout;

constexpr size_t kMessageLength = 36;

HistoryAction strokeOf(char tool) {
  switch (tool) {
    case tool::kSpray:
      return HistoryAction::SprayStroke;
    case tool::kCut:
      return HistoryAction::CutStroke;
    case tool::kCircle:
      return HistoryAction::CircleStroke;
    case tool::kFill:
      return HistoryAction::FillStroke;
    case tool::kSquare:
      return HistoryAction::SquareStroke;
    case tool::kEraser:
      return HistoryAction::EraserStroke;
    case tool::kLine:
      return HistoryAction::LineStroke;
    case tool::kContinualLine:
      return HistoryAction::ContinualLineStroke;
    default:
      return HistoryAction::PencilStroke;
  }
}

// Spanish names of at most 14 characters and English ones of at most 18, so that every message
// fits the line with a four-digit count.
constexpr Bilingual kActionNames[] = {
    {"SPRAY", "SPRAY"},
    {"CORTE", "CUT"},
    {"ELIPSE", "ELLIPSE"},
    {"RELLENO", "FILL"},
    {"CUADRADO", "RECTANGLE"},
    {"BORRADOR", "ERASER"},
    {"LINEA", "LINE"},
    {"LAPIZ", "PENCIL"},
    {"LINEA CONTINUA", "CONTINUAL LINE"},
    {"TAMANO", "SIZE"},
    {"CLS", "CLS"},
    {"ZOOM", "ZOOM"},
    {"INVERSE", "INVERSE"},
    {"MERGE", "MERGE"},
    {"BACK", "BACK"},
    {"LOAD", "LOAD"},
    {"EDIT", "EDIT"},
    {"PCXSPR", "PCXSPR"},
    {"SET ANIMACION", "ANIMATION SET"},
    {"ANIMACION", "ANIMATION"},
    {"LOAD PALETA", "PALETTE LOAD"},
    {"INI PALETA", "PALETTE INI"},
    {"SET COLOR", "SET COLOUR"},
    {"RECUPERADO", "RECOVERED"},
};
static_assert(std::size(kActionNames) == size_t(HistoryAction::Recovered) + 1);

std::string_view inLanguage(Language language, const Bilingual& text) {
  return language == Language::English ? text.english : text.spanish;
}

std::string padded(std::string text) {
  text.resize(kMessageLength, ' ');
  return text;
}

// The picture goes onto the screen as the editor shows it: every preview pixel that differs with
// its zoom cell, the size with its numbers, the palette in the DAC.
void showHistoryPicture(Program& p, const HistoryPicture& picture) {
  EditorState& e = p.editor;
  // A cut's outline comes off first; a continual line is not continued from a line undone.
  if (e.cut.marked()) dropCutMarking(p);
  erasePointer(p);
  for (int y = 0; y < int(kPreviewHeight); ++y) {
    for (int x = 0; x < int(kPreviewWidth); ++x) {
      const uint8_t colour = picture[pixelAt(x, y)];
      const int16_t sx = int16_t(1 + x), sy = int16_t(13 + y);
      if (readPixel(p, sx, sy) == colour) continue;
      writePixel(p, sx, sy, colour);
      paintZoomCell(p, zoomCellX(sx), zoomCellY(sy), colour);
    }
  }
  setSpriteSize(p, int16_t(picture[kWidthM1]), int16_t(picture[kHeightM1]));
  redrawZoom(p);
  showSizeNumbers(p);
  if (!std::equal(p.workPalette.begin(), p.workPalette.end(), picture.begin() + kPalette)) {
    std::copy(picture.begin() + kPalette, picture.end(), p.workPalette.begin());
    setDacBlock(p, p.workPalette);
  }
  // The cut's rectangles are drawn over the snapshot, which must be the picture shown.
  if (e.currentTool == tool::kCut) takeSnapshot(p);
  saveUnderPointer(p);
}

HistoryNames namesOf(const Program& p) {
  return {p.spriteName, p.editor.paletteName};
}

// A step of the work as it is now, when it changed. The step keeps the names as they were at the
// last commit and as they are now: a name given meanwhile without a step (by a SAVE) is the
// work's own from then on, so the next step starts from it.
void recordStep(Program& p, const HistoryPicture& now, HistoryAction action) {
  HistoryState& h = p.history;
  const HistoryNames names = namesOf(p);
  if (recordHistoryStep(h, now, action)) {
    h.steps.back().namesBefore = h.recordedNames;
    h.steps.back().namesAfter = names;
  }
  h.recordedNames = names;
}

// Going over a step from one side to the other: a name the step changed becomes the other side's;
// the names it left alone stay as they are now.
void takeNamesAcross(Program& p, const HistoryNames& from, const HistoryNames& to) {
  if (from.sprite != to.sprite) p.spriteName = to.sprite;
  if (from.palette != to.palette) p.editor.paletteName = to.palette;
  p.history.recordedNames = namesOf(p);
}

void sayOnMessageLine(Program& p, const std::string& text) {
  erasePointer(p);
  showMessage(p, text);
  saveUnderPointer(p);
}

}  // namespace

void startHistory(Program& p) {
  HistoryPicture start;
  readWork(p, start);
  startHistoryLog(p.history, start);
  p.history.recordedNames = namesOf(p);
  p.history.started = true;
}

void commitHistoryStep(Program& p, HistoryAction action) {
  if (!p.history.started) return;
  HistoryPicture now;
  readWork(p, now);
  recordStep(p, now, action);
}

void notePressForHistory(Program& p) {
  p.history.pressTool = p.editor.currentTool;
}

void commitPressHistoryStep(Program& p) {
  HistoryState& h = p.history;
  if (!h.started) return;
  HistoryPicture now;
  readWork(p, now);
  const bool pixelsChanged =
      !std::equal(now.begin(), now.begin() + long(kWidthM1), h.recorded.begin());
  const char tool = h.pressTool != 0 ? h.pressTool : p.editor.currentTool;
  recordStep(p, now, pixelsChanged ? strokeOf(tool) : HistoryAction::SizeChange);
}

void undoHistoryStep(Program& p) {
  HistoryState& h = p.history;
  if (!h.started) return;
  // A change not recorded yet becomes a step of its own, so that it can be redone.
  commitPressHistoryStep(p);
  const Language language = p.editor.language;
  const HistoryStep* step = stepHistoryBack(h);
  if (!step) {
    sayOnMessageLine(p, historyEndMessage(language, true));
    drawPointer(p);
    errorBeep(p);
    return;
  }
  showHistoryPicture(p, h.recorded);
  takeNamesAcross(p, step->namesAfter, step->namesBefore);
  sayOnMessageLine(p, historyMessage(language, true, step->action, h.position));
  drawPointer(p);
}

void redoHistoryStep(Program& p) {
  HistoryState& h = p.history;
  if (!h.started) return;
  commitPressHistoryStep(p);
  const Language language = p.editor.language;
  const HistoryStep* step = stepHistoryForward(h);
  if (!step) {
    sayOnMessageLine(p, historyEndMessage(language, false));
    drawPointer(p);
    errorBeep(p);
    return;
  }
  showHistoryPicture(p, h.recorded);
  takeNamesAcross(p, step->namesBefore, step->namesAfter);
  sayOnMessageLine(p, historyMessage(language, false, step->action, h.steps.size() - h.position));
  drawPointer(p);
}

std::string historyMessage(Language language, bool undo, HistoryAction action, size_t remaining) {
  const std::string name(inLanguage(language, kActionNames[size_t(action)]));
  const std::string count = std::to_string(remaining);
  if (language == Language::English) {
    return padded((undo ? "UNDONE " : "REDONE ") + name + ": " + count + " LEFT");
  }
  return padded((undo ? "DESHECHO " : "REHECHO ") + name + ": QUEDAN " + count);
}

std::string historyEndMessage(Language language, bool undo) {
  constexpr Bilingual kNothingToUndo{"    NO HAY NADA MAS QUE DESHACER    ",
                                     "        NOTHING MORE TO UNDO        "};
  constexpr Bilingual kNothingToRedo{"    NO HAY NADA MAS QUE REHACER     ",
                                     "        NOTHING MORE TO REDO        "};
  return std::string(inLanguage(language, undo ? kNothingToUndo : kNothingToRedo));
}

}  // namespace quilbo
