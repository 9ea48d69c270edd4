// The workshop panel: each command's button, prompt and result.
#include "workshop/workshop_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/default_palette.h"
#include "formats/history_file.h"
#include "support/scenario_helpers.h"
#include "support/session.h"
#include "text/screen_text.h"
#include "workshop/workshop_art.h"
#include "workshop/workshop_layout.h"
#include "workshop_test_support.h"

namespace quilbo {
namespace {

using namespace testing;
using namespace testing::workshop_button;

// Both sizes are stored less one, low byte first: a width of 400 becomes 399, bytes 0x8F 0x01. The
// pixels are appended as given, with no check against w * h, so a test can make a file that is too
// short. Unlike spriteOf, no filler follows.
std::string spriteFile(int w, int h, const std::vector<uint8_t>& pixels) {
  std::string out = {char((w - 1) & 0xFF), char((w - 1) >> 8), char((h - 1) & 0xFF),
                     char((h - 1) >> 8)};
  out.append(pixels.begin(), pixels.end());
  return out;
}

// The pointer on the FILES button reaches down over the panel's frame; the panel opens whole
// and the pointer is drawn again only when it next moves.
TEST(WorkshopPanel, OpensWithItsFrameWholeUnderThePointer) {
  WorkshopScript script;
  script.load("PIC").openPanel().dump("screen", scratchPath("panel_open.bin"));
  // ESC closes the panel that the dump has caught open, so that the ending runWorkshop adds starts
  // from the plain picture.
  script.clickAt(kEscX, kEscY).wait(200);
  runWorkshop(withPicture(), script);
  Machine shown;
  ASSERT_TRUE(loadScreenDump(scratchPath("panel_open.bin"), shown));
  EXPECT_TRUE(showsImage(shown, workshop_layout::kPanel.x1, workshop_layout::kPanel.y1,
                         workshopPanelImage()));
}

TEST(WorkshopPanel, SavePalWritesTheColoursOnScreen) {
  WorkshopScript script;
  script.load("PIC", "y").openPanel().press(kSavePalX, kSavePalY).name("SKY").wait(300);
  script.clickAt(kEscX, kEscY).wait(200);
  std::string saved;
  // The fixture lives inside runWorkshop and its directory cannot be asked for once that returns,
  // so the saved file is read in the callback.
  const WorkshopRun run = runWorkshop(withPicture(), script, [&](ProgramFixture& f) {
    saved = readWholeFile(f.directory() / "SKY.pal");
  });
  // The file holds 6-bit DAC values, not the 8-bit ones of the PCX: the ramp's second byte, 248,
  // is expected as 62.
  const std::vector<uint8_t> dac = dacOf(rampPalette());
  EXPECT_EQ(saved, std::string(dac.begin(), dac.end()));
  EXPECT_EQ(run.paletteName, "SKY");
}

// This test builds its own fixture because the write limit has to be set between construction and
// the run, where runWorkshop offers no hook. It therefore repeats the language argument and the
// closing steps itself.
TEST(WorkshopPanel, FailedSavesAreReportedUntilSeenAndKeepTheOldFile) {
  // SAVE SPRITE closes the panel, SAVE PAL keeps it open (ESC closes it after).
  struct Case {
    const char* file;
    int buttonX, buttonY;
    const char* after;
  };
  const Case cases[] = {{"CUT.SPR", kSaveSpriteX, kSaveSpriteY, ""},
                        {"CUT.PAL", kSavePalX, kSavePalY, "esc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SessionOptions options = withPicture();
    // The old file makes the name CUT a taken one, hence the yes after it in the script. Its three
    // bytes also show whether a failed save has touched it.
    options.files.emplace_back(c.file, "old");
    options.arguments = {"/0"};
    WorkshopScript script;
    script.load("PIC").openPanel().press(c.buttonX, c.buttonY).name("CUT").yes().wait(300);
    // The report stays on the strip until the user answers it.
    script.wait(3000).dump("screen", scratchPath("write_error.bin")).key("y").wait(400);
    if (std::string(c.after) == "esc") script.clickAt(kEscX, kEscY).wait(200);
    ProgramFixture f(options);
    // Either save needs more than 100 bytes: 768 for a palette, 64006 for the whole picture as a
    // sprite.
    f.m.files.setWriteLimit(100);
    // clearView hides the top bar with a space; the second space brings it back, since quit has to
    // click FILES on it.
    script.clearView().key("space").quit();
    f.script(script.text());
    runPictureWorkshop(f.p, nullptr);
    Machine shown;
    ASSERT_TRUE(loadScreenDump(scratchPath("write_error.bin"), shown));
    // The strip is compared over its full 36 characters, so the padding matters: leftovers of a
    // longer earlier message would fail here.
    EXPECT_EQ(textAt(shown, 60, 193, 36), asShown("Disk write error                    "));
    EXPECT_EQ(readWholeFile(f.directory() / c.file), "old");
  }
}

TEST(WorkshopPanel, ClsThenBackBringsThePictureBackButNotItsColours) {
  WorkshopScript script;
  // The cut marked here is 61x61 and would be saved as 8 * 8 * 61 + 6 = 3910 bytes. The size
  // checked at the end, 8 * 40 * 200 + 6 = 64006, tells the two cuts apart.
  script.load("PIC", "y").drag(30, 30, 90, 90);
  script.openPanel().press(kClsX, kClsY).yes().wait(500);
  script.clearView().dump("screen", scratchPath("cleared.bin")).key("space");
  script.openPanel().press(kBackX, kBackY).yes().wait(300);
  script.openPanel().press(kSaveSpriteX, kSaveSpriteY).name("AFTER").wait(300);
  std::string saved;
  const WorkshopRun run = runWorkshop(withPicture(), script, [&](ProgramFixture& f) {
    saved = readWholeFile(f.directory() / "AFTER.spr");
  });
  EXPECT_EQ(fileBytes(scratchPath("cleared.bin")), std::vector<uint8_t>(64000, 0));
  EXPECT_EQ(countDifferences(run.screen, bandedPicture()), 0);
  // The built-in palette is compared as it stands, without dacOf, because its entries are already
  // in the DAC's range. The palette name, in contrast, still is the loaded picture's.
  const Palette& builtIn = defaultPalette();
  EXPECT_EQ(run.dac, std::vector<uint8_t>(builtIn.begin(), builtIn.end()));
  EXPECT_EQ(run.paletteName, "PIC");
  // CLS put the cut pointers back at the whole picture.
  EXPECT_EQ(saved.size(), 64006u);
}

TEST(WorkshopPanel, MarkUnderThePointerLeavesNoTraceInTheKeptPicture) {
  // The mark's top edge runs under the pointer where it stands on the confirmed button; the
  // picture kept for BACK (after CLS) and shown after a cancelled EDIT is the clean one.
  struct Case {
    const char* what;
    int buttonX, buttonY;
    const char* after;
  };
  const Case cases[] = {{"CLS", kClsX, kClsY, "back"}, {"EDIT", kEditX, kEditY, "cancel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkshopScript script;
    // For CLS at (104, 66) the mark runs from (64, 68) to (124, 106): its top edge lies two rows
    // below the pointer's position and passes to both sides of it.
    script.load("PIC").drag(c.buttonX - 40, c.buttonY + 2, c.buttonX + 20, c.buttonY + 40);
    script.openPanel().press(c.buttonX, c.buttonY).yes().wait(500);
    // A confirmed CLS has emptied the screen, so the picture must come from the kept copy; a
    // confirmed EDIT is still waiting for its area, and the right button calls it off.
    if (std::string(c.after) == "back") {
      script.openPanel().press(kBackX, kBackY).yes().wait(300);
    } else {
      script.click("right").wait(200);
    }
    const WorkshopRun run = runWorkshop(withPicture(), script);
    EXPECT_EQ(countDifferences(run.screen, bandedPicture()), 0);
  }
}

TEST(WorkshopPanel, DeclinedConfirmationsChangeNothing) {
  WorkshopScript script;
  script.load("PIC", "y");
  // The first pair fixes the element type; the bare braces after it could not be deduced on their
  // own.
  for (auto [x, y] : {std::pair{kClsX, kClsY}, {kBackX, kBackY}, {kEditX, kEditY}}) {
    script.openPanel().press(x, y).no().wait(300);
  }
  // QUIT is declined last. Were it carried out, the visit would end before runWorkshop's dumps,
  // and there would be no final screen to compare.
  script.openPanel().press(kQuitX, kQuitY).no().wait(300);
  const WorkshopRun run = runWorkshop(withPicture(), script);
  EXPECT_EQ(countDifferences(run.screen, bandedPicture()), 0);
  // The ramp palette was accepted at loading, so a CLS that went through would show here as the
  // built-in colours.
  EXPECT_EQ(run.dac, dacOf(rampPalette()));
}

TEST(WorkshopPanel, MergeStampsTransparentAndOpaqueAndBeepsAtTheEdges) {
  // 4x3, colour 0 in the middle row.
  const std::vector<uint8_t> sprite = {9, 9, 9, 9, 9, 0, 0, 9, 9, 9, 9, 9};
  SessionOptions options = withPicture();
  options.files.emplace_back("STAMP.spr", spriteFile(4, 3, sprite));
  WorkshopScript script;
  script.load("PIC").openPanel().press(kMergeX, kMergeY).name("STAMP").wait(300);
  // The sprite starts at the top left corner, so this puts it at (10, 10); the next step of 20
  // takes it to (30, 10). The left button stamps with colour 0 transparent, the middle one opaque.
  script.raw("move 10 10\nwait 20").click("left");
  script.raw("move 20 0\nwait 20").click("middle");
  // From (30, 10) both moves overshoot, first past the left edge, then past the top, to draw the
  // beeps. Raw moves are not followed by the script, so clearView still reckons its step from the
  // MERGE button.
  script.raw("move -100 0\nwait 200\nmove 0 -50\nwait 200").click("right").wait(200);
  script.clearView().dump("screen", scratchPath("merged.bin")).key("space");
  script.openPanel().press(kBackX, kBackY).yes().wait(300);
  options.arguments = {"/0"};
  const WorkshopRun run = runWorkshop(options, script);

  std::vector<uint8_t> expected = bandedPicture();
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      // The two zeros of the middle row separate the stamps: (11, 11) and (12, 11) keep the
      // picture, while (31, 11) and (32, 11) become 0.
      const uint8_t c = sprite[size_t(y * 4 + x)];
      if (c != 0) expected[size_t((10 + y) * 320 + 10 + x)] = c;
      expected[size_t((10 + y) * 320 + 30 + x)] = c;
    }
  }
  EXPECT_EQ(countDifferences(fileBytes(scratchPath("merged.bin")), expected), 0);
  EXPECT_TRUE(sounded(run.tones, 1220));
  EXPECT_TRUE(sounded(run.tones, 220));
  // BACK takes every stamp away.
  EXPECT_EQ(countDifferences(run.screen, bandedPicture()), 0);
}

TEST(WorkshopPanel, MarkShownAgainAfterMergeStaysTrueUnderThePointer) {
  // The mark's top edge runs under the pointer on the MERGE button. When the merge ends (or the
  // sprite is placed for want of memory) the mark comes back whole; CLS then keeps the picture
  // without it, as BACK shows.
  size_t startupUsed = 0;
  {
    // The arena's use at startup is measured on a throwaway fixture, so the capacity below stays
    // right when startup needs change.
    ProgramFixture probe;
    startupUsed = probe.m.arena.used();
  }
  constexpr size_t kWorkshopBlocks = 366 + 974 + 150 + 2382;  // top bar pieces and the strip
  std::vector<uint8_t> big(160 * 100, 44);
  struct Case {
    const char* what;
    const char* sprite;
    size_t arenaCapacity;
    const char* answers;
  };
  const Case cases[] = {{"merged", "STAMP", 0, "right"},
                        {"placed for want of memory", "BIG", kWorkshopBlocks + 20000, "yy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionOptions options = withPicture();
    options.files.emplace_back("STAMP.spr", spriteFile(4, 3, std::vector<uint8_t>(12, 9)));
    options.files.emplace_back("BIG.spr", spriteFile(160, 100, big));
    // A capacity of 0 leaves the arena at its default. Otherwise 20000 bytes remain beyond the
    // workshop's blocks: enough for one copy of BIG's 16000 pixels, not for two.
    if (c.arenaCapacity) options.arenaCapacity = startupUsed + c.arenaCapacity;
    WorkshopScript script;
    script.load("PIC").drag(kMergeX - 30, kMergeY + 3, kMergeX + 50, kMergeY + 60);
    script.openPanel().press(kMergeX, kMergeY).name(c.sprite).wait(300);
    // The right button ends the merge without a stamp, so the first case expects the bare picture.
    // In the other, the first y answers the memory report and the second accepts the placing.
    if (std::string(c.answers) == "right") {
      script.click("right").wait(200);
    } else {
      script.key("y").wait(300).key("y").wait(500);
    }
    script.openPanel().press(kClsX, kClsY).yes().wait(500);
    script.openPanel().press(kBackX, kBackY).yes().wait(300);
    const WorkshopRun run = runWorkshop(options, script);
    std::vector<uint8_t> expected = bandedPicture();
    // CLS keeps the picture afresh after the placing, so BACK brings the bands together with the
    // sprite in the top left corner, not the sprite alone.
    if (c.arenaCapacity) {
      for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 160; ++x) expected[size_t(y * 320 + x)] = 44;
      }
    }
    EXPECT_EQ(countDifferences(run.screen, expected), 0);
  }
}

TEST(WorkshopPanel, MergeRefusesSpritesItCannotDrawWhole) {
  std::vector<uint8_t> wide(400 * 2, 5);
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // SHORT promises 100 pixels and has 30; HEADER ends inside the four header bytes. WIDE has all
  // its 800 pixels but is wider than the 320 of the screen. HUGE reads as 258x258, since each size
  // is 0x0101 plus one.
  const Case cases[] = {
      {"SHORT", spriteFile(10, 10, std::vector<uint8_t>(30, 5)),
       "DISK READ ERROR                     "},
      {"HEADER", "ab", "DISK READ ERROR                     "},
      {"WIDE", spriteFile(400, 2, wide), "           SPRITE TOO BIG           "},
      {"HUGE", std::string(70000, '\x01'), "           SPRITE TOO BIG           "},
      {"NONE", "", "FILE NOT FOUND                      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionOptions options = withPicture();
    // Empty bytes stand for no file at all, which is the NONE case.
    if (!c.bytes.empty()) options.files.emplace_back(std::string(c.name) + ".spr", c.bytes);
    WorkshopScript script;
    script.load("PIC").openPanel().press(kMergeX, kMergeY).name(c.name).wait(300);
    script.dump("screen", scratchPath("refused.bin")).key("y").wait(400);
    // The typed name is kept as the merge name even when the sprite is refused or not found.
    const WorkshopRun run =
        runWorkshop(options, script, [&](ProgramFixture& f) { EXPECT_EQ(f.p.mergeName, c.name); });
    Machine shown;
    ASSERT_TRUE(loadScreenDump(scratchPath("refused.bin"), shown));
    EXPECT_EQ(textAt(shown, 60, 193, 36), asShown(c.message));
    EXPECT_EQ(countDifferences(run.screen, bandedPicture()), 0);
  }
}

TEST(WorkshopPanel, DirectoryRowsHaveNoGapsAndPickTheDefault) {
  SessionOptions options = withPicture();
  options.files.emplace_back("BEACH.PCX", "x");
  options.files.emplace_back("CLIFF.PCX", "x");
  WorkshopScript script;
  // Rows: BEACH, CLIFF, PIC. y 30 lies between the texts of rows 0 and 1.
  script.openPanel().press(kPcxDirX, kPcxDirY).clickAt(230, 30).wait(100);
  script.dump("screen", scratchPath("picked.bin"));
  script.clickAt(290, 26).wait(400).clickAt(kEscX, kEscY).wait(200);
  std::string lastPcx;
  const WorkshopRun run =
      runWorkshop(options, script, [&](ProgramFixture& f) { lastPcx = f.p.lastPcxName; });
  EXPECT_EQ(lastPcx, "CLIFF");
  // Nothing is left behind on the black picture, not even the editor's pointer.
  EXPECT_EQ(countDifferences(run.screen, std::vector<uint8_t>(64000, 0)), 0);
  Machine shown;
  ASSERT_TRUE(loadScreenDump(scratchPath("picked.bin"), shown));
  EXPECT_EQ(textAt(shown, 50, 82, 6), asShown("CLIFF "));
  EXPECT_EQ(textAt(shown, 210, 22, 5), asShown("BEACH"));
  EXPECT_EQ(shown.video.pixel(55, 21), 17);  // the PCX group's lamp
}

TEST(WorkshopPanel, DirectoryScrollsSlowlyWithTheLeftButtonFastWithTheRight) {
  SessionOptions options;
  // Fifty names, N10 to N59, so a name's number tells its place in the list.
  for (int i = 10; i < 60; ++i) options.files.emplace_back("N" + std::to_string(i) + ".PCX", "x");
  struct Case {
    const char* button;
    int minTop, maxTop;
  };
  // 300 ms held on the down arrow: about one name per 60 ms with the left button; the right one
  // runs to the last eleven names.
  const Case cases[] = {{"left", 4, 7}, {"right", 40, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    WorkshopScript script;
    script.openPanel().press(kPcxDirX, kPcxDirY).to(290, 100);
    // The button is pressed and released by raw lines because click gives no control over how long
    // it is held.
    script.raw(std::string("down ") + c.button).wait(300).raw(std::string("up ") + c.button);
    script.dump("screen", scratchPath("held.bin")).wait(100).clickAt(290, 26).wait(400);
    script.clickAt(kEscX, kEscY).wait(200);
    runWorkshop(options, script);
    Machine shown;
    ASSERT_TRUE(loadScreenDump(scratchPath("held.bin"), shown));
    const std::string first = textAt(shown, 210, 22, 3);
    // Checked first because stoi throws when the text read from the screen is not a number.
    ASSERT_EQ(first[0], 'N') << first;
    // Counts from 1 for N10. The last eleven names begin with N49, giving 40; five steps in 300 ms
    // would bring the left button to 6, inside its 4 to 7.
    const int top = std::stoi(first.substr(1, 2)) - 9;
    EXPECT_GE(top, c.minTop);
    EXPECT_LE(top, c.maxTop);
  }
}

TEST(WorkshopPanel, DirectoryWithNothingFoundWaitsForTheUser) {
  WorkshopScript script;
  // The second of waiting shows that the notice does not go away by itself; only then does y
  // answer it. The panel is still open afterwards and needs ESC.
  script.openPanel().press(kSpriteDirX, kSpriteDirY).wait(1000);
  script.dump("screen", scratchPath("not_found.bin")).key("y").wait(400);
  script.dump("screen", scratchPath("closed.bin"));
  script.clickAt(kEscX, kEscY).wait(200);
  std::string spriteName;
  runWorkshop(SessionOptions{}, script, [&](ProgramFixture& f) { spriteName = f.p.spriteName; });
  Machine waiting, closed;
  ASSERT_TRUE(loadScreenDump(scratchPath("not_found.bin"), waiting));
  ASSERT_TRUE(loadScreenDump(scratchPath("closed.bin"), closed));
  EXPECT_EQ(textAt(waiting, 60, 193, 15), asShown("FILES NOT FOUND"));
  EXPECT_EQ(closed.video.pixel(100, 195), 0);  // the strip has closed over the black picture
  EXPECT_EQ(closed.video.pixel(105, 52), 17);  // the sprites group's lamp stays lit
  EXPECT_EQ(spriteName, "");
}

TEST(WorkshopPanel, MergeShortOfMemoryOffersToPlaceTheSpriteWhole) {
  // Room for the workshop panel and one copy of the sprite, not for two.
  size_t startupUsed = 0;
  {
    ProgramFixture probe;
    startupUsed = probe.m.arena.used();
  }
  constexpr size_t kWorkshopBlocks = 366 + 974 + 150 + 2382;  // top bar pieces and the strip
  std::vector<uint8_t> pixels(160 * 100);
  // Every seventh pixel is 0 and the others run from 40 to 89. The zeros must replace the picture
  // too, which shows that placing is opaque.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i % 7 == 0 ? 0 : 40 + i % 50);
  SessionOptions options;
  options.arenaCapacity = startupUsed + kWorkshopBlocks + 20000;
  options.files = {{"PIC.PCX", pcxFile(bandedPicture())},
                   {"BIG.spr", spriteFile(160, 100, pixels)}};
  WorkshopScript script;
  script.load("PIC").openPanel().press(kMergeX, kMergeY).name("BIG").wait(300);
  // The dump catches the report before the first y answers it; the second y agrees to the placing.
  script.dump("screen", scratchPath("short.bin")).key("y").wait(300).key("y").wait(500);
  script.clearView().dump("screen", scratchPath("placed.bin")).key("space");
  script.openPanel().press(kBackX, kBackY).yes().wait(300);
  const WorkshopRun run = runWorkshop(options, script);

  Machine shown;
  ASSERT_TRUE(loadScreenDump(scratchPath("short.bin"), shown));
  EXPECT_EQ(textAt(shown, 60, 193, 36), asShown("           OUT OF MEMORY            "));
  std::vector<uint8_t> placed = bandedPicture(), back(64000, 0);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 160; ++x) {
      // The sprite's rows are 160 apart and the screen's 320, so screen offset 320 takes sprite
      // pixel 160, colour 50. The same pixels go into both expectations: over the bands for the
      // placed screen, over black for BACK.
      placed[size_t(y * 320 + x)] = back[size_t(y * 320 + x)] = pixels[size_t(y * 160 + x)];
    }
  }
  EXPECT_EQ(countDifferences(fileBytes(scratchPath("placed.bin")), placed), 0);
  // The sprite took the saved picture's place: BACK shows it alone.
  EXPECT_EQ(countDifferences(run.screen, back), 0);
}

// SAVE SPRITE writes a history beside a sprite the editor can hold: the sprite as saved, on the
// palette of the moment, with no steps, which a LOAD then takes as the sprite's own. One too large
// for the editor takes away a history an older sprite of that name left there, so that it is
// never offered for the new file.
TEST(WorkshopPanel, SaveSpriteWritesItsHistoryOrRemovesAStaleOne) {
  SessionOptions options = withPicture();
  options.files.push_back({".CUT.sph", "an older sprite's history"});
  options.files.push_back({".ALL.sph", "an older sprite's history"});
  WorkshopScript script;
  script.load("PIC").drag(40, 50, 101, 88);
  script.openPanel().press(kSaveSpriteX, kSaveSpriteY).name("CUT").wait(300);
  script.key("space").drag(0, 0, 319, 199).key("space");
  script.openPanel().press(kSaveSpriteX, kSaveSpriteY).name("ALL").wait(300);
  std::vector<uint8_t> sprite, history;
  bool staleLeft = true;
  const WorkshopRun run = runWorkshop(options, script, [&](ProgramFixture& f) {
    sprite = fileBytes(f.directory() / "CUT.spr");
    history = fileBytes(f.directory() / ".CUT.sph");
    staleLeft = std::filesystem::exists(f.directory() / ".ALL.sph");
    EXPECT_TRUE(std::filesystem::exists(f.directory() / "ALL.spr"));
  });
  ASSERT_EQ(std::string(sprite.begin(), sprite.end()), spriteOf(bandedPicture(), 40, 50, 101, 88));
  SavedHistory saved;
  ASSERT_EQ(readHistoryFile(history, sprite, saved), HistoryFileRead::Read);
  EXPECT_TRUE(historyEndsAtSprite(saved, sprite));
  EXPECT_TRUE(saved.steps.empty());
  using namespace history_layout;
  EXPECT_EQ(saved.start[kWidthM1], 61);
  EXPECT_EQ(saved.start[kHeightM1], 38);
  EXPECT_EQ(std::vector<uint8_t>(saved.start.begin() + kPalette, saved.start.end()), run.dac);
  EXPECT_FALSE(staleLeft);
  EXPECT_FALSE(sounded(run.tones, 100));
}

// A history that cannot be written leaves the sprite saved and the old history whole, and says
// so on the strip with the error beep.
TEST(WorkshopPanel, FailedHistoryNeverFailsTheSpriteSave) {
  SessionOptions options = withPicture();
  options.arguments = {"/0"};
  options.files.push_back({".CUT.sph", "an older sprite's history"});
  ProgramFixture f(options);
  f.m.files.setSaveFault(DosFiles::SaveFault{DosFiles::SaveStep::Rename, 0, 1});
  WorkshopScript script;
  script.load("PIC").drag(40, 50, 60, 60);
  script.openPanel().press(kSaveSpriteX, kSaveSpriteY).name("CUT").wait(300);
  script.wait(3000).dump("screen", scratchPath("history_not_saved.bin")).key("y").wait(400);
  script.clearView().key("space").quit();
  f.script(script.text());
  runPictureWorkshop(f.p, nullptr);
  EXPECT_EQ(readWholeFile(f.directory() / "CUT.spr"), spriteOf(bandedPicture(), 40, 50, 60, 60));
  EXPECT_EQ(readWholeFile(f.directory() / ".CUT.sph"), "an older sprite's history");
  EXPECT_TRUE(sounded(f.m.speaker.log(), 100));
  Machine shown;
  ASSERT_TRUE(loadScreenDump(scratchPath("history_not_saved.bin"), shown));
  EXPECT_EQ(textAt(shown, 60, 193, 36), asShown("SPRITE SAVED  HISTORY NOT SAVED     "));
}

}  // namespace
}  // namespace quilbo
