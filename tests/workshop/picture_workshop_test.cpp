// The picture workshop: its pointer, top bar, cut mark, readout, pen and help over the picture.
#include "workshop/picture_workshop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/tool_pointers.h"
#include "support/scenario_helpers.h"
#include "support/session.h"
#include "text/screen_text.h"
#include "workshop_test_support.h"

namespace quilbo {
namespace {

using namespace testing;
using namespace testing::workshop_button;

// Each case drives the whole path: load, drag the cut pointers, save through the panel, then
// compare the file byte for byte with the same rectangle cut from the source pixels. Dragging in
// all four diagonal directions shows that the order of the corners does not matter.
TEST(PictureWorkshop, CutPointersSaveTheRectangleDraggedInAnyDirection) {
  struct Case {
    const char* what;
    int fromX, fromY, toX, toY;
    // False leaves the cut pointers as loading set them, so the coordinates of that case only say
    // what the file should hold. A click is a drag of no length: from (100, 120) to itself, both
    // ends included, gives a sprite of 1x1.
    bool drag;
  };
  const Case cases[] = {
      {"no cut: the whole picture", 0, 0, 319, 199, false},
      {"a click: one pixel", 100, 120, 100, 120, true},
      {"down and right", 40, 50, 100, 90, true},
      {"up and left", 100, 90, 40, 50, true},
      {"up and right", 40, 90, 100, 50, true},
      {"down and left", 100, 50, 40, 90, true},
      {"one column", 70, 30, 70, 160, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkshopScript script;
    script.load("PIC");
    if (c.drag) script.drag(c.fromX, c.fromY, c.toX, c.toY);
    script.openPanel().press(kSaveSpriteX, kSaveSpriteY).name("CUT").wait(300);
    std::string saved;
    // The file lies in the fixture's own directory, and the fixture is only reachable inside the
    // callback, so the bytes are copied out there and compared after the run.
    runWorkshop(withPicture(), script,
                [&](ProgramFixture& f) { saved = readWholeFile(f.directory() / "CUT.spr"); });
    EXPECT_EQ(saved, spriteOf(bandedPicture(), c.fromX, c.fromY, c.toX, c.toY));
  }
}

// 'p' prints the pointer's position over the picture, as a note on the screen only: SAVE
// SPRITE, EDIT and the kept picture all hold the picture as it is.
TEST(PictureWorkshop, PrintedPositionNeverBecomesPartOfThePicture) {
  const std::vector<uint8_t> picture = bandedPicture();
  {
    WorkshopScript script;
    script.load("PIC").key("p").key("p");
    // This last print comes after the save. It checks the screen that the run hands back, while
    // the two before it check the saved file.
    script.openPanel().press(kSaveSpriteX, kSaveSpriteY).name("ALL").wait(300).key("p");
    std::string saved;
    const WorkshopRun run = runWorkshop(withPicture(), script, [&](ProgramFixture& f) {
      saved = readWholeFile(f.directory() / "ALL.spr");
    });
    EXPECT_EQ(saved, spriteOf(picture, 0, 0, 319, 199));
    EXPECT_EQ(countDifferences(run.screen, picture), 0);
  }
  {
    SessionOptions options = withPicture();
    options.arguments = {"/0"};
    ProgramFixture f(options);
    WorkshopScript take;
    // The box is not moved before the click, so it takes the area at the picture's corner. That
    // left click also ends the workshop, which is why the script has no quit().
    take.load("PIC").key("p").openPanel().press(kEditX, kEditY).yes().wait(300).click("left");
    f.script(take.text());
    runPictureWorkshop(f.p, nullptr);
    ASSERT_TRUE(f.p.pictureEditPending);
    // The editor shows its sprite from screen position (1, 13), and the box covers 62x39 pixels.
    // Sprite pixel (x, y) must therefore equal picture pixel (x, y), with no printed digits among
    // them.
    for (int y = 0; y < 39; ++y) {
      for (int x = 0; x < 62; ++x) ASSERT_EQ(f.pixel(1 + x, 13 + y), picture[size_t(y * 320 + x)]);
    }
    // The kept image begins two bytes into the buffer, and imagePixels then leads to its 64,000
    // pixels. All of them are compared, not just the area under the box.
    const uint8_t* kept = f.p.editor.pictureBuffer + 2;
    EXPECT_EQ(std::vector<uint8_t>(imagePixels(kept), imagePixels(kept) + 64000), picture);
  }
}

TEST(PictureWorkshop, TopBarTogglesLeaveTheMarkAndThePictureIntact) {
  WorkshopScript script;
  // The pointer is parked at (150, 100) before the first dump and does not move again, so it
  // covers the same pixels in both dumps and cannot cause a difference.
  script.load("PIC").drag(20, 15, 200, 150).to(150, 100);
  script.dump("screen", scratchPath("bar_before.bin"));
  // Six inputs for the bar and then two of '0': both counts are even, so a view that flips at each
  // input ends as it began. Adding a single input here would make the two dumps differ.
  script.click("right").key("space").click("middle").key("space").click("right").click("right");
  script.key("0").key("0");
  script.dump("screen", scratchPath("bar_after.bin"));
  runWorkshop(withPicture(), script);
  const std::vector<uint8_t> before = fileBytes(scratchPath("bar_before.bin"));
  EXPECT_EQ(countDifferences(before, fileBytes(scratchPath("bar_after.bin"))), 0);
  // The mark's corner is inverted, and the top bar covers the picture at its pieces.
  EXPECT_EQ(before[size_t(150 * 320 + 200)], 255 - bandedPicture()[size_t(150 * 320 + 200)]);
  EXPECT_NE(countDifferences(before, bandedPicture()), 0);
}

TEST(PictureWorkshop, PressOnTheBarBandCutsOnlyWithTheBarHidden) {
  // Between the FILES and help buttons, the band does nothing while the bar is shown.
  WorkshopScript shown;
  shown.load("PIC").clickAt(150, 5).openPanel().press(kSaveSpriteX, kSaveSpriteY).name("CUT");
  WorkshopScript hidden;
  // The second space shows the bar again before the panel is opened, so the two scripts differ
  // only in the state of the bar at the moment of the click.
  hidden.load("PIC").key("space").clickAt(150, 5).key("space");
  hidden.openPanel().press(kSaveSpriteX, kSaveSpriteY).name("CUT");
  std::string whole, pixel;
  runWorkshop(withPicture(), shown,
              [&](ProgramFixture& f) { whole = readWholeFile(f.directory() / "CUT.spr"); });
  runWorkshop(withPicture(), hidden,
              [&](ProgramFixture& f) { pixel = readWholeFile(f.directory() / "CUT.spr"); });
  // The whole picture was saved, so the click set no cut: 320 * 200 = 64,000 pixels and six bytes
  // more. A cut at the click would have left a sprite of one pixel.
  EXPECT_EQ(whole.size(), 64006u);
  EXPECT_EQ(pixel, spriteOf(bandedPicture(), 150, 5, 150, 5));
}

TEST(PictureWorkshop, PointerStopsAtTheEdgesAndVanishesOnTheLastRows) {
  WorkshopScript script;
  // Each move would leave the screen from the corner. The last aims at (324, 194), where only x is
  // out of range. The readout must still say 199 afterwards, so a move is dropped whole and not
  // limited axis by axis.
  script.to(319, 199).raw("move 1 0\nwait 20\nmove 0 1\nwait 20\nmove 5 -5\nwait 20");
  script.dump("screen", scratchPath("corner.bin"));
  script.to(300, 196).dump("screen", scratchPath("row196.bin"));
  script.to(300, 197).dump("screen", scratchPath("row197.bin"));
  runWorkshop(SessionOptions{}, script);
  Machine corner;
  ASSERT_TRUE(loadScreenDump(scratchPath("corner.bin"), corner));
  EXPECT_EQ(textAt(corner, 239, 1, 3), "319");
  EXPECT_EQ(textAt(corner, 279, 1, 3), "199");
  // On a black screen the pointer is all there is below the top bar.
  const std::vector<uint8_t> row196 = fileBytes(scratchPath("row196.bin"));
  const std::vector<uint8_t> row197 = fileBytes(scratchPath("row197.bin"));
  int drawn196 = 0, drawn197 = 0;
  // Counting starts at row 20 to stay clear of the top bar, whose readout changes with the
  // pointer's position.
  for (int i = 320 * 20; i < 64000; ++i) {
    drawn196 += row196[size_t(i)] != 0;
    drawn197 += row197[size_t(i)] != 0;
  }
  // Without this check, a pointer that is never drawn at all would also satisfy the zero expected
  // for row 197.
  EXPECT_GT(drawn196, 0);
  EXPECT_EQ(drawn197, 0);
}

TEST(PictureWorkshop, ArrowsStepThePointerAndEnterMarks) {
  WorkshopScript script;
  script.load("PIC").to(100, 100);
  // From (100, 100) the keys lead to (101, 100), (102, 100), (102, 101) and back to (101, 101).
  // Enter marks that one pixel, so the saved sprite is 1x1.
  script.key("right").key("right").key("down").key("left").key("enter");
  script.dump("screen", scratchPath("keys.bin"));
  // The arrow keys moved the pointer without the script's to(), so pointerAt states where it now
  // stands before the script heads for the panel.
  script.pointerAt(101, 101).openPanel().press(kSaveSpriteX, kSaveSpriteY).name("KEY").wait(300);
  std::string saved;
  runWorkshop(withPicture(), script,
              [&](ProgramFixture& f) { saved = readWholeFile(f.directory() / "KEY.spr"); });
  Machine shown;
  ASSERT_TRUE(loadScreenDump(scratchPath("keys.bin"), shown));
  EXPECT_EQ(textAt(shown, 239, 1, 3), "101");
  EXPECT_EQ(textAt(shown, 279, 1, 3), "101");
  EXPECT_EQ(saved, spriteOf(bandedPicture(), 101, 101, 101, 101));
}

// A pen puts the one-pixel pointer on the pixel it touches, the readout shows it, and a stroke
// with the pen down drags the cut pointers to where it lifts.
TEST(PictureWorkshop, APenPointsAndCutsWhereItTouches) {
  WorkshopScript script;
  script.load("PIC").raw("point 201 77\nwait 20");
  script.dump("screen", scratchPath("pen.bin"));
  // The stroke touches down at (40, 50), passes (73, 61) and lifts at (100, 90). Only the ends
  // count, so the cut is 61x41 pixels; the middle point must not stay behind as a corner.
  script.raw("point 40 50\nwait 20\ndown left\nwait 20\npoint 73 61\nwait 20");
  script.raw("point 100 90\nwait 20\nup left\nwait 100");
  script.pointerAt(100, 90).openPanel().press(kSaveSpriteX, kSaveSpriteY).name("PEN").wait(300);
  std::string saved;
  runWorkshop(withPicture(), script,
              [&](ProgramFixture& f) { saved = readWholeFile(f.directory() / "PEN.spr"); });
  Machine shown;
  ASSERT_TRUE(loadScreenDump(scratchPath("pen.bin"), shown));
  EXPECT_EQ(textAt(shown, 239, 1, 3), "201");
  EXPECT_EQ(textAt(shown, 279, 1, 2), "77");
  EXPECT_EQ(saved, spriteOf(bandedPicture(), 40, 50, 100, 90));
}

TEST(PictureWorkshop, HelpPagesOpenOverThePictureAndLeaveIt) {
  WorkshopScript script;
  // The pointer and its readout are part of every dump. Each dump to be compared for equality is
  // therefore taken with the pointer back at (100, 100).
  script.load("PIC").to(100, 100).dump("screen", scratchPath("before_help.bin"));
  script.clickAt(312, 5).wait(600).dump("screen", scratchPath("help.bin")).key("y").wait(400);
  script.to(100, 100).dump("screen", scratchPath("after_help.bin"));
  // The panel's own page, from the same button while the panel is open.
  script.openPanel().clickAt(312, 5).wait(600).dump("screen", scratchPath("panel_help.bin"));
  script.key("y").wait(400).clickAt(kEscX, kEscY).wait(200).to(100, 100);
  script.dump("screen", scratchPath("after_panel_help.bin"));
  runWorkshop(withPicture(), script);
  const std::vector<uint8_t> before = fileBytes(scratchPath("before_help.bin"));
  // The threshold asks for a page that replaces a good part of the 64,000 pixels. A moved pointer
  // or a line of text would not reach it.
  EXPECT_GT(countDifferences(before, fileBytes(scratchPath("help.bin"))), 5000);
  EXPECT_GT(countDifferences(before, fileBytes(scratchPath("panel_help.bin"))), 5000);
  // Both buttons are at the same place, so the pages are also compared with each other: opening
  // the same page twice would pass the two checks above.
  EXPECT_NE(countDifferences(fileBytes(scratchPath("help.bin")),
                             fileBytes(scratchPath("panel_help.bin"))),
            0);
  EXPECT_EQ(countDifferences(before, fileBytes(scratchPath("after_help.bin"))), 0);
  EXPECT_EQ(countDifferences(before, fileBytes(scratchPath("after_panel_help.bin"))), 0);
}

// A sprite of 20x10 in the editor, with a pattern, before the workshop is entered.
void putEditorSprite(ProgramFixture& f) {
  // Both fields hold the size less one. The colours run from 30 to 30 + 19 + 9 = 58, and
  // neighbours in a row or column differ, so a sprite put back one column or one row off is
  // noticed.
  f.p.editor.spriteWidthM1 = 19;
  f.p.editor.spriteHeightM1 = 9;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) f.m.video.setPixel(1 + x, 13 + y, uint8_t(30 + x + y));
  }
}

TEST(PictureWorkshop, QuitGivesTheEditorItsSpriteBack) {
  SessionOptions options = withPicture();
  options.arguments = {"/0"};
  ProgramFixture f(options);
  putEditorSprite(f);
  // The tool is chosen before the workshop replaces the pointer, so that the last check can tell
  // whether this tool's pointer image came back.
  f.p.editor.currentTool = '5';
  WorkshopScript script;
  script.load("PIC").quit();
  f.script(script.text());
  runPictureWorkshop(f.p, nullptr);
  EXPECT_EQ(f.p.editor.spriteWidthM1, 19);
  EXPECT_EQ(f.p.editor.spriteHeightM1, 9);
  EXPECT_EQ(f.p.editor.zoomRight, 19 * 4 + 68);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(f.pixel(1 + x, 13 + y), 30 + x + y);
  }
  // The editor shows the size less one as well. The height is read over two cells, so the blank
  // after the 9 proves that no older digit is left there.
  EXPECT_EQ(textAt(f.m, 22, 176, 2), "19");
  EXPECT_EQ(textAt(f.m, 22, 190, 2), "9 ");
  EXPECT_TRUE(f.p.modalExit);
  EXPECT_FALSE(f.p.pictureEditPending);
  EXPECT_EQ(f.p.pointer.image[10], toolPointer('5')[10]);
}

