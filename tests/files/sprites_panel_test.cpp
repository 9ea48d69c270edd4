// The Sprites panel: CLS, ZOOM, MERGE, BACK, DIR and INVERSE through the program.
#include "files/sprites_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files_panel_art.h"
#include "files/sprites_panel_art.h"
#include "files_test_support.h"
#include "support/scenario_helpers.h"

namespace quilbo::testing {
namespace {

using namespace files_buttons;

constexpr At kCls{104, 20}, kZoom{144, 20}, kSpritesEscape{188, 20}, kMerge{104, 40},
    kBack{144, 40}, kSpritesDir{188, 40}, kInverse{216, 24}, kAway{148, 120};

// Left-right asymmetric: every pixel differs from its mirror image unless the sprite is one
// pixel wide.
uint8_t asymmetric(int x, int y) {
  return uint8_t(1 + x * 3 + y * 50);
}

class SpritesPanelTest : public ::testing::Test {
 protected:
  explicit SpritesPanelTest(SessionOptions options = withFiles({})) : s(std::move(options)) {
    s.run(kStartupMs);
  }

  // A press on one of the panel's buttons, the panel opened first.
  void use(At button) {
    pressAt(s, kSprites, 100);
    pressAt(s, button);
    movePointerTo(s, kAway.x, kAway.y);
  }
  void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(s.directory() / name, std::ios::binary);
    out << bytes;
  }
  // MERGE with a name typed over the one offered; the merge then follows the mouse.
  void startMerge(const std::string& name) {
    pressAt(s, kSprites, 100);
    pressAt(s, kMerge, 100);
    replaceName(s, name);
  }
  // Mouse counts one at a time, so that the merge loop sees each step.
  void moveBy(int dx, int dy, int steps) {
    for (int i = 0; i < steps; ++i) {
      s.move(dx, dy);
      s.run(5);
    }
  }
  void endMerge() {
    s.click(kRightButton);
    s.run(100);
  }
  uint8_t sprite(int x, int y) { return s.pixel(1 + x, 13 + y); }
  std::vector<uint8_t> row(int y, int width) {
    std::vector<uint8_t> r;
    for (int x = 0; x < width; ++x) r.push_back(sprite(x, y));
    return r;
  }
  EditorState& editor() { return s.program().editor; }

