// The main screen's picture against the places the program and its users rely on.
#include "assets/main_screen_art.h"

#include <gtest/gtest.h>

#include "platform/image_block.h"

namespace quilbo {
namespace {

// The places of the main screen that the program and its users rely on, checked on the picture.
class MainScreenPicture : public ::testing::Test {
 protected:
  const uint8_t* block = mainScreenPicture();
  uint8_t at(int x, int y) const { return imagePixels(block)[320 * y + x]; }

  // Every pixel of the rectangle has the colour.
  void expectArea(int x1, int y1, int x2, int y2, uint8_t colour) const {
    int wrong = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (at(x, y) != colour && wrong++ < 3) {
          ADD_FAILURE() << "(" << x << "," << y << ") is " << int(at(x, y)) << ", not "
                        << int(colour);
        }
      }
    }
  }
  void expectFrame(int x1, int y1, int x2, int y2, uint8_t colour) const {
    expectArea(x1, y1, x2, y1, colour);
    expectArea(x1, y2, x2, y2, colour);
    expectArea(x1, y1, x1, y2, colour);
    expectArea(x2, y1, x2, y2, colour);
  }
};

TEST_F(MainScreenPicture, FramesFieldsAndEmptyAreas) {
  EXPECT_EQ(imageWidth(block), 320);
  EXPECT_EQ(imageHeight(block), 200);
  expectFrame(0, 12, 63, 52, 224);  // preview
  expectArea(1, 13, 62, 51, 0);
  expectFrame(67, 15, 316, 172, 224);  // zoom view
  expectArea(68, 16, 315, 171, 0);
  expectFrame(18, 173, 38, 185, 224);  // number fields
  expectArea(19, 174, 37, 184, 235);
  expectFrame(18, 187, 38, 199, 224);
  expectArea(19, 188, 37, 198, 235);
  expectArea(0, 172, 58, 172, 0);  // the gaps of the lower left
  expectArea(0, 186, 58, 186, 0);
  expectArea(58, 172, 58, 199, 0);
  expectArea(59, 175, 316, 175, 224);  // palette strip and message line
  expectArea(59, 192, 316, 192, 224);
  expectArea(59, 175, 59, 199, 224);
  expectArea(316, 175, 316, 199, 224);
  expectArea(60, 193, 315, 199, 235);
  for (int c = 0; c < 256; ++c) {
    const int x = 60 + 4 * (c % 64), y = 176 + 4 * (c / 64);
    expectArea(x, y, x + 3, y + 3, uint8_t(c));
  }
}

TEST_F(MainScreenPicture, ToolColumnGrid) {
  for (int x : {0, 31, 32, 63}) expectArea(x, 57, x, 171, 224);
  for (int y : {57, 80, 103, 126, 149, 171}) expectArea(0, y, 63, y, 224);
  // The cell background shows at the corners of every cell, round the icons.
  const int columns[2][2] = {{1, 30}, {33, 62}};
  const int rows[5][2] = {{58, 79}, {81, 102}, {104, 125}, {127, 148}, {150, 170}};
  for (const auto& c : columns) {
    for (const auto& r : rows) {
      EXPECT_EQ(at(c[0], r[1]), 246) << c[0] << "," << r[1];
      EXPECT_EQ(at(c[1], r[0]), 246) << c[1] << "," << r[0];
    }
  }
  // Each icon draws something of its own in its cell.
  for (const auto& c : columns) {
    for (const auto& r : rows) {
      int drawn = 0;
      for (int y = r[0]; y <= r[1]; ++y) {
        for (int x = c[0]; x <= c[1]; ++x) drawn += at(x, y) != 246;
      }
      EXPECT_GT(drawn, 25) << c[0] << "," << r[0];
    }
  }
}

TEST_F(MainScreenPicture, ButtonsAreRaisedWithTheirOwnCorners) {
  struct Button {
    int x1, y1, x2, y2;
    bool alt;  // dark top-right and light bottom-left corners
  } buttons[] = {{0, 173, 17, 185, false},  {39, 173, 57, 185, false}, {0, 187, 17, 199, false},
                 {39, 187, 57, 199, false}, {14, 1, 305, 9, true},     {307, 1, 318, 9, true}};
  for (const Button& b : buttons) {
    SCOPED_TRACE(::testing::Message() << b.x1 << "," << b.y1);
    expectArea(b.x1, b.y1, b.x2 - 1, b.y1, 254);
    expectArea(b.x1, b.y1, b.x1, b.y2 - 1, 254);
    expectArea(b.x2, b.y1 + 1, b.x2, b.y2, 252);
    expectArea(b.x1 + 1, b.y2, b.x2, b.y2, 252);
    EXPECT_EQ(at(b.x2, b.y1), b.alt ? 252 : 254);
    EXPECT_EQ(at(b.x1, b.y2), b.alt ? 254 : 252);
    EXPECT_EQ(at(b.x1 + 1, b.y1 + 1), 253);  // the face
  }
}

}  // namespace
}  // namespace quilbo
