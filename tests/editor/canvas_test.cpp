// The canvas: the zoom view repainted from the preview, and the UndoBlock's sizes.
#include "editor/canvas.h"

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "platform/image_block.h"
#include "screen/screen_primitives.h"

namespace quilbo::testing {
namespace {

// Only a cell's corner is compared with the preview: a cell whose corner agrees is left alone
// whatever its other pixels show, and cells beyond the sprite's size are never touched.
TEST(RedrawZoomTest, RepaintsCellsWhoseCornerDiffers) {
  ProgramFixture f;
  Program& p = f.p;
  setSpriteSize(p, 29, 38);
  writePixel(p, 5, 20, 9);
  writePixel(p, int16_t(zoomCellX(6) + 1), int16_t(zoomCellY(20) + 1), 7);  // corner still 0
  writePixel(p, 40, 20, 9);  // beyond the sprite's width
  redrawZoom(p);
  for (int dy = 0; dy < 4; ++dy) {
    for (int dx = 0; dx < 4; ++dx) {
      uint8_t expected = dx < 3 && dy < 3 ? 9 : 0;  // zoom type 2 leaves the grid line
      EXPECT_EQ(f.pixel(zoomCellX(5) + dx, zoomCellY(20) + dy), expected) << dx << "," << dy;
    }
  }
  EXPECT_EQ(f.pixel(zoomCellX(6) + 1, zoomCellY(20) + 1), 7);
  EXPECT_EQ(f.pixel(zoomCellX(40), zoomCellY(20)), 0);
}

TEST(SnapshotTest, UndoBlockBeforeAnySnapshotClearsOnlyTheFirstPixel) {
  ProgramFixture f;
  for (int x = 1; x <= 3; ++x) {
    for (int y = 13; y <= 15; ++y) writePixel(f.p, int16_t(x), int16_t(y), 9);
  }
  restoreSnapshot(f.p);
  EXPECT_EQ(pixelsOfColour(f.m, 0).count({1, 13}), 1u);
  EXPECT_EQ(pixelsOfColour(f.m, 9).size(), 8u);
}

// A snapshot keeps the size the sprite had: undo after a size change restores that area and
// leaves the size alone.
TEST(SnapshotTest, CarriesTheSizeItWasTakenAt) {
  ProgramFixture f;
  Program& p = f.p;
  p.editor.spriteWidthM1 = 19;
  p.editor.spriteHeightM1 = 9;
  takeSnapshot(p);
  EXPECT_EQ(imageWidth(p.canvas.undoBlock.data()), 20);
  EXPECT_EQ(imageHeight(p.canvas.undoBlock.data()), 10);
  writePixel(p, 20, 22, 9);  // inside the snapshot's area
  writePixel(p, 21, 22, 9);  // outside it
  p.editor.spriteWidthM1 = 61;
  p.editor.spriteHeightM1 = 38;
  restoreSnapshot(p);
  EXPECT_EQ(f.pixel(20, 22), 0);
  EXPECT_EQ(f.pixel(21, 22), 9);
  EXPECT_EQ(p.editor.spriteWidthM1, 61);
}

}  // namespace
}  // namespace quilbo::testing
