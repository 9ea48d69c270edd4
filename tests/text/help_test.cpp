// The help pages: each page as it stands over the screen, and the screen put back.
#include "text/help.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "assets/main_screen_art.h"
#include "platform/image_block.h"
#include "screen_text.h"
#include "shell/main_loop.h"
#include "support/session.h"

namespace quilbo {
namespace {

using testing::asShown;
using testing::firstDifference;
using testing::Picture;
using testing::ProgramSession;
using testing::SessionOptions;
using testing::textAt;

using PageLines = std::vector<std::pair<int, std::string>>;

// A help page as it should stand over `screen`: the box, its two dashed rules, the lines of the
// page and the footer, put together from the page's rules rather than by the program's drawing.
Picture helpPage(Picture screen, const PageLines& lines, const std::string& footer) {
  for (int y = 15; y <= 172; ++y) {
    for (int x = 67; x <= 316; ++x) {
      bool edge = x == 67 || x == 316 || y == 15 || y == 172;
      screen.at(x, y) = edge ? 224 : 235;
    }
  }
  // The rules repeat the caret every 6 pixels; a copy whose cell would pass x = 319 is skipped.
  for (int k = 0; k < 42; ++k) {
    int x = 68 + 6 * k;
    if (x + 7 > 319) continue;
    for (int y : {20, 156}) {
      for (int col = 2; col <= 5; ++col) screen.at(x + col, y + 6) = 255;
      for (int col = 1; col <= 4; ++col) screen.at(x + col, y + 7) = 224;
    }
  }
  for (const auto& [y, text] : lines) screen.text(69, y, text);
  screen.text(69, 164, footer);
  return screen;
}

const PageLines kContinualLineSpanish = {
    {17, "INFORMACION SOBRE LINEAS SEGUIDAS"},
    {30, "MANTEN EL BOTON IZQ PARA DIBUJAR LA"},
    {38, "LINEA; USE EL RATON PARA ELEGIR LA "},
    {46, "LONGITUD Y LA DIRECCION:"},
    {62, "LA SIGUIENTES LINEAS SE UNIRAN A LA"},
    {70, "ULTIMA LINEA TRAZADA:"},
    {86, "PULSE EL BOTON DERECHO SOBRE EL"},
    {94, "COLOR QUE DESEA SER ELEGIDO COMO"},
    {102, "COLOR ACTIVO:"},
};
const PageLines kContinualLineEnglish = {
    {17, "INFORMATION ABOUT CONTINUAL LINE"},    {30, "HOLD THE LEFT BUTTON TO DRAW THE "},
    {38, "LINE; USE THE MOUSE TO CHOOSE THE "},  {46, "LENGTH AND THE DIRECTION:"},
    {62, "THE NEXT LINES WILL JOIN TO THE    "}, {70, "LAST LINE:"},
    {86, "TO CHOOSE THE CURREN COLOR PRESS"},    {94, "THE RIGHT BUTON OVER THE COLOR:"},
};

// Runs start-up, then showHelp with the given arguments, keeping what the test needs to see of
// the moments around it.
struct HelpRun {
  Picture before, after;
  size_t arenaBefore = 0, arenaAfter = 0;
  uint64_t startUs = 0, returnedUs = 0;
  bool returned = false;
};

std::function<void(Program&)> helpEntry(HelpRun& run, char context, char tool,
                                        const uint8_t* background, size_t leaveFree = 0) {
  return [&run, context, tool, background, leaveFree](Program& p) {
    startProgram(p);
    if (leaveFree) p.m.arena.allocate(p.m.arena.maxAvail() - leaveFree);
    run.before = Picture::of(p.m);
    run.arenaBefore = p.m.arena.used();
    run.startUs = p.m.nowUs();
    showHelp(p, context, tool, background);
    run.returnedUs = p.m.nowUs();
    run.returned = true;
    run.after = Picture::of(p.m);
    run.arenaAfter = p.m.arena.used();
    p.m.delay(600'000);
  };
}

// Runs start-up and then the first `ms` of the page, well before its first reminder beep.
void runIntoPage(ProgramSession& s, const HelpRun& run, uint32_t ms = 500) {
  for (int i = 0; i < 200 && run.startUs == 0; ++i) s.run(50);
  ASSERT_GT(run.startUs, 0u);
  s.run(uint32_t((run.startUs + ms * 1000 - s.machine().nowUs()) / 1000));
}

TEST(Help, ToolPageIsDrawnOverTheScreenAndTakenAwayAgain) {
  struct Case {
    SessionOptions options;
    const PageLines* lines;
    std::string footer;
  } cases[] = {
      {{}, &kContinualLineSpanish, "   PULSE UNA TECLA PARA CONTINUAR"},
      {{{"/0"}}, &kContinualLineEnglish, "   PRESS ANY KEY FOR CONTINUE    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.footer);
    HelpRun run;
    ProgramSession s(c.options, helpEntry(run, '<', '9', nullptr));
    runIntoPage(s, run);
    ASSERT_FALSE(run.returned);
    EXPECT_EQ(firstDifference(s.machine(), helpPage(run.before, *c.lines, c.footer)), "");

    s.key("x");
    uint64_t keyUs = s.machine().nowUs();
    s.run(300);
    ASSERT_TRUE(run.returned);
    // Everything is as it was, the pointer included, and the page's memory is given back; the
    // page leaves 100 ms after the key.
    EXPECT_EQ(firstDifference(s.machine(), run.before), "");
    EXPECT_EQ(run.arenaAfter, run.arenaBefore);
    EXPECT_GE(run.returnedUs - keyUs, 100'000u);
    EXPECT_LT(run.returnedUs - keyUs, 101'000u);
  }
}

// What a context puts back under its page.
enum class PutBack { Nothing, PanelBackground, MainScreen };

TEST(Help, EveryContextShowsItsPageOverItsPicture) {
  // A panel background that stands out: 60 x 40 pixels of colour 99.
  std::vector<uint8_t> background = makeImage(60, 40, 99);
  struct Case {
    char context, tool;
    bool english;
    std::string title;
    PutBack put;
    int x;  // where the panel background goes back
  } cases[] = {
      {'<', '1', true, "       INFORMATION ABOUT  SPRAY", PutBack::Nothing, 0},
      {'<', '6', false, " INFORMACION SOBRE GOMA DE BORRAR", PutBack::Nothing, 0},
      {'<', '8', true, "   INFORMATION ABOUT PENCIL", PutBack::Nothing, 0},
      {'1', '8', true, "  INFORMATION ABOUT FILES PANEL", PutBack::PanelBackground, 20},
      {'2', '8', false, "  INFORMACION SOBRE PANEL SPRITES", PutBack::PanelBackground, 92},
      {'3', '8', true, " INFORMATION ABOUT PALETTE PANEL", PutBack::PanelBackground, 164},
      {'4', '8', true, "INFORMATION ABOUT SET COLOR PANEL", PutBack::PanelBackground, 164},
      {'5', '8', false, " INFORMACION SOBRE PANEL ANIMACION", PutBack::PanelBackground, 192},
      {'6', '8', true, "  INFORMATION ABOUT TIME PANEL", PutBack::MainScreen, 0},
      {'7', '8', false, "   INFORMACION SOBRE DIRECTORIO", PutBack::MainScreen, 0},
      {'8', '8', true, " INFORMATION ABOUT PCXSPR PANEL", PutBack::PanelBackground, 1},
      {'9', '8', true, " INFORMATION ABOUT DIRECTORY PANEL", PutBack::PanelBackground, 1},
  };
  const uint8_t* bare = imagePixels(mainScreenPicture());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.context) + c.tool);
    HelpRun run;
    SessionOptions options;
    if (c.english) options.arguments = {"/0"};
    ProgramSession s(options, helpEntry(run, c.context, c.tool, background.data()));
    runIntoPage(s, run);
    ASSERT_FALSE(run.returned);
    EXPECT_EQ(textAt(s.machine(), 69, 17, int(c.title.size())), asShown(c.title));
    // Row 10 lies above the box: it shows the picture put back, or the screen as it was.
    for (int x = 0; x < 320; ++x) {
      uint8_t expected = run.before.at(x, 10);
      if (c.put == PutBack::MainScreen) expected = bare[10 * 320 + x];
      if (c.put == PutBack::PanelBackground && x >= c.x && x < c.x + 60) expected = 99;
      ASSERT_EQ(s.pixel(x, 10), expected) << "x " << x;
    }
    for (int page = 0; page < (c.context == '5' ? 2 : 1); ++page) {
      s.key("x");
      s.run(300);
    }
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(firstDifference(s.machine(), run.before), "");
  }
}

TEST(Help, AnimationPageNeedsTwoDismissals) {
  HelpRun run;
  ProgramSession s({}, helpEntry(run, '5', '8', nullptr));
  runIntoPage(s, run);
  EXPECT_EQ(textAt(s.machine(), 69, 30, 35), asShown(">LOAD: CARGA UNA ANIMACION DE DISCO"));
  EXPECT_EQ(textAt(s.machine(), 69, 126, 21), asShown(">ESC: SALE DEL PANEL:"));

  s.click(kLeftButton);
  s.run(300);
  ASSERT_FALSE(run.returned);
  // The box is drawn afresh: the second page has no line at y = 126.
  EXPECT_EQ(textAt(s.machine(), 69, 17, 34), asShown(" INFORMACION SOBRE PANEL ANIMACION"));
  EXPECT_EQ(textAt(s.machine(), 69, 30, 33), asShown(">BOTON PLAY: REPRODUCE ANIMACION:"));
  EXPECT_EQ(textAt(s.machine(), 69, 118, 23), asShown("PARA MOVIMIENTO RAPIDO:"));
  EXPECT_EQ(textAt(s.machine(), 69, 126, 21), std::string(21, ' '));

  s.key("n");
  s.run(300);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(firstDifference(s.machine(), run.before), "");
}

TEST(Help, ThePressThatOpensTheAnimationPageDoesNotTurnItOver) {
  // As from the panel's help button: the page opens while the left button is still down.
  HelpRun run;
  ProgramSession s({}, [&run](Program& p) {
    startProgram(p);
    run.before = Picture::of(p.m);
    while (p.m.mouseButtons() == 0) {
    }
    run.startUs = p.m.nowUs();
    showHelp(p, '5', '8', nullptr);
    run.returned = true;
    p.m.delay(600'000);
  });
  s.run(5000);
  s.down(kLeftButton);
  s.run(300);
  ASSERT_GT(run.startUs, 0u);
  s.up(kLeftButton);
  s.run(300);
  ASSERT_FALSE(run.returned);
  EXPECT_EQ(textAt(s.machine(), 69, 30, 35), asShown(">LOAD: CARGA UNA ANIMACION DE DISCO"));

  s.click(kLeftButton);
  s.run(300);
  EXPECT_EQ(textAt(s.machine(), 69, 30, 33), asShown(">BOTON PLAY: REPRODUCE ANIMACION:"));
  s.key("n");
  s.run(300);
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(firstDifference(s.machine(), run.before), "");
}

TEST(Help, WithoutMemoryForTheScreenOnlyBeepsAndSaysSo) {
  const uint32_t screenBlock = 64006;  // a capture of the whole screen
  for (uint32_t leaveFree : {screenBlock - 1, screenBlock}) {
    SCOPED_TRACE(leaveFree);
    HelpRun run;
    ProgramSession s({{"/0"}}, helpEntry(run, '<', '8', nullptr, leaveFree));
    runIntoPage(s, run);
    bool shortOfMemory = leaveFree < screenBlock;
    ASSERT_EQ(run.returned, shortOfMemory);
    if (!shortOfMemory) {
      EXPECT_EQ(textAt(s.machine(), 69, 17, 27), asShown("   INFORMATION ABOUT PENCIL"));
      continue;
    }
    EXPECT_FALSE(s.ended());  // the out-of-memory ending is not taken
    EXPECT_EQ(run.arenaAfter, run.arenaBefore);
    Picture expected = run.before;
    expected.text(60, 193, " NOT ENOUGH MEMORY FOR INFORMATION  ");
    EXPECT_EQ(firstDifference(s.machine(), expected), "");
    std::vector<ToneChange> tones = s.tones();
    ASSERT_GE(tones.size(), 3u);
    const ToneChange* beep = &tones[tones.size() - 3];
    EXPECT_EQ(beep[0].hz, 80);
    EXPECT_EQ(beep[1].hz, 100);
    EXPECT_EQ(beep[1].timeUs - beep[0].timeUs, 30'000u);
    EXPECT_EQ(beep[2].hz, 0);
    EXPECT_EQ(beep[2].timeUs - beep[1].timeUs, 100'000u);
  }
}

}  // namespace
}  // namespace quilbo
