// Files handed to the program from the desktop: on its command line, before its first pass, and
// dropped on its window while it runs. Whole headless runs in a working directory of their own.
#include "shell/given_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "animation/animation_sequence.h"
#include "files/files_test_support.h"
#include "formats/animation_file.h"
#include "formats/png_codec.h"
#include "hosts/headless/headless_host.h"
#include "shell/main_loop.h"
#include "shell/recovery.h"
#include "support/temporary_directory.h"

namespace quilbo {
namespace {

namespace fs = std::filesystem;
using testing::asShown;
using testing::spriteFile;
using testing::textAt;

std::string palette(int seed) {
  std::string bytes(768, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 5 + size_t(seed)) % 64);
  return bytes;
}

// An indexed PNG of width x height pixels, every one of colour `index`.
std::string png(uint32_t width, uint32_t height, uint8_t index) {
  std::vector<uint8_t> pixels(size_t(width) * height, index), file;
  Palette8 palette{};
  std::string reason;
  EXPECT_TRUE(encodeIndexedPng(width, height, pixels, palette, -1, file, reason)) << reason;
  return std::string(file.begin(), file.end());
}

std::string animation() {
  AnimationRecord record;
  record.paletteName = "pal1";  // the start's own: no question about the palette
  record.frameNames[0] = "DOT";
  record.frameNames[1] = "DOT";
  record.frameTimes[0] = 100;
  const auto bytes = animationFileBytes(record);
  return std::string(bytes.begin(), bytes.end());
}

// What a run left behind.
struct Outcome {
  std::unique_ptr<Machine> m;
  std::unique_ptr<Program> p;
  std::string message() const { return textAt(*m, 60, 193, 36); }
  uint8_t preview(int x, int y) const { return m->video.pixel(1 + x, 13 + y); }
};

class GivenFiles : public ::testing::Test {
 protected:
  testing::TemporaryDirectory work{{{"DOT.spr", spriteFile(3, 2)},
                                    {"WARM.pal", palette(3)},
                                    {"HOP.ani", animation()},
                                    {"big.spr", spriteFile(62, 39, testing::patternColour, 2506)},
                                    {"notes.txt", "hello"},
                                    {"tiny.png", png(5, 2, 9)},
                                    {"wide.png", png(63, 2, 9)},
                                    {"text.png", "not a picture"}}};
  testing::TemporaryDirectory elsewhere{
      {{"a rather long name.spr", spriteFile(5, 4)}, {"my-pal.pal", palette(9)}}};
  testing::TemporaryDirectory state;

  // One whole run in English with the files given, then the script.
  Outcome run(const std::vector<fs::path>& files, const std::string& text, bool keep = false) {
    Outcome r;
    r.m = std::make_unique<Machine>(work.path());
    r.m->arguments = {"/0"};
    r.m->givenFiles = files;
    if (keep) r.m->stateDirectory = state.path();
    Script script;
    std::string error;
    EXPECT_TRUE(parseScript(text, "t.txt", script, error)) << error;
    std::ostringstream errors;
    runHeadless(
        script, *r.m,
        [&r](Machine& machine) {
          r.p = std::make_unique<Program>(machine);
          runProgram(*r.p);
        },
        errors);
    return r;
  }
};

const std::string kStart = "wait 6500\n";

TEST_F(GivenFiles, ASpriteComesInAsLoadBringsItAndIsOneStepOfTheHistory) {
  const Outcome r = run({work.path() / "DOT.spr"}, kStart);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(r.preview(x, y), testing::patternColour(x, y));
  EXPECT_EQ(r.p->editor.spriteWidthM1, 2);
  EXPECT_EQ(textAt(*r.m, 22, 176, 2), asShown("2 "));
  EXPECT_EQ(textAt(*r.m, 22, 190, 2), asShown("1 "));
  // The zoom view shows the sprite's first pixel.
  EXPECT_EQ(r.m->video.pixel(69, 17), testing::patternColour(0, 0));
  EXPECT_EQ(r.p->spriteName, "DOT");

  const Outcome undone = run({work.path() / "DOT.spr"}, kStart + "key ctrl+z\nwait 300\n");
  EXPECT_EQ(undone.preview(0, 0), 0);
  EXPECT_EQ(undone.p->editor.spriteWidthM1, 61);
}

TEST_F(GivenFiles, APaletteBecomesTheWorkPaletteUnderItsName) {
  const Outcome r = run({work.path() / "WARM.pal"}, kStart);
  const std::string expected = palette(3);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), r.m->dac.entries().begin()));
  EXPECT_EQ(r.p->editor.paletteName, "WARM");
}

