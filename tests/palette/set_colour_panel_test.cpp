// The Set-colour panel: stepping red, green and blue live, C and ESC.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "assets/default_palette.h"
#include "palette/palette_panel_art.h"
#include "palette/palette_panels.h"
#include "palette_test_support.h"
#include "screen/palette_hardware.h"
#include "support/session.h"
#include "text/screen_text.h"

namespace quilbo {
namespace {

using testing::asShown;
using testing::fileBytes;
using testing::loadScreenDump;
using testing::PanelInput;
using testing::ProgramFixture;
using testing::textAt;
using testing::withFiles;
namespace at = testing::at;

constexpr const char* kComponentNames[3] = {"red", "green", "blue"};

std::array<uint8_t, 3> entry(const Palette& palette, uint8_t colour) {
  return {palette[colour * 3u], palette[colour * 3u + 1], palette[colour * 3u + 2]};
}

void setEntry(ProgramFixture& f, uint8_t colour, std::array<uint8_t, 3> rgb) {
  for (size_t i = 0; i < 3; ++i) f.p.workPalette[colour * 3u + i] = rgb[i];
  setDacBlock(f.p, f.p.workPalette);
}

// Opens the Palette panel, presses SET and then whatever the test adds; ESC of the Set-colour
// panel must end the input.
struct SetColourRun {
  explicit SetColourRun(ProgramFixture& fixture) : f(fixture), input(fixture.p) {
    input.clickAt(at::kSet.x, at::kSet.y).raw("wait 100");
  }
  SetColourRun& press(at::Point point, const std::string& button = "left") {
    input.to(point.x, point.y).click(button).raw("wait 200");
    return *this;
  }
  // The DAC and the screen as they are at this point of the input.
  SetColourRun& dump(const std::string& name) {
    input.raw("dump dac " + (f.directory() / (name + ".dac")).string());
    input.raw("dump screen " + (f.directory() / (name + ".screen")).string());
    return *this;
  }
  void finish() {
    press(at::kSetEscape);
    f.script(input.text());
    openPalettePanel(f.p);
  }
  Palette dac(const std::string& name) const {
    const std::vector<uint8_t> bytes = fileBytes(f.directory() / (name + ".dac"));
    Palette palette{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), palette.size()), palette.begin());
    return palette;
  }
  std::unique_ptr<Machine> screen(const std::string& name) const {
    auto m = std::make_unique<Machine>();
    loadScreenDump((f.directory() / (name + ".screen")).string(), *m);
    return m;
  }
  ProgramFixture& f;
  PanelInput input;
};

std::string shownValue(int value) {
  return asShown(value < 10 ? std::to_string(value) + " " : std::to_string(value));
}

TEST(SetColourPanel, ShowsTheCurrentColourMaskedTo6BitsWithASwatchOfItsOwn) {
  ProgramFixture f(withFiles({}));
  f.p.editor.currentColour = 100;
  setEntry(f, 100, {70, 63, 5});  // 70 counts as its low 6 bits, 6
  SetColourRun run(f);
  run.dump("open").finish();
  const auto open = run.screen("open");
  const int rows[3] = {22, 37, 52};
  const int expected[3] = {6, 63, 5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(textAt(*open, 197, rows[i], 2), shownValue(expected[i])) << kComponentNames[i];
  }
  for (int y = 52; y <= 62; ++y) {
    for (int x = 247; x <= 276; ++x) ASSERT_EQ(open->video.pixel(x, y), 100) << x << "," << y;
  }
  // ESC without a change stores the masked values.
  EXPECT_EQ(entry(f.p.workPalette, 100), (std::array<uint8_t, 3>{6, 63, 5}));
  EXPECT_EQ(f.m.dac.entries(), f.p.workPalette);
}

TEST(SetColourPanel, OpensCleanlyUnderThePointerThatPressedSet) {
  ProgramFixture f(withFiles({}));
  SetColourRun run(f);
  run.input.to(100, 100);  // off the panel: the pointer's cell gets back what it covered
  run.dump("open").finish();
  const auto open = run.screen("open");
  const uint8_t* picture = setColourPanelImage() + 4;
  auto drawnLater = [](int x, int y) {
    for (const auto& row : set_colour_panel::kRows) {
      if (row.field.contains(x, y)) return true;
    }
    return set_colour_panel::kSwatch.contains(x, y);
  };
  for (int y = 10; y <= 76; ++y) {
    for (int x = 164; x <= 289; ++x) {
      if (drawnLater(x, y)) continue;
      ASSERT_EQ(open->video.pixel(x, y), picture[(y - 10) * 126 + (x - 164)]) << x << "," << y;
    }
  }
}

TEST(SetColourPanel, ArrowsStepOneComponentWithin0To63) {
  struct Case {
    int component;
    uint8_t start;
    bool more;
    uint8_t stored;
  };
  const Case cases[] = {
      {0, 0, false, 0},  {0, 63, true, 63}, {1, 0, false, 0},  {1, 63, true, 63}, {2, 0, false, 0},
      {2, 63, true, 63}, {0, 10, true, 11}, {1, 10, false, 9}, {2, 9, true, 10},  {0, 10, false, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kComponentNames[c.component]) + (c.more ? " >> from " : " << from ") +
                 std::to_string(c.start));
    ProgramFixture f(withFiles({}));
    std::array<uint8_t, 3> rgb{30, 30, 30};
    rgb[c.component] = c.start;
    setEntry(f, 47, rgb);
    SetColourRun run(f);
    run.press(c.more ? at::kMore[c.component] : at::kLess[c.component]).dump("stepped").finish();
    std::array<uint8_t, 3> expected = rgb;
    expected[c.component] = c.stored;
    EXPECT_EQ(entry(run.dac("stepped"), 47), expected);
    EXPECT_EQ(textAt(*run.screen("stepped"), 197, 22 + 15 * c.component, 2), shownValue(c.stored));
    EXPECT_EQ(entry(f.p.workPalette, 47), expected);
    EXPECT_EQ(f.m.dac.entries(), f.p.workPalette);
  }
}

