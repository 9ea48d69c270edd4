// The work brought back after an end that was not clean: whole runs of the program, headless,
// one after another in the same working directory and state directory.
#include "shell/recovery.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "animation/animation_sequence.h"
#include "assets/tool_pointers.h"
#include "hosts/headless/headless_host.h"
#include "shell/main_loop.h"
#include "support/session.h"
#include "support/temporary_directory.h"
#include "text/screen_text.h"

namespace quilbo {
namespace {

namespace fs = std::filesystem;

std::string warmPalette() {
  std::string bytes(768, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 5 + 3) % 64);
  return bytes;
}

// What a run left: the screen, the colours and the program's state at its end.
struct RunResult {
  int exitCode = 0;
  std::vector<uint8_t> preview;  // the preview area, 62x39
  Palette dac{};
  char tool = 0;
  uint8_t colour = 0;
  int16_t highlightX = 0, highlightY = 0;
  std::array<uint8_t, 53> pointerImage{};
  std::string paletteName;
  int16_t widthM1 = 0, heightM1 = 0;
  std::vector<uint8_t> messageLine;  // the message line's pixels
  std::string message;               // the message line's text as it reads
  std::vector<uint8_t> screen;       // all of it
  // The sequence brought back for the Animation panel's next opening, if any.
  std::shared_ptr<AnimationSequence> keptAnimation;
};

class Recovery : public ::testing::Test {
 protected:
  testing::TemporaryDirectory work{{{"WARM.pal", warmPalette()}}};
  testing::TemporaryDirectory state;

  // One whole run of the program on a script, keeping its recovery in `state`.
  RunResult run(const std::string& text, bool keep = true) {
    return runIn(work.path(), text, [&](Machine& m) {
      if (keep) m.stateDirectory = state.path();
    });
  }

  // The same in another working directory, with the machine set up as a test needs.
  RunResult runIn(const fs::path& directory, const std::string& text,
                  const std::function<void(Machine&)>& setUp) {
    Machine m(directory);
    setUp(m);
    std::unique_ptr<Program> program;
    Script script;
    std::string error;
    EXPECT_TRUE(parseScript(text, "t.txt", script, error)) << error;
    std::ostringstream errors;
    RunResult r;
    r.exitCode = runHeadless(
        script, m,
        [&program](Machine& machine) {
          program = std::make_unique<Program>(machine);
          runProgram(*program);
        },
        errors);
    for (int y = 13; y <= 51; ++y)
      for (int x = 1; x <= 62; ++x) r.preview.push_back(m.video.pixel(x, y));
    for (int y = 193; y <= 199; ++y)
      for (int x = 60; x <= 311; ++x) r.messageLine.push_back(m.video.pixel(x, y));
    r.message = testing::textAt(m, 60, 193, 36);
    r.dac = m.dac.entries();
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) r.screen.push_back(m.video.pixel(x, y));
    const Program& p = *program;
    r.keptAnimation = p.recovery.keptAnimation;
    r.tool = p.editor.currentTool;
    r.colour = p.editor.currentColour;
    r.highlightX = p.editor.highlightX;
    r.highlightY = p.editor.highlightY;
    r.pointerImage = p.pointer.image;
    r.paletteName = p.editor.paletteName;
    r.widthM1 = p.editor.spriteWidthM1;
    r.heightM1 = p.editor.spriteHeightM1;
    return r;
  }

  fs::path recoveryFile() const { return state.path() / recoveryFileName(work.path()); }
  RunResult runHere(const std::string& text, const std::function<void(Machine&)>& setUp) {
    return runIn(work.path(), text, [&](Machine& m) {
      m.stateDirectory = state.path();
      setUp(m);
    });
  }
};

// The pointer to screen pixel (x, y), then a pause, so that a press after it acts there.
std::string at(int x, int y) {
  return "point " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\n";
}
std::string clickAt(int x, int y, int thenWait = 300) {
  return at(x, y) + "click left\nwait " + std::to_string(thenWait) + "\n";
}
// A pencil dot of the start colour, 47, at sprite pixel (x, y), then a pause of `thenWait`.
std::string dotAt(int x, int y, int thenWait = 100) {
  return clickAt(68 + 4 * (x - 1), 16 + 4 * (y - 13), thenWait);
}
// Sprite pixel (x, y) in the preview as RunResult keeps it.
size_t inPreview(int x, int y) {
  return size_t((y - 13) * 62 + (x - 1));
}
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
std::string shown(const char* text) {
  return testing::asShown(text);
}

