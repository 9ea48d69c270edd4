// The directory panel: listing, scrolling and picking a name.
#include "text/directory_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image_block.h"
#include "screen_text.h"
#include "support/scenario_helpers.h"
#include "support/session.h"
#include "text/directory_list.h"
#include "text/directory_panel_art.h"

namespace quilbo {
namespace {

using testing::asShown;
using testing::loadScreenDump;
using testing::ProgramFixture;
using testing::SessionOptions;
using testing::textAt;

// Gives each listed file the one-byte content "x", since the tests look only at names. "/0" starts
// the program in English; without it the messages are Spanish, which SpanishTexts relies on.
SessionOptions withFiles(const std::vector<std::string>& names, bool english = true) {
  SessionOptions options;
  if (english) options.arguments = {"/0"};
  for (const std::string& name : names) options.files.emplace_back(name, "x");
  return options;
}

// Builds the input of a browse: pointer moves (on the 4-pixel grid) and clicks, ending with ESC.
class BrowseScript {
 public:
  // Moves are written as relative steps, so the starting point must be the pointer's position when
  // the script begins. Build the script before browseFiles runs and moves the pointer.
  explicit BrowseScript(const Program& p) : x_(p.pointer.x), y_(p.pointer.y) {}
  // Takes screen pixels and writes the difference from the last target in 4-pixel steps: from
  // (104, 100) to (92, 92) becomes "move -3 -2". The division drops a remainder while x_ and y_
  // take the full target, so targets must lie a multiple of 4 from the start or later moves land
  // off.
  BrowseScript& to(int x, int y) {
    text_ +=
        "move " + std::to_string((x - x_) / 4) + " " + std::to_string((y - y_) / 4) + "\nwait 20\n";
    x_ = x;
    y_ = y;
    return *this;
  }
  BrowseScript& click(const std::string& button = "left") {
    text_ += "click " + button + "\nwait 20\n";
    return *this;
  }
  // The button stays down for ms, which lets a test see repeated scrolling; the 100 ms after the
  // release let it take effect before the next line, often a screen dump.
  BrowseScript& hold(const std::string& button, int ms) {
    text_ += "down " + button + "\nwait " + std::to_string(ms) + "\nup " + button + "\nwait 100\n";
    return *this;
  }
  // Appends lines of the script as they are. Several may be joined with newlines inside the
  // string, but the last newline is added here. A pointer move written this way would not reach x_
  // and y_.
  BrowseScript& raw(const std::string& line) {
    text_ += line + "\n";
    return *this;
  }
  // Rows are 8 pixels apart and row 0 covers y 91 to 96, so y 92 + 8 * r falls inside row r: row 5
  // is clicked at y 132.
  BrowseScript& row(int r) { return to(92, 92 + 8 * r); }
  BrowseScript& downArrow() { return to(168, 164); }
  BrowseScript& upArrow() { return to(168, 116); }
  // Ends the script with a click on the ESC button, which makes browseFiles return. Call it once
  // and last: the closing move is added to the returned string but not to text_, while x_ and y_
  // already stand at the button.
  std::string escape() { return text_ + moveTo(164, 92) + "click left\nwait 20\n"; }