TEST(PictureWorkshop, EditedAreaReturnsToItsPlaceInThePicture) {
  SessionOptions options = withPicture();
  options.arguments = {"/0"};
  ProgramFixture f(options);
  const std::vector<uint8_t> picture = bandedPicture();
  WorkshopScript take;
  // A move past the right edge is dropped whole; then the box goes to (30, 20).
  take.load("PIC").openPanel().press(kEditX, kEditY).yes().wait(300);
  // The box is 62 wide, so at x = 300 it would reach column 361. Had that move been limited to the
  // edge instead, its 5 rows would remain and the box would end at y = 25, not 20.
  take.raw("move 300 5\nwait 20\nmove 30 20\nwait 20").click("left");
  f.script(take.text());
  runPictureWorkshop(f.p, nullptr);

  EXPECT_TRUE(f.p.pictureEditPending);
  EXPECT_EQ(f.p.workshop.editBoxX, 30);
  EXPECT_EQ(f.p.workshop.editBoxY, 20);
  EXPECT_EQ(f.p.editor.spriteWidthM1, 61);
  EXPECT_EQ(f.p.editor.spriteHeightM1, 38);
  for (int y = 0; y < 39; ++y) {
    for (int x = 0; x < 62; ++x) {
      ASSERT_EQ(f.pixel(1 + x, 13 + y), picture[size_t((20 + y) * 320 + 30 + x)]);
    }
  }

  // Edited in the editor: a bar across the sprite.
  for (int x = 0; x < 62; ++x) f.m.video.setPixel(1 + x, 13 + 5, 7);
  WorkshopScript back;
  // The same fixture enters the workshop again with the edit still pending, which is what puts the
  // sprite back. The dump comes before quit(), because quitting gives the screen to the editor,
  // and after clearView(), because it must match the picture exactly.
  back.clearView().dump("screen", (f.directory() / "back.bin").string()).key("space").quit();
  f.script(back.text());
  runPictureWorkshop(f.p, nullptr);
  std::vector<uint8_t> expected = picture;
  // Sprite row 5 returns to picture row 20 + 5 = 25, from column 30 to 91. Everything else must
  // equal the loaded picture.
  for (int x = 0; x < 62; ++x) expected[size_t(25 * 320 + 30 + x)] = 7;
  EXPECT_EQ(countDifferences(fileBytes(f.directory() / "back.bin"), expected), 0);
  EXPECT_FALSE(f.p.pictureEditPending);
}