// From the start position (104,100): colour 100 picked from the palette strip, a stroke of four
// pencil pixels from (9,19), the line tool, the WARM palette loaded and the width made 59.
const std::string kDrawAndChange =
    "wait 6000\n"
    "move 25 20\nwait 20\nclick right\nwait 50\n"
    "move -26 -35\nwait 20\ndown left\nwait 20\nmove 1 0\nwait 20\nmove 1 0\nwait 20\nmove 1 "
    "0\nwait 20\n"
    "up left\nwait 50\n"
    "move -22 23\nwait 20\nclick left\nwait 100\n"
    "move 39 -32\nwait 20\nclick left\nwait 300\n"
    "move 9 4\nwait 20\nclick left\nwait 200\n"
    "key backspace\nkey backspace\nkey backspace\nkey backspace\ntype warm\nkey enter\nwait 400\n";

// The pointer onto the width's << button, held for two steps.
const std::string kNarrower = "move -52 39\nwait 20\ndown left\nwait 150\nup left\nwait 100\n";

const std::string kJustStart = "wait 6500\n";

TEST_F(Recovery, AnEndWithoutQuitBringsTheWorkBackAfterTheTitle) {
  const RunResult before = run(kDrawAndChange + kNarrower + "wait 1200\n");
  ASSERT_EQ(before.tool, '7');
  ASSERT_EQ(before.colour, 100);
  ASSERT_EQ(before.dac[0], 3);  // WARM's colours
  ASSERT_LT(before.widthM1, 61);
  ASSERT_TRUE(fs::exists(recoveryFile()));

  const RunResult empty = run(kJustStart, false);
  const RunResult after = run(kJustStart);
  EXPECT_EQ(after.preview, before.preview);
  EXPECT_EQ(after.preview[size_t(6 * 62 + 8)], 100);  // the stroke's first pixel, (9,19)
  EXPECT_EQ(after.dac, before.dac);
  EXPECT_EQ(after.tool, '7');
  EXPECT_EQ(after.colour, 100);
  EXPECT_EQ(after.highlightX, 1);
  EXPECT_EQ(after.highlightY, 127);
  EXPECT_EQ(after.pointerImage, before.pointerImage);
  EXPECT_EQ(after.paletteName, "WARM");
  EXPECT_EQ(after.widthM1, before.widthM1);
  EXPECT_EQ(after.heightM1, before.heightM1);
  EXPECT_NE(after.messageLine, empty.messageLine);  // it says so

  // Brought back again and again until the end is a clean one.
  EXPECT_EQ(run(kJustStart).preview, before.preview);

  // The session's history comes back with the work: Ctrl+Z walks back through its steps, the
  // width first, then the palette and the stroke, to the usual start.
  const std::string undo = "key ctrl+z\nwait 300\n";
  const RunResult wider = run(kJustStart + undo);
  EXPECT_EQ(wider.preview, before.preview);
  EXPECT_EQ(wider.dac, before.dac);
  EXPECT_EQ(wider.widthM1, 61);
  // That run ended without QUIT too: it is brought back where it was, and goes on back.
  const RunResult undone = run(kJustStart + undo + undo);
  EXPECT_EQ(undone.preview, empty.preview);
  EXPECT_EQ(undone.dac, empty.dac);
  EXPECT_EQ(undone.widthM1, 61);
  const RunResult further = run(kJustStart + undo);
  EXPECT_EQ(further.preview, empty.preview);
  EXPECT_EQ(further.messageLine, run(kJustStart + "wait 1\n" + undo).messageLine);
}

