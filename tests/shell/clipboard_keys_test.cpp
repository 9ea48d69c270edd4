// Ctrl+C and Ctrl+V through the scripts' stand-in clipboard: the sprite out as a PNG picture, a
// picture in as MERGE's floating copy, a text into a name prompt, and the places that ignore them.
#include "shell/clipboard_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "files/files_test_support.h"
#include "formats/colours.h"
#include "formats/picture_sprites.h"
#include "formats/png_codec.h"

namespace quilbo {
namespace {

using namespace testing::files_buttons;
using testing::ProgramSession;
using testing::spriteFile;

std::vector<uint8_t> clipboardPicture(ProgramSession& s, PngPicture& picture) {
  std::string reason;
  const std::vector<uint8_t> bytes = s.machine().clipboard.bytes;
  EXPECT_TRUE(decodePng(bytes, 100, 100, picture, reason)) << reason;
  return bytes;
}

void putOnClipboard(ProgramSession& s, Clipboard::Kind kind, const std::vector<uint8_t>& bytes) {
  s.machine().clipboard.hold(kind, bytes);
}

ProgramSession started() {
  return ProgramSession(testing::withFiles({{"DOT.spr", spriteFile(3, 2)}}));
}

TEST(ClipboardKeys, CtrlCPutsTheSpriteAtItsSizeWithColourZeroSeeThrough) {
  ProgramSession s = started();
  s.run(testing::kStartupMs + 500);
  testing::pressAt(s, kFiles);
  testing::pressAt(s, kLoad);
  testing::replaceName(s, "DOT");
  s.run(300);
  s.script("key ctrl+c\nwait 100\n");
  s.run(200);

  ASSERT_EQ(s.machine().clipboard.kind, Clipboard::Kind::Image);
  PngPicture picture;
  clipboardPicture(s, picture);
  ASSERT_TRUE(picture.indexed);
  EXPECT_EQ(picture.width, 3u);
  EXPECT_EQ(picture.height, 2u);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(picture.pixels[size_t(i)], testing::patternColour(i % 3, i / 3));
  EXPECT_EQ(picture.alpha[0], 0);
  EXPECT_EQ(picture.alpha[1], 255);
  const Palette8 wide = widenPalette(s.machine().dac.entries());
  EXPECT_TRUE(std::equal(wide.begin(), wide.end(), picture.palette.begin()));
  EXPECT_EQ(testing::messageLine(s.machine()),
            testing::asShown("SPRITE COPIED TO THE CLIPBOARD      "));

  // The same picture as pixels, for a host that hands pictures over itself: alone, it pastes
  // back the sprite.
  const Clipboard& copied = s.machine().clipboard;
  ASSERT_EQ(copied.width, 3u);
  ASSERT_EQ(copied.rgba.size(), 3u * 2 * 4);
  EXPECT_TRUE(std::equal(&wide[size_t(picture.pixels[1]) * 3],
                         &wide[size_t(picture.pixels[1]) * 3] + 3, &copied.rgba[4]));
  EXPECT_EQ(copied.rgba[7], 255);
  s.machine().clipboard.bytes.clear();
  s.script(
      "key ctrl+z\nwait 300\nkey ctrl+v\nwait 100\nclick middle\nwait 100\nclick right\n"
      "wait 300\n");
  s.run(800);
  EXPECT_TRUE(testing::previewShows(s.machine(), 3, 2));
}

TEST(ClipboardKeys, CtrlVFloatsThePictureAsMergeDoesInTheNearestColours) {
  ProgramSession s = started();
  s.run(testing::kStartupMs + 500);
  // 80x50, wider and taller than a sprite: entry 1 a red the palette does not hold, entry 2
  // transparent, entry 3 exactly the work palette's colour 3.
  const Palette8 work = widenPalette(s.machine().dac.entries());
  Palette8 own{};
  own[3] = 250, own[4] = 5, own[5] = 5;
  std::copy(&work[9], &work[12], &own[9]);
  std::vector<uint8_t> pixels(80 * 50, 1);
  for (int x = 0; x < 80; ++x) pixels[size_t(x)] = 2;  // the top row see-through
  pixels[80 + 1] = 3;
  std::vector<uint8_t> png;
  std::string reason;
  ASSERT_TRUE(encodeIndexedPng(80, 50, pixels, own, 2, png, reason)) << reason;
  putOnClipboard(s, Clipboard::Kind::Image, png);

  // Something under the see-through row, then the copy fixed with the left button and ended.
  s.script("point 68 16\nwait 20\nclick left\nwait 100\n");
  s.run(200);
  const uint8_t under = s.machine().video.pixel(1, 13);
  ASSERT_NE(under, 0);
  s.script("key ctrl+v\nwait 100\nclick left\nwait 100\nclick right\nwait 300\n");
  s.run(600);

  const uint8_t red = nearestOpaqueColour(work, 250, 5, 5);
  EXPECT_EQ(s.machine().video.pixel(1, 13), under);  // the top row let it through
  EXPECT_EQ(s.machine().video.pixel(2, 14), 3);      // an exact colour keeps its index
  EXPECT_EQ(s.machine().video.pixel(1, 14), red);
  EXPECT_EQ(s.machine().video.pixel(62, 51), red);  // cut at 62x39
  EXPECT_EQ(s.machine().video.pixel(63, 51), 224);  // the frame beyond it untouched
  EXPECT_EQ(s.machine().video.pixel(69, 21), red);  // the zoom view shows it

  // One step of the history, and BACK's one step as well.
  s.script("key ctrl+z\nwait 300\n");
  s.run(400);
  EXPECT_EQ(s.machine().video.pixel(1, 14), 0);
  EXPECT_EQ(s.machine().video.pixel(1, 13), under);
}

TEST(ClipboardKeys, ATextGoesIntoANamePromptAndNowhereElse) {
  ProgramSession s = started();
  s.run(testing::kStartupMs + 500);
  const std::string text = "  dot.spr\n";
  putOnClipboard(s, Clipboard::Kind::Text, std::vector<uint8_t>(text.begin(), text.end()));

  // On the main screen a text is no picture: said so, nothing drawn.
  s.script("key ctrl+v\nwait 200\n");
  s.run(300);
  EXPECT_EQ(testing::messageLine(s.machine()),
            testing::asShown("NO PICTURE ON THE CLIPBOARD         "));
  EXPECT_EQ(s.machine().video.pixel(1, 13), 0);

  // In LOAD's prompt it is the name, up to the dot; Ctrl+C there changes nothing.
  testing::pressAt(s, kFiles);
  testing::pressAt(s, kLoad);
  for (int i = 0; i < 9; ++i) s.key("backspace");
  s.run(600);
  s.script("key ctrl+c\nwait 100\nkey ctrl+v\nwait 100\nkey enter\nwait 300\n");
  s.run(600);
  EXPECT_EQ(s.program().spriteName, "DOT");
  EXPECT_EQ(s.program().editor.spriteWidthM1, 2);
  EXPECT_EQ(s.machine().clipboard.kind, Clipboard::Kind::Text);

  // In an open panel, away from a prompt, both keys do nothing.
  testing::pressAt(s, kFiles);
  const std::vector<uint8_t> panel = testing::visibleScreen(s.machine());
  s.script("key ctrl+v\nwait 100\nkey ctrl+c\nwait 100\n");
  s.run(300);
  EXPECT_EQ(testing::countDifferences(testing::visibleScreen(s.machine()), panel), 0);
  EXPECT_EQ(s.machine().clipboard.kind, Clipboard::Kind::Text);
}

TEST(ClipboardKeys, TheScriptsStandInIsFilledFromAFileAndDumpedToOne) {
  ProgramSession s = started();
  s.run(testing::kStartupMs + 500);
  { std::ofstream(s.directory() / "name.txt") << "ball"; }
  s.script("clipboard name.txt\nwait 10\ndump clipboard out.txt\nwait 10\n");
  s.run(100);
  EXPECT_EQ(s.machine().clipboard.kind, Clipboard::Kind::Text);
  EXPECT_EQ(testing::readWholeFile(s.directory() / "out.txt"), "ball");

  s.script("key ctrl+c\nwait 100\ndump clipboard out.png\nwait 10\nclipboard out.png\nwait 10\n");
  s.run(300);
  EXPECT_EQ(s.machine().clipboard.kind, Clipboard::Kind::Image);
  EXPECT_EQ(testing::readWholeFile(s.directory() / "out.png").substr(1, 3), "PNG");
}

}  // namespace
}  // namespace quilbo