  ProgramSession s;
};

// Wherever the pointer (on its 4-pixel grid) rests on a button's face, inside its bevel, a
// press there works that button: no part of a drawn button is dead.
TEST(PanelButtons, EveryPointerPlaceOnAFaceIsInItsClickRegion) {
  struct Case {
    const char* name;
    PanelButton button;
  };
  const Case cases[] = {
      {"SAVE", files_panel::kSave},         {"LOAD", files_panel::kLoad},
      {"files ESC", files_panel::kEscape},  {"QUIT", files_panel::kQuit},
      {"ESPA", files_panel::kEspa},         {"files DIR", files_panel::kDir},
      {"PCXSPR", files_panel::kPcxspr},     {"CLS", sprites_panel::kCls},
      {"ZOOM", sprites_panel::kZoom},       {"sprites ESC", sprites_panel::kEscape},
      {"MERGE", sprites_panel::kMerge},     {"BACK", sprites_panel::kBack},
      {"sprites DIR", sprites_panel::kDir}, {"INVERSE", sprites_panel::kInverse},
  };
  for (const Case& c : cases) {
    const ScreenRect& f = c.button.frame;
    for (int y = f.y1 + 1; y < f.y2; ++y) {
      for (int x = f.x1 + 1; x < f.x2; ++x) {
        if (x % 4 != 0 || y % 4 != 0) continue;
        EXPECT_TRUE(c.button.hit.contains(x, y)) << c.name << " at " << x << "," << y;
      }
    }
  }
}

// DIR is raised again the way the directory panel leaves it; it looks as it did before.
TEST(PanelButtons, DirLooksTheSameAfterTheDirectoryPanel) {
  struct Case {
    const char* name;
    At panel, dir;
    ScreenRect frame;
  };
  const Case cases[] = {
      {"Files panel", files_buttons::kFiles, files_buttons::kDir, files_panel::kDir.frame},
      {"Sprites panel", files_buttons::kSprites, kSpritesDir, sprites_panel::kDir.frame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramSession s(withFiles({{"A.spr", spriteFile(2, 2)}}));
    s.run(kStartupMs);
    pressAt(s, c.panel, 100);
    movePointerTo(s, kAway.x, kAway.y);
    s.run(20);
    const auto before = visibleScreen(s.machine());
    pressAt(s, c.dir);
    pressAt(s, {164, 92}, 100);  // the directory panel's ESC
    movePointerTo(s, kAway.x, kAway.y);
    s.run(20);
    const auto after = visibleScreen(s.machine());
    const ScreenRect& f = c.frame;
    for (int y = f.y1; y <= f.y2; ++y) {
      for (int x = f.x1; x <= f.x2; ++x) {
        EXPECT_EQ(after[320 * y + x], before[320 * y + x]) << x << "," << y;
      }
    }
  }
}

TEST_F(SpritesPanelTest, ClsClearsAndBackBringsTheSpriteBack) {
  paintSprite(s, 20, 10);
  use(kCls);
  EXPECT_TRUE(previewShows(s.machine(), 20, 10, [](int, int) { return uint8_t(0); }));
  EXPECT_EQ(s.pixel(zoomCellX(1), zoomCellY(13)), 0);
  EXPECT_EQ(editor().spriteWidthM1, 19);
  EXPECT_EQ(editor().spriteHeightM1, 9);
  use(kBack);
  EXPECT_TRUE(previewShows(s.machine(), 20, 10));
  EXPECT_TRUE(zoomMismatches(s.program()).empty());
  // One step only: a second BACK changes nothing.
  use(kBack);
  EXPECT_TRUE(previewShows(s.machine(), 20, 10));
}

TEST_F(SpritesPanelTest, ZoomSwitchesTheCellSizeAndBack) {
  paintSprite(s, 20, 10);
  const int cx = zoomCellX(3), cy = zoomCellY(14);
  EXPECT_EQ(s.pixel(cx + 3, cy), 0);  // the grid
  use(kZoom);
  EXPECT_EQ(editor().zoomType, 3);
  EXPECT_EQ(s.pixel(cx + 3, cy + 3), patternColour(2, 1));
  EXPECT_TRUE(previewShows(s.machine(), 20, 10));
  // The panel shows the zoom type while it is open.
  pressAt(s, kSprites, 100);
  EXPECT_EQ(s.pixel(167, 24), 17);
  EXPECT_EQ(s.pixel(141, 17), 251);
  pressAt(s, kZoom);
  movePointerTo(s, kAway.x, kAway.y);
  EXPECT_EQ(editor().zoomType, 2);
  for (int x = 1; x <= 20; ++x) EXPECT_EQ(s.pixel(zoomCellX(int16_t(x)) + 3, cy), 0) << x;
  for (int y = 13; y <= 22; ++y) EXPECT_EQ(s.pixel(cx, zoomCellY(int16_t(y)) + 3), 0) << y;
  EXPECT_TRUE(zoomMismatches(s.program()).empty());
}

TEST_F(SpritesPanelTest, InverseMirrorsAndUndoes) {
  struct Case {
    int width, height;
  };
  for (const Case& c : {Case{20, 10}, Case{1, 5}, Case{62, 39}}) {
    SCOPED_TRACE(c.width);
    paintSprite(s, c.width, c.height, asymmetric);
    use(kInverse);
    EXPECT_TRUE(previewShows(s.machine(), c.width, c.height,
                             [&](int x, int y) { return asymmetric(c.width - 1 - x, y); }));
    EXPECT_TRUE(zoomMismatches(s.program()).empty());
    use(kInverse);
    EXPECT_TRUE(previewShows(s.machine(), c.width, c.height, asymmetric));
    use(kInverse);
    use(kBack);
    EXPECT_TRUE(previewShows(s.machine(), c.width, c.height, asymmetric));
  }
}

// A 3x2 block: colour 5 with holes of colour 0.
std::string holedBlock() {
  return spriteFile(3, 2, [](int x, int y) { return uint8_t((x + y) % 2 == 0 ? 5 : 0); });
}

TEST_F(SpritesPanelTest, MergeFixesCopiesWithAndWithoutColourZero) {
  writeFile("HOLES.spr", holedBlock());
  paintSprite(s, 20, 10, [](int, int) { return uint8_t(9); });
  startMerge("holes");
  EXPECT_EQ(row(0, 4), (std::vector<uint8_t>{5, 9, 5, 9}));  // floating, drawn transparent
  s.click(kLeftButton);
  moveBy(0, 1, 3);
  s.click(kMiddleButton);
  moveBy(1, 0, 5);
  endMerge();
  // The transparent copy at (0,0), the opaque one at (0,3); the floating one is gone.
  EXPECT_EQ(row(0, 4), (std::vector<uint8_t>{5, 9, 5, 9}));
  EXPECT_EQ(row(1, 4), (std::vector<uint8_t>{9, 5, 9, 9}));
  EXPECT_EQ(row(3, 4), (std::vector<uint8_t>{5, 0, 5, 9}));
  EXPECT_EQ(row(4, 4), (std::vector<uint8_t>{0, 5, 0, 9}));
  EXPECT_EQ(row(3, 9), (std::vector<uint8_t>{5, 0, 5, 9, 9, 9, 9, 9, 9}));
  EXPECT_TRUE(zoomMismatches(s.program()).empty());
  EXPECT_EQ(s.program().mergeName, "HOLES");

  // BACK takes every copy away.
  use(kBack);
  EXPECT_TRUE(previewShows(s.machine(), 20, 10, [](int, int) { return uint8_t(9); }));
}

TEST_F(SpritesPanelTest, HeldLeftButtonLeavesATrail) {
  writeFile("DOT.spr", spriteFile(1, 1, [](int, int) { return uint8_t(7); }));
  paintSprite(s, 20, 10, [](int, int) { return uint8_t(0); });
  startMerge("dot");
  EXPECT_EQ(messageLine(s.machine()), asShown("LEFT BUTTON FOR DRAW:RIGHT EXIT     "));
  s.down(kLeftButton);
  moveBy(1, 0, 4);
  moveBy(0, 1, 2);
  s.up(kLeftButton);
  s.run(20);
  moveBy(1, 0, 3);  // no button: nothing fixed
  endMerge();
  EXPECT_EQ(row(0, 8), (std::vector<uint8_t>{7, 7, 7, 7, 7, 0, 0, 0}));
  EXPECT_EQ(sprite(4, 1), 7);
  EXPECT_EQ(sprite(4, 2), 7);
  EXPECT_EQ(row(2, 8), (std::vector<uint8_t>{0, 0, 0, 0, 7, 0, 0, 0}));
  EXPECT_NE(messageLine(s.machine()), asShown("LEFT BUTTON FOR DRAW:RIGHT EXIT     "));
}

TEST_F(SpritesPanelTest, MergeBlockStopsAtTheSpritesEdges) {
  writeFile("BAR.spr", spriteFile(3, 2, [](int, int) { return uint8_t(5); }));
  paintSprite(s, 20, 10, [](int, int) { return uint8_t(9); });
  startMerge("bar");
  moveBy(1, 0, 40);  // pushed past the right edge
  moveBy(0, 1, 40);  // and the bottom one
  s.click(kLeftButton);
  moveBy(-1, 0, 40);  // and past the left edge
  s.click(kLeftButton);
  moveBy(0, 1, 5);
  moveBy(0, -100, 1);  // one jump far beyond the top: refused
  s.click(kLeftButton);
  endMerge();
  EXPECT_EQ(sprite(17, 8), 5);
  EXPECT_EQ(sprite(19, 9), 5);
  EXPECT_EQ(sprite(16, 8), 9);
  EXPECT_EQ(sprite(0, 8), 5);
  EXPECT_EQ(sprite(2, 9), 5);
  // Nothing outside the sprite.
  for (int y = 0; y < 39; ++y) {
    for (int x = 0; x < 62; ++x) {
      if (x < 20 && y < 10) continue;
      ASSERT_EQ(sprite(x, y), 0) << x << "," << y;
    }
  }
}

// Under a pen the block follows the place one sprite pixel per zoom cell, as it follows the mouse
// one pixel per count; once MERGE ends the pointer is where the pen is.
TEST_F(SpritesPanelTest, MergeFollowsAPenCellByCell) {
  writeFile("DOT.spr", spriteFile(1, 1, [](int, int) { return uint8_t(7); }));
  paintSprite(s, 20, 10, [](int, int) { return uint8_t(0); });
  startMerge("dot");
  s.place(70, 18);  // where the pen starts: the block stays at the sprite's corner
  s.run(20);
  s.place(78, 22);  // two cells right, one down
  s.run(20);
  s.click(kLeftButton);
  s.place(81, 23);  // within the same cell: no motion
  s.run(20);
  s.place(90, 30);  // three cells right, two down
  s.run(20);
  s.click(kMiddleButton);
  endMerge();
  EXPECT_EQ(sprite(0, 0), 0);
  EXPECT_EQ(sprite(2, 1), 7);
  EXPECT_EQ(sprite(3, 1), 0);
  EXPECT_EQ(sprite(5, 3), 7);
  EXPECT_EQ(s.program().pointer.x, 88);
  EXPECT_EQ(s.program().pointer.y, 28);
}

TEST_F(SpritesPanelTest, RefusedMergesLeaveTheSpriteAlone) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
    bool acknowledged;
  };
  const Case cases[] = {
      {"too many bytes", spriteFile(10, 10, patternColour, 2506),
       "           SPRITE TOO BIG           ", false},
      {"larger than the canvas", spriteFile(2, 40), "SPRITE NOT ENTER ON SPRITES SCREEN  ", true},
      {"header beyond the bytes", spriteFile(30, 30, patternColour, 300),
       "Disk read error                     ", false},
      {"missing", "", "File not found                      ", false},
  };
  paintSprite(s, 20, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(s.directory() / "M.spr");
    if (!c.bytes.empty()) writeFile("M.spr", c.bytes);
    const auto undo = s.program().canvas.undoBlock;
    pressAt(s, kSprites, 100);
    pressAt(s, kMerge, 100);
    replaceName(s, "m");
    EXPECT_EQ(messageLine(s.machine()).substr(0, c.message.size() - 2),
              asShown(c.message).substr(0, c.message.size() - 2));
    if (c.acknowledged) {
      s.key("y");
      s.run(300);
    }
    // MERGE took its snapshot of the same sprite, so the undo block holds what it held.
    EXPECT_EQ(s.program().canvas.undoBlock, undo);
    EXPECT_EQ(editor().spriteWidthM1, 19);
    EXPECT_EQ(editor().spriteHeightM1, 9);
    movePointerTo(s, kAway.x, kAway.y);
    EXPECT_TRUE(previewShows(s.machine(), 20, 10));
  }
}