// Without the history beside it (an older program's recovery, or a damaged history) the work
// still comes back, as one step on top of the usual start.
TEST_F(Recovery, WorkWithoutItsHistoryIsOneStepOnTheUsualStart) {
  const RunResult empty = run(kJustStart, false);
  const fs::path history =
      state.path() / ("." + recoveryFileName(work.path()).substr(0, 8) + ".sph");
  for (bool damaged : {true, false}) {
    SCOPED_TRACE(damaged ? "damaged" : "missing");
    for (const auto& entry : fs::directory_iterator(state.path())) fs::remove(entry.path());
    const RunResult before = run(kDrawAndChange + kNarrower + "wait 1200\n");
    ASSERT_TRUE(fs::exists(history));
    if (damaged) {
      std::fstream f(history, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(100);
      f.put('\x7F');
    } else {
      fs::remove(history);
    }
    const RunResult back = run(kJustStart);
    EXPECT_EQ(back.preview, before.preview);
    EXPECT_EQ(back.widthM1, before.widthM1);
    const RunResult undone = run(kJustStart + "key ctrl+z\nwait 300\n");
    EXPECT_EQ(undone.preview, empty.preview);
    EXPECT_EQ(undone.dac, empty.dac);
  }
}

TEST_F(Recovery, QuitAnsweredYesRemovesItAndTheNextStartIsTheUsualOne) {
  run(kDrawAndChange + "wait 1200\n");
  ASSERT_TRUE(fs::exists(recoveryFile()));
  // FILES at (20,0), then QUIT at (32,40) and y.
  const RunResult quit = run(kJustStart +
                             "move -21 -25\nwait 20\nclick left\nwait 300\n"
                             "move 3 10\nwait 20\nclick left\nwait 300\nkey y\nwait 8000\n");
  EXPECT_EQ(quit.exitCode, 0);
  EXPECT_FALSE(fs::exists(recoveryFile()));
  const RunResult empty = run(kJustStart, false);
  const RunResult next = run(kJustStart);
  EXPECT_EQ(next.preview, empty.preview);
  EXPECT_EQ(next.dac, empty.dac);
  EXPECT_EQ(next.tool, '8');
  EXPECT_EQ(next.messageLine, empty.messageLine);
}

TEST_F(Recovery, NothingIsWrittenWhileNothingChanges) {
  run(kJustStart + "wait 5000\n");
  EXPECT_FALSE(fs::exists(recoveryFile()));
  EXPECT_TRUE(fs::is_empty(state.path()));
}

TEST_F(Recovery, AFileThatCannotBeUsedIsSetAsideAndTheStartIsTheUsualOne) {
  run(kDrawAndChange + "wait 1200\n");
  std::string good;
  {
    std::ifstream in(recoveryFile(), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(good.size(), 100u);
  const RunResult empty = run(kJustStart, false);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string flipped = good, otherVersion = good;
  flipped[good.size() / 2] ^= 1;
  otherVersion[8] = 9;
  const std::vector<Case> cases = {{"garbage", "not a recovery file at all"},
                                   {"a flipped bit", flipped},
                                   {"another version", otherVersion},
                                   {"cut short", good.substr(0, good.size() - 10)},
                                   {"empty", ""}};
  for (const Case& c : cases) {
    fs::remove(fs::path(recoveryFile()) += ".damaged");
    {
      std::ofstream out(recoveryFile(), std::ios::binary);
      out << c.bytes;
    }
    const RunResult r = run(kJustStart);
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_EQ(r.preview, empty.preview) << c.what;
    EXPECT_EQ(r.dac, empty.dac) << c.what;
    EXPECT_NE(r.messageLine, empty.messageLine) << c.what;  // one line says so
    EXPECT_FALSE(fs::exists(recoveryFile())) << c.what;
    std::ifstream aside(fs::path(recoveryFile()) += ".damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.bytes) << c.what;
  }
}

TEST_F(Recovery, ThePanelOverThePreviewIsNotTakenForTheSprite) {
  // The Files panel covers most of the preview; the run ends while it is open.
  const RunResult before = run(kDrawAndChange + "wait 1200\n");
  run(kJustStart + "move -21 -25\nwait 20\nclick left\nwait 2000\n");
  const RunResult after = run(kJustStart);
  EXPECT_EQ(after.preview, before.preview);
}

TEST_F(Recovery, WorkChangedInsideAPanelReachesTheFileWhileThePanelIsOpen) {
  // SPRITE, then INVERSE; the Sprites panel stays open and the run goes on.
  testing::ProgramSession s;
  s.machine().stateDirectory = state.path();
  s.script(kDrawAndChange + "wait 1000\nmove -34 -5\nwait 20\nclick left\nwait 300\n" +
           "move 34 6\nwait 20\nclick left\nwait 1500\n");
  s.run(14000);
  ASSERT_FALSE(s.ended());
  ASSERT_EQ(s.program().editor.spriteWidthM1, 61);
  std::vector<uint8_t> preview;
  for (int y = 13; y <= 51; ++y)
    for (int x = 1; x <= 62; ++x) preview.push_back(s.pixel(x, y));
  // The stroke at (9..12, 19) is now at (51..54, 19).
  ASSERT_EQ(preview[size_t(6 * 62 + 50)], 100);
  ASSERT_EQ(preview[size_t(6 * 62 + 8)], 0);

  std::ifstream in(state.path() / recoveryFileName(s.directory()), std::ios::binary);
  const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  RecoveryRecord kept;
  ASSERT_EQ(readRecoveryBytes(bytes, kept), RecoveryReadResult::Ok);
  EXPECT_EQ(kept.spriteArea, preview);
  EXPECT_EQ(kept.currentTool, '7');
}

TEST_F(Recovery, WhileTheWorkshopOwnsTheScreenTheSpriteIsTheOneItKeeps) {
  // FILES, then PCXSPR at (148,40); the run ends in the workshop, whose screen has no sprite.
  const RunResult drawn = run(kDrawAndChange + "wait 1200\n");
  const RunResult inWorkshop =
      run(kDrawAndChange + "wait 1200\nmove -49 -5\nwait 20\nclick left\nwait 300\n" +
          "move 32 10\nwait 20\nclick left\nwait 1500\n");
  ASSERT_NE(inWorkshop.preview, drawn.preview);
  const RunResult after = run(kJustStart);
  EXPECT_EQ(after.preview, drawn.preview);
  EXPECT_EQ(after.tool, '7');
}

TEST_F(Recovery, TheWorkshopsPictureIsKeptOnlyWhileAnEditWaitsForIt) {
  // Every later write would carry its 64,000 bytes, and fill a small disk, for a picture that
  // the next PCXSPR shows only to put an edited sprite back.
  fs::copy_file(fs::path(QUILBO_SOURCE_DIR) / "examples" / "SUNSET.PCX",
                work.path() / "SUNSET.PCX");
  const std::string rubOut = "key backspace\nkey backspace\nkey backspace\nkey backspace\n";
  // FILES, PCXSPR, the workshop's FILES and LOAD, SUNSET in its own colours, its FILES again.
  const std::string loaded = kJustStart + clickAt(20, 0) + clickAt(148, 40, 1500) + clickAt(30, 5) +
                             clickAt(26, 35) + rubOut + "type sunset\nkey enter\nwait 1000\n" +
                             clickAt(100, 100, 1000) + clickAt(30, 5);
  struct Case {
    const char* what;
    std::string then;
    bool pictureKept;
  };
  const std::vector<Case> cases = {
      {"QUIT", clickAt(172, 81, 500) + "key y\nwait 1500\n" + dotAt(40, 30, 1200), false},
      {"EDIT",
       clickAt(172, 45, 500) + "move 20 20\nwait 100\nclick left\nwait 1500\n" +
           clickAt(100, 100, 1500),
       true},
  };
  for (const Case& c : cases) {
    fs::remove_all(state.path());
    run(loaded + c.then);
    const std::string bytes = readBytes(recoveryFile());
    RecoveryRecord kept;
    ASSERT_EQ(readRecoveryBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), kept),
              RecoveryReadResult::Ok)
        << c.what;
    EXPECT_EQ(kept.pictureEditPending, c.pictureKept) << c.what;
    EXPECT_EQ(kept.picture.empty(), !c.pictureKept) << c.what;
    EXPECT_EQ(kept.paletteName, "SUNSET") << c.what;
  }
}

TEST_F(Recovery, AnAnimationBeingPutTogetherIsKeptForThePanelsNextOpening) {
  const fs::path examples = fs::path(QUILBO_SOURCE_DIR) / "examples";
  for (const auto& entry : fs::directory_iterator(examples)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("ball") || name == "bounce.ani" || name == "pal1.pal")
      fs::copy_file(entry.path(), work.path() / name);
  }
  // ANIMATION at (256,4), its LOAD at (256,24), bounce; the run ends with the panel open.
  const std::string openPanel = kJustStart + "move 38 -24\nwait 20\nclick left\nwait 500\n";
  run(openPanel + "move 0 5\nwait 20\nclick left\nwait 300\ntype bounce\nkey enter\nwait 2000\n");

  std::ifstream in(examples / "bounce.ani", std::ios::binary);
  const std::vector<uint8_t> aniBytes(std::istreambuf_iterator<char>(in), {});
  const AnimationRecord bounce = readAnimationBytes(aniBytes);
  ASSERT_FALSE(bounce.frameNames[0].empty());

  const RunResult started = run(kJustStart);
  ASSERT_TRUE(started.keptAnimation);
  EXPECT_EQ(started.keptAnimation->record.frameNames, bounce.frameNames);
  EXPECT_EQ(started.keptAnimation->record.frameTimes, bounce.frameTimes);
  for (int k = 0; k < kAnimationFrames; ++k)
    EXPECT_EQ(started.keptAnimation->slotFilled[size_t(k)], !bounce.frameNames[size_t(k)].empty());

  // Opened again, the panel shows the sequence (its list and its first frame), as an empty
  // opening does not.
  const RunResult reopened = run(openPanel);
  EXPECT_FALSE(reopened.keptAnimation);
  const RunResult emptyOpening = run(openPanel, false);
  EXPECT_NE(reopened.screen, emptyOpening.screen);
  EXPECT_NE(reopened.preview, emptyOpening.preview);
}

TEST_F(Recovery, WhatWasDoneJustBeforeAPanelOrPageOpenedIsKeptWhileItStaysOpen) {
  // A dot where the Files panel hides the preview, then, soon after, the panel or page; the run
  // ends with it still open.
  struct Cover {
    const char* what;
    std::string opening;
  };
  const std::string files = clickAt(20, 0);
  const std::vector<Cover> covers = {
      {"the Files panel", files},
      {"its name prompt", files + clickAt(72, 20)},
      {"its listing", files + clickAt(116, 40)},
      {"its question", files + clickAt(32, 40)},
      {"a help page", clickAt(308, 0)},
  };
  for (const Cover& cover : covers) {
    // Every phase of the half-second between two looks at the work.
    for (int pause : {20, 140, 260, 380, 500}) {
      fs::remove_all(state.path());
      run(kJustStart + dotAt(40, 30, pause) + cover.opening + "wait 2000\n");
      const RunResult after = run(kJustStart);
      EXPECT_EQ(after.preview[inPreview(40, 30)], 47) << cover.what << " after " << pause << " ms";
    }
  }
}

TEST_F(Recovery, CopiesFixedByAMergeAreKeptWhileItGoesOn) {
  fs::copy_file(fs::path(QUILBO_SOURCE_DIR) / "examples" / "star.spr", work.path() / "star.spr");
  // SPRITE, MERGE star, a copy fixed with the left button and the floating one moved on.
  const std::string rubOut = "key backspace\nkey backspace\nkey backspace\nkey backspace\n";
  const std::string merging = kJustStart + clickAt(100, 0) + clickAt(118, 44) + rubOut +
                              "type star\nkey enter\nwait 500\nmove 5 0\nwait 100\n" +
                              "click left\nwait 200\nmove 20 5\nwait 100\n";
  const RunResult ended = run(merging + "click right\nwait 1200\n", false);
  ASSERT_NE(ended.preview, run(kJustStart, false).preview);
  // The run ends with the copy still floating, long after the copy was fixed.
  run(merging + "wait 1200\n");
  const RunResult after = run(kJustStart);
  EXPECT_EQ(after.preview, ended.preview);
}

TEST_F(Recovery, PixelsBeyondALoweredSizeComeBack) {
  // A dot near the far corner, then the width's << held until the dot lies beyond the width.
  const RunResult before =
      run(kJustStart + dotAt(60, 38) + at(4, 176) + "down left\nwait 500\nup left\nwait 1200\n");
  ASSERT_LT(before.widthM1, 59);
  ASSERT_EQ(before.preview[inPreview(60, 38)], 47);
  const RunResult after = run(kJustStart);
  EXPECT_EQ(after.widthM1, before.widthM1);
  EXPECT_EQ(after.preview, before.preview);
  // Raised again, the width takes the dot back into the sprite, as in the session it was drawn in.
  const RunResult raised =
      run(kJustStart + at(40, 176) + "down left\nwait 800\nup left\nwait 100\n");
  EXPECT_EQ(raised.widthM1, 61);
  EXPECT_EQ(raised.preview[inPreview(60, 38)], 47);
}

TEST_F(Recovery, APaletteComesBackWithTheBytesItWasLoadedWith) {
  // Bytes over 63, which the screen shows by their low six bits.
  std::string hot(768, '\0');
  for (size_t i = 0; i < hot.size(); ++i) hot[i] = char(i * 7 % 256);
  {
    std::ofstream out(work.path() / "HOT.pal", std::ios::binary);
    out << hot;
  }
  const std::string palettePanel = clickAt(148, 0);
  const std::string rubOut = "key backspace\nkey backspace\nkey backspace\nkey backspace\n";
  run(kJustStart + palettePanel + clickAt(216, 20) + rubOut + "type hot\nkey enter\nwait 1200\n");
  // After the crash, SAVE under another name.
  run(kJustStart + palettePanel + clickAt(176, 20) + rubOut + "type back\nkey enter\nwait 600\n");
  std::string saved;
  for (const auto& entry : fs::directory_iterator(work.path()))
    if (entry.path().stem().string() == "back" || entry.path().stem().string() == "BACK")
      saved = readBytes(entry.path());
  EXPECT_EQ(saved, hot);
}

TEST_F(Recovery, TheLiveValuesOfSetColourAreKeptBeforeEsc) {
  // PALETTE, SET, red << held; the run ends with the panel open, over half a second later.
  const RunResult empty = run(kJustStart, false);
  const RunResult before = run(kJustStart + clickAt(148, 0) + clickAt(176, 40) + at(176, 24) +
                               "down left\nwait 800\nup left\nwait 700\n");
  const size_t red = 47 * 3;
  ASSERT_NE(before.dac[red], empty.dac[red]);
  const RunResult after = run(kJustStart);
  EXPECT_EQ(after.dac[red], before.dac[red]);
  EXPECT_EQ(after.dac, before.dac);
}

// Each way the recovery file can stop being written: the work before the trouble is on disk;
// the dot drawn after it cannot be.
struct Trouble {
  const char* what;
  std::function<void(const fs::path& state, const fs::path& file)> make;
  std::function<void(Machine&)> setUp;
  const char* said;  // the message line's Spanish text
};

TEST_F(Recovery, WorkThatCannotBeKeptIsSaidAndTheOlderFileIsNotTakenForTheLatest) {
  auto none = [](Machine&) {};
  const std::vector<Trouble> troubles = {
      {"a read-only recovery file",
       [](const fs::path&, const fs::path& file) { fs::permissions(file, fs::perms::owner_read); },
       none, "RECUPERACION IMPOSIBLE  SOLO LECTURA"},
      {"a state folder that cannot be written",
       [](const fs::path& state, const fs::path&) {
         fs::permissions(state, fs::perms::owner_read | fs::perms::owner_exec);
       },
       none, "RECUPERACION IMPOSIBLE  SOLO LECTURA"},
      {"a full disk", [](const fs::path&, const fs::path&) {},
       [](Machine& m) { m.stateWriteLimit = 1000; }, "RECUPERACION IMPOSIBLE  DISCO LLENO "},
  };
  for (const Trouble& t : troubles) {
    fs::permissions(state.path(), fs::perms::owner_all);
    fs::remove_all(state.path());
    run(kJustStart + dotAt(40, 30, 1200));
    t.make(state.path(), recoveryFile());
    const RunResult troubled = runHere(kJustStart + dotAt(20, 20, 1200), t.setUp);
    ASSERT_EQ(troubled.preview[inPreview(20, 20)], 47) << t.what;
    EXPECT_EQ(troubled.message, shown(t.said)) << t.what;
    // The next start brings back what there is, saying that it is not the last work.
    const RunResult next = run(kJustStart);
    EXPECT_EQ(next.preview[inPreview(40, 30)], 47) << t.what;
    EXPECT_EQ(next.preview[inPreview(20, 20)], 0) << t.what;
    EXPECT_EQ(next.message, shown("SE RECUPERO UN TRABAJO NO EL ULTIMO ")) << t.what;
  }
  fs::permissions(state.path(), fs::perms::owner_all);
}

TEST_F(Recovery, AFullDiskOfItsOwnIsSaidToo) {
  // A real 64 KiB folder: once the workshop's picture is in the work it no longer fits. Only
  // where the test may mount one.
  const fs::path small = state.path() / "small";
  fs::create_directories(small);
  if (::mount("quilbo-test", small.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here; the full disk is tested with a write limit";
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount(at.c_str()); }
  } unmount{small};
  auto there = [&](Machine& m) { m.stateDirectory = small; };
  runIn(work.path(), kJustStart + dotAt(40, 30, 1200), there);
  {
    std::ofstream filler(small / "filler", std::ios::binary);
    filler << std::string(60 * 1024, 'x');
  }
  const RunResult troubled = runIn(work.path(), kJustStart + dotAt(20, 20, 1200), there);
  EXPECT_EQ(troubled.message, shown("RECUPERACION IMPOSIBLE  DISCO LLENO "));
  const RunResult next = runIn(work.path(), kJustStart, there);
  EXPECT_EQ(next.preview[inPreview(40, 30)], 47);
  EXPECT_EQ(next.message, shown("SE RECUPERO UN TRABAJO NO EL ULTIMO "));
}

TEST_F(Recovery, AWriteThatFailedIsTriedAgainAndTheFilesAreTheUsersAlone) {
  // The usual umask, under which a new file would be readable by all.
  const mode_t umaskBefore = ::umask(022);
  struct UmaskBack {
    mode_t mask;
    ~UmaskBack() { ::umask(mask); }
  } umaskBack{umaskBefore};
  testing::ProgramSession s;
  s.machine().stateDirectory = state.path();
  // A run before it in its folder left work there, which it brings back; the file is read-only.
  auto here = [&](Machine& m) { m.stateDirectory = state.path(); };
  runIn(s.directory(), kJustStart + dotAt(40, 30, 1200), here);
  const fs::path file = state.path() / recoveryFileName(s.directory());
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  s.script(kJustStart + dotAt(20, 20, 1200));
  s.run(8000);
  EXPECT_EQ(testing::textAt(s.machine(), 60, 193, 36),
            shown("RECUPERACION IMPOSIBLE  SOLO LECTURA"));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  s.run(1000);
  RecoveryRecord kept;
  const std::string bytes = readBytes(file);
  ASSERT_EQ(readRecoveryBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), kept),
            RecoveryReadResult::Ok);
  EXPECT_EQ(kept.spriteArea[inPreview(20, 20)], 47);
  for (const auto& entry : fs::directory_iterator(state.path())) {
    struct stat info;
    ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
  }
}