 private:
  std::string moveTo(int x, int y) {
    std::string s =
        "move " + std::to_string((x - x_) / 4) + " " + std::to_string((y - y_) / 4) + "\nwait 20\n";
    x_ = x;
    y_ = y;
    return s;
  }
  int x_, y_;
  std::string text_;
};

// Reads the eight character cells of list row r, counted from 0 at the top of the panel and not
// from the start of the list.
std::string rowText(const Machine& m, int r) {
  return textAt(m, directory_panel::kRowX, directory_panel::kRowY + 8 * r, 8);
}

// Pads to the full eight cells, so that a comparison also fails on remnants to the right of a
// short name. shown("") therefore expects a wholly blank row.
std::string shown(std::string name) {
  name.resize(8, ' ');
  return asShown(name);
}

// The comparison is by character and not by number: "10.SPR" comes before "9.SPR" as '1' is below
// '9', and "SPRITE1." before "SPRITE10" as the dot is below '0'. Entries are numbered from 1, so 0
// and 9 fall outside these eight names and give an empty string.
TEST(DirectoryList, SortsByCharacterCodeOverEightCharacters) {
  DirectoryList list;
  list.names = {"SPRITE10", "9.SPR", "AB.SPR", "SPRITE1.", "10.SPR", "A1.SPR", "A.SPR", "ZZ"};
  sortDirectory(list);
  const std::vector<std::string> expected = {"10.SPR", "9.SPR",    "A.SPR",    "A1.SPR",
                                             "AB.SPR", "SPRITE1.", "SPRITE10", "ZZ"};
  EXPECT_EQ(list.names, expected);
  EXPECT_EQ(list.entry(1), "10.SPR");
  EXPECT_EQ(list.entry(8), "ZZ");
  EXPECT_EQ(list.entry(9), "");  // the end marker and beyond
  EXPECT_EQ(list.entry(0), "");
}

// The cut can take the whole extension, as in "ABCDEFGH", or leave it, as in "X.SPR";
// nameBeforeDot has to cope with both and returns a name without a dot unchanged. LONG_NAME, with
// nine characters before its dot, is not listed.
TEST(DirectoryList, CollectsMatchingNamesCutToEightCharacters) {
  ProgramFixture f(
      withFiles({"sprite12.spr", "X.SPR", "abcdefgh.spr", "pal1.pal", "long_name.spr"}));
  DirectoryList list = collectDirectory(f.p, "*.spr");
  const std::vector<std::string> expected = {"ABCDEFGH", "SPRITE12", "X.SPR"};
  EXPECT_EQ(list.names, expected);
  EXPECT_EQ(nameBeforeDot("X.SPR"), "X");
  EXPECT_EQ(nameBeforeDot("SPRITE12"), "SPRITE12");
  EXPECT_EQ(nameBeforeDot(""), "");
}

// Five files more than the list has room for: the surplus is dropped and the call still returns
// normally.
TEST(DirectoryList, StopsAtFourHundredNames) {
  std::vector<std::string> names;
  for (int i = 0; i < 405; ++i) names.push_back("F" + std::to_string(i) + ".SPR");
  ProgramFixture f(withFiles(names));
  DirectoryList list = collectDirectory(f.p, "*.SPR");
  EXPECT_EQ(list.count(), kDirectoryListRoom);
}

// The ESC button's face lies within its click region, so that a press anywhere on the drawn
// button closes the panel.
TEST(DirectoryPanel, EscButtonIsDrawnWithinItsClickRegion) {
  using namespace directory_panel;
  const uint8_t* pixels = imagePixels(directoryPanelImage());
  // Turns screen coordinates into an offset in the panel's own picture, so x and y must lie within
  // the panel.
  auto at = [&](int x, int y) { return pixels[(y - kTop) * kWidth + (x - kLeft)]; };
  // A row halfway down the button crosses only its left and right edges, not the top or bottom
  // one.
  const int y = (kEscape.y1 + kEscape.y2) / 2;
  EXPECT_EQ(at(kEscape.x1, y), panel_colour::kLightEdge);
  // Walks right from the light edge to the first dark one, which is the button's drawn right side.
  // The bound at kArea.x2 keeps the walk inside the picture if no dark edge turns up.
  int right = kEscape.x1 + 1;
  while (right < kArea.x2 && at(right, y) != panel_colour::kDarkEdge) ++right;
  EXPECT_LE(right, kEscape.x2);
}

TEST(DirectoryPanel, ShowsTheSortedListAndPutsTheScreenBack) {
  ProgramFixture f(
      withFiles({"9.spr", "10.spr", "ab.spr", "a1.spr", "sprite1.spr", "sprite10.spr"}));
  const std::string dump = (f.directory() / "open.bin").string();
  const std::vector<uint8_t> before = testing::visibleScreen(f.m);
  BrowseScript s(f.p);
  // The pointer is parked away from the names, because its 7 x 7 picture would spoil the cells
  // that rowText compares.
  s.to(180, 140).raw("wait 50\ndump screen " + dump);
  // Copied now because the browse moves the pointer, and the comparison below must leave out both
  // its old and its new place.
  const int16_t startX = f.p.pointer.x, startY = f.p.pointer.y;
  f.script(s.escape());
  browseFiles(f.p, "*.spr", 29, 60);

  Machine open;
  ASSERT_TRUE(loadScreenDump(dump, open));
  // Six files for eleven rows: the rows after the last name must be blank.
  const char* expected[] = {"10", "9", "A1", "AB", "SPRITE1", "SPRITE10", "", "", "", "", ""};
  for (int r = 0; r < 11; ++r) EXPECT_EQ(rowText(open, r), shown(expected[r])) << r;
  EXPECT_EQ(textAt(open, 60, 193, 36), asShown("BUTTON LEFT FOR SLOLY:RIGHT FOR FAST"));

  // ESC took the panel down; only the message line (blanked) and the pointer, where it was and
  // where it is, may differ.
  const std::vector<uint8_t> after = testing::visibleScreen(f.m);
  auto underPointer = [](int x, int y, int px, int py) {
    return x >= px && x < px + 7 && y >= py && y < py + 7;
  };
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (y >= 193 || underPointer(x, y, startX, startY) ||
          underPointer(x, y, f.p.pointer.x, f.p.pointer.y))
        continue;
      ASSERT_EQ(after[size_t(320 * y + x)], before[size_t(320 * y + x)]) << x << "," << y;
    }
  }
  EXPECT_EQ(textAt(f.m, 60, 193, 36), std::string(36, ' '));
  EXPECT_FALSE(f.p.modalExit);
  EXPECT_EQ(f.p.m.arena.used(), f.p.m.arena.mark().used);
}

