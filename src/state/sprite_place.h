#pragma once
// Where the sprite being edited is at this moment, so that whatever must read the work (the
// recovery) finds it in one place, whichever panel, page or screen is open.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "state/history_state.h"

namespace quilbo {

struct Program;

enum class SpritePlace : uint8_t {
  Preview,     // on the screen, in the preview area
  UndoBlock,   // waiting in the UndoBlock while the Animation panel or the workshop has the screen
  UnderCover,  // hidden by a panel or page over the preview: `taken` holds it
};

struct SpriteWhereabouts {
  SpritePlace place = SpritePlace::Preview;
  // The screen blocks saved under the panels and pages now open over the preview.
  std::vector<const uint8_t*> covers;
  // The sprite read off the screen as the first cover was laid, before the panel drew.
  HistoryPicture taken{};
  // How the sprite is read off the screen; set by whoever needs the sprite under covers, since
  // the reading belongs to the editor, a floor above the panel screen that lays the covers.
  void (*readSprite)(const Program&, HistoryPicture&) = nullptr;

  bool covered(const uint8_t* background) const {
    return std::find(covers.begin(), covers.end(), background) != covers.end();
  }
};

}  // namespace quilbo
