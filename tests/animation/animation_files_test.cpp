// The Animation panel's files: frames read from sprite files, .ani files loaded and saved, and
// refusals.
#include <gtest/gtest.h>

#include "animation_test_support.h"

namespace quilbo::testing {
namespace {

std::string spriteHeaderOnly(int widthM1, int heightM1, size_t length, uint8_t colour) {
  std::string bytes(length, char(colour));
  bytes[0] = char(widthM1 & 0xFF);
  bytes[1] = char(widthM1 >> 8);
  bytes[2] = char(heightM1 & 0xFF);
  bytes[3] = char(heightM1 >> 8);
  return bytes;
}

// A frame file that cannot be shown as it stands is refused with a message of its own, and the
// frame keeps the sprite it had: nothing of the refused file is drawn, inside the preview or
// beyond it.
TEST_F(AnimationScenario, FrameFilesThatCannotBeShownAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;  // empty: the sprite is taken
  };
  const std::vector<Case> cases = {
      {"short", spriteHeaderOnly(61, 38, 100, 80), "LECTURA DE DISCO ERRONEA"},
      {"stub", std::string("\x01\x00", 2), "LECTURA DE DISCO ERRONEA"},
      {"wide", spriteHeaderOnly(99, 19, 2004, 80), "SP NO ENTRA EN PANTALLA DE SPRITES"},
      {"tall", spriteHeaderOnly(9, 60, 700, 80), "SP NO ENTRA EN PANTALLA DE SPRITES"},
      {"big", spriteHeaderOnly(61, 38, 2506, 80), "      SPRITE DEMASIADO GRANDE"},
      {"limit", spriteHeaderOnly(61, 38, 2505, 80), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open({{"good.spr", spriteFile(62, 39, 70)},
          {std::string(c.name) + ".spr", c.bytes},
          {"base.ani", animationFile("pal1", {{"good", 0}})}});
    loadAnimation("base");
    ASSERT_EQ(previewColour(), 70);
    press(at::kName);
    for (int i = 0; i < 4; ++i) s().key("backspace");  // the offered GOOD
    answer(c.name);
    const std::string message = c.message;
    if (!message.empty()) {
      EXPECT_EQ(messageLine().substr(0, message.size()), asShown(message));
    }
    press(at::row(1));
    EXPECT_EQ(previewColour(), message.empty() ? 80 : 70);
    for (int y = 12; y <= 52; ++y) EXPECT_EQ(pixel(63, y), 224) << y;
    for (int x = 0; x <= 63; ++x) EXPECT_EQ(pixel(x, 52), 224) << x;
  }
}

TEST_F(AnimationScenario, DamagedAnimationFilesLoadWhatTheyHold) {
  const std::string whole = animationFile("pal1", {{"good", 40}, {"good", 40}});
  std::string longName = whole;
  longName.replace(9, 9, std::string("\xC8goodxxxx", 9));
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> rows;
    uint8_t firstFrame;  // the colour frame 1 shows
  };
  const std::vector<Case> cases = {
      {"shorter", whole.substr(0, 18), {"GOOD    ", "        "}, 70},
      {"longer", whole + std::string(70, '\x07'), {"GOOD    ", "GOOD    "}, 70},
      {"name length above 8", longName, {"GOODXXXX", "GOOD    "}, 71},
      {"ending inside the palette's name", whole.substr(0, 3), {"        ", "        "}, 0},
      {"without a palette name",
       std::string(1, '\0') + whole.substr(1),
       {"GOOD    ", "GOOD    "},
       70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open({{"good.spr", spriteFile(62, 39, 70)},
          {"goodxxxx.spr", spriteFile(62, 39, 71)},
          {"damaged.ani", c.bytes}});
    loadAnimation("damaged");
    EXPECT_EQ(rowText(1), asShown(c.rows[0]));
    EXPECT_EQ(rowText(2), asShown(c.rows[1]));
    EXPECT_EQ(rowText(3), "        ");
    EXPECT_EQ(previewColour(), c.firstFrame);
    // Nothing asked about the palette, which keeps its name.
    EXPECT_EQ(messageLine(), std::string(36, ' '));
    EXPECT_EQ(p().editor.paletteName, "pal1");
  }
}

// Playing cannot be interrupted, so times beyond the panels' range are taken as 999 ms: a
// damaged file cannot hold the program for minutes.
TEST_F(AnimationScenario, TimesFromAFileAreKeptWithinTheirRange) {
  std::vector<std::pair<std::string, uint16_t>> frames(11, {"good", 65535});
  open({{"good.spr", spriteFile(62, 39, 70)}, {"slow.ani", animationFile("pal1", frames)}});
  loadAnimation("slow");
  pointAt(at::kPlay);
  s().click(kLeftButton);
  s().run(11 * 999 - 100);
  EXPECT_EQ(markedFrame(), 0);  // still playing
  s().run(500);
  EXPECT_EQ(markedFrame(), 11);
}

// The example folder's animation loads without a message and plays its eleven frames, each a
// different picture, ending on the last.
TEST_F(AnimationScenario, TheExampleAnimationPlaysAsSoonAsItIsLoaded) {
  const std::filesystem::path examples = std::filesystem::path(QUILBO_SOURCE_DIR) / "examples";
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".spr") || name.ends_with(".ani") || name.ends_with(".pal")) {
      files.push_back({name, readFile(entry.path())});
    }
  }
  open(files);
  loadAnimation("bounce");
  EXPECT_EQ(messageLine(), std::string(36, ' '));
  EXPECT_EQ(rowText(11), asShown("BALL11  "));

  auto preview = [&] {
    std::vector<uint8_t> bytes;
    for (int y = 13; y <= 51; ++y) {
      for (int x = 1; x <= 62; ++x) bytes.push_back(pixel(x, y));
    }
    return bytes;
  };
  std::vector<std::vector<uint8_t>> seen = {preview()};
  pointAt(at::kPlay);
  s().down(kLeftButton);
  s().run(45);
  s().up(kLeftButton);
  for (int k = 2; k <= 11; ++k) {
    s().run(90);
    seen.push_back(preview());
    EXPECT_NE(seen[k - 1], seen[k - 2]) << "frame " << k;
  }
  s().run(500);
  EXPECT_EQ(markedFrame(), 11);
  EXPECT_EQ(preview(), seen.back());
}

}  // namespace
}  // namespace quilbo::testing
