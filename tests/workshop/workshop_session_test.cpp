// The whole program through the workshop: PCXSPR, EDIT and the sprite back in its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario_helpers.h"
#include "support/session.h"
#include "workshop_test_support.h"

namespace quilbo {
namespace {

using namespace testing;

// The whole program: the Files panel's PCXSPR enters the workshop, EDIT takes an area to the
// editor, the pencil changes it there, and PCXSPR again shows it back in the picture.
TEST(WorkshopSession, EditInTheEditorAndBackThroughPcxspr) {
  SessionOptions options;
  options.arguments = {"/0"};
  options.files = {{"PIC.PCX", pcxFile(bandedPicture())}};
  ProgramSession s(options);
  s.run(kStartupMs);
  auto enterWorkshop = [&] {
    pointTo(s, 40, 4);
    s.click(kLeftButton);
    s.run(300);
    pointTo(s, 148, 40);
    s.click(kLeftButton);
    s.run(500);
  };
  enterWorkshop();
  WorkshopScript script;
  script.load("PIC").openPanel().press(testing::workshop_button::kEditX,
                                       testing::workshop_button::kEditY);
  script.yes().wait(300).raw("move 40 30\nwait 20").click("left").wait(500);
  s.script(script.text());
  s.run(1000);
  ASSERT_TRUE(s.program().pictureEditPending);
  const std::vector<uint8_t> picture = bandedPicture();
  EXPECT_EQ(s.pixel(1, 13), picture[30 * 320 + 40]);
  EXPECT_EQ(s.pixel(62, 51), picture[68 * 320 + 101]);

  // The pencil paints the sprite's top-left pixel in the current colour.
  pointTo(s, 68, 16);
  s.click(kLeftButton);
  s.run(100);
  const uint8_t colour = s.program().editor.currentColour;
  ASSERT_EQ(s.pixel(1, 13), colour);

  enterWorkshop();
  EXPECT_FALSE(s.program().pictureEditPending);
  EXPECT_EQ(s.pixel(40, 30), colour);
  EXPECT_EQ(s.pixel(41, 30), picture[30 * 320 + 41]);
  EXPECT_EQ(s.pixel(200, 150), picture[150 * 320 + 200]);
}

}  // namespace
}  // namespace quilbo
