// Starting the program: graphics, palettes, the title, the work brought back; and runProgram, the
// whole run.
#include <filesystem>
#include <string>

#include "assets/arrow_pointer.h"
#include "editor/canvas.h"
#include "editor/undo_history.h"
#include "platform/image_block.h"
#include "screen/palette_hardware.h"
#include "screen/pointer.h"
#include "shell/given_files.h"
#include "shell/main_loop.h"
#include "shell/recovery.h"
#include "shell/session_history.h"
#include "shell/title_sequence.h"
#include "text/font.h"
#include "text/hints.h"
#include "text/messages.h"

namespace quilbo {

namespace {

constexpr uint32_t kPictureBufferSize = 65006;

// Back in text mode, the banner and the language's line on standard output, exit code 1.
[[noreturn]] void reportOutOfMemory(Program& p) {
  p.m.graphics.closeGraph();
  std::ostream& out = *p.m.console;
  out << "Quilbo v 2.3 - sprite editor for the 320x200 screen\n";
  out << message(p.editor.language, Message::OutOfMemory) << '\n';
  out.flush();
  p.m.endRun(1);
}

void enterGraphics(Program& p) {
  Graphics& g = p.m.graphics;
  if (!g.registerDriver("SVGA256")) p.m.endRun(1);
  // The driver is our own, so the mode cannot really fail; if it did, nothing could be shown.
  if (!g.initGraph()) p.m.endRun(1);
}

// A block the program keeps for the whole run. A failed allocation ends the program through the
// out-of-memory handler once it is installed; before that the arena would hand back no block at
// all, and the program ends the same way rather than go on without it.
uint8_t* allocatePermanent(Program& p, size_t bytes) {
  uint8_t* block = p.m.arena.allocate(bytes);
  if (!block) reportOutOfMemory(p);
  return block;
}

}  // namespace

void startProgram(Program& p) {
  EditorState& e = p.editor;
  Graphics& g = p.m.graphics;

  resetMouse(p);
  setSpriteSize(p, 61, 38);
  enterGraphics(p);
  loadBlackPalette(p);
  // The font's glyph table is built on first use; nothing else to prepare.
  loadLogoPalette(p);
  playTitleIntro(p);

  p.pointer.saveUnder = allocatePermanent(p, g.imageSize(0, 0, 6, 6));
  e.cut.x1 = 10;
  e.cut.y1 = 20;
  e.currentColour = 47;
  g.setColor(47);
  e.language = Language::Spanish;
  if (!p.m.arguments.empty() && p.m.arguments[0] == "/0") e.language = Language::English;
  if (p.m.startInEnglish) e.language = *p.m.startInEnglish ? Language::English : Language::Spanish;

  setPointerImage(p, arrowPointer());
  e.highlightImage.fill(255);
  setImageSize(e.highlightImage.data(), 30, 22);
  e.highlightX = 33;
  e.highlightY = 127;
  e.currentTool = tool::kPencil;
  p.pointer.spriteX = 10;
  p.pointer.spriteY = 34;
  e.paletteName = "pal1";
  e.toolSize = 4;
  p.pointer.x = 104;
  p.pointer.y = 100;
  e.zoomType = 2;

  drawMainScreen(p);
  g.setFillStyle(e.currentColour);
  e.quitRequest = false;
  g.bar(35, 157, 60, 170);
  e.savedViewport = g.getViewSettings();
  drawText(p, 37, 160, "047");

  p.m.arena.setOutOfMemoryHandler([&p] { reportOutOfMemory(p); });
  // Typematic: 250 ms before keys repeat, then 30 a second, so the arrows move the pointer fast.
  p.m.keyboard.setTypematic(0, 0);
  e.pictureBuffer = allocatePermanent(p, kPictureBufferSize);
  for (int i = 2; i <= 6; ++i) e.pictureBuffer[i] = 0;
  e.startupMark = p.m.arena.mark();
  showToolHint(p, tool::kPencil);
  // The main screen was drawn while the colours were black; it appears all at once.
  loadDefaultPalette(p);
  // The undo history starts from the empty sprite and the default colours.
  startHistory(p);
}

void runProgram(Program& p) {
  startProgram(p);
  // Work brought back comes with the session's history when it was kept, and is one step on top
  // of it: Ctrl+Z walks back through the session, or gives the empty start.
  if (bringBackWork(p)) {
    bringBackSessionHistory(p, recoveryFilePath(p).filename().string());
    commitHistoryStep(p, HistoryAction::Recovered);
  }
  keepWorkSafe(p);
  // Files the user opened the program with come in on top of that, each a step of its own.
  for (const std::filesystem::path& file : p.m.givenFiles) bringInFile(p, file);
  runMainLoop(p);
}

}  // namespace quilbo
