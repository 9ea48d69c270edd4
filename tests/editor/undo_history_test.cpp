// The undo history through the whole program: each kind of step undone and redone, and its
// messages.
#include "editor/undo_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/canvas.h"
#include "editor/editor_test_support.h"
#include "files/files_test_support.h"
#include "screen/palette_hardware.h"
#include "support/scenario_helpers.h"
#include "support/session.h"
#include "text/screen_text.h"
#include "workshop/workshop_test_support.h"

namespace quilbo::testing {
namespace {

using namespace files_buttons;

// Tool cells, by a pointer position inside each.
constexpr At kSprayCell{12, 64}, kCutCell{40, 64}, kCircleCell{12, 88}, kFillCell{40, 88},
    kSquareCell{12, 112}, kEraserCell{40, 112}, kLineCell{12, 132}, kPencilCell{40, 132},
    kContinualCell{12, 156}, kWidthLess{4, 176};
// Panel buttons.
constexpr At kCls{104, 20}, kSpritesEscape{188, 20}, kMerge{104, 40}, kBack{144, 40},
    kInverse{216, 24}, kPaletteLabel{148, 0}, kPaletteLoad{216, 20}, kPaletteSet{176, 40},
    kPaletteIni{216, 40}, kRedLess{176, 24}, kSetColourEscape{260, 24}, kAnimationLabel{256, 4},
    kAnimationLoad{256, 24}, kAnimationSet{216, 44};

// What the history keeps: the whole preview area, the size and the colours.
struct Work {
  // Row by row from the top left: 39 rows of 62 colour bytes, 2418 in all.
  std::vector<uint8_t> preview;
  // One less than the size in pixels, as the editor holds it: 61 and 38 stand for the largest
  // sprite, 62 by 39.
  int widthM1 = 0, heightM1 = 0;
  Palette dac{};
  // Compares pixels, size and colours together, so a single EXPECT_EQ on two Work values notices a
  // step that restores only some of them.
  bool operator==(const Work&) const = default;
};

// Read with the pointer off the preview, as every test leaves it.
Work workOf(ProgramSession& s) {
  Work work;
  // The bounds are the full preview area, not the current sprite. Pixels outside a narrowed sprite
  // are compared too, so an undone size change has to bring back the columns it removed.
  for (int y = 13; y <= 51; ++y) {
    for (int x = 1; x <= 62; ++x) work.preview.push_back(s.pixel(x, y));
  }
  work.widthM1 = s.program().editor.spriteWidthM1;
  work.heightM1 = s.program().editor.spriteHeightM1;
  // Taken from the machine's DAC rather than from the program's own palette, so an undo that
  // restored the colours without sending them to the hardware would fail the comparison.
  work.dac = s.machine().dac.entries();
  return work;
}

// A press on the zoom view at sprite pixel `from`, dragged to `to`, released there.
void dragOnSprite(ProgramSession& s, Pixel from, Pixel to) {
  // Coordinates are sprite pixels counted as in the preview: x from 1 to 62, y from 13 to 51. The
  // pointer has to be in place before the button goes down, because the press fixes where the
  // stroke starts.
  movePointerToSprite(s, from.first, from.second);
  s.down(kLeftButton);
  s.run(20);
  // A stop halfway gives the tool a position between the ends, as a real drag would. Integer
  // division rounds it down: from (30, 30) to (40, 33) it is (35, 31).
  movePointerToSprite(s, (from.first + to.first) / 2, (from.second + to.second) / 2);
  movePointerToSprite(s, to.first, to.second);
  s.up(kLeftButton);
  // Time for the program to handle the release and record the step; callers read the history
  // position or the preview straight after this.
  s.run(50);
}

// A press that stays on one pixel for `ms` before the release, for tools that mark without being
// dragged.
void holdOnSprite(ProgramSession& s, Pixel at, uint32_t ms) {
  movePointerToSprite(s, at.first, at.second);
  s.down(kLeftButton);
  s.run(ms);
  s.up(kLeftButton);
  s.run(50);
}

// Goes through the real key, not through undoHistoryStep, so the key handling, the repaint and the
// message are tested with it. The wait lets them finish before the caller compares the screen.
void undo(ProgramSession& s) {
  s.key("ctrl+z");
  s.run(300);
}
// Ctrl+Y unless the caller names the other key that does the same, Ctrl+Shift+Z.
void redo(ProgramSession& s, const char* key = "ctrl+y") {
  s.key(key);
  s.run(300);
}

// How many of the kept steps are applied now. A new change puts it at steps.size(), an undo lowers
// it by one and a redo raises it again; the steps past it are those that can still be redone.
size_t position(ProgramSession& s) {
  return s.program().history.position;
}

// Fills with spaces to the 36 characters of the message line. resize would also cut a longer text,
// so expected texts have to be 36 characters or shorter.
std::string padded(std::string text) {
  text.resize(36, ' ');
  return text;
}

// What the screen's message line shows, read back from the machine. Expected texts pass through
// asShown before they are compared with it, so that both sides are in the form the font draws.
std::string shown(ProgramSession& s) {
  return messageLine(s.machine());
}

// Every kind of step, done as a user does it, undone and redone.
struct StepCase {
  const char* name;
  // The kind the recorded step must carry; the expected undo and redo messages are built from it
  // as well.
  HistoryAction action;
  // File names and contents the session starts with, for actions that read a file.
  std::vector<std::pair<std::string, std::string>> files;
  std::function<void(ProgramSession&)> setUp;  // may record steps of its own
  // Must change the work and record exactly one step, however many presses it takes, and leave the
  // pointer off the preview.
  std::function<void(ProgramSession&)> act;
};

void tool(ProgramSession& s, At cell) {
  pressAt(s, cell, 100);
}

// 768 bytes, three for each of 256 colours. The mask keeps each within the 0 to 63 a VGA DAC
// component can hold: the values run 0, 5, 10 up to 60, then 65 wraps to 1.
std::string paletteFile() {
  std::string bytes(768, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 5) & 63);
  return bytes;
}

// The EDIT box takes an area of a picture to the editor, the picture's own colours with it.
void editFromWorkshop(ProgramSession& s) {
  pressAt(s, kFiles, 300);
  pressAt(s, {148, 40}, 500);
  WorkshopScript script;
  script.load("PIC").openPanel().press(workshop_button::kEditX, workshop_button::kEditY);
  script.yes().wait(300).raw("move 40 30\nwait 20").click("left").wait(500);
  s.script(script.text());
  s.run(1000);
  // Parks the pointer away from the preview, since workOf would otherwise read the pointer's own
  // pixels as part of the sprite.
  movePointerTo(s, 148, 120);
}

// Each case runs in a new session that already holds the stroke of startWithAStroke. CLS, INVERSE
// and BACK rely on it: on an empty sprite, CLS and BACK would have nothing to change.
std::vector<StepCase> stepCases() {
  const auto none = [](ProgramSession&) {};
  return {
      {"pencil",
       HistoryAction::PencilStroke,
       {},
       none,
       [](ProgramSession& s) {
         // No tool is chosen first: the pencil is the one active when the program starts.
         dragOnSprite(s, {30, 30}, {40, 33});
       }},
      {"spray",
       HistoryAction::SprayStroke,
       {},
       none,
       [](ProgramSession& s) {
         // Pressed once only. A second press on the same cell opens the spray's size dialog, which
         // WhatChangesNothingIsNoStep uses.
         tool(s, kSprayCell);
         holdOnSprite(s, {30, 30}, 400);
       }},
      {"eraser",
       HistoryAction::EraserStroke,
       {},
       none,
       [](ProgramSession& s) {
         tool(s, kEraserCell);
         holdOnSprite(s, {30, 30}, 100);
       }},
      {"line",
       HistoryAction::LineStroke,
       {},
       none,
       [](ProgramSession& s) {
         tool(s, kLineCell);
         dragOnSprite(s, {10, 40}, {50, 30});
       }},
      {"circle",
       HistoryAction::CircleStroke,
       {},
       none,
       [](ProgramSession& s) {
         tool(s, kCircleCell);
         dragOnSprite(s, {30, 30}, {36, 35});
       }},
      {"square",
       HistoryAction::SquareStroke,
       {},
       none,
       [](ProgramSession& s) {
         tool(s, kSquareCell);
         dragOnSprite(s, {20, 20}, {40, 44});
       }},
      {"continual line",
       HistoryAction::ContinualLineStroke,
       {},
       none,
       [](ProgramSession& s) {
         tool(s, kContinualCell);
         dragOnSprite(s, {20, 45}, {44, 40});
       }},
      {"fill",
       HistoryAction::FillStroke,
       {},
       none,
       [](ProgramSession& s) {
         tool(s, kFillCell);
         // Well clear of the starting stroke, which lies within x 3 to 12 and y 15 to 19, so the
         // fill begins on the background.
         movePointerToSprite(s, 50, 45);
         s.click(kLeftButton);
         s.run(200);
       }},
      {"size",
       HistoryAction::SizeChange,
       {},
       none,
       [](ProgramSession& s) {
         pressAt(s, kWidthLess, 100);
         movePointerTo(s, 148, 120);
       }},
      {"CLS",
       HistoryAction::Cls,
       {},
       none,
       [](ProgramSession& s) {
         pressAt(s, kSprites, 100);
         pressAt(s, kCls);
       }},
      {"INVERSE",
       HistoryAction::Inverse,
       {},
       none,
       [](ProgramSession& s) {
         pressAt(s, kSprites, 100);
         pressAt(s, kInverse);
       }},
      {"MERGE",
       HistoryAction::Merge,
       {{"m.spr", spriteFile(5, 4)}},
       none,
       [](ProgramSession& s) {
         // Both copies and the right click that ends the placing have to count as one step
         // together; a step for each copy would fail the test's check on the position.
         pressAt(s, kSprites, 100);
         pressAt(s, kMerge, 100);
         replaceName(s, "M");
         s.click(kLeftButton);  // a copy at the top-left
         s.run(50);
         for (int i = 0; i < 10; ++i) {
           s.move(2, 1);
           s.run(5);
         }
         s.click(kMiddleButton);  // another, colour 0 too
         s.run(50);
         s.click(kRightButton);
         s.run(200);
       }},
      {"LOAD",
       HistoryAction::Load,
       {{"pic.spr", spriteFile(20, 10)}},
       none,
       [](ProgramSession& s) {
         // The file is 20 by 10, so the step changes the size along with the pixels, and undoing
         // it has to restore both.
         pressAt(s, kFiles, 100);
         pressAt(s, kLoad, 100);
         replaceName(s, "PIC");
       }},
      {"BACK",
       HistoryAction::Back,
       {},
       none,
       [](ProgramSession& s) {
         // Puts back the picture from before the starting stroke, so here BACK empties the sprite,
         // and undoing it must show the stroke again.
         pressAt(s, kSprites, 100);
         pressAt(s, kBack);
       }},
      {"animation SET",
       HistoryAction::Set,
       {{"one.ani", std::string(9, '\0') + char(3) + "big" + std::string(5 + 9 * 10 + 22, '\0')},
        {"big.spr", spriteFile(20, 10)}},
       none,
       [](ProgramSession& s) {
         // The .ani file holds the name "big" behind a byte with its length, 3. SET is what brings
         // big.spr into the editor; loading the animation alone must record no step, or the
         // position would grow by two.
         pressAt(s, kAnimationLabel, 300);
         pressAt(s, kAnimationLoad, 100);
         s.type("one");
         s.key("enter");
         s.run(300);
         pressAt(s, kAnimationSet, 300);
         movePointerTo(s, 148, 120);
       }},
      {"EDIT",
       HistoryAction::Edit,
       {{"PIC.PCX", pcxFile(bandedPicture())}},
       none,
       editFromWorkshop},
      {"palette LOAD",
       HistoryAction::PaletteLoad,
       {{"warm.pal", paletteFile()}},
       none,
       [](ProgramSession& s) {
         pressAt(s, kPaletteLabel, 100);
         pressAt(s, kPaletteLoad, 100);
         replaceName(s, "WARM");
       }},
      {"INI",
       HistoryAction::PaletteIni,
       {{"warm.pal", paletteFile()}},
       [](ProgramSession& s) {
         // INI needs colours that differ from the ones it restores. This load supplies them and
         // records a step of its own, so the position is already 2 before INI is pressed.
         pressAt(s, kPaletteLabel, 100);
         pressAt(s, kPaletteLoad, 100);
         replaceName(s, "WARM");
       },
       [](ProgramSession& s) {
         pressAt(s, kPaletteLabel, 100);
         pressAt(s, kPaletteIni, 100);
         // Answers the question INI asks before it acts.
         s.key("y");
         s.run(300);
       }},
      {"Set-colour",
       HistoryAction::SetColour,
       {},
       none,
       [](ProgramSession& s) {
         pressAt(s, kPaletteLabel, 100);
         pressAt(s, kPaletteSet, 300);
         pressAt(s, kRedLess, 300);  // the current colour's red is 63
         // This ESC closes the dialog without cancelling: the new red stays, and the whole visit
         // counts as one step.
         pressAt(s, kSetColourEscape, 300);
       }},
  };
}

class UndoHistoryTest : public ::testing::Test {
 protected:
  // The program in English with a pencil stroke on its sprite: the first step of the history.
  static void startWithAStroke(ProgramSession& s) {
    // Nothing is pressed until the startup time has passed. The function returns void because
    // ASSERT_EQ can only be used in such functions.
    s.run(kStartupMs);
    dragOnSprite(s, {3, 15}, {12, 19});
    ASSERT_EQ(position(s), 1u);
  }
};

TEST_F(UndoHistoryTest, EveryKindOfStepIsUndoneAndRedoneWithItsPixelsSizeAndColours) {
  for (const StepCase& c : stepCases()) {
    SCOPED_TRACE(c.name);
    ProgramSession s(withFiles(c.files));
    startWithAStroke(s);
    c.setUp(s);
    // Read after setUp because setUp may record steps: it is 1 after the starting stroke alone and
    // 2 in the INI case.
    const size_t steps = position(s);
    const Work before = workOf(s);
    c.act(s);
    const Work after = workOf(s);
    // Guards the rest of the test: if the action changed nothing, an undo that did nothing would
    // pass too.
    ASSERT_NE(after, before) << "the action changed nothing";
    ASSERT_EQ(position(s), steps + 1) << "one action, one step";
    EXPECT_EQ(s.program().history.steps.back().action, c.action);

    undo(s);
    EXPECT_EQ(workOf(s), before);
    // The zoom view is drawn separately from the preview, so an undo has to repaint both.
    EXPECT_TRUE(zoomMismatches(s.program()).empty());
    // The number in an undo message is how many steps can still be undone, which is the position
    // before the action: 1 for the pencil case, 2 for INI.
    EXPECT_EQ(shown(s), asShown(historyMessage(Language::English, true, c.action, steps)));
    // The width on screen is shown as one less than the pixels, so a sprite 62 wide shows 61.
    EXPECT_EQ(textAt(s.machine(), 22, 176, 2), asShown(std::to_string(before.widthM1)));

    redo(s);
    EXPECT_EQ(workOf(s), after);
    EXPECT_TRUE(zoomMismatches(s.program()).empty());
    // A redo message counts the steps left to redo instead; only one was undone, so none remain.
    EXPECT_EQ(shown(s), asShown(historyMessage(Language::English, false, c.action, 0)));
  }
}

TEST_F(UndoHistoryTest, WhatChangesNothingIsNoStep) {
  struct Case {
    const char* name;
    std::function<void(ProgramSession&)> act;
  };
  const Case cases[] = {
      {"help page",
       [](ProgramSession& s) {
         pressAt(s, kHelp, 300);
         s.key("space");
         s.run(300);
       }},
      {"ZOOM twice",
       [](ProgramSession& s) {
         // Pressed twice so that whatever the first press switched is switched back before the
         // work is compared.
         for (int i = 0; i < 2; ++i) {
           pressAt(s, kSprites, 100);
           pressAt(s, {144, 20});
         }
       }},
      {"spray size dialog",
       [](ProgramSession& s) {
         tool(s, kSprayCell);
         tool(s, kSprayCell);
         pressAt(s, {148, 88});  // ESC
       }},
      {"SAVE",
       [](ProgramSession& s) {
         pressAt(s, kFiles, 100);
         pressAt(s, kSave, 100);
         replaceName(s, "KEPT");
       }},
      {"colour pick and a press off the sprite",
       [](ProgramSession& s) {
         movePointerTo(s, 100, 180);
         s.click(kRightButton);
         s.run(50);
         movePointerTo(s, 200, 184);  // the palette strip: the left button does nothing there
         s.key("enter");
         s.run(50);
       }},
      {"a marked cut and SAVE of it",
       [](ProgramSession& s) {
         // The cut's outline is drawn into the preview pixels, so this also checks that the
         // outline is not taken for a change, neither when marked nor when SAVE drops it.
         tool(s, kCutCell);
         dragOnSprite(s, {2, 14}, {9, 18});
         pressAt(s, kFiles, 100);
         pressAt(s, kSave, 100);
         replaceName(s, "PART");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramSession s(withFiles({}));
    startWithAStroke(s);
    c.act(s);
    movePointerTo(s, 148, 120);
    EXPECT_EQ(position(s), 1u);
    // The position alone would not reveal a step that was recorded and left beyond it, so the
    // length is checked as well.
    EXPECT_EQ(s.program().history.steps.size(), 1u);
  }
}

TEST_F(UndoHistoryTest, UndoGoesBackStepByStepToTheEmptyStartAndNoFurther) {
  ProgramSession s(withFiles({}));
  s.run(kStartupMs);
  const Work empty = workOf(s);
  // works[i] is the work before round i and works[i + 1] the work after it; works[0] is the empty
  // start.
  std::vector<Work> works{empty};
  for (int i = 0; i < 3; ++i) {
    dragOnSprite(s, {5 + 10 * i, 20}, {8 + 10 * i, 30});
    pressAt(s, kWidthLess, 100);
    movePointerTo(s, 148, 120);
    works.push_back(workOf(s));
  }
  // Three rounds of two steps each, a stroke and then a narrowing of the sprite.
  ASSERT_EQ(position(s), 6u);
  // Each undo takes one step: a stroke, then the size change before it, and so on.
  for (int i = 2; i >= 0; --i) {
    // Undo runs backwards, so the first takes back the round's size change and the second its
    // stroke. After both with i at 2, the work is works[2], as it was before the last round.
    undo(s);
    undo(s);
    EXPECT_EQ(workOf(s), works[size_t(i)]) << i;
  }
  EXPECT_EQ(shown(s),
            asShown(historyMessage(Language::English, true, HistoryAction::PencilStroke, 0)));
  // Counted before the failing undo, so the three entries after this index are that undo's beep:
  // 80 Hz, 100 Hz, then 0 for silence.
  const size_t tones = s.tones().size();
  undo(s);
  EXPECT_EQ(workOf(s), empty);
  EXPECT_EQ(shown(s), asShown("        NOTHING MORE TO UNDO        "));
  const std::vector<ToneChange> beep = s.tones();
  ASSERT_EQ(beep.size(), tones + 3);
  EXPECT_EQ(beep[tones].hz, 80);
  EXPECT_EQ(beep[tones + 1].hz, 100);
  EXPECT_EQ(beep[tones + 2].hz, 0);

  // All of it comes back, with Ctrl+Y and Ctrl+Shift+Z alike.
  for (int i = 0; i < 3; ++i) {
    // Redo runs forwards: this key brings back the round's stroke and Ctrl+Y its size change, so
    // each pass ends at works[i + 1].
    redo(s, "ctrl+shift+z");
    redo(s);
    EXPECT_EQ(workOf(s), works[size_t(i) + 1]) << i;
  }
  redo(s);
  EXPECT_EQ(shown(s), asShown("        NOTHING MORE TO REDO        "));
  EXPECT_EQ(position(s), 6u);
}

TEST_F(UndoHistoryTest, ANewChangeAfterAnUndoDropsTheStepsThatCouldBeRedone) {
  ProgramSession s(withFiles({}));
  startWithAStroke(s);
  dragOnSprite(s, {20, 20}, {30, 30});
  dragOnSprite(s, {40, 20}, {50, 30});
  // Two undos leave one step applied and two that could be redone. The next stroke replaces those
  // two, so the history then holds 2 steps, not 4.
  undo(s);
  undo(s);
  dragOnSprite(s, {5, 40}, {9, 45});
  const Work now = workOf(s);
  EXPECT_EQ(s.program().history.steps.size(), 2u);
  redo(s);
  EXPECT_EQ(workOf(s), now);
  EXPECT_EQ(shown(s), asShown("        NOTHING MORE TO REDO        "));
}

TEST_F(UndoHistoryTest, BackKeepsItsOneStepAndIsAStepOfItsOwn) {
  ProgramSession s(withFiles({}));
  startWithAStroke(s);
  const Work first = workOf(s);
  dragOnSprite(s, {20, 30}, {40, 35});
  const Work second = workOf(s);
  auto back = [&] {
    pressAt(s, kSprites, 100);
    pressAt(s, kBack);
  };
  back();
  EXPECT_EQ(workOf(s), first);  // the snapshot of the last stroke's press
  back();
  EXPECT_EQ(workOf(s), first);  // one step only, as ever
  EXPECT_EQ(position(s), 3u);   // the second BACK changed nothing: no step

  // BACK itself cannot go forward again, but the history recorded it as the third step, so undo
  // returns to the second stroke with two steps left.
  undo(s);
  EXPECT_EQ(workOf(s), second);
  EXPECT_EQ(shown(s), asShown(historyMessage(Language::English, true, HistoryAction::Back, 2)));
  // BACK still puts back the same snapshot after an undo.
  back();
  EXPECT_EQ(workOf(s), first);
}

TEST_F(UndoHistoryTest, ACutsOutlineIsNeverPartOfTheHistory) {
  ProgramSession s(withFiles({}));
  startWithAStroke(s);
  const Work stroke = workOf(s);
  tool(s, kCutCell);
  dragOnSprite(s, {2, 14}, {20, 25});  // the outline crosses the stroke
  // Makes sure the outline really shows in the preview; without that, the checks below would prove
  // nothing.
  EXPECT_NE(workOf(s), stroke);
  EXPECT_EQ(position(s), 1u);

  undo(s);
  const Work empty = workOf(s);
  EXPECT_TRUE(std::all_of(empty.preview.begin(), empty.preview.end(), [](uint8_t c) {
    return c == 0;
  })) << "the outline came off with the stroke";
  EXPECT_FALSE(s.program().editor.cut.marked());
  // A new cut starts from the picture the undo left, not from the one the tool was chosen on.
  dragOnSprite(s, {4, 16}, {10, 22});
  // Changing the tool takes the outline off by putting back the pixels kept under it. If those
  // still dated from before the undo, the stroke would reappear here.
  tool(s, kPencilCell);
  EXPECT_EQ(workOf(s), empty);

  // Marking a cut is no change, so it must not have dropped the undone stroke from the steps that
  // can be redone.
  redo(s);
  EXPECT_EQ(workOf(s), stroke);
}

TEST_F(UndoHistoryTest, ThePointerOverThePreviewIsNeverPartOfTheHistory) {
  ProgramSession s(withFiles({}));
  startWithAStroke(s);
  const Work stroke = workOf(s);
  movePointerTo(s, 8, 12);  // over the stroke in the preview
  s.click(kLeftButton);     // the pointer is drawn there at the release
  s.run(50);
  // The release is when a stroke would be recorded, and at that moment the pointer's pixels lie in
  // the preview. They must not count as a change.
  EXPECT_EQ(position(s), 1u);
  // Undone and redone with the pointer still over the preview, so its pixels must be neither kept
  // in a step nor left behind by the repaint.
  undo(s);
  redo(s);
  movePointerTo(s, 148, 120);
  EXPECT_EQ(workOf(s), stroke);
}

TEST_F(UndoHistoryTest, TheKeysWorkOnTheMainScreenOnly) {
  ProgramSession s(withFiles({}));
  startWithAStroke(s);
  const Work stroke = workOf(s);
  pressAt(s, kSprites, 100);
  // Pressed while the Sprites panel is open, where the key must do nothing; the panel is then
  // closed so that the preview can be compared.
  undo(s);
  pressAt(s, kSpritesEscape);
  EXPECT_EQ(workOf(s), stroke);
  EXPECT_EQ(position(s), 1u);
  // At a name prompt the keys are nothing either.
  pressAt(s, kFiles, 100);
  pressAt(s, kSave, 100);
  s.key("ctrl+z");
  s.key("esc");
  s.run(300);
  movePointerTo(s, 148, 120);
  EXPECT_EQ(workOf(s), stroke);
  EXPECT_EQ(position(s), 1u);
}

TEST_F(UndoHistoryTest, MessagesInBothLanguages) {
  ProgramSession s;  // Spanish
  s.run(kStartupMs);
  dragOnSprite(s, {3, 15}, {12, 19});
  tool(s, kFillCell);
  movePointerToSprite(s, 40, 40);
  s.click(kLeftButton);
  s.run(200);
  undo(s);
  // Two steps exist, the stroke and the fill. Undoing the fill leaves 1 to undo; redoing it leaves
  // 0 to redo.
  EXPECT_EQ(shown(s), asShown(padded("DESHECHO RELLENO: QUEDAN 1")));
  redo(s);
  EXPECT_EQ(shown(s), asShown(padded("REHECHO RELLENO: QUEDAN 0")));
  redo(s);
  EXPECT_EQ(shown(s), asShown("    NO HAY NADA MAS QUE REHACER     "));
  undo(s);
  undo(s);
  // The third undo finds nothing: the first two took back the fill and the stroke.
  undo(s);
  EXPECT_EQ(shown(s), asShown("    NO HAY NADA MAS QUE DESHACER    "));

  EXPECT_EQ(historyMessage(Language::English, true, HistoryAction::SizeChange, 12),
            padded("UNDONE SIZE: 12 LEFT"));
  EXPECT_EQ(historyMessage(Language::English, false, HistoryAction::Set, 3),
            padded("REDONE ANIMATION SET: 3 LEFT"));

  // Every text fills the line exactly and draws whole, the longest count included.
  for (Language language : {Language::Spanish, Language::English}) {
    for (bool undoing : {true, false}) {
      std::vector<std::string> texts{historyEndMessage(language, undoing)};
      // Walks the enum by number, which needs its values to run from 0 without gaps and Recovered
      // to stay the last; an action added after it would go unchecked.
      for (int a = 0; a <= int(HistoryAction::Recovered); ++a) {
        texts.push_back(historyMessage(language, undoing, HistoryAction(a), 9999));
      }
      for (const std::string& text : texts) {
        EXPECT_EQ(text.size(), 36u) << text;
        EXPECT_EQ(asShown(text).find('~'), std::string::npos) << text;
        // A text of 36 spaces would pass both checks above, so a blank one is ruled out here.
        EXPECT_NE(text.find_first_not_of(' '), std::string::npos);
      }
    }
  }
}

// Worst-case steps: every pixel of the preview area, the size and every palette byte change.
void paintWholeWork(Program& p, int k) {
  // Odd and even k use opposite bits, so each pixel differs from one call to the next: pixel (1,
  // 13) is 94 for even k and 161 for odd. The result depends on k alone, which lets the memory
  // test paint an earlier state again.
  const uint8_t flip = k % 2 ? 0xFF : 0x00;
  for (int y = 13; y <= 51; ++y) {
    for (int x = 1; x <= 62; ++x) p.m.video.setPixel(x, y, uint8_t((x * 3 + y * 7) ^ flip));
  }
  setSpriteSize(p, k % 2 ? 40 : 61, k % 2 ? 20 : 38);
  for (size_t i = 0; i < p.workPalette.size(); ++i) {
    // Stays within 0 to 63: the first byte is 1 ^ 63 = 62 for k = 1 and 2 for k = 2.
    p.workPalette[i] = uint8_t(((i + size_t(k)) & 63) ^ (flip & 63));
  }
  setDacBlock(p, p.workPalette);
}

TEST(UndoHistoryMemory, AThousandWorstStepsFitTheCeilingAndTheOldestGoFirst) {
  ProgramFixture f(withFiles({}));
  Program& p = f.p;
  placePointer(p, 60, 40);  // over the zoom view, off the preview
  const HistoryState& h = p.history;
  auto counted = [&] {
    size_t bytes = 0;
    // Counts capacity, not size, because spare room in a vector takes memory too and has to be
    // held against the ceiling.
    for (const HistoryStep& step : h.steps) bytes += sizeof(HistoryStep) + step.change.capacity();
    return bytes;
  };

  for (int k = 1; k <= 1000; ++k) {
    paintWholeWork(p, k);
    // Records the difference between the work now and the work at the last commit. The action is
    // only a label here; nothing is loaded.
    commitHistoryStep(p, HistoryAction::Load);
  }
  EXPECT_EQ(h.steps.size(), 1000u);
  EXPECT_EQ(h.bytesUsed, counted());
  EXPECT_LE(h.bytesUsed + sizeof(HistoryState), kHistoryCeilingBytes);
  // Each worst step is the size of the picture, not more.
  EXPECT_LE(h.steps.back().change.capacity(), history_layout::kSize + 1);

  const int total = 4000;
  for (int k = 1001; k <= total; ++k) {
    paintWholeWork(p, k);
    commitHistoryStep(p, HistoryAction::Load);
  }
  EXPECT_LT(h.steps.size(), size_t(total));
  // Dropping old steps may only bring the history down to the ceiling; at least the 1000 that
  // fitted before must still be there.
  EXPECT_GE(h.steps.size(), 1000u);
  EXPECT_EQ(h.bytesUsed, counted());
  EXPECT_LE(h.bytesUsed + sizeof(HistoryState), kHistoryCeilingBytes);

  // Undone to its oldest step, the history shows the work as it was before that step.
  const int oldest = total - int(h.steps.size());
  while (h.position > 0) undoHistoryStep(p);
  // The steps kept are the last ones, numbered oldest + 1 to total, so undoing them all must give
  // the picture painted with k = oldest. If 1500 were left of 4000, the first kept would be 2501
  // and the picture that of 2500.
  HistoryPicture shownNow, expected;
  readWork(p, shownNow);
  paintWholeWork(p, oldest);
  readWork(p, expected);
  EXPECT_EQ(shownNow, expected);
}

TEST(UndoHistoryMemory, AStrokeIsKeptInAFewBytes) {
  ProgramFixture f(withFiles({}));
  Program& p = f.p;
  placePointer(p, 60, 40);
  // Twenty pixels in one row, x from 5 to 24, out of the 2418 in the preview.
  for (int x = 5; x < 25; ++x) p.m.video.setPixel(x, 30, 47);
  commitHistoryStep(p, HistoryAction::PencilStroke);
  ASSERT_EQ(p.history.steps.size(), 1u);
  // Holds only if a step stores what changed rather than a copy of the whole picture.
  EXPECT_LT(p.history.steps[0].change.size(), 40u);
  // Nothing changed since: no step.
  commitHistoryStep(p, HistoryAction::PencilStroke);
  EXPECT_EQ(p.history.steps.size(), 1u);
}

}  // namespace
}  // namespace quilbo::testing
