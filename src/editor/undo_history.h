#pragma once
// The undo history of the main screen: every user action that changes the sprite (its pixels or
// its size) or the palette is one step, kept as what it changed; Ctrl+Z undoes the last step,
// Ctrl+Y or Ctrl+Shift+Z redoes it.
#include <cstddef>
#include <string>

#include "state/program.h"

namespace quilbo {

// The base of the history: the picture as it is now (at the end of start-up, the empty start).
// Forgets every step.
void startHistory(Program& p);
// Records one step named by the action when the sprite, its size or the palette differ from the
// last recorded picture, and drops the steps that could have been redone; otherwise does
// nothing. Draws nothing.
void commitHistoryStep(Program& p, HistoryAction action);
// The same at the end of a press on the main screen: a change of pixels is the stroke of the
// tool the press began with, a change of size alone the size buttons'.
void commitPressHistoryStep(Program& p);
// Note the tool at the first pass of a press, for commitPressHistoryStep.
void notePressForHistory(Program& p);

// Put the picture before the last step (after the next step) back on the screen: the preview,
// the zoom view, the size numbers, the palette in the DAC and the work palette; then say so on
// the message line. At either end of the history the message says there is nothing more, with
// the error beep.
void undoHistoryStep(Program& p);
void redoHistoryStep(Program& p);

// Message-line texts (36 characters) of the history, in the program's language.
std::string historyMessage(Language language, bool undo, HistoryAction action, size_t remaining);
std::string historyEndMessage(Language language, bool undo);

}  // namespace quilbo
