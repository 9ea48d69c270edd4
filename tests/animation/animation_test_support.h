#pragma once
// The whole program with the Animation panel open, driven as a user would: the pointer on the
// 4-pixel grid, clicks, names typed at prompts; and the files the tests give it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "animation/animation_art.h"
#include "formats/sprite_file.h"
#include "platform/image_block.h"
#include "support/scenario_helpers.h"
#include "support/session.h"
#include "support/temporary_directory.h"
#include "text/screen_text.h"

namespace quilbo::testing {

// Pointer positions that press the panels' buttons.
namespace at {
struct Point {
  int x, y;
};
constexpr Point kAnimationLabel{256, 4}, kHelp{308, 4};
constexpr Point kSave{216, 24}, kLoad{256, 24}, kEscape{296, 24}, kSet{216, 44}, kName{256, 44},
    kAnimationDir{296, 44}, kBackwards{212, 80}, kPlay{236, 80}, kForwards{264, 80},
    kTime{288, 100}, kListUp{288, 120}, kListDown{288, 168}, kSpriteDir{292, 80};
// Frame k's row of the list.
constexpr Point row(int k) {
  return {220, 100 + 8 * (k - 1)};
}
// The Time panel.
constexpr Point kFrameUp{148, 20}, kFrameDown{148, 40}, kTimeEscape{172, 20}, kTimeDir{172, 40},
    kAll{168, 60}, kTimeLess{84, 48}, kTimeMore{132, 48};
}  // namespace at

// A sprite file of w x h pixels of one colour, at the length the editor saves.
inline std::string spriteFile(int w, int h, uint8_t colour) {
  const std::vector<uint8_t> block = makeImage(uint16_t(w), uint16_t(h), colour);
  const std::vector<uint8_t> bytes = spriteFileBytes(block.data());
  return std::string(bytes.begin(), bytes.end());
}

// A name field of an .ani file: the length byte and 8 character bytes.
inline std::string nameField(std::string_view name) {
  std::string field(9, '\0');
  field[0] = char(name.size());
  field.replace(1, name.size(), name);
  return field;
}

// The bytes of an .ani file, built field by field.
inline std::string animationFile(std::string_view palette,
                                 const std::vector<std::pair<std::string, uint16_t>>& frames) {
  std::string bytes = nameField(palette);
  for (size_t k = 0; k < 11; ++k) bytes += nameField(k < frames.size() ? frames[k].first : "");
  for (size_t k = 0; k < 11; ++k) {
    const uint16_t time = k < frames.size() ? frames[k].second : 0;
    bytes += char(time & 0xFF);
    bytes += char(time >> 8);
  }
  return bytes;
}

class AnimationScenario : public ::testing::Test {
 protected:
  // Starts the program with the files and opens the Animation panel.
  void open(std::vector<std::pair<std::string, std::string>> files = {},
            std::vector<std::string> arguments = {}) {
    SessionOptions options;
    options.files = std::move(files);
    options.arguments = std::move(arguments);
    session = std::make_unique<ProgramSession>(std::move(options));
    session->run(kStartupMs);
    press(at::kAnimationLabel);
  }

  ProgramSession& s() { return *session; }
  Program& p() { return session->program(); }

  void pointAt(at::Point point) { pointTo(s(), point.x, point.y); }
  void press(at::Point point, uint8_t button = kLeftButton) {
    pointAt(point);
    s().click(button);
    s().run(100);
  }
  // A name typed at the prompt that is open and confirmed with Enter.
  void answer(std::string_view name) {
    s().type(name);
    s().key("enter");
    s().run(300);
  }
  void loadAnimation(std::string_view name) {
    press(at::kLoad);
    answer(name);
  }

  uint8_t pixel(int x, int y) { return session->pixel(x, y); }
  // The colour at the preview's top-left, where every frame starts.
  uint8_t previewColour() { return pixel(1, 13); }
  std::string messageLine() { return textAt(s().machine(), 60, 193, 36); }
  std::string rowText(int k) { return textAt(s().machine(), 208, 96 + 8 * (k - 1), 8); }
  // The frame whose row shows the marker arrow, or 0.
  int markedFrame() {
    int marked = 0;
    for (int k = 1; k <= 11; ++k) {
      if (showsImage(s().machine(), 265, 96 + 8 * (k - 1), frameMarkerImage())) {
        EXPECT_EQ(marked, 0) << "two rows marked";
        marked = k;
      }
    }
    return marked;
  }
  std::string file(const std::string& name) { return readFile(s().directory() / name); }

  static std::string readFile(const std::filesystem::path& path);

  std::unique_ptr<ProgramSession> session;
};

inline std::string AnimationScenario::readFile(const std::filesystem::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  std::string bytes;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

}  // namespace quilbo::testing
