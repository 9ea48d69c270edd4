// The name prompt, the yes/no question and the error reports.
#include "text/prompts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_text.h"
#include "support/session.h"

namespace quilbo {
namespace {

using testing::asShown;
using testing::ProgramFixture;
using testing::SessionOptions;
using testing::textAt;

const std::string kBlankLine(36, ' ');

SessionOptions english() {
  return SessionOptions{{"/0"}, MemoryArena::kDefaultCapacity, {}};
}

// ---------------------------------------------------------------------------------------------
// Name entry

struct NameCase {
  const char* name;
  std::string defaultName;
  std::string input;     // script queued before the entry starts
  std::string returned;  // what enterName gives back
  std::string field;     // the cells of the field afterwards, from its left end
  bool promptStays;      // the entry message is left on the message line
};

TEST(EnterName, ReturnsWhatWasTypedAndLeavesTheFieldAsDrawn) {
  const NameCase cases[] = {
      {"typing and Backspace", "", "type ab\nkey backspace\ntype c\nkey enter", "AC", "AC ", false},
      {"full stop and hyphen are ignored", "", "type a.-b\nkey enter", "AB", "AB ", false},
      {"other keys are ignored too", "", "type a,*\nkey tab\nkey space\ntype b\nkey enter", "AB",
       "AB ", false},
      {"an extended key types nothing", "", "type a\nkey up\nkey f1\ntype b\nkey enter", "AB",
       "AB ", false},
      {"signs of the font are kept", "", "type ?<>@\nkey enter", "?<>@", "?<>@ ", false},
      {"the ninth character ends the entry", "", "type abcdefghijk", "ABCDEFGHI", "ABCDEFGHI ",
       true},
      {"right button deletes, left confirms", "",
       "type abc\nwait 300\nclick right\nwait 300\nclick left", "AB", "AB ", false},
      {"middle button cancels", "", "type abc\nwait 300\nclick middle", "", "         ", false},
      {"Esc after a pre-filled name", "SUNSET", "wait 500\nkey esc", "", "         ", false},
      {"Enter keeps the pre-filled name", "SUNSET", "wait 500\nkey enter", "SUNSET", "SUNSET ",
       false},
      {"Backspace on a pre-filled name", "SUNSET", "key backspace\nkey backspace\nkey enter",
       "SUNS", "SUNS   ", false},
      {"Backspace on an empty name", "", "key backspace\ntype 7\nkey enter", "7", "7 ", false},
      {"keys typed with the Enter are not the entry's", "", "type ab\nkey enter\ntype xy", "AB",
       "AB ", false},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture f;
    f.p.text.defaultName = c.defaultName;
    f.script(c.input);
    std::string name = enterName(f.p, 100, 60);
    EXPECT_EQ(name, c.returned);
    EXPECT_EQ(textAt(f.m, 100, 60, int(c.field.size())), asShown(c.field));
    std::string line = c.promptStays ? "     USE EL TECLADO O EL RATON     " : kBlankLine;
    EXPECT_EQ(textAt(f.m, 60, 193, int(line.size())), asShown(line));
    // Whatever was typed for the entry and is still waiting goes with it, so that nothing of it
    // acts on what lies under the prompt.
    EXPECT_FALSE(f.m.keyboard.keyAvailable());
  }
}

TEST(EnterName, CaretBlinksWhileNothingIsTyped) {
  ProgramFixture f(english());
  f.p.text.defaultName = "AB";
  std::string dir = f.directory().string();
  // A pass with nothing typed takes 100 ms and blanks the caret cell for the second 50 ms.
  std::string dumps;
  for (int i = 0; i < 8; ++i) {
    dumps += std::string(i == 0 ? "wait 12" : "wait 25") + "\ndump screen " + dir + "/s" +
             std::to_string(i) + "\n";
  }
  f.script(dumps + "wait 100\nkey enter");
  EXPECT_EQ(enterName(f.p, 100, 60), "AB");
  EXPECT_EQ(textAt(f.m, 60, 193, 36), kBlankLine);

  std::string caretSeen;
  for (int i = 0; i < 8; ++i) {
    Machine shown;
    ASSERT_TRUE(testing::loadScreenDump(dir + "/s" + std::to_string(i), shown));
    // The caret's stroke is on row 6 of the cell after the name, columns 2..5.
    caretSeen += shown.video.pixel(100 + 14 + 3, 60 + 6) == 255 ? 'c' : '-';
  }
  EXPECT_EQ(caretSeen, "cc--cc--");
}

// ---------------------------------------------------------------------------------------------
// Yes or no

TEST(AskYesNo, AnswersByKeyAndButton) {
  struct Case {
    const char* input;
    bool yes;
  } cases[] = {
      {"key y", true},           {"key Y", true},         {"key s", true},
      {"key S", true},           {"key n", false},        {"key esc", false},
      {"key enter", false},      {"key up", false},       {"click left", true},
      {"click right", false},    {"click middle", false}, {"down left+right", false},
      {"wait 700\nkey s", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ProgramFixture f;
    f.script(c.input);
    EXPECT_EQ(askYesNo(f.p), c.yes);
  }
}

TEST(AskYesNo, TakesTheWholeKeyAndKeepsItAsLastKey) {
  ProgramFixture f;
  f.script("key up\ntype x");
  EXPECT_FALSE(askYesNo(f.p));
  EXPECT_EQ(f.p.pointer.lastKey, 72);  // the scan code of the up arrow
  // Its scan code is not left behind to be read as a key of its own.
  ASSERT_TRUE(f.m.keyPressed());
  EXPECT_EQ(f.m.readKey(), 'x');
}

TEST(AskYesNo, RemindsWithABeepWhileItWaits) {
  ProgramFixture f;
  uint64_t start = f.m.nowUs();
  size_t before = f.m.speaker.log().size();
  f.script("wait 4000\nkey n");
  EXPECT_FALSE(askYesNo(f.p));
  // Each pass reads the buttons and tests the keyboard: 100 us. The first reminder comes after
  // 12,000 passes, the next 18,000 passes after the end of the first.
  std::vector<std::pair<uint64_t, uint16_t>> tones;
  for (size_t i = before; i < f.m.speaker.log().size(); ++i) {
    tones.emplace_back(f.m.speaker.log()[i].timeUs - start, f.m.speaker.log()[i].hz);
  }
  std::vector<std::pair<uint64_t, uint16_t>> expected = {
      {1'200'000, 20}, {1'230'000, 50}, {1'330'000, 0},
      {3'130'000, 20}, {3'160'000, 50}, {3'260'000, 0},
  };
  EXPECT_EQ(tones, expected);
}

// ---------------------------------------------------------------------------------------------
// Overwrite confirmation

struct OverwriteCase {
  const char* name;
  SessionOptions options;
  std::string fileName;
  std::string input;
  bool keep;                // the file must not be written
  std::string line;         // the message line afterwards
  std::string defaultName;  // the shared buffer afterwards
};

TEST(ConfirmOverwrite, AsksOnlyWhenTheFileExists) {
  std::vector<std::pair<std::string, std::string>> files = {{"sunset.spr", "x"},
                                                            {"abcdefgh.spr", "y"}};
  const std::string hint = "RATON BOTON IZQ PARA PINTAR PIXEL   ";
  const OverwriteCase cases[] = {
      {"yes overwrites",
       {{}, MemoryArena::kDefaultCapacity, files},
       "sunset.spr",
       "key s",
       false,
       kBlankLine,
       "sunset.spr"},
      {"no keeps the file",
       {{}, MemoryArena::kDefaultCapacity, files},
       "SUNSET.SPR",
       "key n",
       true,
       "          FICHERO NO SALVADO        ",
       "SUNSET.SPR"},
      {"in English",
       {{"/0"}, MemoryArena::kDefaultCapacity, files},
       "Sunset.spr",
       "click right",
       true,
       "           FILE NOT SAVING          ",
       "Sunset.spr"},
      {"a missing file is not asked about",
       {{}, MemoryArena::kDefaultCapacity, files},
       "other.spr",
       "",
       false,
       hint,
       "other.spr"},
      {"a long name is cut to twelve",
       {{}, MemoryArena::kDefaultCapacity, files},
       "abcdefgh.sprXYZ",
       "key s",
       false,
       kBlankLine,
       "abcdefgh.spr"},
      {"a ninth character is not part of the file it would replace",
       {{}, MemoryArena::kDefaultCapacity, files},
       "ABCDEFGHI.spr",
       "key n",
       true,
       "          FICHERO NO SALVADO        ",
       "ABCDEFGHI.sp"},
  };
  for (const OverwriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture f(c.options);
    f.p.text.defaultName = c.fileName;
    if (!c.input.empty()) f.script(c.input);
    EXPECT_EQ(confirmOverwrite(f.p), c.keep);
    EXPECT_EQ(textAt(f.m, 60, 193, 36), asShown(c.line));
    EXPECT_EQ(f.p.text.defaultName, c.defaultName);
  }
}

TEST(ConfirmOverwrite, ShowsTheQuestionWhileItWaits) {
  ProgramFixture f({{"/0"}, MemoryArena::kDefaultCapacity, {{"a.spr", ""}}});
  f.p.text.defaultName = "a.spr";
  std::string dump = f.directory().string() + "/question";
  f.script("wait 100\ndump screen " + dump + "\nkey y");
  EXPECT_FALSE(confirmOverwrite(f.p));
  Machine shown;
  ASSERT_TRUE(testing::loadScreenDump(dump, shown));
  EXPECT_EQ(textAt(shown, 60, 193, 36), asShown("   FILE ALREADY EXISTS OVERWRITE ?  "));
}

// ---------------------------------------------------------------------------------------------
// I/O error report

struct ErrorCase {
  bool english;
  uint8_t code;
  std::string shown;  // the cells of the message line from its start
};

TEST(ReportIoError, ShowsTheCodesTextAsFarAsTheFontGoesAndBeeps) {
  const ErrorCase cases[] = {
      // No English text for 8: the default, which reaches the 36th cell.
      {true, 8, "ERROR DE ENTRADAS Y SALIDAS NUMERO 8"},
      // The text of 18 continues with a letter the font lacks.
      {false, 18, "NO HAY M"},
      // The hyphen ends the English text of 150.
      {true, 150, "DISK IS WRITE"},
      // A three-digit code shows two digits: the third would start past x = 312.
      {false, 200, "ERROR DE ENTRADAS Y SALIDAS NUMERO 20"},
      {true, 130, "THIS GRAPHIC NOT IS 320 X 200 FORMAT"},
      {false, 152, "DRIVER NO PREPARADO                "},
      {false, 1, "ERROR DE ENTRADAS Y SALIDAS NUMERO 1"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.code);
    ProgramFixture f(c.english ? english() : SessionOptions{});
    testing::Picture expected = testing::Picture::of(f.m);
    expected.text(60, 193, c.shown);
    size_t before = f.m.speaker.log().size();
    uint64_t start = f.m.nowUs();
    reportIoError(f.p, c.code);
    // Only the cells of the text change: a stopped text leaves the hint's cells after it, and a
    // cell that would pass the right edge is not drawn at all, nor wrapped onto the next rows.
    EXPECT_EQ(testing::firstDifference(f.m, expected), "");
    EXPECT_EQ(textAt(f.m, 60, 193, int(c.shown.size())), asShown(c.shown));
    const auto& log = f.m.speaker.log();
    ASSERT_EQ(log.size(), before + 3);
    EXPECT_EQ(log[before].timeUs - start, 0u);
    EXPECT_EQ(log[before].hz, 80);
    EXPECT_EQ(log[before + 1].timeUs - start, 30'000u);
    EXPECT_EQ(log[before + 1].hz, 100);
    EXPECT_EQ(log[before + 2].timeUs - start, 130'000u);
    EXPECT_EQ(log[before + 2].hz, 0);
  }
}

}  // namespace
}  // namespace quilbo
