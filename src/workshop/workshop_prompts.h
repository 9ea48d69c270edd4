#pragma once
// Pieces the workshop panel's commands share: the name prompt in the panel's name field, the
// group lamps and the texts of the workshop's questions.
#include <cstdint>
#include <string>
#include <string_view>

#include "state/program.h"
#include "text/bilingual.h"
#include "workshop/workshop_state.h"

namespace quilbo {

constexpr Bilingual kUseMouseOrKeyboard{"USE EL TECLADO O EL RATON          ",
                                        "USE THE MOUSE OR THE KEYBOARD       "};

// Opens the message strip and asks for a name in the panel's name field, starting with
// `remembered`. Empty when the user cancelled.
std::string askWorkshopName(Program& p, const WorkshopState& w, std::string_view remembered);

// Puts out the three group lamps, then lights a command's own lamp (none when x < 0) and its
// group's lamp (none when groupX < 0).
void lightCommandLamps(Program& p, const WorkshopState& w, int16_t x, int16_t y, int16_t groupX,
                       int16_t groupY);

// Takes the workshop panel and the open strip down and leaves the bare picture on the screen,
// with the cut pointers back at the whole picture and the picture buffer refilled from it. The
// pointer is left off the screen.
void closePanelOverBarePicture(Program& p, WorkshopState& w, const uint8_t* panelBackground);

// Shows a message on the open strip with the error beep and waits for a key or button.
void acknowledgeMessage(Program& p, std::string_view text);

}  // namespace quilbo
