#pragma once
// The looks of the two animation panels' buttons: pressed, with the lamp lit where there is one,
// and raised again, with the lamp put out.
#include <string_view>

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

// A ninth character typed ends a prompt at (x, y) and leaves its glyph and a blank cell past the
// field's eight places. The panel's picture (drawn at the area's top-left) is put back over the
// cells of such an answer and the blank after it, and the name that was kept is drawn there.
void settleLongAnswer(Program& p, const uint8_t* picture, const ScreenRect& area, int16_t x,
                      int16_t y, std::string_view answer, std::string_view kept);

// A held button repeats its action on every pass: slowly with the left button alone, fast with
// any other.
void holdPause(Program& p, uint32_t slowMs, uint32_t fastMs);

}  // namespace quilbo::animation_buttons
