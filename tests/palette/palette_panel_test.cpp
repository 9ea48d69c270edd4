// The Palette panel: SAVE, LOAD, INI, DIR and help through the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/default_palette.h"
#include "assets/tool_pointers.h"
#include "palette/palette_panel_art.h"
#include "palette/palette_panels.h"
#include "palette_test_support.h"
#include "screen/palette_hardware.h"
#include "screen/pointer.h"
#include "support/scenario_helpers.h"
#include "support/session.h"
#include "text/screen_text.h"

namespace quilbo {
namespace {

namespace fs = std::filesystem;
using testing::asShown;
using testing::fileBytes;
using testing::loadScreenDump;
using testing::PanelInput;
using testing::ProgramFixture;
using testing::showsImage;
using testing::textAt;
using testing::visibleScreen;
using testing::withFiles;
namespace at = testing::at;

// A palette unlike the default one: every byte is its offset's low 6 bits.
Palette countingPalette() {
  Palette palette;
  // Masking keeps each byte within 0 to 63, the range of a VGA colour component, so the DAC's
  // entries can be compared byte for byte with the palette. Offset 70, for example, holds 6.
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t(i & 63);
  return palette;
}

// Built from the iterator range rather than from a C string, so zero bytes, such as the one at
// offset 0 of the counting palette, do not end the file's contents early.
std::string paletteBytes(const Palette& palette) {
  return std::string(palette.begin(), palette.end());
}

// Sets the working palette and the DAC together, so that both start out alike and a test can tell
// which of them the panel changed.
void usePalette(ProgramFixture& f, const Palette& palette) {
  f.p.workPalette = palette;
  setDacBlock(f.p, palette);
}

// The whole input is queued before the panel opens, because the call runs the panel on that
// script. The input therefore has to contain a way out of the panel.
void runPanel(ProgramFixture& f, const PanelInput& input) {
  f.script(input.text());
  openPalettePanel(f.p);
}

std::string message(const ProgramFixture& f) {
  return textAt(f.m, 60, 193, 36);
}

// The first pixel that differs outside the 7x7 pointer cells at the two positions and outside
// the message line, or empty.
std::string screenChange(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                         int x1, int y1, int x2, int y2) {
  // Each cell is half open: a pointer at x 10 covers 10 to 16.
  auto underPointer = [](int x, int y, int px, int py) {
    return x >= px && x < px + 7 && y >= py && y < py + 7;
  };
  // Stopping at row 191 leaves out the message line, whose text message() reads from row 193.
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (underPointer(x, y, x1, y1) || underPointer(x, y, x2, y2)) continue;
      // One byte per pixel, 320 to a row: (164, 10) is at index 3364.
      const size_t i = size_t(320 * y + x);
      // Returned as text so that a failed comparison with the empty string prints the place of the
      // first difference.
      if (before[i] != after[i]) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return {};
}

TEST(PalettePanel, OpensOverTheMainScreenWithThePaletteNameAsDefault) {
  ProgramFixture f(withFiles({}));
  // A name unlike the palette's, so that finding "pal1" afterwards shows that opening the panel
  // set it.
  f.p.text.defaultName = "OTHER";
  const std::string dump = (f.directory() / "open").string();
  PanelInput input(f.p);
  input.raw("wait 50\ndump screen " + dump).clickAt(at::kEscape.x, at::kEscape.y);
  runPanel(f, input);
  // The panel is closed again by the time runPanel returns, so its picture is taken from the dump
  // written while it was open, loaded into a machine of its own.
  Machine open;
  ASSERT_TRUE(loadScreenDump(dump, open));
  EXPECT_TRUE(showsImage(open, 164, 10, palettePanelImage()));
  EXPECT_EQ(f.p.text.defaultName, "pal1");
}

TEST(PalettePanel, OpensFromThePaletteLabelOfTheTopBar) {
  testing::ProgramSession s(withFiles({}));
  s.run(testing::kStartupMs);
  testing::pointTo(s, 180, 4);
  s.click(kLeftButton);
  s.run(100);
  // At (180, 4) the 7x7 pointer cell reaches down to row 10, the top row of the panel, and would
  // spoil the comparison with the panel's image.
  testing::pointTo(s, 100, 100);  // off the panel
  EXPECT_TRUE(showsImage(s.machine(), 164, 10, palettePanelImage()));
  testing::pointTo(s, at::kEscape.x, at::kEscape.y);
  s.click(kLeftButton);
  s.run(100);
  EXPECT_EQ(s.pixel(200, 50), 0);  // the zoom view is back where the panel was
  EXPECT_EQ(s.pixel(164, 10), 0);
}

TEST(PalettePanel, EveryWayOutPutsTheScreenBack) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;  // lines of the script after the panel opened
  };
  // Each way out starts with the pointer moved onto its button.
  const Case cases[] = {
      {"ESC", {"esc"}},
      {"SAVE left at the prompt", {"save", "key esc"}},
      {"LOAD left at the prompt", {"load", "key esc"}},
      {"INI answered no", {"ini", "key n"}},
      {"SET, then its ESC", {"set", "setesc"}},
      {"help, then ESC", {"help", "key x", "esc"}},
      {"DIR with nothing to list, then ESC", {"dir", "esc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture f(withFiles({}));
    const std::vector<uint8_t> before = visibleScreen(f.m);
    // The picture taken before holds the pointer here and the one taken after holds it where the
    // input left it, so both cells have to be left out of the comparison.
    const int fromX = f.p.pointer.x, fromY = f.p.pointer.y;
    // Set before the panel opens, so that the last check of the loop can tell whether the panel
    // puts back the image it found.
    setPointerImage(f.p, toolPointer(tool::kFill));
    const auto fillPointer = f.p.pointer.image;
    PanelInput ways(f.p);
    for (const std::string& step : c.steps) {
      // Words naming a button become a pointer move and a click; anything else goes to the script
      // as it stands. So "esc" clicks the ESC button, while "key esc" presses the key.
      if (step == "esc")
        ways.clickAt(at::kEscape.x, at::kEscape.y);
      else if (step == "save")
        ways.clickAt(at::kSave.x, at::kSave.y);
      else if (step == "load")
        ways.clickAt(at::kLoad.x, at::kLoad.y);
      else if (step == "ini")
        ways.clickAt(at::kInitial.x, at::kInitial.y);
      else if (step == "set")
        ways.clickAt(at::kSet.x, at::kSet.y);
      else if (step == "setesc")
        ways.clickAt(at::kSetEscape.x, at::kSetEscape.y);
      else if (step == "help")
        ways.clickAt(at::kHelp.x, at::kHelp.y);
      else if (step == "dir")
        ways.clickAt(at::kDirectory.x, at::kDirectory.y).raw("wait 300");
      else
        ways.raw("wait 200\n" + step + "\nwait 200");
    }
    runPanel(f, ways);
    EXPECT_EQ(screenChange(before, visibleScreen(f.m), fromX, fromY, f.p.pointer.x, f.p.pointer.y),
              "");
    EXPECT_EQ(f.m.dac.entries(), defaultPalette());
    EXPECT_EQ(f.p.workPalette, defaultPalette());
    // Leaving the panel must give back all the arena memory it took, down to the mark set at
    // startup.
    EXPECT_EQ(f.m.arena.used(), f.p.editor.startupMark.used);
    EXPECT_EQ(f.p.pointer.image, fillPointer);
  }
}

TEST(PalettePanel, SaveThenLoadGivesBackTheSameBytesAndColours) {
  ProgramFixture f(withFiles({}));
  const Palette warm = countingPalette();
  usePalette(f, warm);
  PanelInput save(f.p);
  // The prompt opens with the current name, pal1, so four backspaces clear it before the new one
  // is typed.
  save.clickAt(at::kSave.x, at::kSave.y)
      .raw("key backspace\nkey backspace\nkey backspace\nkey backspace")
      .name("warm");
  runPanel(f, save);
  // The name typed as "warm" is kept in capitals, and the file takes that spelling with a
  // lower-case extension.
  EXPECT_EQ(f.p.editor.paletteName, "WARM");
  const std::vector<uint8_t> written = fileBytes(f.directory() / "WARM.pal");
  // The file is the bare palette bytes, with no header before them.
  EXPECT_EQ(written, std::vector<uint8_t>(warm.begin(), warm.end()));

  // Without other colours in between, the checks below would hold even if LOAD did nothing.
  loadDefaultPalette(f.p);
  // PanelInput reads the pointer's position when it is constructed and writes relative moves from
  // there, so the second input has to be made after the first has run.
  PanelInput load(f.p);
  load.clickAt(at::kLoad.x, at::kLoad.y).raw("wait 100\nkey enter\nwait 200");  // offers WARM
  runPanel(f, load);
  EXPECT_EQ(f.p.workPalette, warm);
  EXPECT_EQ(f.m.dac.entries(), warm);
  EXPECT_EQ(f.p.editor.paletteName, "WARM");
  EXPECT_EQ(f.p.text.defaultName, "WARM");
}

TEST(PalettePanel, ANinthCharacterIsNotPartOfTheFileName) {
  ProgramFixture f(withFiles({}));
  usePalette(f, countingPalette());
  PanelInput save(f.p);
  // The ninth character ends the prompt by itself.
  save.clickAt(at::kSave.x, at::kSave.y)
      .raw("key backspace\nkey backspace\nkey backspace\nkey backspace\ntype ABCDEFGHI\nwait 200");
  runPanel(f, save);
  EXPECT_EQ(f.p.editor.paletteName, "ABCDEFGH");
  EXPECT_TRUE(fs::exists(f.directory() / "ABCDEFGH.pal"));

  // The palette is found again by the name it is remembered by.
  loadDefaultPalette(f.p);
  PanelInput load(f.p);
  load.clickAt(at::kLoad.x, at::kLoad.y).raw("wait 100\nkey enter\nwait 200");
  // Enter accepts the name offered, so this finds the file just if the remembered name was cut to
  // the same eight characters as the one on disk.
  runPanel(f, load);
  EXPECT_EQ(f.p.workPalette, countingPalette());
}

TEST(PalettePanel, LoadOfAMissingFileKeepsTheColoursAndTheName) {
  ProgramFixture f(withFiles({}));
  PanelInput load(f.p);
  load.clickAt(at::kLoad.x, at::kLoad.y)
      .raw("key backspace\nkey backspace\nkey backspace\nkey backspace")
      .name("nope");
  runPanel(f, load);
  // The message line is read 36 characters wide; the first 14 are the length of the expected text.
  EXPECT_EQ(message(f).substr(0, 14), asShown("File not found"));
  EXPECT_EQ(f.p.editor.paletteName, "pal1");
  EXPECT_EQ(f.p.workPalette, defaultPalette());
  EXPECT_EQ(f.m.dac.entries(), defaultPalette());
}

TEST(PalettePanel, DirPicksTheNameThatLoadOffers) {
  const Palette grey = countingPalette();
  ProgramFixture f(withFiles({{"grey.pal", paletteBytes(grey)}, {"star.spr", "x"}}));
  PanelInput input(f.p);
  // Row 0 of the directory panel, then its ESC; the panel stays open for LOAD.
  input.clickAt(at::kDirectory.x, at::kDirectory.y).raw("wait 100").clickAt(92, 92).raw("wait 50");
  // Taken after the row is clicked but before the directory's ESC, so it shows that the name
  // reaches the Palette panel at the click itself.
  input.raw("dump screen " + (f.directory() / "picked").string());
  input.clickAt(164, 92).raw("wait 100");
  // No name is typed here: Enter takes the one picked in the directory.
  input.clickAt(at::kLoad.x, at::kLoad.y).raw("wait 100\nkey enter\nwait 200");
  runPanel(f, input);
  Machine picked;
  ASSERT_TRUE(loadScreenDump((f.directory() / "picked").string(), picked));
  EXPECT_EQ(textAt(picked, 173, 60, 5), asShown("NAME:"));
  EXPECT_EQ(textAt(picked, 213, 60, 4), asShown("GREY"));
  EXPECT_EQ(f.p.editor.paletteName, "GREY");
  EXPECT_EQ(f.p.workPalette, grey);
  EXPECT_EQ(f.m.dac.entries(), grey);
}

TEST(PalettePanel, SaveOverAnExistingFile) {
  // "replaced" tells whether the file ends up with the working palette or keeps its old three
  // bytes; an empty "shown" means that no message is checked.
  struct Case {
    const char* name;
    const char* answer;
    bool diskFull;
    bool replaced;
    const char* shown;
  };
  const Case cases[] = {
      {"overwrite declined", "key n", false, false, "FILE NOT SAVING"},
      {"overwrite accepted", "key y", false, true, ""},
      {"overwrite accepted, but the disk is full", "key y", true, false, "Disk write error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture f(withFiles({{"pal1.pal", "old"}}));
    // The write fails after the overwrite has been agreed to, which is the case where the old
    // contents could be lost.
    if (c.diskFull) f.m.files.setWriteLimit(10);
    PanelInput save(f.p);
    // The wait after Enter gives the overwrite question time to appear before its answer is
    // pressed.
    save.clickAt(at::kSave.x, at::kSave.y)
        .raw("wait 100\nkey enter\nwait 300\n" + std::string(c.answer) + "\nwait 200");
    runPanel(f, save);
    const std::vector<uint8_t> bytes = fileBytes(f.directory() / "pal1.pal");
    if (c.replaced) {
      EXPECT_EQ(bytes, std::vector<uint8_t>(f.p.workPalette.begin(), f.p.workPalette.end()));
    } else {
      EXPECT_EQ(bytes, std::vector<uint8_t>({'o', 'l', 'd'}));
    }
    if (*c.shown) {
      EXPECT_NE(message(f).find(asShown(c.shown)), std::string::npos) << message(f);
    }
  }
}

// Back on the main screen, the message of a failed LOAD or SAVE stays until the next press
// instead of giving way to the tool's hint at once.
TEST(PalettePanel, AFailureMessageOutlivesThePanel) {
  struct Case {
    const char* name;
    at::Point button;
    const char* input;
    bool diskFull;
    const char* shown;
  };
  const Case cases[] = {
      {"missing file", at::kLoad, "type nope\nkey enter", false, "File not found"},
      {"overwrite declined", at::kSave, "key enter\nwait 300\nkey n", false, "FILE NOT SAVING"},
      {"disk full", at::kSave, "key enter\nwait 300\nkey y", true, "Disk write error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file exists from the start, so that a SAVE under the offered name asks about
    // overwriting.
    testing::ProgramSession s(withFiles({{"pal1.pal", paletteBytes(defaultPalette())}}));
    s.run(testing::kStartupMs);
    if (c.diskFull) s.machine().files.setWriteLimit(10);
    testing::pointTo(s, 180, 4);  // PALETTE on the top bar
    s.click(kLeftButton);
    s.run(200);
    testing::pointTo(s, c.button.x, c.button.y);
    s.click(kLeftButton);
    s.run(200);
    // The button's x tells LOAD (216) from SAVE (176). The offered name is cleared for LOAD, which
    // needs a missing file, and kept for SAVE, which needs an existing one.
    if (c.button.x == at::kLoad.x) {
      for (int i = 0; i < 4; ++i) s.key("backspace");
    }
    s.script(std::string(c.input) + "\nwait 500\n");
    s.run(600);
    // No mouse press follows the one that chose the button, so the message must still be there.
    EXPECT_NE(textAt(s.machine(), 60, 193, 36).find(asShown(c.shown)), std::string::npos)
        << textAt(s.machine(), 60, 193, 36);
  }
}

TEST(PalettePanel, IniAsksBeforeTheDefaultColoursComeBack) {
  struct Case {
    const char* answer;
    bool restored;
  };
  // Both "y" and "s" count as yes; "n" leaves the colours alone.
  for (const Case& c : {Case{"n", false}, Case{"y", true}, Case{"s", true}}) {
    SCOPED_TRACE(c.answer);
    ProgramFixture f(withFiles({}));
    usePalette(f, countingPalette());
    const std::string dump = (f.directory() / "asking").string();
    PanelInput input(f.p);
    // The dump comes before the answer, while the question is still on the screen.
    input.clickAt(at::kInitial.x, at::kInitial.y)
        .raw("wait 100\ndump screen " + dump + "\nkey " + c.answer + "\nwait 200");
    runPanel(f, input);
    Machine asking;
    ASSERT_TRUE(loadScreenDump(dump, asking));
    EXPECT_EQ(textAt(asking, 173, 60, 13), asShown("ARE YOU SURE?"));
    // One branch returns its palette by value, so the expression yields a temporary, which the
    // reference keeps alive to the end of the loop body.
    const Palette& expected = c.restored ? defaultPalette() : countingPalette();
    EXPECT_EQ(f.p.workPalette, expected);
    EXPECT_EQ(f.m.dac.entries(), expected);
  }
}

}  // namespace
}  // namespace quilbo