TEST(PictureWorkshop, EditConfirmedWithAHeldLeftButtonWaitsForTheBoxToBePlaced) {
  SessionOptions options = withPicture();
  options.arguments = {"/0"};
  ProgramFixture f(options);
  WorkshopScript take;
  take.load("PIC").openPanel().press(kEditX, kEditY);
  // The press that answers the question is held for 400 ms. If it also counted as placing the box,
  // the run would end with the box still at (0, 0), before the move to (30, 20).
  take.raw("down left").wait(400).raw("up left").wait(300);
  take.raw("move 30 20\nwait 20").click("left");
  f.script(take.text());
  runPictureWorkshop(f.p, nullptr);
  EXPECT_TRUE(f.p.pictureEditPending);
  EXPECT_EQ(f.p.workshop.editBoxX, 30);
  EXPECT_EQ(f.p.workshop.editBoxY, 20);
}

// Under a pen the EDIT box moves one pixel for each pixel the pen moves, from where it is.
TEST(PictureWorkshop, APenMovesTheEditBoxPixelByPixel) {
  SessionOptions options = withPicture();
  options.arguments = {"/0"};
  ProgramFixture f(options);
  WorkshopScript take;
  take.load("PIC").openPanel().press(kEditX, kEditY).yes().wait(300);
  // The first touch only sets the point of reference. The next two move the box by (17, 9) and
  // (13, 11), together (30, 20).
  take.raw("point 100 100\nwait 20\npoint 117 109\nwait 20\npoint 130 120\nwait 20");
  take.click("left");
  f.script(take.text());
  runPictureWorkshop(f.p, nullptr);
  EXPECT_TRUE(f.p.pictureEditPending);
  // The pen came down at (100, 100), where the box was at the picture's corner; from there to
  // (130, 120) it moved the box as far.
  EXPECT_EQ(f.p.workshop.editBoxX, 30);
  EXPECT_EQ(f.p.workshop.editBoxY, 20);
}

