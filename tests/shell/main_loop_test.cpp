// The whole run through runProgram: the titles, the language, the size buttons and quitting.
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/default_palette.h"
#include "assets/logo.h"
#include "assets/main_screen_art.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "support/scenario_helpers.h"
#include "text/font.h"
#include "text/screen_text.h"

namespace quilbo {
namespace {

using testing::allBlack;
using testing::asShown;
using testing::countDifferences;
using testing::kStartupMs;
using testing::pointTo;
using testing::ProgramFixture;
using testing::ProgramSession;
using testing::SessionOptions;
using testing::showsImage;
using testing::textAt;
using testing::visibleScreen;

// The pointer positions that press each size button.
constexpr int kLessX = 8, kMoreX = 44, kWidthY = 176, kHeightY = 192;

std::string widthField(ProgramSession& s) {
  return textAt(s.machine(), 22, 176, 2);
}
std::string heightField(ProgramSession& s) {
  return textAt(s.machine(), 22, 190, 2);
}

// No pixel of the pressed-frame colour on the edges of the four size buttons.
bool sizeButtonsRaised(ProgramSession& s) {
  const int rects[4][4] = {
      {0, 173, 17, 185}, {39, 173, 57, 185}, {0, 187, 17, 199}, {39, 187, 57, 199}};
  for (const auto& r : rects) {
    for (int x = r[0]; x <= r[2]; ++x) {
      if (s.pixel(x, r[1]) == 251 || s.pixel(x, r[3]) == 251) return false;
    }
    for (int y = r[1]; y <= r[3]; ++y) {
      if (s.pixel(r[0], y) == 251 || s.pixel(r[2], y) == 251) return false;
    }
  }
  return s.pixel(17, 173) == 254 && s.pixel(0, 185) == 252;
}

TEST(StartUp, TitleThenMainScreenInTheDefaultColours) {
  ProgramSession s;
  const Machine& m = s.machine();
  s.run(50);
  EXPECT_EQ(m.dac.entries(), logoPalette());
  EXPECT_TRUE(showsImage(m, logoStepX(1), logoStepY(1), logoStep(1)));
  s.run(600);  // 650 ms: the whole logo, held for four seconds
  EXPECT_EQ(m.dac.entries(), logoPalette());
  EXPECT_TRUE(showsImage(m, logoStepX(7), logoStepY(7), logoStep(7)));
  s.run(3900);  // 4550 ms: still held
  EXPECT_EQ(m.dac.entries(), logoPalette());
  s.run(300);  // 4850 ms: fading, the logo still on the screen
  EXPECT_NE(m.dac.entries(), logoPalette());
  EXPECT_FALSE(allBlack(m.dac.entries()));
  EXPECT_TRUE(showsImage(m, logoStepX(7), logoStepY(7), logoStep(7)));
  s.run(kStartupMs - 4850);
  EXPECT_EQ(m.dac.entries(), defaultPalette());
  EXPECT_EQ(s.program().workPalette, defaultPalette());
  EXPECT_EQ(s.pixel(0, 12), 224);   // the preview's frame
  EXPECT_EQ(s.pixel(200, 100), 0);  // the zoom view is empty
  EXPECT_EQ(textAt(m, 22, 176, 2), "61");
  EXPECT_EQ(textAt(m, 22, 190, 2), "38");
  EXPECT_EQ(textAt(m, 37, 160, 3), asShown("047"));
  EXPECT_EQ(s.pixel(35, 157), 47);
  EXPECT_EQ(s.pixel(60, 170), 47);
  EXPECT_EQ(s.pixel(40, 130), 255 - 246);  // the pencil's cell is marked
  EXPECT_EQ(m.keyboard.typematicDelay(), 0);
  EXPECT_EQ(m.keyboard.typematicRate(), 0);
  const EditorState& e = s.program().editor;
  EXPECT_EQ(e.currentTool, '8');
  EXPECT_EQ(e.toolSize, 4);
  EXPECT_EQ(e.zoomType, 2);
  EXPECT_EQ(e.paletteName, "pal1");
  EXPECT_EQ(e.cut.x1, 10);
  EXPECT_EQ(e.cut.y1, 20);
  EXPECT_FALSE(e.cut.marked());
  ASSERT_NE(e.pictureBuffer, nullptr);
  for (int i = 2; i <= 6; ++i) EXPECT_EQ(e.pictureBuffer[i], 0);
}

// Watches every moment at which a host could show the screen.
struct Observer : HostLink {
  struct Moment {
    uint64_t us;
    Palette dac;
    bool mainScreenDrawn;
  };
  std::vector<Moment> moments;
  void advance(Machine& m, uint64_t targetUs) override {
    moments.push_back({m.nowUs(), m.dac.entries(), m.video.pixel(67, 15) == 224});
    m.setNow(targetUs);
  }
};

TEST(StartUp, MainScreenIsDrawnWhileTheColoursAreBlack) {
  Machine m;
  Program p(m);
  Observer observer;
  m.attach(&observer, 0);
  startProgram(p);
  m.attach(nullptr);
  ASSERT_FALSE(observer.moments.empty());
  // Nothing of the main screen was ever there to be shown before the default colours came, and
  // the last chance to show anything before them found the colours black.
  for (const Observer::Moment& moment : observer.moments) EXPECT_FALSE(moment.mainScreenDrawn);
  EXPECT_TRUE(allBlack(observer.moments.back().dac));
  EXPECT_EQ(m.dac.entries(), defaultPalette());
  EXPECT_EQ(m.video.pixel(67, 15), 224);
  for (const Observer::Moment& moment : observer.moments) {
    if (moment.us > 1000 && moment.us < 4500 * 1000) {
      EXPECT_EQ(moment.dac, logoPalette()) << moment.us;
    }
  }
}

TEST(StartUp, LanguageComesFromTheFirstArgument) {
  struct Case {
    std::vector<std::string> arguments;
    Language expected;
  } cases[] = {
      {{"/0"}, Language::English}, {{"/0", "x"}, Language::English}, {{}, Language::Spanish},
      {{"/1"}, Language::Spanish}, {{"/00"}, Language::Spanish},     {{"/O"}, Language::Spanish},
      {{"0"}, Language::Spanish},  {{"x", "/0"}, Language::Spanish}, {{"/0 "}, Language::Spanish},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
    SessionOptions options;
    options.arguments = c.arguments;
    ProgramFixture f(options);
    EXPECT_EQ(f.p.editor.language, c.expected);
  }
}

TEST(MainLoop, QuitRequestEndsTheLoopWithTheClosingTitle) {
  ProgramSession s;
  s.run(kStartupMs);
  s.program().editor.quitRequest = true;
  s.run(1000);  // the main screen has faded; the logo is shown in its own colours
  ASSERT_FALSE(s.ended());
  EXPECT_EQ(s.machine().dac.entries(), logoPalette());
  EXPECT_TRUE(showsImage(s.machine(), logoStepX(7), logoStepY(7), logoStep(7)));
  EXPECT_EQ(s.pixel(0, 12), 0);  // the screen was cleared round it
  s.run(1700);                   // the logo shrinks
  EXPECT_FALSE(showsImage(s.machine(), logoStepX(7), logoStepY(7), logoStep(7)));
  s.run(1000);
  ASSERT_TRUE(s.ended());
  EXPECT_EQ(s.exitCode(), 0);
  EXPECT_TRUE(allBlack(s.machine().dac.entries()));
  EXPECT_FALSE(s.machine().graphics.inGraphicsMode());
}

TEST(MainLoop, HeldSizeButtonStepsEvery120Ms) {
  ProgramSession s;
  s.run(kStartupMs);
  const EditorState& e = s.program().editor;
  pointTo(s, kLessX, kWidthY);
  s.down(kLeftButton);
  s.run(50);
  EXPECT_EQ(e.spriteWidthM1, 60);
  EXPECT_EQ(s.pixel(0, 173), 251);  // pressed
  s.run(120);
  EXPECT_EQ(e.spriteWidthM1, 59);
  s.run(830);  // one second in: the ninth step was at about 960 ms
  EXPECT_EQ(e.spriteWidthM1, 52);
  EXPECT_EQ(e.zoomRight, 52 * 4 + 68);
  EXPECT_EQ(widthField(s), "52");
  s.up(kLeftButton);
  s.run(200);  // the release is seen once the pause of the last step is over
  EXPECT_TRUE(sizeButtonsRaised(s));

  // Holding ">>" runs up to the limit and then keeps the pressed look without changing anything.
  pointTo(s, kMoreX, kWidthY);
  s.down(kLeftButton);
  s.run(2000);
  EXPECT_EQ(e.spriteWidthM1, 61);
  EXPECT_EQ(e.zoomRight, 312);
  EXPECT_EQ(widthField(s), "61");
  EXPECT_EQ(s.pixel(39, 173), 251);
  EXPECT_EQ(s.pixel(57, 185), 251);
  EXPECT_EQ(e.spriteHeightM1, 38);
  s.up(kLeftButton);
  s.run(200);
  EXPECT_TRUE(sizeButtonsRaised(s));
}

TEST(MainLoop, SizeButtonsStopAtTheirLimits) {
  struct Case {
    const char* what;
    int x, y;
    bool width;
    int16_t start, expected;
  } cases[] = {
      {"width <<", kLessX, kWidthY, true, 3, 0},
      {"width >>", kMoreX, kWidthY, true, 58, 61},
      {"height <<", kLessX, kHeightY, false, 2, 0},
      {"height >>", kMoreX, kHeightY, false, 35, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramSession s;
    s.run(kStartupMs);
    EditorState& e = s.program().editor;
    (c.width ? e.spriteWidthM1 : e.spriteHeightM1) = c.start;
    pointTo(s, c.x, c.y);
    s.down(kLeftButton);
    s.run(1000);
    s.up(kLeftButton);
    s.run(50);
    EXPECT_EQ(c.width ? e.spriteWidthM1 : e.spriteHeightM1, c.expected);
    EXPECT_EQ(e.zoomRight, e.spriteWidthM1 * 4 + 68);
    EXPECT_EQ(e.zoomBottom, e.spriteHeightM1 * 4 + 16);
    const std::string shown = c.width ? widthField(s) : heightField(s);
    EXPECT_EQ(shown,
              c.expected < 10 ? std::to_string(c.expected) + " " : std::to_string(c.expected));
  }
}

TEST(MainLoop, GoingFromTwoDigitsToOneLeavesNoStaleDigit) {
  ProgramSession s;
  s.run(kStartupMs);
  s.program().editor.spriteHeightM1 = 11;
  pointTo(s, kLessX, kHeightY);
  s.click(kLeftButton);
  s.run(200);
  EXPECT_EQ(heightField(s), "10");
  s.click(kLeftButton);
  s.run(200);
  EXPECT_EQ(s.program().editor.spriteHeightM1, 9);
  EXPECT_EQ(heightField(s), "9 ");
}

TEST(MainLoop, EnterIsOnePressAndThenARelease) {
  ProgramSession s;
  s.run(kStartupMs);
  pointTo(s, kLessX, kWidthY);
  s.key("enter");
  s.run(300);
  EXPECT_EQ(s.program().editor.spriteWidthM1, 60);
  EXPECT_TRUE(sizeButtonsRaised(s));
  s.key("enter");
  s.run(300);
  EXPECT_EQ(s.program().editor.spriteWidthM1, 59);
}

// The strip cell of colour c, where the pointer picks it.
int stripX(int c) {
  return 60 + 4 * (c % 64);
}
int stripY(int c) {
  return 176 + 4 * (c / 64);
}

TEST(MainLoop, HeldRightButtonPicksOneColour) {
  ProgramSession s;
  s.run(kStartupMs);
  const EditorState& e = s.program().editor;
  pointTo(s, stripX(100), stripY(100));
  s.down(kRightButton);
  s.run(50);
  EXPECT_EQ(e.currentColour, 100);
  EXPECT_EQ(s.pixel(35, 157), 100);
  EXPECT_EQ(textAt(s.machine(), 37, 160, 3), asShown("100"));
  EXPECT_EQ(s.machine().graphics.getColor(), 100);
  s.move(1, 0);  // still held, over colour 101
  s.run(50);
  EXPECT_EQ(e.currentColour, 100);
  s.up(kRightButton);
  s.run(50);
  s.key("0");  // '0' is the right button
  s.run(50);
  EXPECT_EQ(e.currentColour, 101);
}

TEST(MainLoop, RightStraightAfterLeftPicks) {
  ProgramSession s;
  s.run(kStartupMs);
  pointTo(s, stripX(7), stripY(7));
  s.down(kLeftButton);
  s.run(50);
  EXPECT_EQ(s.program().editor.currentColour, 47);
  s.up(kLeftButton);
  s.down(kRightButton);
  s.run(50);
  EXPECT_EQ(s.program().editor.currentColour, 7);
}

TEST(MainScreen, ColourNumberHasThreeDigits) {
  struct Case {
    uint8_t colour;
    const char* shown;
  } cases[] = {{5, "005"}, {47, "047"}, {200, "200"}, {0, "000"}, {255, "255"}};
  ProgramFixture f;
  for (const Case& c : cases) {
    f.p.editor.currentColour = c.colour;
    showCurrentColour(f.p);
    EXPECT_EQ(textAt(f.m, 37, 160, 3), asShown(c.shown));
    EXPECT_EQ(f.pixel(36, 158), c.colour);
    EXPECT_EQ(f.m.graphics.getFillColor(), c.colour);
  }
}

TEST(MainScreen, SaveUnderStaysInStepWithWhatIsDrawnUnderThePointer) {
  ProgramFixture f;
  Program& p = f.p;
  // Redrawn with the pointer resting on the marked tool cell: moving away shows the mark.
  p.pointer.x = 36;
  p.pointer.y = 128;
  drawMainScreen(p);
  drawPointer(p);
  erasePointer(p);
  EXPECT_EQ(f.pixel(36, 128), 255 - 246);

  // A colour picked with the pointer over the top of the swatch: the swatch under the pointer
  // comes back in the new colour.
  p.pointer.x = 56;
  p.pointer.y = 152;
  saveUnderPointer(p);
  drawPointer(p);
  p.pointer.buttonsBefore = 0;
  p.pointer.buttonsNow = kRightButton;
  dispatchPress(p);
  const uint8_t picked = p.editor.currentColour;
  EXPECT_NE(picked, 47);
  erasePointer(p);
  EXPECT_EQ(f.pixel(57, 157), picked);
}

TEST(MainLoop, ReleaseShowsTheHintUnderThePointer) {
  ProgramSession s;
  s.run(kStartupMs);
  const std::string hint = textAt(s.machine(), 60, 193, 36);
  pointTo(s, 100, 192);
  showMessage(s.program(), "AN OLD MESSAGE                      ");
  s.click(kLeftButton);
  s.run(50);
  EXPECT_EQ(s.pixel(101, 193), 255);  // the pointer is on top
  pointTo(s, 100, 160);
  EXPECT_EQ(textAt(s.machine(), 60, 193, 36), hint);
}

TEST(MainLoop, TopBarActsOnAFreshPressOnly) {
  ProgramSession s;
  s.run(kStartupMs);
  // The gaps of the bar do nothing.
  for (int x : {144, 216, 232, 252, 304}) {
    SCOPED_TRACE(x);
    pointTo(s, x, 4);
    const std::vector<uint8_t> before = visibleScreen(s.machine());
    s.click(kLeftButton);
    s.run(300);
    EXPECT_EQ(countDifferences(before, visibleScreen(s.machine())), 0);
  }
  // Dragging onto the help button with the button held opens nothing.
  pointTo(s, 200, 100);
  s.down(kLeftButton);
  s.run(50);
  pointTo(s, 312, 4);
  const std::vector<uint8_t> held = visibleScreen(s.machine());
  s.run(300);
  EXPECT_LT(countDifferences(held, visibleScreen(s.machine())), 50);
  s.up(kLeftButton);
  s.run(50);
  // A fresh press on it opens the current tool's help page over the whole screen.
  const std::vector<uint8_t> before = visibleScreen(s.machine());
  s.click(kLeftButton);
  s.run(300);
  EXPECT_GT(countDifferences(before, visibleScreen(s.machine())), 5000);
}

// The panels and help take the screen only after a marked cut is dropped; the Files panel keeps
// it, and so do the presses that open nothing.
TEST(Dispatch, WhichPressesDropAMarkedCut) {
  struct Case {
    const char* what;
    int x, y;
    uint8_t now, before;
    bool dropped;
  } cases[] = {
      {"files", 16, 4, kLeftButton, 0, false},
      {"sprites", 100, 4, kLeftButton, 0, true},
      {"palette", 180, 4, kLeftButton, 0, true},
      {"animation", 280, 4, kLeftButton, 0, true},
      {"help", 312, 4, kLeftButton, 0, true},
      {"bar gap", 144, 4, kLeftButton, 0, false},
      {"held on sprites", 100, 4, kLeftButton, kLeftButton, false},
      {"right button on sprites", 100, 4, kRightButton, 0, false},
      {"tool column", 8, 64, kLeftButton, 0, true},
      {"held on the tool column", 8, 64, kLeftButton, kLeftButton, false},
      {"size button", 8, 176, kLeftButton, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFixture f;
    Program& p = f.p;
    p.editor.cut = CutRect{10, 20, 30, 40};
    p.pointer.x = int16_t(c.x);
    p.pointer.y = int16_t(c.y);
    p.pointer.buttonsNow = c.now;
    p.pointer.buttonsBefore = c.before;
    // A click closes the help page; a panel closes by its ESC.
    const std::string_view what = c.what;
    const char* close = "wait 100\nclick left";
    if (what == "files") close = "wait 100\nmove 26 5\nwait 20\nclick left";     // to (120,24)
    if (what == "sprites") close = "wait 100\nmove 24 5\nwait 20\nclick left";   // to (196,24)
    if (what == "palette") close = "wait 100\nmove 20 4\nwait 20\nclick left";   // to (260,20)
    if (what == "animation") close = "wait 100\nmove 4 5\nwait 20\nclick left";  // to (296,24)
    f.script(close);
    dispatchPress(p);
    EXPECT_EQ(p.editor.cut.marked(), !c.dropped);
  }
}

TEST(MainLoop, ToolColumnSelectsOnAFreshPressOnly) {
  ProgramSession s;
  s.run(kStartupMs);
  const uint8_t* picture = mainScreenPicture() + 4;
  const int sprayX = 24, sprayY = 76;  // inside the spray's cell, clear of the pointer
  // Held from the zoom view into the column: nothing is selected.
  pointTo(s, 100, 100);
  s.down(kLeftButton);
  s.run(50);
  pointTo(s, 8, 64);
  s.run(100);
  s.up(kLeftButton);
  s.run(50);
  EXPECT_EQ(s.program().editor.currentTool, '8');
  EXPECT_EQ(s.pixel(sprayX, sprayY), picture[320 * sprayY + sprayX]);

  s.click(kLeftButton);
  s.run(100);
  EXPECT_EQ(s.program().editor.currentTool, '1');
  EXPECT_EQ(s.pixel(sprayX, sprayY), 255 - picture[320 * sprayY + sprayX]);
  EXPECT_EQ(s.pixel(40, 130), picture[320 * 130 + 40]);  // the pencil's mark is gone
}

TEST(OutOfMemory, EndsWithTheBannerAndTheLanguagesLine) {
  struct Case {
    size_t capacity;
    std::vector<std::string> arguments;
    const char* line;
  } cases[] = {
      // Enough for the pointer but not for the picture buffer.
      {60000, {}, "Este programa requiere 540kb,  580kb es recomendado."},
      {60000, {"/0"}, "Is required 540kb for this program, 580kb is recommended."},
      // Not even the pointer's few bytes: the program ends the same way, in the default language.
      {16, {}, "Este programa requiere 540kb,  580kb es recomendado."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    SessionOptions options;
    options.arguments = c.arguments;
    options.arenaCapacity = c.capacity;
    ProgramSession s(options);
    s.run(kStartupMs);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(s.exitCode(), 1);
    EXPECT_EQ(s.console(),
              std::string("Quilbo v 2.3 - sprite editor for the 320x200 screen\n") + c.line + "\n");
    EXPECT_FALSE(s.machine().graphics.inGraphicsMode());
  }
}

TEST(OutOfMemory, HandlerStaysInstalledForLaterAllocations) {
  SessionOptions options;
  options.arguments = {"/0"};
  ProgramSession s(options);
  s.run(kStartupMs);
  ASSERT_FALSE(s.ended());
  s.machine().arena.allocate(s.machine().arena.maxAvail());  // fits: nothing happens
  EXPECT_TRUE(s.console().empty());
}

}  // namespace
}  // namespace quilbo