TEST_F(GivenFiles, AnAnimationIsWhatTheAnimationPanelOpensWith) {
  // Paused inside the open panel, so that its sequence can be looked at.
  const fs::path hop = work.path() / "HOP.ani";
  testing::ProgramSession s(testing::withFiles({{"DOT.spr", spriteFile(3, 2)}}), [&](Program& p) {
    p.m.givenFiles = {hop};
    runProgram(p);
  });
  s.run(testing::kStartupMs + 500);
  // Nothing shows before the panel opens; its first opening reads the file and its frames.
  EXPECT_TRUE(s.program().givenAnimation);
  EXPECT_EQ(s.program().animationName, "HOP");
  s.place(260, 4);
  s.run(20);
  s.click(kLeftButton);
  s.run(500);
  const AnimationSequence* open = s.program().recovery.openAnimation;
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->record.frameNames[1], "DOT");
  EXPECT_EQ(open->record.frameTimes[0], 100);
  EXPECT_TRUE(open->slotFilled[0]);  // its sprite read from the working folder
  EXPECT_FALSE(s.program().givenAnimation);
}

TEST_F(GivenFiles, APictureOpensTheWorkshopWithIt) {
  const fs::path sunset = fs::path(QUILBO_SOURCE_DIR) / "examples" / "SUNSET.PCX";
  // The palette question of the workshop's LOAD, answered with the left button.
  const Outcome asking = run({sunset}, kStart);
  EXPECT_EQ(asking.p->whereSpriteIs.place, SpritePlace::UndoBlock);
  EXPECT_EQ(textAt(*asking.m, 60, 193, 21), asShown("CHANGE CURREN PALETTE"));
  const Outcome shown = run({sunset}, kStart + "click left\nwait 300\n");
  EXPECT_EQ(shown.p->whereSpriteIs.place, SpritePlace::UndoBlock);
  EXPECT_EQ(shown.p->lastPcxName, "SUNSET");
  EXPECT_EQ(shown.p->editor.paletteName, "SUNSET");  // its own colours, by its name
}

TEST_F(GivenFiles, FilesOutsideTheFolderAreReadWhereTheyAreAndOddNamesAreNotKept) {
  const Outcome r = run({elsewhere.path() / "a rather long name.spr"}, kStart);
  EXPECT_EQ(r.p->editor.spriteWidthM1, 4);
  EXPECT_EQ(r.preview(4, 3), testing::patternColour(4, 3));
  EXPECT_EQ(r.p->spriteName, "");  // not cut to "a rather"
  EXPECT_EQ(r.message(), asShown("NAME NOT KEPT: LONG OR ODD LETTERS  "));

  const Outcome both = run({work.path() / "DOT.spr", elsewhere.path() / "my-pal.pal"}, kStart);
  EXPECT_EQ(both.p->spriteName, "DOT");
  EXPECT_EQ(both.m->dac.entries()[0], 9);
  EXPECT_EQ(both.p->editor.paletteName, "pal1");
  // Nothing was copied into the working folder.
  EXPECT_FALSE(fs::exists(work.path() / "my-pal.pal"));

  // A link the user names is followed, though the folder's own names never lead out of it.
  fs::create_symlink(elsewhere.path() / "a rather long name.spr", work.path() / "LINKED.spr");
  const Outcome linked = run({work.path() / "LINKED.spr"}, kStart);
  EXPECT_EQ(linked.p->editor.spriteWidthM1, 4);
  EXPECT_EQ(linked.p->spriteName, "LINKED");
}

