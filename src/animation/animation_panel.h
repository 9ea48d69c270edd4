#pragma once
// The Animation panel and the Time panel, which the shell opens from the top bar.
#include <optional>

#include "animation/animation_sequence.h"
#include "state/program.h"

namespace quilbo {

// The Animation panel over (192,10)-(317,192): an animation of eleven frames is assembled,
// timed, played, saved and loaded while the preview area shows its frames. ESC gives back the
// sprite that was being edited; SET makes the current frame the edited sprite. Returns what it
// did, for the undo history.
std::optional<HistoryAction> openAnimationPanel(Program& p);
// The Time panel over (67,10)-(192,76), opened by TIME: each frame's time, the frame's sprite
// through a directory and a prompt, and ALL. Leaves the shared modal-exit flag cleared.
void openTimePanel(Program& p, AnimationSequence& sequence);

// Every frame's name on its row of the list, each over 8 blanks.
void drawFrameList(Program& p, AnimationSequence& sequence);
// The arrow on the current frame's row and the list background on every other; the row text
// position follows the current frame. With no current frame (while playing) no row is marked.
void drawFrameMarkers(Program& p, AnimationSequence& sequence);

// Draws `blanks` blank cells and then the text at (x, y), keeping the pointer's save-under in
// step.
void drawFieldText(Program& p, int16_t x, int16_t y, int blanks, std::string_view text);

}  // namespace quilbo