TEST_F(Recovery, NoStateFolderAtAllIsSaidAtTheStartInEitherLanguage) {
  for (const auto& [arguments, said] :
       std::vector<std::pair<std::vector<std::string>, const char*>>{
           {{}, "RECUPERACION IMPOSIBLE  SIN CARPETA "},
           {{"/0"}, "WORK CANNOT BE KEPT  NO STATE FOLDER"}}) {
    const RunResult r = runIn(work.path(), kJustStart, [&](Machine& m) {
      m.stateDirectoryMissing = true;
      m.arguments = arguments;
    });
    EXPECT_EQ(r.message, shown(said));
  }
}

TEST_F(Recovery, EveryDamagedFileSetAsideIsKeptUpToFiveTheNewestLast) {
  auto aside = [&](int k) {
    fs::path a = recoveryFile();
    a += k == 0 ? std::string(".damaged") : ".damaged." + std::to_string(k);
    return a;
  };
  for (int n = 1; n <= 7; ++n) {
    {
      std::ofstream out(recoveryFile(), std::ios::binary);
      out << "damaged " << n;
    }
    run(kJustStart);
    ASSERT_FALSE(fs::exists(recoveryFile()));
  }
  // Seven set aside: the first two went, the others in the order they came.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(readBytes(aside(k)), "damaged " + std::to_string(k + 3));
  EXPECT_FALSE(fs::exists(aside(5)));
}