TEST(SetColourPanel, EditsAFrameColourLiveAndStoresItOnlyAtEsc) {
  ProgramFixture f(withFiles({}));
  f.p.editor.currentColour = 224;  // the colour of every frame on the screen
  const std::array<uint8_t, 3> stored = entry(defaultPalette(), 224);
  SetColourRun run(f);
  run.press(at::kMore[1]).press(at::kMore[1]).press(at::kLess[2]).dump("changed");
  run.press(at::kRestore).dump("restored");
  run.press(at::kLess[0]).finish();

  // While the panel is open the DAC shows the working values: the frames (the panel's own, the
  // zoom view's) are colour 224 and change with it.
  const Palette changed = run.dac("changed");
  EXPECT_EQ(entry(changed, 224),
            (std::array<uint8_t, 3>{stored[0], uint8_t(stored[1] + 2), uint8_t(stored[2] - 1)}));
  EXPECT_EQ(run.screen("changed")->video.pixel(164, 10), 224);
  EXPECT_EQ(run.screen("changed")->video.pixel(67, 100), 224);
  for (int c = 0; c < 256; ++c) {
    if (c == 224) continue;
    ASSERT_EQ(entry(changed, uint8_t(c)), entry(defaultPalette(), uint8_t(c))) << c;
  }
  // C goes back to the stored colour, on the screen and in the fields, and the button looks as
  // it did before it was pressed.
  EXPECT_EQ(run.dac("restored"), defaultPalette());
  const auto restored = run.screen("restored");
  const ScreenRect& c = set_colour_panel::kRestore.bevel;
  for (int y = c.y1; y <= c.y2; ++y) {
    for (int x = c.x1; x <= c.x2; ++x) {
      const bool underPointer = x >= at::kRestore.x && x < at::kRestore.x + 7 &&
                                y >= at::kRestore.y && y < at::kRestore.y + 7;
      if (underPointer) continue;
      ASSERT_EQ(restored->video.pixel(x, y), setColourPanelImage()[4 + (y - 10) * 126 + (x - 164)])
          << x << "," << y;
    }
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(textAt(*restored, 197, 22 + 15 * i, 2), shownValue(stored[i])) << kComponentNames[i];
  }
  // ESC stores what the fields held: the stored colour with one red step down.
  const std::array<uint8_t, 3> expected{uint8_t(stored[0] - 1), stored[1], stored[2]};
  EXPECT_EQ(entry(f.p.workPalette, 224), expected);
  EXPECT_EQ(f.m.dac.entries(), f.p.workPalette);
}

TEST(SetColourPanel, HoldingAnArrowStepsSlowlyWithTheLeftButtonAndFastWithTheRight) {
  struct Case {
    const char* button;
    int ms;
    int fewest, most;
  };
  // About one step every 180 ms with the left button, every 20 ms with the right.
  const Case cases[] = {{"left", 1000, 5, 7}, {"right", 400, 15, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ProgramFixture f(withFiles({}));
    setEntry(f, 47, {0, 0, 0});
    SetColourRun run(f);
    run.input.to(at::kMore[1].x, at::kMore[1].y).hold(c.button, c.ms);
    run.finish();
    const int green = f.p.workPalette[47 * 3 + 1];
    EXPECT_GE(green, c.fewest);
    EXPECT_LE(green, c.most);
  }
}

TEST(SetColourPanel, TheHeldPressThatEndsTheHelpPageDoesNotOpenItAgain) {
  ProgramFixture f(withFiles({}));
  SetColourRun run(f);
  run.input.to(at::kHelp.x, at::kHelp.y).click().raw("wait 200");
  run.dump("page");
  run.input.raw("down left\nwait 400");
  run.dump("held");
  run.input.raw("up left\nwait 100");
  run.finish();
  // (100,100) lies in the page's box, filled with 235, and in the empty zoom view, colour 0.
  EXPECT_EQ(run.screen("page")->video.pixel(100, 100), 235);
  EXPECT_EQ(run.screen("held")->video.pixel(100, 100), 0);
}

TEST(SetColourPanel, AStoredChangeIsWhatTheNextSaveWrites) {
  ProgramFixture f(withFiles({}));
  SetColourRun run(f);
  run.press(at::kLess[0]).press(at::kLess[0]).finish();  // colour 47: (63, 0, 21) -> (61, 0, 21)
  PanelInput save(f.p);
  save.clickAt(at::kSave.x, at::kSave.y).raw("wait 100\nkey enter\nwait 200");
  f.script(save.text());
  openPalettePanel(f.p);
  const std::vector<uint8_t> written = fileBytes(f.directory() / "pal1.pal");
  ASSERT_EQ(written.size(), 768u);
  EXPECT_EQ(written[47 * 3], 61);
  EXPECT_EQ(written[47 * 3 + 1], 0);
  EXPECT_EQ(written[47 * 3 + 2], 21);
}

}  // namespace
}  // namespace quilbo
