// The cut tool: the inverted outline it marks, a new press removing it, and dropping it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/canvas.h"
#include "editor/tools.h"
#include "editor_test_support.h"
#include "screen/screen_primitives.h"

namespace quilbo::testing {
namespace {

// The cut tool as a press in the tool column leaves it: selected, with a fresh snapshot.
void chooseCut(Program& p) {
  p.editor.currentTool = tool::kCut;
  p.editor.cut.x1 = 10;
  p.editor.cut.y1 = 15;
  takeSnapshot(p);
}

// On an empty sprite an inverted pixel shows colour 255.
PixelSet inverted(const Machine& m) {
  return pixelsOfColour(m, 255);
}

struct CutCase {
  const char* name;
  std::vector<Pixel> drag;
  PixelSet outline;  // the pixels shown inverted
  int16_t x1, y1, x2, y2;
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.name;
}

class CutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutTest, MarksTheRectangleWithAnInvertedOutline) {
  const CutCase& c = GetParam();
  ProgramFixture f;
  chooseCut(f.p);
  drag(f.p, cutStep, c.drag);
  EXPECT_EQ(inverted(f.m), c.outline);
  const CutRect& cut = f.p.editor.cut;
  EXPECT_TRUE(cut.marked());
  EXPECT_EQ((std::vector<int16_t>{cut.x1, cut.y1, cut.x2, cut.y2}),
            (std::vector<int16_t>{c.x1, c.y1, c.x2, c.y2}));
  EXPECT_TRUE(zoomMismatches(f.p).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Drags, CutTest,
    ::testing::Values(CutCase{"DownRight",
                              {{10, 20}, {14, 22}, {20, 30}},
                              rectangleOutline(10, 20, 20, 30),
                              10,
                              20,
                              20,
                              30},
                      CutCase{"UpLeft",
                              {{20, 30}, {25, 40}, {10, 20}},
                              rectangleOutline(10, 20, 20, 30),
                              20,
                              30,
                              10,
                              20},
                      // A line of pixels shows a single inverted pixel yet marks the whole line.
                      CutCase{"StraightDown", {{10, 20}, {10, 30}}, {{10, 30}}, 10, 20, 10, 30},
                      CutCase{"StraightAcross", {{10, 20}, {20, 20}}, {{10, 20}}, 10, 20, 20, 20},
                      CutCase{"SingleClick", {{10, 20}}, {}, 10, 20, 10, 20},
                      // Begun off the zoom view, the rectangle starts where the pointer came on.
                      CutCase{"FromOffTheZoomView",
                              {{-3, 25}, {5, 25}, {9, 33}},
                              rectangleOutline(5, 25, 9, 33),
                              5,
                              25,
                              9,
                              33}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(CutMarkingTest, NewPressRemovesTheOldOutline) {
  ProgramFixture f;
  writePixel(f.p, 15, 25, 9);  // part of the picture, inside the first rectangle
  chooseCut(f.p);
  drag(f.p, cutStep, {{10, 20}, {20, 30}});
  drag(f.p, cutStep, {{30, 35}, {40, 45}});
  PixelSet expected = rectangleOutline(30, 35, 40, 45);
  EXPECT_EQ(inverted(f.m), expected);
  EXPECT_EQ(f.pixel(15, 25), 9);
}

// Dropping the marking forgets the cut; with the cut tool it also puts the clean picture back.
TEST(CutMarkingTest, DropRestoresThePictureOnlyForTheCutTool) {
  for (char current : {tool::kCut, tool::kPencil}) {
    ProgramFixture f;
    chooseCut(f.p);
    std::vector<uint8_t> clean = previewArea(f.m);
    drag(f.p, cutStep, {{10, 20}, {20, 30}});
    f.p.editor.currentTool = current;
    dropCutMarking(f.p);
    EXPECT_FALSE(f.p.editor.cut.marked());
    if (current == tool::kCut) {
      EXPECT_EQ(previewArea(f.m), clean);
      EXPECT_TRUE(zoomMismatches(f.p).empty());
    } else {
      EXPECT_EQ(inverted(f.m), rectangleOutline(10, 20, 20, 30));
    }
  }
}

}  // namespace
}  // namespace quilbo::testing