TEST_F(Recovery, TwoEditorsInOneFolderEachKeepTheirOwnWork) {
  const std::string quit = clickAt(20, 0) + clickAt(32, 40) + "key y\nwait 8000\n";
  auto here = [&](Machine& m) { m.stateDirectory = state.path(); };
  fs::path folder;
  // The session's folder is made again below; it goes whatever the test's outcome.
  struct FolderGoes {
    fs::path& folder;
    ~FolderGoes() {
      std::error_code error;
      if (!folder.empty()) fs::remove_all(folder, error);
    }
  } folderGoes{folder};
  {
    // The first editor draws and goes on running.
    testing::ProgramSession first;
    first.machine().stateDirectory = state.path();
    folder = first.directory();
    first.script(kJustStart + dotAt(40, 30, 1200));
    first.run(8000);
    const fs::path firstFile = state.path() / recoveryFileName(folder);
    ASSERT_TRUE(fs::exists(firstFile));

    // A second one in the same folder starts without the first one's work and ends badly.
    const RunResult second = runIn(folder, kJustStart + dotAt(20, 20, 1200), here);
    EXPECT_EQ(second.preview[inPreview(40, 30)], 0);
    RecoveryRecord kept;
    const std::string bytes = readBytes(firstFile);
    ASSERT_EQ(readRecoveryBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), kept),
              RecoveryReadResult::Ok);
    EXPECT_EQ(kept.spriteArea[inPreview(40, 30)], 47);
    EXPECT_EQ(kept.spriteArea[inPreview(20, 20)], 0);

    // A third, while the first still runs, brings back the second one's work only.
    const RunResult third = runIn(folder, kJustStart, here);
    EXPECT_EQ(third.preview[inPreview(20, 20)], 47);
    EXPECT_EQ(third.preview[inPreview(40, 30)], 0);
    EXPECT_EQ(third.message, shown("SE HA RECUPERADO EL TRABAJO ANTERIOR"));
    first.run(1000);
  }  // the first editor ends badly too

  // Its folder again (the session took it away): both kinds of work wait, the newest comes first
  // and says more waits; once that one is quit, the next start brings back the other.
  fs::create_directories(folder);
  const RunResult newest = runIn(folder, kJustStart, here);
  EXPECT_EQ(newest.preview[inPreview(20, 20)], 47);
  EXPECT_EQ(newest.message, shown("TRABAJO RECUPERADO  MAS AL REINICIAR"));
  runIn(folder, kJustStart + quit, here);
  const RunResult older = runIn(folder, kJustStart, here);
  EXPECT_EQ(older.preview[inPreview(40, 30)], 47);
  EXPECT_EQ(older.preview[inPreview(20, 20)], 0);
  EXPECT_EQ(older.message, shown("SE HA RECUPERADO EL TRABAJO ANTERIOR"));
  runIn(folder, kJustStart + quit, here);
  EXPECT_TRUE(fs::is_empty(state.path()));
}

