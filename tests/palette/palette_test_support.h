#pragma once
// Input for the palette panels' tests: pointer moves on the 4-pixel grid, clicks, holds and keys
// in the script language, built up in the order they happen.
#include <string>
#include <vector>

#include "state/program.h"
#include "support/scenario_helpers.h"

namespace quilbo::testing {

class PanelInput {
 public:
  explicit PanelInput(const Program& p) : x_(p.pointer.x), y_(p.pointer.y) {}
  PanelInput& to(int x, int y) {
    text_ +=
        "move " + std::to_string((x - x_) / 4) + " " + std::to_string((y - y_) / 4) + "\nwait 20\n";
    x_ = x;
    y_ = y;
    return *this;
  }
  PanelInput& click(const std::string& button = "left") {
    text_ += "click " + button + "\nwait 40\n";
    return *this;
  }
  PanelInput& hold(const std::string& button, int ms) {
    text_ += "down " + button + "\nwait " + std::to_string(ms) + "\nup " + button + "\nwait 200\n";
    return *this;
  }
  PanelInput& clickAt(int x, int y) { return to(x, y).click(); }
  // A name typed at a prompt and confirmed.
  PanelInput& name(const std::string& text) {
    text_ += "wait 100\ntype " + text + "\nwait 100\nkey enter\nwait 200\n";
    return *this;
  }
  PanelInput& raw(const std::string& line) {
    text_ += line + "\n";
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  int x_, y_;
  std::string text_;
};

// Pointer positions that press the panels' buttons.
namespace at {
struct Point {
  int x, y;
};
constexpr Point kSave{176, 20}, kLoad{216, 20}, kEscape{260, 20}, kSet{176, 40}, kInitial{216, 40},
    kDirectory{260, 40}, kHelp{308, 0};
// Set-colour panel: << and >> of red, green and blue, C and ESC.
constexpr Point kLess[3] = {{176, 24}, {176, 36}, {176, 52}};
constexpr Point kMore[3] = {{224, 24}, {224, 36}, {224, 52}};
constexpr Point kRestore{244, 24}, kSetEscape{260, 24};
}  // namespace at

}  // namespace quilbo::testing
