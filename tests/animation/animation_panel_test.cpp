// The Animation panel through its buttons: pictures, frames, playing, SET and ESC.
#include <gtest/gtest.h>

#include "animation/animation_layout.h"
#include "animation_test_support.h"
#include "editor/canvas.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/font.h"

namespace quilbo::testing {
namespace {

// Both pictures at their sizes, every button showing the raised look on the outline its pressed
// frame is drawn on, lamps put out, and the middle of every press region on its button.
TEST(AnimationArtTest, ButtonsAreDrawnWhereTheyAct) {
  struct Picture {
    const uint8_t* image;
    ScreenRect area;
    std::vector<AnimationButton> buttons;
  };
  using namespace animation_panel;
  const std::vector<Picture> pictures = {
      {animationPanelImage(),
       animation_panel::kArea,
       {kSave, kLoad, kEscape, kSet, kName, kAnimationDir, kBackwards, kPlay, kForwards, kTime,
        kListUp, kListDown, kSpriteDir}},
      {timePanelImage(),
       time_panel::kArea,
       {time_panel::kFrameUp, time_panel::kFrameDown, time_panel::kEscape, time_panel::kDir,
        time_panel::kAll, time_panel::kTimeLess, time_panel::kTimeMore}},
  };
  for (const Picture& picture : pictures) {
    const ScreenRect& a = picture.area;
    ASSERT_EQ(imageWidth(picture.image), a.x2 - a.x1 + 1);
    ASSERT_EQ(imageHeight(picture.image), a.y2 - a.y1 + 1);
    auto at = [&](int x, int y) {
      return imagePixels(picture.image)[(y - a.y1) * (a.x2 - a.x1 + 1) + (x - a.x1)];
    };
    for (const AnimationButton& b : picture.buttons) {
      const ScreenRect& r = b.bevel;
      EXPECT_EQ(at(r.x1, r.y1), 254) << r.x1 << "," << r.y1;
      EXPECT_EQ(at(r.x2, r.y2), 252) << r.x2 << "," << r.y2;
      if (b.lamp.exists()) {
        EXPECT_EQ(at(b.lamp.x + 3, b.lamp.y + 1), 2);
      }
      // A press in the middle of the region lands on the button's face.
      EXPECT_TRUE(r.contains((b.hit.x1 + b.hit.x2) / 2, (b.hit.y1 + b.hit.y2) / 2));
    }
  }
}

TEST_F(AnimationScenario, OpeningShowsAnEmptySequenceAtFrameOneGoingForwards) {
  open();
  EXPECT_EQ(markedFrame(), 1);
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(rowText(k), "        ") << k;
  // Forwards is pressed and lit, backwards raised and dark.
  EXPECT_EQ(pixel(255, 77), 251);
  EXPECT_EQ(pixel(261, 72), 17);
  EXPECT_EQ(pixel(206, 77), 254);
  EXPECT_EQ(pixel(212, 72), 2);
  // The preview is empty while the panel is open.
  for (int y = 13; y <= 51; ++y) {
    for (int x = 1; x <= 62; ++x) ASSERT_EQ(pixel(x, y), 0) << x << "," << y;
  }
}

// The sprite being edited, its size numbers and its zoom view come back after ESC.
TEST_F(AnimationScenario, EscapeGivesBackTheEditedSprite) {
  open();
  press(at::kEscape);
  Program& program = p();
  // A 30 x 20 sprite with a diagonal, drawn while the main screen is up.
  program.editor.spriteWidthM1 = 29;
  program.editor.spriteHeightM1 = 19;
  program.editor.zoomRight = 29 * 4 + 68;
  program.editor.zoomBottom = 19 * 4 + 16;
  erasePointer(program);
  for (int i = 0; i < 20; ++i)
    writePixel(program, int16_t(1 + i), int16_t(13 + i), uint8_t(60 + i));
  redrawZoom(program);
  drawText(program, 22, 176, "29");
  drawText(program, 22, 190, "19");
  const std::vector<uint8_t> before = visibleScreen(s().machine());

  press(at::kAnimationLabel);
  press(at::kEscape);
  erasePointer(p());
  const std::vector<uint8_t> after = visibleScreen(s().machine());
  // Preview, zoom view and size numbers as they were.
  for (int y = 13; y <= 199; ++y) {
    for (int x = 0; x <= 58; ++x) {
      if (y > 51 && y < 173) continue;  // the tool column
      ASSERT_EQ(after[320 * y + x], before[320 * y + x]) << x << "," << y;
    }
  }
  for (int y = 16; y <= 171; ++y) {
    for (int x = 68; x <= 315; ++x) ASSERT_EQ(after[320 * y + x], before[320 * y + x]) << x;
  }
  EXPECT_EQ(p().editor.spriteWidthM1, 29);
  EXPECT_EQ(p().editor.spriteHeightM1, 19);
}

// NAME gives the current frame its sprite and steps on; it stays on the last frame; an
// empty answer keeps the name and still steps. SAVE then writes exactly these names.
TEST_F(AnimationScenario, NameStepsThroughTheFramesAndSaveWritesThem) {
  open({{"a.spr", spriteFile(4, 4, 30)},
        {"b.spr", spriteFile(4, 4, 31)},
        {"c.spr", spriteFile(4, 4, 32)},
        {"z.spr", spriteFile(4, 4, 33)}});
  for (const char* name : {"a", "b", "c"}) {
    press(at::kName);
    answer(name);
  }
  EXPECT_EQ(markedFrame(), 4);
  EXPECT_EQ(rowText(2), asShown("B       "));
  press(at::kName);
  s().key("esc");
  s().run(300);
  EXPECT_EQ(markedFrame(), 5);
  EXPECT_EQ(rowText(4), "        ");

  press(at::row(11));
  EXPECT_EQ(previewColour(), 0);
  press(at::kName);
  answer("z");
  EXPECT_EQ(markedFrame(), 11);
  press(at::kName);  // the prompt offers the frame's own name
  s().key("enter");
  s().run(300);
  EXPECT_EQ(markedFrame(), 11);
  EXPECT_EQ(rowText(11), asShown("Z       "));
  // The rows show their frames.
  press(at::row(3));
  EXPECT_EQ(previewColour(), 32);

  press(at::kSave);
  answer("seq");
  EXPECT_EQ(file("SEQ.ani"), animationFile("pal1", {{"A", 0},
                                                    {"B", 0},
                                                    {"C", 0},
                                                    {"", 0},
                                                    {"", 0},
                                                    {"", 0},
                                                    {"", 0},
                                                    {"", 0},
                                                    {"", 0},
                                                    {"", 0},
                                                    {"Z", 0}}));
  EXPECT_EQ(p().animationName, "SEQ");
}

TEST_F(AnimationScenario, SavingAnEmptySequenceWritesItsPaletteAndNothingElse) {
  open();
  press(at::kSave);
  answer("empty");
  std::string expected = std::string("\x04pal1\0\0\0\0", 9) + std::string(130 - 9, '\0');
  EXPECT_EQ(file("EMPTY.ani"), expected);
}

// The ninth character typed ends the prompt; the file takes the eight characters the
// animation is remembered by, so the next LOAD finds it by the name it offers.
TEST_F(AnimationScenario, ANinthCharacterIsNotPartOfTheFileName) {
  open({{"a.spr", spriteFile(8, 8, 40)}});
  press(at::kName);
  answer("a");
  press(at::kSave);
  s().type("ABCDEFGHI");
  s().run(300);
  EXPECT_EQ(p().animationName, "ABCDEFGH");
  EXPECT_EQ(file("ABCDEFGH.ani").size(), 130u);

  press(at::kEscape);
  press(at::kAnimationLabel);
  press(at::kLoad);
  s().key("enter");
  s().run(300);
  EXPECT_EQ(rowText(1), asShown("A       "));
}

TEST_F(AnimationScenario, SaveKeepsTheOldFileWhenDeclinedOrWhenTheWriteFails) {
  const std::string old = animationFile("pal1", {{"old", 5}});
  open({{"keep.ani", old}});
  press(at::kSave);
  answer("keep");
  EXPECT_EQ(messageLine().substr(0, 27), asShown("  FICHERO YA EXISTENTE REEM"));
  s().click(kRightButton);  // no
  s().run(200);
  EXPECT_EQ(file("keep.ani"), old);

  s().machine().files.setWriteLimit(10);
  press(at::kSave);  // the prompt offers the animation's name
  s().key("enter");
  s().run(300);
  pointAt({100, 100});
  s().click(kLeftButton);  // yes, overwrite
  s().run(300);
  EXPECT_EQ(messageLine().substr(0, 26), asShown("ESCRITURA DE DISCO ERRONEA"));
  EXPECT_EQ(file("keep.ani"), old);
}

// Files for the loading and playing tests: eleven full-size frames of colours 101..111, each
// shown for (k + 2) * 20 ms.
std::vector<std::pair<std::string, std::string>> elevenFrames(std::string palette = "pal1") {
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::pair<std::string, uint16_t>> frames;
  for (int k = 1; k <= 11; ++k) {
    const std::string name = "f" + std::to_string(k);
    files.push_back({name + ".spr", spriteFile(62, 39, uint8_t(100 + k))});
    frames.push_back({name, uint16_t((k + 2) * 20)});
  }
  files.push_back({"seq.ani", animationFile(palette, frames)});
  return files;
}

TEST_F(AnimationScenario, LoadingShowsTheNamesAndTheFirstFrame) {
  open(elevenFrames());
  loadAnimation("seq");
  for (int k = 1; k <= 11; ++k) {
    EXPECT_EQ(rowText(k), asShown("F" + std::to_string(k) + std::string(8 - 1 - (k > 9) - 1, ' ')))
        << k;
  }
  EXPECT_EQ(markedFrame(), 1);
  EXPECT_EQ(previewColour(), 101);
  EXPECT_EQ(p().animationName, "SEQ");
  press(at::kListDown);
  EXPECT_EQ(markedFrame(), 2);
  EXPECT_EQ(previewColour(), 102);
  press(at::kListUp);
  press(at::kListUp);
  EXPECT_EQ(markedFrame(), 1);
}

// Plays from the press and checks each frame just after it came and just before it goes.
class PlayTest : public AnimationScenario, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayTest, FramesComeInOrderAndStayForTheirTimes) {
  const bool backwards = GetParam();
  open(elevenFrames());
  loadAnimation("seq");
  if (backwards) press(at::kBackwards);
  pointAt(at::kPlay);
  const uint64_t start = s().machine().nowUs();
  s().down(kLeftButton);
  auto runTo = [&](uint64_t us) {
    const uint64_t now = s().machine().nowUs();
    ASSERT_GT(start + us, now);
    s().run(uint32_t((start + us - now) / 1000));
    s().up(kLeftButton);
  };
  uint64_t shown = 0;
  for (int i = 0; i < 11; ++i) {
    const int k = backwards ? 11 - i : 1 + i;
    const uint64_t time = uint64_t(k + 2) * 20000;
    runTo(shown + 5000);
    EXPECT_EQ(previewColour(), 100 + k) << "start of frame " << k;
    EXPECT_EQ(markedFrame(), 0);
    EXPECT_EQ(pixel(236, 72), 17);  // the play lamp is lit while the frames run
    runTo(shown + time - 5000);
    EXPECT_EQ(previewColour(), 100 + k) << "end of frame " << k;
    shown += time;
  }
  runTo(shown + 100000);
  EXPECT_EQ(previewColour(), backwards ? 101 : 111);
  EXPECT_EQ(markedFrame(), backwards ? 1 : 11);
  EXPECT_EQ(pixel(236, 72), 2);
  // The direction lamps still show the direction.
  EXPECT_EQ(pixel(212, 72), backwards ? 17 : 2);
  EXPECT_EQ(pixel(261, 72), backwards ? 2 : 17);
}

INSTANTIATE_TEST_SUITE_P(BothWays, PlayTest, ::testing::Bool());

TEST_F(AnimationScenario, NothingPlaysWithoutAFirstFrame) {
  open({{"b.spr", spriteFile(62, 39, 50)},
        {"gap.ani", animationFile("pal1", {{"", 100}, {"b", 100}, {"b", 100}})}});
  loadAnimation("gap");
  EXPECT_EQ(previewColour(), 0);
  press(at::kPlay);
  for (int i = 0; i < 5; ++i) {
    s().run(50);
    EXPECT_EQ(previewColour(), 0);
  }
  EXPECT_EQ(markedFrame(), 11);
}

TEST_F(AnimationScenario, PaletteQuestionAnsweredYesOrNo) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    auto files = elevenFrames("other");
    files.push_back({"other.pal", std::string(768, '\x21')});
    open(files);
    const Palette before = s().machine().dac.entries();
    press(at::kLoad);
    s().type("seq");
    s().key("enter");
    s().run(400);
    EXPECT_EQ(messageLine().substr(0, 35), asShown("CAMBIA PALETTA ACTUAL S:N RATON I:D"));
    s().click(yes ? kLeftButton : kRightButton);
    s().run(500);
    const Palette after = s().machine().dac.entries();
    EXPECT_EQ(after[0], yes ? 0x21 : before[0]);
    EXPECT_EQ(after == before, !yes);
    EXPECT_EQ(p().editor.paletteName, yes ? "other" : "pal1");
    EXPECT_EQ(previewColour(), 101);  // the frames are read either way
    // The signal before the question: 20 Hz, then 500 Hz.
    bool signalled = false;
    const auto tones = s().tones();
    for (size_t i = 0; i + 1 < tones.size(); ++i) {
      signalled |= tones[i].hz == 20 && tones[i + 1].hz == 500;
    }
    EXPECT_TRUE(signalled);
  }
}