// A ninth character ends the name at once; the Enter typed to confirm it is dropped with the
// prompt instead of reaching the main screen as a press of the pencil over the zoom view, where
// the MERGE button lies.
TEST_F(SpritesPanelTest, KeysTypedAfterANinthCharacterLeaveTheSpriteAlone) {
  paintSprite(s, 62, 39, asymmetric);
  pressAt(s, kSprites, 100);
  pressAt(s, kMerge, 100);
  for (int i = 0; i < 9; ++i) s.key("backspace");
  s.run(600);
  s.type("missingxy");
  s.key("enter");
  s.run(600);
  EXPECT_EQ(messageLine(s.machine()), asShown("File not found                      "));
  EXPECT_TRUE(previewShows(s.machine(), 62, 39, asymmetric));
}

// At rest every lamp is a clean block of its off colour: no label reaches into it.
TEST(PanelButtons, LampsAtRestAreCleanBlocks) {
  struct Case {
    const char* name;
    const uint8_t* image;
    ScreenRect area;
    PanelButton button;
  };
  const Case cases[] = {
      {"SAVE", filesPanelImage(), files_panel::kArea, files_panel::kSave},
      {"LOAD", filesPanelImage(), files_panel::kArea, files_panel::kLoad},
      {"QUIT", filesPanelImage(), files_panel::kArea, files_panel::kQuit},
      {"ESPA", filesPanelImage(), files_panel::kArea, files_panel::kEspa},
      {"PCXSPR", filesPanelImage(), files_panel::kArea, files_panel::kPcxspr},
      {"ZOOM", spritesPanelImage(), sprites_panel::kArea, sprites_panel::kZoom},
      {"MERGE", spritesPanelImage(), sprites_panel::kArea, sprites_panel::kMerge},
  };
  for (const Case& c : cases) {
    const int width = c.area.x2 - c.area.x1 + 1;
    for (int y = c.button.lampY; y < c.button.lampY + 3; ++y) {
      for (int x = c.button.lampX; x < c.button.lampX + 7; ++x) {
        EXPECT_EQ(imagePixels(c.image)[(y - c.area.y1) * width + (x - c.area.x1)], 2)
            << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(SpritesPanelTest, DirShowsThePickedNameInThePanel) {
  writeFile("STAR.spr", spriteFile(2, 2));
  pressAt(s, kSprites, 100);
  pressAt(s, kSpritesDir);
  pressAt(s, {92, 92});
  EXPECT_EQ(textAt(s.machine(), 141, 60, 4), "5TAR");
  pressAt(s, {164, 92}, 100);
  EXPECT_EQ(s.program().text.defaultName, "STAR");
  pressAt(s, kSpritesEscape, 100);
  EXPECT_NE(s.pixel(141, 60), 235);  // the panel is down
}

TEST_F(SpritesPanelTest, EscapeAndHelpLeaveTheSpriteAsItWas) {
  paintSprite(s, 20, 10);
  movePointerTo(s, kAway.x, kAway.y);
  const auto before = visibleScreen(s.machine());
  pressAt(s, kSprites, 100);
  pressAt(s, kHelp);
  s.key("y");
  s.run(300);
  pressAt(s, kSpritesEscape, 100);
  movePointerTo(s, kAway.x, kAway.y);
  s.run(20);
  const auto after = visibleScreen(s.machine());
  int differing = 0;
  for (int y = 0; y < 190; ++y) {
    for (int x = 0; x < 320; ++x) differing += after[320 * y + x] != before[320 * y + x];
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace quilbo::testing
