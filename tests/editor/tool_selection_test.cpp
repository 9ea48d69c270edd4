// Selecting tools in the tool column: highlight, pointer and hint.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "assets/tool_pointers.h"
#include "editor_test_support.h"
#include "text/hints.h"

namespace quilbo::testing {
namespace {

using Screen = std::array<uint8_t, VideoMemory::kSize>;

struct CellCase {
  const char* name;
  int x, y;  // pointer position of the press, at the cell's edges
  char tool;
  int16_t highlightX, highlightY;
};

void PrintTo(const CellCase& c, std::ostream* os) {
  *os << c.name;
}

class ToolCellTest : public ::testing::TestWithParam<CellCase> {};

bool underPointer(int x, int y, int px, int py) {
  return x >= px && x < px + 7 && y >= py && y < py + 7;
}

// A press in a cell selects its tool, inverts its cell and nothing else, gives the pointer the
// tool's image and shows the tool's hint.
TEST_P(ToolCellTest, SelectsTheToolOfTheCell) {
  const CellCase& c = GetParam();
  ProgramSession s;
  s.run(kStartupMs);
  movePointerTo(s, c.x, c.y);
  Screen before = s.machine().video.bytes();
  s.click(kLeftButton);
  s.run(50);

  Program& p = s.program();
  EXPECT_EQ(p.editor.currentTool, c.tool);
  EXPECT_EQ(p.editor.highlightX, c.highlightX);
  EXPECT_EQ(p.editor.highlightY, c.highlightY);
  const uint8_t* image = toolPointer(c.tool);
  EXPECT_TRUE(std::equal(p.pointer.image.begin(), p.pointer.image.end(), image));

  // The tool column: only the new cell shows inverted (the old mark is gone).
  for (int y = 57; y <= 171; ++y) {
    for (int x = 0; x <= 63; ++x) {
      if (underPointer(x, y, c.x, c.y)) continue;
      bool inCell =
          x >= c.highlightX && x < c.highlightX + 30 && y >= c.highlightY && y < c.highlightY + 22;
      bool inOldCell = x >= 33 && x < 63 && y >= 127 && y < 149;
      uint8_t plain = inOldCell ? uint8_t(255 - before[320 * y + x]) : before[320 * y + x];
      ASSERT_EQ(s.pixel(x, y), inCell ? uint8_t(255 - plain) : plain) << x << "," << y;
    }
  }
  // The pointer shows the tool's image (colour 0 is transparent).
  for (int i = 0; i < 49; ++i) {
    uint8_t colour = image[4 + i];
    if (colour != 0) {
      ASSERT_EQ(s.pixel(c.x + i % 7, c.y + i / 7), colour) << i;
    }
  }
  // The message line shows the tool's hint.
  ProgramFixture reference;
  showToolHint(reference.p, c.tool);
  for (int y = 193; y <= 199; ++y) {
    for (int x = 60; x <= 315; ++x) ASSERT_EQ(s.pixel(x, y), reference.pixel(x, y)) << x;
  }
  if (c.tool == tool::kCut) {
    EXPECT_EQ(p.editor.cut.x1, 10);
    EXPECT_EQ(p.editor.cut.y1, 15);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ToolCellTest,
    ::testing::Values(CellCase{"Spray", 28, 76, tool::kSpray, 1, 58},
                      CellCase{"Circle", 4, 80, tool::kCircle, 1, 81},
                      CellCase{"Square", 28, 124, tool::kSquare, 1, 104},
                      CellCase{"Line", 4, 128, tool::kLine, 1, 127},
                      CellCase{"ContinualLine", 28, 168, tool::kContinualLine, 1, 150},
                      CellCase{"Cut", 32, 60, tool::kCut, 33, 58},
                      CellCase{"Fill", 60, 100, tool::kFill, 33, 81},
                      CellCase{"Eraser", 32, 104, tool::kEraser, 33, 104},
                      CellCase{"Pencil", 60, 144, tool::kPencil, 33, 127},
                      CellCase{"ColourSwatch", 32, 148, tool::kPencil, 33, 127}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return info.param.name; });

// Every tool's image keeps its hot spot transparent, so a colour pick sees the screen, and uses
// only the pointer's two colours; no two tools share an image.
TEST(ToolPointerTest, ImagesHaveATransparentHotSpot) {
  std::set<std::string> seen;
  for (char t = '1'; t <= '9'; ++t) {
    const uint8_t* image = toolPointer(t);
    EXPECT_EQ(image[0] | image[1] << 8, 6);
    EXPECT_EQ(image[2] | image[3] << 8, 6);
    EXPECT_EQ(image[4], 0) << t;
    for (int i = 0; i < 49; ++i) {
      uint8_t c = image[4 + i];
      EXPECT_TRUE(c == 0 || c == 229 || c == 255) << t;
    }
    seen.insert(std::string(image + 4, image + 53));
  }
  EXPECT_EQ(seen.size(), 9u);
}

// A second press on a tool's cell keeps the mark where it is and takes a new snapshot.
TEST(ToolSelectionTest, SecondPressKeepsTheMarkAndSnapshots) {
  ProgramSession s;
  s.run(kStartupMs);
  movePointerTo(s, 8, 128);
  s.click(kLeftButton);
  s.run(50);
  movePointerToSprite(s, 20, 20);
  s.click(kLeftButton);  // a one-pixel line
  s.run(50);
  movePointerTo(s, 8, 128);
  Screen marked = s.machine().video.bytes();
  s.click(kLeftButton);
  s.run(50);
  EXPECT_EQ(s.program().editor.highlightX, 1);
  EXPECT_EQ(s.program().editor.highlightY, 127);
  EXPECT_NE(s.pixel(100, 74), 224);  // no size dialog for the line
  for (int y = 127; y < 149; ++y) {
    for (int x = 1; x < 31; ++x) {
      if (!underPointer(x, y, 8, 128)) {
        ASSERT_EQ(s.pixel(x, y), marked[320 * y + x]);
      }
    }
  }
  // The snapshot holds the line's pixel.
  const uint8_t* undo = s.program().canvas.undoBlock.data();
  EXPECT_EQ(undo[4 + 62 * (20 - 13) + (20 - 1)], 47);
}

}  // namespace
}  // namespace quilbo::testing
