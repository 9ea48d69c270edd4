// The help pages shown over the screen, and what they cover put back.
#include "text/help.h"

#include "assets/font_glyphs.h"
#include "assets/main_screen_art.h"
#include "screen/panel_screen.h"
#include "screen/pointer.h"
#include "text/beeps.h"
#include "text/font.h"
#include "text/help_pages.h"
#include "text/messages.h"
#include "text/prompts.h"

namespace quilbo {

namespace {

constexpr int16_t kTextX = 69;

// Where the picture a help page covers comes from, by context.
struct ContextPicture {
  bool mainScreen;  // the bare main-screen picture at (0, 0) instead of the panel background
  int16_t x, y;     // where the panel background goes back
};

bool contextPicture(char context, ContextPicture& picture) {
  switch (context) {
    case '1':
      picture = {false, 20, 10};
      return true;
    case '2':
      picture = {false, 92, 10};
      return true;
    case '3':
    case '4':
      picture = {false, 164, 10};
      return true;
    case '5':
      picture = {false, 192, 10};
      return true;
    case '6':
    case '7':
      picture = {true, 0, 0};
      return true;
    case '8':
    case '9':
      picture = {false, 1, 10};
      return true;
    default:
      return false;
  }
}

HelpPage toolPage(char tool) {
  if (tool >= '1' && tool <= '9') return HelpPage(tool - '1');
  return HelpPage::Pencil;
}

bool contextPage(char context, char tool, HelpPage& page) {
  switch (context) {
    case '<':
      page = toolPage(tool);
      return true;
    case '1':
      page = HelpPage::FilesPanel;
      return true;
    case '2':
      page = HelpPage::SpritesPanel;
      return true;
    case '3':
      page = HelpPage::PalettePanel;
      return true;
    case '4':
      page = HelpPage::SetColourPanel;
      return true;
    case '5':
      page = HelpPage::AnimationPanel;
      return true;
    case '6':
      page = HelpPage::TimePanel;
      return true;
    case '7':
    case '9':
      page = HelpPage::DirectoryPanels;
      return true;
    case '8':
      page = HelpPage::PcxsprPanel;
      return true;
    default:
      return false;
  }
}

void drawPage(Program& p, HelpPage page) {
  for (const HelpLine& line : helpPageLines(p.editor.language, page)) {
    drawText(p, kTextX, line.y, line.text);
  }
}

}  // namespace

void drawHelpFrame(Program& p) {
  Graphics& g = p.m.graphics;
  g.setColor(224);
  g.setFillStyle(235);
  g.bar3d(67, 15, 316, 172);
  g.setColor(p.editor.currentColour);
  // The dashed rules: the caret's two short strokes, repeated every 6 pixels.
  for (int k = 0; k < 42; ++k) {
    g.putImage(int16_t(68 + 6 * k), 20, caretImage(), PutMode::Transparent);
    g.putImage(int16_t(68 + 6 * k), 156, caretImage(), PutMode::Transparent);
  }
  drawText(p, kTextX, 164, message(p.editor.language, Message::HelpFooter));
}

namespace {

void showHelpPage(Program& p, char context, char tool, const uint8_t* panelBackground) {
  MemoryArena& arena = p.m.arena;
  Graphics& g = p.m.graphics;
  MemoryArena::Mark mark = arena.mark();

  // The whole screen is kept and put back afterwards, so every caller gets its exact screen
  // back. Free memory is checked first: a missing block only costs the page, not the program.
  uint16_t size = g.imageSize(0, 0, 319, 199);
  if (arena.maxAvail() < size) {
    errorBeep(p);
    showMessage(p, message(p.editor.language, Message::HelpNoMemory));
    return;
  }
  uint8_t* screen = arena.allocate(size);
  g.getImage(0, 0, 319, 199, screen);
  coverPreview(p, screen);

  ContextPicture picture{};
  if (contextPicture(context, picture)) {
    if (picture.mainScreen) {
      g.putImage(0, 0, mainScreenPicture(), PutMode::Copy);
    } else if (panelBackground) {
      g.putImage(picture.x, picture.y, panelBackground, PutMode::Copy);
    }
  }

  drawHelpFrame(p);
  HelpPage page{};
  if (contextPage(context, tool, page)) {
    drawPage(p, page);
    if (page == HelpPage::AnimationPanel) {
      // The press that opened the help must not turn the first page over at once.
      waitForButtonsUp(p);
      askYesNo(p);
      drawHelpFrame(p);
      drawPage(p, HelpPage::AnimationPanelSecond);
    }
  }

  waitForButtonsUp(p);
  askYesNo(p);  // any key or button ends the page

  g.putImage(0, 0, screen, PutMode::Copy);
  uncoverPreview(p, screen);
  arena.release(mark);
  p.m.delay(100);
}

}  // namespace

void showHelp(Program& p, char context, char tool, const uint8_t* panelBackground) {
  showHelpPage(p, context, tool, panelBackground);
  // The page draws with fill styles of its own; the caller goes on with the drawing colour's.
  p.m.graphics.setFillStyle(p.editor.currentColour);
}

}  // namespace quilbo
