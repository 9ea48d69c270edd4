#pragma once
// The looks of the two animation panels' buttons: pressed, with the lamp lit where there is one,
// and raised again, with the lamp put out.
#include "animation/animation_layout.h"
#include "state/program.h"

namespace quilbo::animation_buttons {

bool pointerOn(const Program& p, const ScreenRect& hit);

// The pressed frame on the button's outline and, where it has one, its lamp lit.
void showPressed(Program& p, const AnimationButton& button);
// The raised look again (the lamp put out, where there is one); Alt for the buttons whose
// corners are the other way round.
void raise(Program& p, const AnimationButton& button);
void raiseAlt(Program& p, const AnimationButton& button);

// A held button repeats its action on every pass: slowly with the left button alone, fast with
// any other.
void holdPause(Program& p, uint32_t slowMs, uint32_t fastMs);

}  // namespace quilbo::animation_buttons
