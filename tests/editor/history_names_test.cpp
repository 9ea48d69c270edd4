// The remembered names go back and forth with the undo history: after a LOAD is undone, SAVE
// offers the name of the work the undo went back to, and never writes that work over the file
// that was loaded.
#include <gtest/gtest.h>

#include <string>

#include "files/files_test_support.h"
#include "support/scenario_helpers.h"
#include "support/session.h"

namespace quilbo::testing {
namespace {

using namespace files_buttons;

constexpr At kPaletteLabel{148, 0}, kPaletteSave{176, 20}, kPaletteLoad{216, 20};

std::string warmPalette() {
  std::string bytes(768, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7 + 3) & 63);
  return bytes;
}

void key(ProgramSession& s, const char* name) {
  s.key(name);
  s.run(300);
}

// A panel's SAVE with the name it offers taken as it is, and a yes should it ask to overwrite.
void saveAsOffered(ProgramSession& s, At panel, At save) {
  pressAt(s, panel, 500);
  pressAt(s, save, 300);
  key(s, "enter");
  key(s, "y");
}

TEST(HistoryNames, UndoOfAPaletteLoadTakesItsNameBack) {
  const std::string warm = warmPalette();
  ProgramSession s(withFiles({{"warm.pal", warm}}));
  s.run(kStartupMs);
  pressAt(s, kPaletteLabel, 500);
  pressAt(s, kPaletteLoad, 300);
  replaceName(s, "warm");
  ASSERT_EQ(s.program().editor.paletteName, "WARM");
  key(s, "ctrl+z");
  EXPECT_EQ(s.program().editor.paletteName, "pal1");
  saveAsOffered(s, kPaletteLabel, kPaletteSave);
  EXPECT_EQ(firstDifference(readWholeFile(s.directory() / "warm.pal"), warm), "");

  key(s, "ctrl+y");  // the redo brings the loaded name with the loaded colours
  EXPECT_EQ(s.program().editor.paletteName, "WARM");
  saveAsOffered(s, kPaletteLabel, kPaletteSave);
  EXPECT_EQ(firstDifference(readWholeFile(s.directory() / "warm.pal"), warm), "");
}

TEST(HistoryNames, UndoOfASpriteLoadTakesItsNameBackButKeepsANameSavedSince) {
  const std::string star = spriteFile(9, 7);
  ProgramSession s(withFiles({{"star.spr", star}}));
  s.run(kStartupMs);
  pressAt(s, kFiles, 500);
  pressAt(s, kLoad, 300);
  replaceName(s, "star");
  ASSERT_EQ(s.program().spriteName, "STAR");
  key(s, "ctrl+z");
  EXPECT_EQ(s.program().spriteName, "");
  saveAsOffered(s, kFiles, kSave);
  EXPECT_EQ(firstDifference(readWholeFile(s.directory() / "star.spr"), star), "");

  // A name given by a SAVE belongs to the work as it is: undoing an older step keeps it.
  key(s, "ctrl+y");
  movePointerToSprite(s, 4, 16);  // inside the 9 x 7 star
  s.click(kLeftButton);
  s.run(100);
  pressAt(s, kFiles, 500);
  pressAt(s, kSave, 300);
  replaceName(s, "moon");
  ASSERT_EQ(s.program().history.steps.size(), 2u);
  key(s, "ctrl+z");  // the pencil's dot
  EXPECT_EQ(s.program().spriteName, "MOON");
}

}  // namespace
}  // namespace quilbo::testing
