// Selecting a tool in the tool column: the highlight, the pointer and the hint.
#include "assets/tool_pointers.h"
#include "editor/canvas.h"
#include "editor/tools.h"
#include "screen/pointer.h"
#include "text/hints.h"

namespace quilbo {

namespace {

struct ToolCell {
  char tool;
  // The swatch's entry repeats the pencil's 33, 127, so the mark lands on the pencil's own cell.
  int16_t highlightX, highlightY;
};

// The tool column, two cells a row; the colour swatch's cell selects the pencil.
constexpr ToolCell kToolCells[5][2] = {
    {{tool::kSpray, 1, 58}, {tool::kCut, 33, 58}},
    {{tool::kCircle, 1, 81}, {tool::kFill, 33, 81}},
    {{tool::kSquare, 1, 104}, {tool::kEraser, 33, 104}},
    {{tool::kLine, 1, 127}, {tool::kPencil, 33, 127}},
    {{tool::kContinualLine, 1, 150}, {tool::kPencil, 33, 127}},
};

// Does no bounds check, so the pointer must already be in the column. For example, x 40, y 110
// gives column 1, row 2: the eraser.
const ToolCell& cellUnderPointer(const Program& p) {
  int column = p.pointer.x <= 31 ? 0 : 1;
  int16_t y = p.pointer.y;
  int row = y <= 79 ? 0 : y <= 101 ? 1 : y <= 125 ? 2 : y <= 147 ? 3 : 4;
  return kToolCells[row][column];
}

}  // namespace

void markSelectedTool(Program& p, char chosen) {
  for (const auto& row : kToolCells) {
    for (const ToolCell& cell : row) {
      if (cell.tool != chosen) continue;
      erasePointer(p);
      xorToolHighlight(p);
      p.editor.highlightX = cell.highlightX;
      p.editor.highlightY = cell.highlightY;
      xorToolHighlight(p);
      saveUnderPointer(p);
      p.editor.currentTool = chosen;
      setPointerImage(p, toolPointer(chosen));
      showToolHint(p, chosen);
      if (chosen == tool::kCut) {
        p.editor.cut.x1 = 10;
        p.editor.cut.y1 = 15;
      }
      // The pencil is listed twice; stopping at the first match avoids a second pass.
      return;
    }
  }
}

void selectTool(Program& p) {
  const ToolCell& cell = cellUnderPointer(p);
  // Overwrites the old position, so the old mark must be off by now.
  p.editor.highlightX = cell.highlightX;
  p.editor.highlightY = cell.highlightY;
  bool sized = cell.tool == tool::kSpray || cell.tool == tool::kEraser;
  // A second press on the spray or the eraser asks for the tool size.
  if (sized && p.editor.currentTool == cell.tool) runSizeDialog(p);
  xorToolHighlight(p);
  saveUnderPointer(p);
  p.editor.currentTool = cell.tool;
  setPointerImage(p, toolPointer(cell.tool));
  showToolHint(p, cell.tool);
  if (cell.tool == tool::kCut) {
    p.editor.cut.x1 = 10;
    p.editor.cut.y1 = 15;
  }
  // Without this wait, a press still held could count as the second one and open the dialog.
  if (sized) waitForButtonsUp(p);
}

}  // namespace quilbo