TEST_F(Recovery, AFolderReachedThroughALinkIsTheSameFolder) {
  // A sprite opened through a link to its folder (quilbo ~/art/star.spr, with ~/art a link) and
  // a start in the folder itself, which the system names without the link, work in one folder.
  testing::TemporaryDirectory links;
  const fs::path link = links.path() / "art";
  fs::create_directory_symlink(work.path(), link);
  auto here = [&](Machine& m) { m.stateDirectory = state.path(); };
  for (const auto& [drawnIn, startedIn] :
       std::vector<std::pair<fs::path, fs::path>>{{link, work.path()}, {work.path(), link}}) {
    fs::remove_all(state.path());
    runIn(drawnIn, kJustStart + dotAt(40, 30, 1200), here);
    const RunResult after = runIn(startedIn, kJustStart, here);
    EXPECT_EQ(after.preview[inPreview(40, 30)], 47) << "drawn in " << drawnIn;
    EXPECT_EQ(after.message, shown("SE HA RECUPERADO EL TRABAJO ANTERIOR")) << drawnIn;
  }
}

TEST(RecoveryFileName, IsAPlainNameOfItsOwnForEachFolder) {
  const std::string a = recoveryFileName("/home/ana/sprites");
  EXPECT_EQ(a.size(), 12u);
  EXPECT_EQ(a[8], '.');
  EXPECT_EQ(a.find_first_not_of("0123456789ABCDEF."), std::string::npos);
  EXPECT_EQ(recoveryFileName("/home/ana/sprites"), a);
  EXPECT_NE(recoveryFileName("/home/ana/sprites2"), a);
  EXPECT_NE(recoveryFileName("/home/ana/../ana/sprites/x/.."), a);
}

}  // namespace
}  // namespace quilbo