TEST_F(GivenFiles, AFileThatCannotBeBroughtInIsReportedAndTheStartGoesOn) {
  struct Case {
    std::string file;
    std::string message;
  };
  fs::create_directory(work.path() / "folder.spr");
  const std::vector<Case> cases = {
      {"missing.spr", "FILE NOT FOUND                      "},
      {"big.spr", "           SPRITE TOO BIG           "},
      {"notes.txt", "CANNOT OPEN THIS KIND OF FILE       "},
      {"folder.spr", "FILE ACCESS DENIED                  "},
      {"wide.png", "           SPRITE TOO BIG           "},
      {"text.png", "CANNOT READ THIS PNG PICTURE        "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Outcome r = run({work.path() / c.file}, kStart);
    EXPECT_EQ(r.message(), asShown(c.message));
    EXPECT_EQ(r.p->editor.spriteWidthM1, 61);
    // The main loop runs: a click on the palette strip picks a colour.
    const Outcome goesOn =
        run({work.path() / c.file}, kStart + "point 64 176\nwait 20\nclick right\n");
    EXPECT_EQ(goesOn.p->editor.currentColour, 1);
  }
}

TEST_F(GivenFiles, AGivenFileComesOnTopOfWorkBroughtBack) {
  // A first run draws a pixel and ends without QUIT; each later run is given a sprite, with that
  // work to bring back.
  const Outcome drawn = run({}, kStart + "point 68 16\nwait 20\nclick left\nwait 1200\n", true);
  ASSERT_EQ(drawn.preview(0, 0), 47);
  const fs::path kept = state.path() / recoveryFileName(work.path());
  const fs::path copy = elsewhere.path() / "kept";
  fs::copy_file(kept, copy);
  auto runOnTop = [&](const std::string& text) {
    fs::copy_file(copy, kept, fs::copy_options::overwrite_existing);
    return run({work.path() / "DOT.spr"}, kStart + text, true);
  };
  const Outcome r = runOnTop("");
  EXPECT_EQ(r.p->editor.spriteWidthM1, 2);
  EXPECT_EQ(r.preview(0, 0), testing::patternColour(0, 0));
  // One Ctrl+Z gives the work brought back, the next the empty start.
  const Outcome back = runOnTop("key ctrl+z\nwait 300\n");
  EXPECT_EQ(back.p->editor.spriteWidthM1, 61);
  EXPECT_EQ(back.preview(0, 0), 47);
  const Outcome empty = runOnTop("key ctrl+z\nwait 300\nkey ctrl+z\nwait 300\n");
  EXPECT_EQ(empty.preview(0, 0), 0);
}

TEST_F(GivenFiles, DroppedFilesComeInOnTheMainScreen) {
  testing::ProgramSession s(testing::withFiles({{"DOT.spr", spriteFile(3, 2)}}));
  s.run(testing::kStartupMs + 500);
  s.machine().droppedFiles.push_back(s.directory() / "DOT.spr");
  s.machine().droppedFiles.push_back(work.path() / "WARM.pal");
  s.run(200);
  EXPECT_TRUE(s.machine().droppedFiles.empty());
  EXPECT_EQ(s.program().editor.spriteWidthM1, 2);
  EXPECT_EQ(s.program().editor.paletteName, "WARM");
  EXPECT_EQ(s.machine().dac.entries()[0], 3);

  // A PNG picture becomes a sprite as the converter makes one: its indices kept.
  s.machine().droppedFiles.push_back(work.path() / "tiny.png");
  s.run(200);
  EXPECT_EQ(s.program().editor.spriteWidthM1, 4);
  EXPECT_EQ(s.program().editor.spriteHeightM1, 1);
  EXPECT_EQ(s.machine().video.pixel(5, 14), 9);
  EXPECT_EQ(s.program().spriteName, "tiny");
  EXPECT_FALSE(fs::exists(s.directory() / "tiny.spr"));  // nothing written until SAVE
}

}  // namespace
}  // namespace quilbo
