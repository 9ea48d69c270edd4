// The input of each save a user can make, for the save fault tests.
#include <string>

#include "save_fault_table.h"

namespace quilbo::testing {
namespace {

// A user's input from the start of the program, in the script language: the pointer is walked
// on its 4-pixel grid from where the main loop starts it.
class UserInput {
 public:
  UserInput() : text_("wait 6500\n") {}
  UserInput& clickAt(int x, int y) {
    moveTo(x, y);
    text_ += "click left\nwait 300\n";
    return *this;
  }
  // The left button held from one place to another, as a shape or a cut is drawn.
  UserInput& drag(int fromX, int fromY, int toX, int toY) {
    moveTo(fromX, fromY);
    text_ += "down left\nwait 40\n";
    moveTo(toX, toY);
    text_ += "up left\nwait 300\n";
    return *this;
  }
  UserInput& key(const std::string& name) {
    text_ += "key " + name + "\nwait 300\n";
    return *this;
  }
  UserInput& type(const std::string& text) {
    text_ += "type " + text + "\nwait 200\n";
    return *this;
  }
  std::string then(unsigned ms) const { return text_ + "wait " + std::to_string(ms) + "\n"; }
  const std::string& text() const { return text_; }

 private:
  void moveTo(int x, int y) {
    text_ +=
        "move " + std::to_string((x - x_) / 4) + " " + std::to_string((y - y_) / 4) + "\nwait 40\n";
    x_ = x;
    y_ = y;
  }

  int x_ = 104, y_ = 100;
  std::string text_;
};

// Places to press, inside the buttons' hit regions and on the pointer's grid.
constexpr int kFilesCommand[] = {16, 4}, kPaletteCommand[] = {176, 4},
              kAnimationCommand[] = {276, 4};
constexpr int kFilesSave[] = {40, 20}, kFilesPcxspr[] = {148, 40}, kPaletteSave[] = {176, 20},
              kAnimationSave[] = {216, 24};
constexpr int kCutTool[] = {44, 68};

// Input in the picture workshop, entered by the Files panel's PCXSPR; its pointer moves a pixel
// a count, from where the workshop puts it.
class WorkshopInput {
 public:
  WorkshopInput()
      : text_(UserInput()
                  .clickAt(kFilesCommand[0], kFilesCommand[1])
                  .clickAt(kFilesPcxspr[0], kFilesPcxspr[1])
                  .text()) {}
  WorkshopInput& clickAt(int x, int y) {
    text_ += "move " + std::to_string(x - x_) + " " + std::to_string(y - y_) +
             "\nwait 40\nclick left\nwait 700\n";
    x_ = x;
    y_ = y;
    return *this;
  }
  WorkshopInput& key(const std::string& name) {
    text_ += "key " + name + "\nwait 300\n";
    return *this;
  }
  WorkshopInput& type(const std::string& text) {
    text_ += "type " + text + "\nwait 200\n";
    return *this;
  }
  std::string then(unsigned ms) const { return text_ + "wait " + std::to_string(ms) + "\n"; }

 private:
  int x_ = 150, y_ = 42;
  std::string text_;
};

constexpr int kWorkshopFiles[] = {30, 5}, kWorkshopSavePalette[] = {100, 35},
              kWorkshopSaveSprite[] = {26, 66};

const std::string kOldPalette(768, '\x15');

}  // namespace

std::vector<SaveCase> programSaves() {
  return {
      {"Files panel SAVE of the sprite over ball1.spr",
       {{"ball1.spr", "an old sprite"}},
       "ball1.spr",
       UserInput()
           .clickAt(kFilesCommand[0], kFilesCommand[1])
           .clickAt(kFilesSave[0], kFilesSave[1])
           .type("ball1")
           .key("enter")
           .key("y")
           .then(1000),
       2502,  // the whole sprite, 62 x 39
       ".BALL1.sph"},
      {"Files panel SAVE of a marked cut over star.spr",
       {{"star.spr", "an old star"}},
       "star.spr",
       UserInput()
           .clickAt(kCutTool[0], kCutTool[1])
           .drag(100, 40, 140, 80)
           .clickAt(kFilesCommand[0], kFilesCommand[1])
           .clickAt(kFilesSave[0], kFilesSave[1])
           .type("star")
           .key("enter")
           .key("y")
           .then(1000),
       182},  // the cut of 11 x 11 pixels
      {"palette panel SAVE over pal1.pal",
       {{"pal1.pal", kOldPalette}},
       "pal1.pal",
       UserInput()
           .clickAt(kPaletteCommand[0], kPaletteCommand[1])
           .clickAt(kPaletteSave[0], kPaletteSave[1])
           .key("enter")  // the name offered, pal1
           .key("y")      // overwrite it
           .then(1000)},
      {"workshop SAVE PAL over pal1.pal",
       {{"pal1.pal", kOldPalette}},
       "pal1.pal",
       WorkshopInput()
           .clickAt(kWorkshopFiles[0], kWorkshopFiles[1])
           .clickAt(kWorkshopSavePalette[0], kWorkshopSavePalette[1])
           .key("enter")  // the name offered, pal1
           .key("y")
           .then(1000),
       768},
      {"workshop SAVE SPRITE over ball1.spr",
       {{"ball1.spr", "an old sprite"}},
       "ball1.spr",
       WorkshopInput()
           .clickAt(kWorkshopFiles[0], kWorkshopFiles[1])
           .clickAt(kWorkshopSaveSprite[0], kWorkshopSaveSprite[1])
           .type("ball1")
           .key("enter")
           .key("y")
           .key("y")  // acknowledges a report
           .then(1000),
       64006},  // the whole picture, 320 x 200
      {"animation panel SAVE over bounce.ani",
       {{"bounce.ani", "an old animation"}},
       "bounce.ani",
       UserInput()
           .clickAt(kAnimationCommand[0], kAnimationCommand[1])
           .clickAt(kAnimationSave[0], kAnimationSave[1])
           .type("bounce")
           .key("enter")
           .key("y")
           .then(1000)},
  };
}

}  // namespace quilbo::testing