TEST(PictureWorkshop, CancelledEditShowsThePictureAsItWas) {
  SessionOptions options = withPicture();
  options.arguments = {"/0"};
  ProgramFixture f(options);
  putEditorSprite(f);
  WorkshopScript script;
  // The drag sets a cut before EDIT is chosen, so the full-size file saved later shows that
  // cancelling resets the cut pointers and does not bring the earlier cut back.
  script.load("PIC").drag(10, 20, 60, 80).openPanel().press(kEditX, kEditY).yes().wait(300);
  // Unlike the left click, the right one keeps the workshop running, so the script goes on to save
  // and needs its own quit().
  script.raw("move 40 40\nwait 20").click("right").wait(200);
  script.dump("screen", (f.directory() / "cancel.bin").string());
  // The cut pointers are back at the whole picture.
  script.openPanel().press(kSaveSpriteX, kSaveSpriteY).name("ALL").wait(300).quit();
  f.script(script.text());
  runPictureWorkshop(f.p, nullptr);

  Machine shown;
  ASSERT_TRUE(loadScreenDump((f.directory() / "cancel.bin").string(), shown));
  EXPECT_EQ(textAt(shown, 239, 1, 3), "172");  // the top bar is back
  EXPECT_EQ(shown.video.pixel(100, 100), bandedPicture()[100 * 320 + 100]);
  EXPECT_EQ(readWholeFile(f.directory() / "ALL.spr"), spriteOf(bandedPicture(), 0, 0, 319, 199));
  EXPECT_FALSE(f.p.pictureEditPending);
  // The editor has its own sprite, 20 wide, and not the 62 columns of the box that was cancelled.
  EXPECT_EQ(f.p.editor.spriteWidthM1, 19);
}

}  // namespace
}  // namespace quilbo
