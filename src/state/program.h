#pragma once
// Program, the one aggregate of the program's state that every procedure takes.
#include <functional>
#include <optional>
#include <string>

#include "platform/file_blocks.h"
#include "platform/machine.h"
#include "state/canvas_state.h"
#include "state/editor_state.h"
#include "state/history_state.h"
#include "state/pointer_state.h"
#include "state/recovery_watch.h"
#include "state/sprite_place.h"
#include "state/text_state.h"
#include "state/workshop_memory.h"

namespace quilbo {

// All of the program's state, so that every test can build a fresh program. Every procedure
// takes it by reference.
struct Program {
  explicit Program(Machine& machine) : m(machine) {}
  Machine& m;
  EditorState editor;
  PointerState pointer;
  TextState text;
  CanvasState canvas;
  Palette workPalette{};  // the program's copy of the palette the DAC shows
  // Remembered names, at most 8 characters, without extension.
  std::string spriteName, mergeName, animationName, lastPcxName;
  // Shared by nested panels: a panel clears it on entry and leaves it cleared, so that the
  // panel that opened it stays open.
  bool modalExit = false;
  // Set by the workshop's EDIT while its picture waits for the edited area to come back.
  bool pictureEditPending = false;
  WorkshopMemory workshop;
  // The undo history of the sprite and the palette.
  HistoryState history;
  RecoveryWatch recovery;
  // Where the sprite is now: kept by the panel screen as panels, pages and screens come and go.
  SpriteWhereabouts whereSpriteIs;
  // An animation file the user gave (on the command line, by a drop), with the name it is
  // remembered by (empty: the name there is): the Animation panel's next opening loads it.
  struct GivenAnimation {
    std::string name;
    FileToRead file;
  };
  std::optional<GivenAnimation> givenAnimation;

  // For checks from outside (the long random-input run): called by the main loop on every pass
  // that finds no button down, when no panel is open.
  std::function<void(Program&)> onMainLoopIdle;
};

}  // namespace quilbo
