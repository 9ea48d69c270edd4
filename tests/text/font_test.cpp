// The program's font: glyphs against their artwork, the caret and texts as drawn.
#include "text/font.h"

#include <gtest/gtest.h>

#include <string>

#include "assets/font_glyphs.h"
#include "platform/image_block.h"
#include "screen_text.h"
#include "state/program.h"

namespace quilbo {
namespace {

using testing::Picture;

// Glyph rows 1..7 as the font's artwork has them: '.' background, 'o' stroke, '#' shadow.
struct GlyphArt {
  char character;
  const char* rows[7];
};

// Glyphs whose art reaches the edges of the cell: the tail of Q in row 7, the seventh column of
// M, the first column of W and T, and the sign with code 64.
const GlyphArt kArt[] = {
    {'0', {"..oooo..", ".#o##o..", ".#o.#o..", ".#o.#o..", ".#oooo..", ".####...", "........"}},
    {'@', {"...oo...", "..o##o..", ".#o.o...", ".#o#....", ".#.oo...", "..##....", "........"}},
    {'M', {"..o...o.", ".#oo.oo.", ".#o.o#o.", ".#o#.#o.", ".#o..#o.", ".#...#..", "........"}},
    {'Q', {"..oooo..", ".#o##o..", ".#o.#o..", ".#o.oo..", ".#oooo..", ".####.o.", ".....#.."}},
    {'T', {".ooooo..", "###o#...", "..#o....", "..#o....", "..#o....", "..#.....", "........"}},
    {'W', {".o...o..", "#o.o#o..", "#o#o#o..", "#oo.oo..", "#o.##o..", "#...#...", "........"}},
    {'Z', {"..oooo..", ".####o..", "....o...", "...o....", "..oooo..", ".####...", "........"}},
};

uint8_t artColour(char c) {
  return c == 'o' ? 255 : c == '#' ? 224 : 235;
}

TEST(FontGlyphs, MatchTheArtwork) {
  for (const GlyphArt& art : kArt) {
    const uint8_t* glyph = fontGlyph(art.character - '0');
    SCOPED_TRACE(std::string(1, art.character));
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        uint8_t expected = row == 0 ? 235 : artColour(art.rows[row - 1][col]);
        EXPECT_EQ(imagePixels(glyph)[row * 8 + col], expected) << "row " << row << " col " << col;
      }
    }
  }
}

TEST(FontGlyphs, EveryGlyphIsAnOpenCellOfThreeColours) {
  for (int g = 0; g < kGlyphCount; ++g) {
    const uint8_t* glyph = fontGlyph(g);
    SCOPED_TRACE(g);
    ASSERT_EQ(imageWidth(glyph), 8);
    ASSERT_EQ(imageHeight(glyph), 8);
    const uint8_t* pixels = imagePixels(glyph);
    for (int i = 0; i < 64; ++i) {
      uint8_t v = pixels[i];
      EXPECT_TRUE(v == 235 || v == 255 || v == 224) << "pixel " << i;
      // Row 0 and the eighth column are background, so glyphs 7 pixels apart never clash.
      if (i < 8 || i % 8 == 7) {
        EXPECT_EQ(v, 235) << "pixel " << i;
      }
    }
  }
  for (int i = 0; i < 64; ++i) EXPECT_EQ(imagePixels(fontGlyph(kBlankGlyph))[i], 235);
}

TEST(FontGlyphs, CaretIsTwoShortStrokesOnTheBottomRows) {
  const uint8_t* caret = caretImage();
  ASSERT_EQ(imageWidth(caret), 8);
  ASSERT_EQ(imageHeight(caret), 8);
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      uint8_t expected = 0;
      if (row == 6 && col >= 2 && col <= 5) expected = 255;
      if (row == 7 && col >= 1 && col <= 4) expected = 224;
      EXPECT_EQ(imagePixels(caret)[row * 8 + col], expected) << "row " << row << " col " << col;
    }
  }
}

// drawText on a bare machine: nothing else of the program is needed.
class DrawTextTest : public ::testing::Test {
 protected:
  DrawTextTest() { m.video.fill(7); }
  Machine m;
  Program p{m};
};

struct DrawCase {
  const char* name;
  std::string text;
  std::string shown;  // the cells expected from the text's position, blanks included
};

TEST_F(DrawTextTest, ShowsTheTextUpToItsFirstCharacterOutsideTheFont) {
  const DrawCase cases[] = {
      {"lower case as upper case", "abc xyz", "ABC XYZ"},
      {"signs of the font", "?:;<=>@", "?:;<=>@"},
      {"full stop second", "A.B", "A"},
      {"full stop first", ".AB", ""},
      {"hyphen, comma and star end it", "AB-C,D*E", "AB"},
      {"letter of code page 437", "No hay m\xA0s ficheros", "NO HAY M"},
      {"one character gets a blank cell", "9", "9 "},
      {"two characters get none", "10", "10"},
      {"one blank is a blank and a blank", " ", "  "},
      {"a stopped one-character text", ".", ""},
      {"empty text", "", ""},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    m.video.fill(7);
    Picture expected = Picture::of(m);
    for (size_t i = 0; i < c.shown.size(); ++i) {
      expected.glyph(60 + 7 * int(i), 100, testing::glyphOf(c.shown[i]));
    }
    drawText(p, 60, 100, c.text);
    EXPECT_EQ(testing::firstDifference(m, expected), "");
  }
}

TEST_F(DrawTextTest, StopsAtTheRightEdgeWithoutWrapping) {
  // 38 characters from x = 60: the 37th cell starts at 312 and just fits; the 38th would start at
  // 319, so the library skips it instead of wrapping it onto the next rows' left edge.
  std::string text = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ01";
  Picture expected = Picture::of(m);
  for (int i = 0; i < 37; ++i) expected.glyph(60 + 7 * i, 100, testing::glyphOf(text[size_t(i)]));
  drawText(p, 60, 100, text);
  EXPECT_EQ(testing::firstDifference(m, expected), "");
  EXPECT_EQ(m.video.pixel(312 + 2, 101), 255);  // the top stroke of the 37th glyph, 'Z'
}

TEST_F(DrawTextTest, MessageLineShowsTheTopSevenRowsOfEachGlyph) {
  Picture expected = Picture::of(m);
  expected.text(60, 193, "HELLO");
  showMessage(p, "hello");
  EXPECT_EQ(testing::firstDifference(m, expected), "");
  EXPECT_EQ(testing::textAt(m, 60, 193, 5), testing::asShown("HELLO"));
  // Nothing spills past the bottom of the screen into the hidden rows.
  for (int x = 0; x < 320; ++x) EXPECT_EQ(m.video.read(uint16_t(64000 + x)), 7);
}

}  // namespace
}  // namespace quilbo