TEST(DirectoryPanel, PicksIntoTheDefaultNameAndTheCallersField) {
  // The sorted list is SPRITE12 in row 0 and X.SPR in row 1, so row 5 lies below the last name.
  struct Case {
    const char* name;
    std::vector<int> rows;  // clicked in order
    std::string defaultName, field;
  };
  const Case cases[] = {
      {"one pick, dot cut on closing", {1}, "X", "X"},
      {"a longer name, then a shorter one leaves no remnant", {0, 1}, "X", "X"},
      {"eight characters, no dot", {0}, "SPRITE12", "SPRITE12"},
      {"below the last name picks the empty name", {0, 5}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture f(withFiles({"sprite12.spr", "x.spr"}));
    // A marker that no pick produces: it shows that the empty pick really overwrites the default
    // name with nothing.
    f.p.text.defaultName = "OLD";
    BrowseScript s(f.p);
    for (int r : c.rows) s.row(r).click();
    f.script(s.escape());
    browseFiles(f.p, "*.spr", 29, 60);
    EXPECT_EQ(f.p.text.defaultName, c.defaultName);
    // The name stands at x 69, 40 pixels right of the 29 passed to browseFiles, and on the same y
    // of 60.
    EXPECT_EQ(textAt(f.m, 69, 60, 8), shown(c.field));
  }
}

// The font stops at a character it cannot show: the row and the field show what comes before
// it, and the name is kept whole up to its dot.
TEST(DirectoryPanel, NamesWithCharactersTheFontCannotShow) {
  ProgramFixture f(withFiles({"a-b.spr"}));
  const std::string dump = (f.directory() / "open").string();
  BrowseScript s(f.p);
  s.to(180, 140).raw("dump screen " + dump).row(0).click();
  f.script(s.escape());
  browseFiles(f.p, "*.spr", 29, 60);
  Machine open;
  ASSERT_TRUE(loadScreenDump(dump, open));
  EXPECT_EQ(rowText(open, 0), shown("A"));
  EXPECT_EQ(textAt(f.m, 69, 60, 8), shown("A"));
  EXPECT_EQ(f.p.text.defaultName, "A-B");
}

TEST(DirectoryPanel, TheLinesBetweenRowsPickNothing) {
  ProgramFixture f(withFiles({"a.spr", "b.spr"}));
  f.p.text.defaultName = "OLD";
  BrowseScript s(f.p);
  // y 98 lies between row 0 (91..96) and row 1 (99..104); the pointer moves in steps of 4,
  // so the pointer at 96 is row 0 and at 100 row 1.
  s.to(92, 96).click();
  f.script(s.escape());
  browseFiles(f.p, "*.spr", 29, 60);
  // The last line of row 0 still belongs to it; a pick one row too low would give "B", and a
  // missed one would leave "OLD".
  EXPECT_EQ(f.p.text.defaultName, "A");
}

// Twelve names in eleven rows leave just two positions, A to K and B to L. The second click on
// each arrow must therefore change nothing.
TEST(DirectoryPanel, ArrowsScrollWithinTheEnds) {
  std::vector<std::string> names;
  for (char c = 'A'; c <= 'L'; ++c) names.push_back(std::string(1, c) + ".spr");  // twelve
  ProgramFixture f(withFiles(names));
  const std::string dir = f.directory().string();
  BrowseScript s(f.p);
  s.downArrow().click().raw("dump screen " + dir + "/d1");
  s.click().raw("dump screen " + dir + "/d2");  // already at the end
  s.upArrow().click().raw("dump screen " + dir + "/u1");
  s.click().raw("dump screen " + dir + "/u2");
  f.script(s.escape());
  browseFiles(f.p, "*.spr", 29, 60);

  const std::pair<const char*, char> expectedTop[] = {
      {"d1", 'B'}, {"d2", 'B'}, {"u1", 'A'}, {"u2", 'A'}};
  for (const auto& [file, first] : expectedTop) {
    Machine screen;
    ASSERT_TRUE(loadScreenDump(dir + "/" + file, screen));
    EXPECT_EQ(rowText(screen, 0), shown(std::string(1, first))) << file;
    // The bottom row is checked too, so that a scroll which redraws only part of the list is
    // noticed: with B on top, row 10 holds L.
    EXPECT_EQ(rowText(screen, 10), shown(std::string(1, char(first + 10)))) << file;
  }
}

TEST(DirectoryPanel, LeftHoldScrollsSlowlyRightHoldFast) {
  std::vector<std::string> names;
  // Two-digit numbers from 10 on keep the character order equal to the numeric one and let the top
  // row's number be read from a fixed place.
  for (int i = 10; i < 60; ++i) names.push_back("N" + std::to_string(i) + ".spr");
  struct Case {
    const char* button;
    int minTop, maxTop;
  };
  // 300 ms held: about one name per 60 ms with the left button; the right one runs to the end.
  const Case cases[] = {{"left", 4, 7}, {"right", 40, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ProgramFixture f(withFiles(names));
    const std::string dump = (f.directory() / "held").string();
    BrowseScript s(f.p);
    s.downArrow().hold(c.button, 300).raw("dump screen " + dump);
    f.script(s.escape());
    browseFiles(f.p, "*.spr", 29, 60);
    Machine screen;
    ASSERT_TRUE(loadScreenDump(dump, screen));
    const std::string first = rowText(screen, 0);
    // Turns the name back into its 1-based list position: N10 is entry 1 and N49 is entry 40.
    const int top = std::stoi(first.substr(1, 2)) - 9;
    EXPECT_GE(top, c.minTop);
    EXPECT_LE(top, c.maxTop);
  }
}

TEST(DirectoryPanel, NothingFoundLeavesTheMessageAndBeeps) {
  ProgramFixture f(withFiles({"pal1.pal"}));
  f.p.text.defaultName = "OLD";
  const std::vector<uint8_t> before = testing::visibleScreen(f.m);
  const size_t tonesBefore = f.m.speaker.log().size();
  // No script is needed, as no panel opens that would wait for the ESC button.
  browseFiles(f.p, "*.spr", 29, 60);
  EXPECT_EQ(f.p.text.defaultName, "OLD");
  EXPECT_EQ(textAt(f.m, 60, 193, 36), asShown("FILES NOT FOUND                     "));
  const auto& log = f.m.speaker.log();
  // The log already holds earlier tones, so the beep is looked for from tonesBefore on: 80 Hz,
  // then 100 Hz, then 0 for silence. The size is asserted first because the next lines index into
  // the log.
  ASSERT_GE(log.size(), tonesBefore + 3);
  EXPECT_EQ(log[tonesBefore].hz, 80);
  EXPECT_EQ(log[tonesBefore + 1].hz, 100);
  EXPECT_EQ(log[tonesBefore + 2].hz, 0);
  const std::vector<uint8_t> after = testing::visibleScreen(f.m);
  for (int y = directory_panel::kTop; y <= directory_panel::kArea.y2; ++y) {
    for (int x = directory_panel::kLeft; x <= directory_panel::kArea.x2; ++x) {
      if (x >= f.p.pointer.x && x < f.p.pointer.x + 7 && y >= f.p.pointer.y &&
          y < f.p.pointer.y + 7)
        continue;
      ASSERT_EQ(after[size_t(320 * y + x)], before[size_t(320 * y + x)]) << x << "," << y;
    }
  }
}

TEST(DirectoryPanel, SpanishTexts) {
  ProgramFixture f(withFiles({}, false));
  browseFiles(f.p, "*.spr", 29, 60);
  EXPECT_EQ(textAt(f.m, 60, 193, 36), asShown("FICHEROS NO ENCONTRADOS             "));
}

TEST(DirectoryPanel, HelpLeavesThePanelIntact) {
  ProgramFixture f(withFiles({"a.spr"}));
  const std::string dir = f.directory().string();
  BrowseScript s(f.p);
  // Both dumps are taken with the pointer at the same spot, so the two screens can be compared
  // whole, pointer included.
  s.to(92, 124).raw("wait 20\ndump screen " + dir + "/before");
  s.to(312, 0).click().raw("wait 300\ndump screen " + dir + "/help\nkey y\nwait 300");
  s.to(92, 124).raw("wait 20\ndump screen " + dir + "/after");
  s.row(0).click();
  f.script(s.escape());
  browseFiles(f.p, "*.spr", 29, 60);
  Machine before, help, after;
  ASSERT_TRUE(loadScreenDump(dir + "/before", before));
  ASSERT_TRUE(loadScreenDump(dir + "/help", help));
  ASSERT_TRUE(loadScreenDump(dir + "/after", after));
  // Without this check the next one would also pass if the click had never opened the help page.
  EXPECT_NE(testing::visibleScreen(help), testing::visibleScreen(before));
  EXPECT_EQ(testing::visibleScreen(after), testing::visibleScreen(before));
  // The row click after the help page shows that the panel still answers, not merely that its
  // picture came back.
  EXPECT_EQ(f.p.text.defaultName, "A");
}

}  // namespace
}  // namespace quilbo