TEST_F(AnimationScenario, AcceptedPaletteThatIsMissingStopsBeforeTheFrames) {
  open(elevenFrames("gone"));
  const Palette before = s().machine().dac.entries();
  loadAnimation("seq");
  s().click(kLeftButton);
  s().run(500);
  EXPECT_EQ(messageLine().substr(0, 21), asShown("Fichero no encontrado"));
  EXPECT_EQ(p().editor.paletteName, "gone");
  EXPECT_TRUE(s().machine().dac.entries() == before);
  EXPECT_EQ(rowText(1), asShown("F1      "));
  press(at::row(1));
  EXPECT_EQ(previewColour(), 0);
}

// Any held button acts in this panel, and a question is answered by the press itself: the press
// that says yes, with the pointer still on SAVE or LOAD, must not start that button again.
TEST_F(AnimationScenario, TheYesThatEndsAQuestionDoesNotPressTheButtonAgain) {
  struct Case {
    const char* name;
    at::Point button;
    const char* message;  // what the line shows once the press is over
  };
  const Case cases[] = {
      {"overwrite accepted", at::kSave, "                                    "},
      {"palette accepted but missing", at::kLoad, "Fichero no encontrado"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(elevenFrames("gone"));
    press(c.button);
    answer("seq");
    s().down(kLeftButton);  // yes, held as long as a slow click
    s().run(300);
    s().up(kLeftButton);
    s().run(300);
    const std::string shown = asShown(c.message);
    EXPECT_EQ(messageLine().substr(0, shown.size()), shown);
    EXPECT_EQ(pixel(c.button.x, 17), 254) << "the button is raised";
  }
}

TEST_F(AnimationScenario, AMissingFrameIsReportedAndTheOthersLoad) {
  open({{"a.spr", spriteFile(62, 39, 40)},
        {"c.spr", spriteFile(62, 39, 42)},
        {"holes.ani", animationFile("pal1", {{"a", 10}, {"nofile", 10}, {"c", 10}})}});
  loadAnimation("holes");
  EXPECT_EQ(messageLine().substr(0, 21), asShown("Fichero no encontrado"));
  EXPECT_EQ(previewColour(), 40);
  press(at::row(2));
  EXPECT_EQ(previewColour(), 0);
  press(at::row(3));
  EXPECT_EQ(previewColour(), 42);
}

TEST_F(AnimationScenario, LoadingAMissingAnimationChangesNothing) {
  open({{"a.spr", spriteFile(8, 8, 40)}});
  press(at::kName);
  answer("a");
  loadAnimation("nothere");
  EXPECT_EQ(messageLine().substr(0, 21), asShown("Fichero no encontrado"));
  EXPECT_EQ(rowText(1), asShown("A       "));
  EXPECT_EQ(markedFrame(), 2);
}

// SET makes frame 3 the edited sprite: the preview, the size numbers and the zoom view follow it
// and the sprite takes the frame's name.
TEST_F(AnimationScenario, SetHandsTheCurrentFrameToTheEditor) {
  open({{"big.spr", spriteFile(62, 39, 90)},
        {"small.spr", spriteFile(20, 10, 77)},
        {"three.ani", animationFile("pal1", {{"big", 0}, {"big", 0}, {"small", 0}})}});
  loadAnimation("three");
  press(at::row(3));
  press(at::kSet);
  EXPECT_EQ(p().spriteName, "small");
  EXPECT_EQ(p().editor.spriteWidthM1, 19);
  EXPECT_EQ(p().editor.spriteHeightM1, 9);
  EXPECT_EQ(textAt(s().machine(), 22, 176, 2), "19");
  EXPECT_EQ(textAt(s().machine(), 22, 190, 2), "9 ");
  EXPECT_EQ(pixel(1, 13), 77);
  EXPECT_EQ(pixel(20, 22), 77);
  EXPECT_EQ(pixel(21, 13), 0);  // the preview was emptied, not left with frame 1
  EXPECT_EQ(pixel(zoomCellX(20), zoomCellY(22)), 77);
  EXPECT_EQ(pixel(zoomCellX(21), zoomCellY(13)), 0);
  // The Files panel's prompts start with the frame's name.
  press({32, 4});
  press({44, 24});
  EXPECT_EQ(textAt(s().machine(), 69, 60, 5), asShown("SMALL"));
  s().key("esc");
  s().run(300);

  // The sequence does not survive the panel.
  press(at::kAnimationLabel);
  EXPECT_EQ(rowText(3), "        ");
}

// A frame whose sprite never arrived hands the editor the empty preview.
TEST_F(AnimationScenario, SetOnAFrameWithoutASpriteGivesAnEmptySprite) {
  open({{"one.ani", animationFile("pal1", {{"missing", 0}})}});
  loadAnimation("one");
  press(at::kSet);
  EXPECT_EQ(p().spriteName, "missing");
  EXPECT_EQ(p().editor.spriteWidthM1, 61);
  EXPECT_EQ(p().editor.spriteHeightM1, 38);
  for (int y = 13; y <= 51; ++y) {
    for (int x = 1; x <= 62; ++x) ASSERT_EQ(pixel(x, y), 0) << x << "," << y;
  }
}

TEST_F(AnimationScenario, TheLowerDirPicksTheCurrentFramesSprite) {
  open({{"pick.spr", spriteFile(62, 39, 66)}});
  press(at::kSpriteDir);
  press({92, 92});   // the first row of the directory list
  press({164, 92});  // its ESC
  EXPECT_EQ(rowText(1), asShown("PICK    "));
  EXPECT_EQ(markedFrame(), 2);
  press(at::row(1));
  EXPECT_EQ(previewColour(), 66);
}

// A held list arrow steps a frame every 250 ms with the left button and every 60 ms with the
// right one, and stops at the ends.
TEST_F(AnimationScenario, HeldListArrowsStepAtTheirPace) {
  struct Case {
    at::Point arrow;
    uint8_t button;
    uint32_t ms;
    int frame;
  };
  const Case cases[] = {
      {at::kListDown, kLeftButton, 600, 4},    {at::kListDown, kRightButton, 200, 8},
      {at::kListDown, kRightButton, 2000, 11}, {at::kListUp, kLeftButton, 100, 10},
      {at::kListUp, kRightButton, 2000, 1},
  };
  open();
  for (const Case& c : cases) {
    pointAt(c.arrow);
    s().down(c.button);
    s().run(c.ms);
    s().up(c.button);
    s().run(300);
    EXPECT_EQ(markedFrame(), c.frame) << c.ms;
  }
}

// The upper DIR picks the animation's name for the next LOAD; closed without a pick, it leaves
// the name as it was.
TEST_F(AnimationScenario, TheUpperDirPicksTheAnimationsName) {
  open({{"a.spr", spriteFile(62, 39, 44)},
        {"walk.ani", animationFile("pal1", {{"a", 10}})},
        {"zoom.ani", animationFile("pal1", {{"a", 10}})}});
  press(at::kSave);
  answer("mine");
  press(at::kName);
  answer("a");
  press(at::kAnimationDir);
  press({164, 92});  // ESC without a pick
  EXPECT_EQ(p().animationName, "MINE");

  press(at::kAnimationDir);
  press({92, 92});   // the first row of the list: MINE
  press({92, 108});  // the third: ZOOM
  press({164, 92});
  EXPECT_EQ(p().animationName, "ZOOM");
  EXPECT_EQ(textAt(s().machine(), 241, 60, 4), asShown("ZOOM"));
  press(at::kLoad);
  s().key("enter");
  s().run(300);
  EXPECT_EQ(rowText(1), asShown("A       "));
  EXPECT_EQ(previewColour(), 44);
}

}  // namespace
}  // namespace quilbo::testing
