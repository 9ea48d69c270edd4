// The tool hints on the message line, by tool and language.
#include <gtest/gtest.h>

#include <string>

#include "screen_text.h"
#include "support/session.h"

namespace quilbo {
namespace {

using testing::asShown;
using testing::firstDifference;
using testing::kStartupMs;
using testing::Picture;
using testing::ProgramSession;
using testing::SessionOptions;
using testing::textAt;

// The pointer starts at (104, 100) and moves 4 pixels a count.
void pointTo(ProgramSession& s, int& x, int& y, int toX, int toY) {
  // Moves are relative, so x and y must hold the true position and distances must be multiples of
  // 4: from (104, 100) to (12, 60) is -23 and -10 counts.
  s.move((toX - x) / 4, (toY - y) / 4);
  s.run(20);
  x = toX;
  y = toY;
}

std::string messageLine(ProgramSession& s) {
  return textAt(s.machine(), 60, 193, 36);
}

TEST(ToolHints, FollowTheToolAndTheLanguage) {
  struct Case {
    SessionOptions options;
    std::string pencil, spray;
  } cases[] = {
      {{}, "RATON BOTON IZQ PARA PINTAR PIXEL   ", "RATON BOTON IZQUIERDO PARA SPRAY    "},
      {{{"/0"}}, "MOUSE LEFT BUTTON FOR PAINT PIXEL   ", "MOUSE LEFT BUTTON FOR SPRAY         "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pencil);
    ProgramSession s(c.options);
    s.run(kStartupMs + 200);
    EXPECT_EQ(messageLine(s), asShown(c.pencil));  // the start-up hint

    int x = 104, y = 100;
    pointTo(s, x, y, 12, 60);  // the spray's cell
    s.click(kLeftButton);
    s.run(100);
    EXPECT_EQ(messageLine(s), asShown(c.spray));

    pointTo(s, x, y, 12, 152);  // the continual line's cell: it shows the pencil's hint
    s.click(kLeftButton);
    s.run(100);
    // The hint alone cannot tell this tool from the pencil, so the tool itself is checked too.
    EXPECT_EQ(s.program().editor.currentTool, '9');
    EXPECT_EQ(messageLine(s), asShown(c.pencil));
  }
}

TEST(ToolHints, HelpButtonShowsTheContinualLinePageAndTheHintStaysThePencils) {
  ProgramSession s;
  s.run(kStartupMs + 200);
  int x = 104, y = 100;
  pointTo(s, x, y, 12, 152);
  s.click(kLeftButton);
  s.run(100);
  pointTo(s, x, y, 308, 0);  // the help button
  // Captured with the pointer already on the button, so the later comparison can include the
  // pointer.
  Picture before = Picture::of(s.machine());

  s.click(kLeftButton);
  s.run(300);
  EXPECT_EQ(textAt(s.machine(), 69, 17, 33), asShown("INFORMACION SOBRE LINEAS SEGUIDAS"));
  s.key("x");
  s.run(300);
  // The screen comes back exactly, pointer and hint included.
  EXPECT_EQ(firstDifference(s.machine(), before), "");
  EXPECT_EQ(messageLine(s), asShown("RATON BOTON IZQ PARA PINTAR PIXEL   "));
}

}  // namespace
}  // namespace quilbo
