// The Files panel: SAVE, LOAD, QUIT, ESPA and DIR through the program, failures included.
#include "files/files_panel.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "files/files_panel_art.h"
#include "files_test_support.h"
#include "platform/image_block.h"
#include "support/scenario_helpers.h"
#include "workshop/workshop_test_support.h"

namespace quilbo::testing {
namespace {

using namespace files_buttons;

class FilesPanelTest : public ::testing::Test {
 protected:
  explicit FilesPanelTest(SessionOptions options = withFiles({})) : s(std::move(options)) {
    s.run(kStartupMs);
  }

  void openPanel() { pressAt(s, kFiles, 100); }
  // SAVE or LOAD with a name typed into the prompt, over the name it offers.
  void typeName(const std::string& name) { replaceName(s, name); }
  void saveAs(const std::string& name) {
    openPanel();
    pressAt(s, kSave, 100);
    typeName(name);
  }
  void loadFrom(const std::string& name) {
    openPanel();
    pressAt(s, kLoad, 100);
    typeName(name);
  }
  std::string file(const std::string& name) { return readWholeFile(s.directory() / name); }
  EditorState& editor() { return s.program().editor; }

  ProgramSession s;
};

TEST_F(FilesPanelTest, OpensWithItsPictureAndTheLanguageShown) {
  openPanel();
  movePointerTo(s, 148, 100);  // off the panel
  const uint8_t* image = filesPanelImage();
  const ScreenRect& a = files_panel::kArea;
  int differing = 0;
  for (int y = a.y1; y <= a.y2; ++y) {
    for (int x = a.x1; x <= a.x2; ++x) {
      differing += s.pixel(x, y) != imagePixels(image)[(y - a.y1) * 148 + (x - a.x1)];
    }
  }
  // English: ESPA shows its pressed frame (its outline), its lamp stays out.
  EXPECT_LT(differing, 2 * (36 + 17));
  EXPECT_EQ(s.pixel(69, 36), 251);
  EXPECT_EQ(s.pixel(95, 43), 2);
  EXPECT_EQ(s.pixel(147, 21), 2);  // no picture edit waits
  pressAt(s, kEscape, 100);

  // A picture edit waiting in the workshop lights PCXSPR's lamp.
  s.program().pictureEditPending = true;
  openPanel();
  EXPECT_EQ(s.pixel(147, 21), 17);
}

TEST_F(FilesPanelTest, SavesTheWholeSpriteWithItsFiller) {
  paintSprite(s, 13, 1);
  saveAs("abc");
  const std::string bytes = file("ABC.spr");
  ASSERT_EQ(bytes.size(), 22u);
  EXPECT_EQ(bytes, spriteFile(13, 1));
  EXPECT_EQ(s.program().spriteName, "ABC");
  // The next panel's prompts start with the name.
  openPanel();
  EXPECT_EQ(s.program().text.defaultName, "ABC");
}

// The ninth character ends the entry; the file keeps the first eight, as the remembered name and
// the directory list do.
TEST_F(FilesPanelTest, NineCharacterNameSavesUnderItsFirstEight) {
  paintSprite(s, 3, 3);
  openPanel();
  pressAt(s, kSave, 100);
  s.type("abcdefghi");
  s.run(300);
  EXPECT_EQ(firstDifference(file("ABCDEFGH.spr"), spriteFile(3, 3)), "");
  EXPECT_EQ(s.program().spriteName, "ABCDEFGH");
  paintSprite(s, 5, 5, [](int, int) { return uint8_t(9); });
  loadFrom("abcdefgh");
  EXPECT_EQ(editor().spriteWidthM1, 2);
  EXPECT_TRUE(previewShows(s.machine(), 3, 3));
}

TEST_F(FilesPanelTest, LargestSpriteSavesAndLoadsBackExactly) {
  paintSprite(s, 62, 39);
  saveAs("big");
  EXPECT_EQ(firstDifference(file("BIG.spr"), spriteFile(62, 39)), "");
  EXPECT_EQ(file("BIG.spr").size(), 2502u);

  // Another sprite on the canvas, then the saved one loaded over it.
  paintSprite(s, 5, 5, [](int, int) { return uint8_t(9); });
  loadFrom("big");
  EXPECT_EQ(editor().spriteWidthM1, 61);
  EXPECT_EQ(editor().spriteHeightM1, 38);
  EXPECT_TRUE(previewShows(s.machine(), 62, 39));
  EXPECT_TRUE(zoomMismatches(s.program()).empty());
  EXPECT_EQ(textAt(s.machine(), 22, 176, 2), "61");
  EXPECT_EQ(textAt(s.machine(), 22, 190, 2), "38");
}

TEST_F(FilesPanelTest, LoadGivesTheCanvasTheSizeOfTheFile) {
  {
    std::ofstream out(s.directory() / "small.spr", std::ios::binary);
    out << spriteFile(3, 2);
  }
  paintSprite(s, 62, 39, [](int, int) { return uint8_t(9); });
  loadFrom("small");
  EXPECT_EQ(editor().spriteWidthM1, 2);
  EXPECT_EQ(editor().spriteHeightM1, 1);
  EXPECT_EQ(editor().zoomRight, 2 * 4 + 68);
  EXPECT_EQ(editor().zoomBottom, 1 * 4 + 16);
  EXPECT_TRUE(previewShows(s.machine(), 3, 2));
  // The rest of the preview and of the zoom view was cleared.
  EXPECT_EQ(s.pixel(4, 13), 0);
  EXPECT_EQ(s.pixel(zoomCellX(5), zoomCellY(13)), 0);
  EXPECT_TRUE(zoomMismatches(s.program()).empty());
  EXPECT_EQ(s.program().spriteName, "SMALL");
}

// A cut dragged in the zoom view between two sprite pixels with the cut tool on.
void dragCut(ProgramSession& s, int x1, int y1, int x2, int y2) {
  movePointerToSprite(s, x1, y1);
  s.down(kLeftButton);
  s.run(20);
  movePointerToSprite(s, x2, y2);
  s.run(20);
  s.up(kLeftButton);
  s.run(50);
}

// The cut tool selected, then a cut dragged.
void markCut(ProgramSession& s, int x1, int y1, int x2, int y2) {
  pressAt(s, {36, 60}, 50);  // the cut's cell
  dragCut(s, x1, y1, x2, y2);
}

TEST_F(FilesPanelTest, SavesOnlyTheMarkedCutThenForgetsIt) {
  paintSprite(s, 62, 39);
  // The same block whichever way it was dragged: sprite pixels (4..9, 3..5) at 1-based (5..10,
  // 16..18).
  const std::string expected =
      spriteFile(6, 3, [](int x, int y) { return patternColour(x + 4, y + 3); });
  markCut(s, 5, 16, 10, 18);
  saveAs("cut1");
  EXPECT_EQ(firstDifference(file("CUT1.spr"), expected), "");
  EXPECT_FALSE(editor().cut.marked());
  movePointerTo(s, 148, 100);
  EXPECT_TRUE(previewShows(s.machine(), 62, 39));  // no outline left behind

  markCut(s, 10, 18, 5, 16);
  saveAs("cut2");
  EXPECT_EQ(firstDifference(file("CUT2.spr"), expected), "");

  // With the cut tool and no cut marked, the whole sprite.
  saveAs("whole");
  EXPECT_EQ(firstDifference(file("WHOLE.spr"), spriteFile(62, 39)), "");
}

// A marked cut's outline is a mark on the screen only. A LOAD of a sprite too big to fit keeps
// the preview as the sprite, and the workshop keeps the editor's sprite while it runs and hands
// it back on QUIT: both keep the pixels as drawn, the mark is shown again over them, and neither
// the undo copy nor any file saved afterwards holds the outline.
TEST_F(FilesPanelTest, TheCutsOutlineNeverBecomesPartOfTheSprite) {
  {
    std::ofstream out(s.directory() / "WIDE.spr", std::ios::binary);
    out << spriteFile(63, 2);
  }
  const std::string expectedCut =
      spriteFile(6, 3, [](int x, int y) { return patternColour(x + 4, y + 3); });
  const std::string whole = spriteFile(62, 39);
  struct Path {
    const char* name;
    std::function<void()> run;
  };
  const Path paths[] = {
      {"LOAD of a sprite too big",
       [&] {
         loadFrom("wide");
         s.key("y");  // acknowledged
         s.run(300);
       }},
      {"PCXSPR, then QUIT",
       [&] {
         openPanel();
         pressAt(s, {148, 40}, 500);
         s.script(WorkshopScript().quit().text());
         s.run(300);
       }},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    paintSprite(s, 62, 39);
    markCut(s, 5, 16, 10, 18);
    path.run();
    movePointerTo(s, 148, 100);
    ASSERT_TRUE(editor().cut.marked());
    EXPECT_EQ(s.pixel(5, 16), 255 - patternColour(4, 3));  // the mark, over the pixels as drawn
    EXPECT_EQ(s.pixel(7, 17), patternColour(6, 4));
    EXPECT_TRUE(zoomMismatches(s.program()).empty());
    const auto& undo = s.program().canvas.undoBlock;
    EXPECT_EQ(std::string(undo.begin(), undo.begin() + 4 + 62 * 39), whole.substr(0, 4 + 62 * 39));

    saveAs("cut");
    EXPECT_EQ(firstDifference(file("CUT.spr"), expectedCut), "");
    saveAs("whole");  // the cut is forgotten once saved
    EXPECT_EQ(firstDifference(file("WHOLE.spr"), whole), "");
    std::filesystem::remove(s.directory() / "CUT.spr");
    std::filesystem::remove(s.directory() / "WHOLE.spr");
  }
}

// A cut marked on one sprite never reaches past another: a LOAD of a smaller sprite drops a cut
// that does not fit it, and a size button drops the cut, so SAVE writes the sprite itself; with
// the cut tool the clean copy under the outline follows the size, so no outline is left in the
// sprite after the size went up.
TEST_F(FilesPanelTest, ACutNeverCoversPixelsOutsideTheSprite) {
  {
    std::ofstream out(s.directory() / "small.spr", std::ios::binary);
    out << spriteFile(9, 7);
  }
  paintSprite(s, 62, 39, [](int, int) { return uint8_t(9); });
  markCut(s, 20, 20, 40, 30);
  loadFrom("small");
  EXPECT_FALSE(editor().cut.marked());
  saveAs("again");
  EXPECT_EQ(firstDifference(file("AGAIN.spr"), spriteFile(9, 7)), "");

  // A cut that fits the sprite loaded stays marked, as it always did.
  markCut(s, 2, 14, 4, 16);
  loadFrom("small");
  EXPECT_TRUE(editor().cut.marked());
  saveAs("part");
  EXPECT_EQ(
      firstDifference(file("PART.spr"),
                      spriteFile(3, 3, [](int x, int y) { return patternColour(x + 1, y + 1); })),
      "");

  // Narrower by three columns while a cut reaches the last ones.
  paintSprite(s, 62, 39);
  markCut(s, 50, 20, 62, 30);
  for (int i = 0; i < 3; ++i) pressAt(s, {8, 176}, 150);  // << of the width
  EXPECT_FALSE(editor().cut.marked());
  saveAs("narrow");
  EXPECT_EQ(firstDifference(file("NARROW.spr"), spriteFile(59, 39)), "");

  // The cut tool taken while narrow, then wider: a cut dragged in the new columns, then another
  // one elsewhere.
  markCut(s, 5, 16, 6, 17);
  for (int i = 0; i < 3; ++i) pressAt(s, {44, 176}, 150);  // >> of the width
  dragCut(s, 58, 20, 62, 30);
  dragCut(s, 5, 16, 6, 17);
  movePointerTo(s, 148, 100);
  for (int y = 19; y <= 31; ++y) {
    for (int x = 57; x <= 62; ++x) {
      ASSERT_EQ(s.pixel(x, y), patternColour(x - 1, y - 13)) << "at " << x << "," << y;
    }
  }
}

TEST_F(FilesPanelTest, OverwriteIsAskedFirst) {
  {
    std::ofstream out(s.directory() / "OLD.spr", std::ios::binary);
    out << "old bytes";
  }
  paintSprite(s, 2, 2);
  saveAs("old");
  s.key("n");
  s.run(300);
  EXPECT_EQ(file("OLD.spr"), "old bytes");
  EXPECT_EQ(s.program().spriteName, "OLD");  // the name is taken even when nothing is written

  saveAs("old");
  s.key("y");
  s.run(300);
  EXPECT_EQ(firstDifference(file("OLD.spr"), spriteFile(2, 2)), "");
}

TEST_F(FilesPanelTest, WriteFailureKeepsTheOldFile) {
  {
    std::ofstream out(s.directory() / "KEEP.spr", std::ios::binary);
    out << "old bytes";
  }
  paintSprite(s, 62, 39);
  s.machine().files.setWriteLimit(100);  // the disk fills up during the write
  saveAs("keep");
  s.key("y");
  s.run(300);
  EXPECT_EQ(file("KEEP.spr"), "old bytes");
  EXPECT_EQ(messageLine(s.machine()), asShown("Disk write error                    "));
}

TEST_F(FilesPanelTest, ReadOnlyDirectoryReportsAndKeepsTheOldFile) {
  {
    std::ofstream out(s.directory() / "KEEP.spr", std::ios::binary);
    out << "old bytes";
  }
  paintSprite(s, 4, 4);
  chmod(s.directory().c_str(), 0555);
  saveAs("keep");
  s.key("y");
  s.run(300);
  chmod(s.directory().c_str(), 0755);
  EXPECT_EQ(file("KEEP.spr"), "old bytes");
  // The font shows the text up to its hyphen.
  EXPECT_EQ(textAt(s.machine(), 60, 193, 13), asShown("DISK IS WRITE"));
}

struct RefusedLoad {
  const char* name;
  std::string bytes;  // of REFUSED.spr; empty for no file at all
  std::string message;
};

TEST_F(FilesPanelTest, RefusedLoadsChangeNothing) {
  const RefusedLoad cases[] = {
      {"missing file", "", "File not found                      "},
      {"2506 bytes", spriteFile(10, 10, patternColour, 2506),
       "           SPRITE TOO BIG           "},
      {"truncated", spriteFile(10, 10, patternColour, 50), "Disk read error                     "},
      {"empty", std::string("\0", 0) + "x", "Disk read error                     "},
      {"header claims 65536 x 65536", std::string("\xff\xff\xff\xff", 4) + std::string(100, '\1'),
       "Disk read error                     "},
  };
  paintSprite(s, 20, 10);
  for (const RefusedLoad& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(s.directory() / "REFUSED.spr");
    if (!c.bytes.empty()) {
      std::ofstream out(s.directory() / "REFUSED.spr", std::ios::binary);
      out << (std::string(c.name) == "empty" ? "" : c.bytes);
    }
    const auto undo = s.program().canvas.undoBlock;
    const auto screen = visibleScreen(s.machine());
    loadFrom("refused");
    EXPECT_EQ(messageLine(s.machine()), asShown(c.message));
    EXPECT_EQ(editor().spriteWidthM1, 19);
    EXPECT_EQ(editor().spriteHeightM1, 9);
    EXPECT_EQ(s.program().canvas.undoBlock, undo);
    EXPECT_TRUE(previewShows(s.machine(), 20, 10));
    EXPECT_EQ(s.program().spriteName, "");
    const std::vector<ToneChange> tones = s.tones();
    ASSERT_GE(tones.size(), 3u);
    EXPECT_EQ(tones[tones.size() - 3].hz, 80);
    EXPECT_EQ(tones[tones.size() - 2].hz, 100);
    (void)screen;
  }
}

TEST_F(FilesPanelTest, FileOf2505BytesIsRead) {
  {
    std::ofstream out(s.directory() / "EDGE.spr", std::ios::binary);
    out << spriteFile(62, 39, patternColour, 2505);
  }
  loadFrom("edge");
  EXPECT_TRUE(previewShows(s.machine(), 62, 39));
  EXPECT_EQ(s.program().spriteName, "EDGE");
}

TEST_F(FilesPanelTest, SpriteLargerThanTheCanvasKeepsThePreviewAtTheLargestSize) {
  {
    std::ofstream out(s.directory() / "WIDE.spr", std::ios::binary);
    out << spriteFile(63, 2);  // one column too wide
  }
  saveAs("mine");
  paintSprite(s, 10, 10);
  loadFrom("wide");
  EXPECT_EQ(textAt(s.machine(), 60, 193, 34), asShown("SPRITE NOT ENTER ON SPRITES SCREEN"));
  s.key("y");  // acknowledged
  s.run(300);
  EXPECT_EQ(editor().spriteWidthM1, 61);
  EXPECT_EQ(editor().spriteHeightM1, 38);
  EXPECT_TRUE(previewShows(s.machine(), 10, 10));
  EXPECT_EQ(s.pixel(11, 13), 0);
  EXPECT_EQ(s.program().spriteName, "MINE");
  EXPECT_TRUE(zoomMismatches(s.program()).empty());
}

TEST_F(FilesPanelTest, EscapeInThePromptDoesNothing) {
  paintSprite(s, 4, 4);
  openPanel();
  pressAt(s, kSave, 100);
  s.key("esc");
  s.run(300);
  EXPECT_TRUE(std::filesystem::is_empty(s.directory()));
  EXPECT_EQ(s.program().spriteName, "");
}

TEST_F(FilesPanelTest, EscapeClosesAndPutsTheScreenBack) {
  movePointerTo(s, 20, 0);
  const auto before = visibleScreen(s.machine());
  openPanel();
  pressAt(s, kEscape, 100);
  movePointerTo(s, 20, 0);
  s.run(50);
  const auto after = visibleScreen(s.machine());
  int differing = 0;
  for (int y = 10; y <= 76; ++y) {
    for (int x = 20; x <= 167; ++x) differing += after[320 * y + x] != before[320 * y + x];
  }
  EXPECT_EQ(differing, 0);
  EXPECT_FALSE(s.ended());
}

TEST_F(FilesPanelTest, EspaSwitchesTheLanguageAndThePanelStaysOpen) {
  openPanel();
  movePointerTo(s, kEspa.x, kEspa.y);
  s.click(kLeftButton);
  s.run(100);
  EXPECT_EQ(editor().language, Language::English);  // not before the second row's pause
  s.run(300);
  EXPECT_EQ(editor().language, Language::Spanish);
  EXPECT_EQ(messageLine(s.machine()), asShown("           MODO CASTELLANO          "));
  EXPECT_EQ(s.pixel(95, 43), 17);  // ESPA's lamp lit
  pressAt(s, kEspa);
  EXPECT_EQ(editor().language, Language::English);
  EXPECT_EQ(messageLine(s.machine()), asShown("            ENGLISH MODE            "));
  EXPECT_EQ(s.pixel(95, 43), 2);
  EXPECT_EQ(s.pixel(69, 36), 251);
  // Still open: ESC closes it.
  pressAt(s, kEscape, 100);
  EXPECT_NE(s.pixel(95, 43), 2);
}

TEST_F(FilesPanelTest, QuitAsksFirst) {
  openPanel();
  pressAt(s, kQuit);
  EXPECT_EQ(textAt(s.machine(), 29, 60, 13), asShown("ARE YOU SURE?"));
  EXPECT_EQ(messageLine(s.machine()), asShown("USE THE MOUSE OR THE KEYBOARD       "));
  s.key("n");
  s.run(300);
  EXPECT_FALSE(s.ended());
  EXPECT_NE(s.pixel(54, 43), 17);  // the panel is down

  openPanel();
  pressAt(s, kQuit);
  s.key("y");
  s.run(10000);  // the closing title
  ASSERT_TRUE(s.ended());
  EXPECT_EQ(s.exitCode(), 0);
}

TEST_F(FilesPanelTest, HeldPressOnQuitDoesNotAnswerTheQuestion) {
  openPanel();
  movePointerTo(s, kQuit.x, kQuit.y);
  s.down(kLeftButton);
  s.run(1000);
  s.up(kLeftButton);
  s.run(300);
  EXPECT_FALSE(s.ended());
  EXPECT_FALSE(editor().quitRequest);
  s.key("n");
  s.run(300);
  EXPECT_FALSE(s.ended());
}

TEST_F(FilesPanelTest, DirPicksTheNameTheNextPromptOffers) {
  for (const char* name : {"ZED.spr", "BALL.spr"}) {
    std::ofstream out(s.directory() / name, std::ios::binary);
    out << spriteFile(3, 3);
  }
  openPanel();
  pressAt(s, kDir);
  pressAt(s, {92, 92});  // the first row: BALL
  EXPECT_EQ(textAt(s.machine(), 69, 60, 4), "BALL");
  pressAt(s, {164, 92}, 100);  // the directory panel's ESC
  EXPECT_EQ(s.program().text.defaultName, "BALL");
  pressAt(s, kLoad, 100);
  EXPECT_EQ(textAt(s.machine(), 69, 60, 4), "BALL");
  s.key("enter");
  s.run(300);
  EXPECT_EQ(s.program().spriteName, "BALL");
  EXPECT_TRUE(previewShows(s.machine(), 3, 3));
}

TEST_F(FilesPanelTest, HelpShowsThePanelsPageAndReturnsToThePanel) {
  openPanel();
  movePointerTo(s, 148, 100);
  const auto before = visibleScreen(s.machine());
  pressAt(s, kHelp);
  EXPECT_NE(visibleScreen(s.machine()), before);
  s.key("y");
  s.run(300);
  movePointerTo(s, 148, 100);
  s.run(50);
  EXPECT_EQ(visibleScreen(s.machine()), before);
}

// The sprites of the examples folder load from the Files panel with the size their files give.
TEST(ExampleSprites, LoadFromTheFilesPanel) {
  const std::filesystem::path examples = std::filesystem::path(QUILBO_SOURCE_DIR) / "examples";
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    if (entry.path().extension() == ".spr") {
      files.emplace_back(entry.path().filename().string(), readWholeFile(entry.path()));
    }
  }
  ASSERT_FALSE(files.empty());
  ProgramSession s(withFiles(files));
  s.run(kStartupMs);
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    pressAt(s, kFiles, 100);
    pressAt(s, kLoad, 100);
    replaceName(s, name.substr(0, name.find('.')));
    const int widthM1 = uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8;
    const int heightM1 = uint8_t(bytes[2]) | uint8_t(bytes[3]) << 8;
    EXPECT_EQ(s.program().editor.spriteWidthM1, widthM1);
    EXPECT_EQ(s.program().editor.spriteHeightM1, heightM1);
    movePointerTo(s, 148, 120);
    EXPECT_TRUE(previewShows(s.machine(), widthM1 + 1, heightM1 + 1, [&](int x, int y) {
      return uint8_t(bytes[size_t(4 + y * (widthM1 + 1) + x)]);
    }));
  }
}

}  // namespace
}  // namespace quilbo::testing
