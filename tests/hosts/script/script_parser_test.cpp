// The script language's parser: every command, and the malformed lines it refuses.
#include <gtest/gtest.h>

#include "hosts/script/key_names.h"
#include "hosts/script/script.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace quilbo {
namespace {

TEST(ScriptParser, ReadsEveryCommandWithItsLine) {
  const char* text =
      "# a comment line\n"
      "\n"
      "wait 250   # waits\n"
      "move -3 12\r\n"
      "down left+right\n"
      "up middle\n"
      "click left\n"
      "key #\n"
      "key #   # the hash key\n"
      "key f10\n"
      "type Hello w#rld  # not typed\n"
      "shot out dir/a b.png\n"
      "dump screen s.bin\n"
      "dump vram v.bin\n"
      "dump dac d.bin\n"
      "dump tones t.txt\n"
      "\t quit\n";
  Script script;
  std::string error;
  ASSERT_TRUE(parseScript(text, "s.txt", script, error)) << error;
  // This must stop the test on a mismatch, because the checks below index up to c[14] without a
  // bounds check.
  ASSERT_EQ(script.commands.size(), 15u);
  const auto& c = script.commands;

  EXPECT_EQ(c[0].kind, CommandKind::Wait);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].ms, 250u);
  EXPECT_EQ(c[1].kind, CommandKind::Move);
  EXPECT_EQ(c[1].dx, -3);
  // The line ends in a carriage return and a newline. The carriage return must be dropped, or the
  // second number would read as malformed.
  EXPECT_EQ(c[1].dy, 12);
  EXPECT_EQ(c[2].kind, CommandKind::Down);
  // A set joined with plus signs becomes one command whose button bits are combined, not one
  // command per button.
  EXPECT_EQ(c[2].buttons, kLeftButton | kRightButton);
  EXPECT_EQ(c[3].kind, CommandKind::Up);
  EXPECT_EQ(c[3].buttons, kMiddleButton);
  EXPECT_EQ(c[4].kind, CommandKind::Click);
  EXPECT_EQ(c[4].buttons, kLeftButton);
  // A hash sign normally starts a comment, but directly after "key" it is the key itself. Both
  // forms must give it, alone or with a real comment behind it.
  for (int i : {5, 6}) {
    EXPECT_EQ(c[i].kind, CommandKind::Key);
    EXPECT_EQ(c[i].keys, (std::vector<KeyStroke>{KeyStroke{'#', 0}}));
  }
  // F10 has no character, so its ASCII byte is 0 and scan code 68 identifies it.
  EXPECT_EQ(c[7].keys, (std::vector<KeyStroke>{KeyStroke{0, 68}}));
  EXPECT_EQ(c[8].kind, CommandKind::Type);
  std::string typed;
  // A type command holds one keystroke per character, so joining the ASCII bytes gives the text
  // back. The hash inside "w#rld" is kept because no space stands before it, while the spaces and
  // the comment after the word are cut off.
  for (KeyStroke k : c[8].keys) typed += char(k.ascii);
  EXPECT_EQ(typed, "Hello w#rld");
  EXPECT_EQ(c[9].kind, CommandKind::Shot);
  // The file name is the rest of the line, so its spaces need no quoting.
  EXPECT_EQ(c[9].file, "out dir/a b.png");
  EXPECT_EQ(c[10].kind, CommandKind::DumpScreen);
  EXPECT_EQ(c[10].file, "s.bin");
  EXPECT_EQ(c[11].kind, CommandKind::DumpVram);
  EXPECT_EQ(c[12].kind, CommandKind::DumpDac);
  EXPECT_EQ(c[13].kind, CommandKind::DumpTones);
  EXPECT_EQ(c[13].file, "t.txt");
  EXPECT_EQ(c[14].kind, CommandKind::Quit);
  // The tab and space before "quit" are skipped, and the line number still counts from the top of
  // the text.
  EXPECT_EQ(c[14].line, 17);
}

TEST(ScriptParser, ReportsTheFirstMalformedLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Numbers are tried just past their limits: 86400000 milliseconds is 24 hours, and 86400001 is
  // refused. The 23-digit number would not fit in 64 bits, so it must be refused and not wrap
  // round into the range. Command, key and button names must match exactly, with lower case where
  // the language uses it. For text outside ASCII the message names the first offending byte, here
  // 0xC3 of the two that encode the accented letter.
  const Case cases[] = {
      {"wait 10\n\nwiat 5\n", "t.txt:3: unknown command 'wiat'"},
      {"Wait 5", "t.txt:1: unknown command 'Wait'"},
      {"wa\x1bit 5", "t.txt:1: unknown command 'wa\\x1bit'"},
      {"wait", "t.txt:1: wait needs a number of milliseconds"},
      {"wait -5",
       "t.txt:1: wait needs a whole number of milliseconds from 0 to 86400000, not '-5'"},
      {"wait 86400001",
       "t.txt:1: wait needs a whole number of milliseconds from 0 to 86400000, not '86400001'"},
      {"wait 99999999999999999999999",
       "t.txt:1: wait needs a whole number of milliseconds from 0 to 86400000, not "
       "'99999999999999999999999'"},
      {"wait 1.5",
       "t.txt:1: wait needs a whole number of milliseconds from 0 to 86400000, not '1.5'"},
      {"wait 5 6", "t.txt:1: wait takes one number of milliseconds"},
      {"move 1", "t.txt:1: move needs two whole numbers DX DY from -32767 to 32767"},
      {"move 1 x", "t.txt:1: move needs whole numbers from -32767 to 32767, not 'x'"},
      {"move 40000 0", "t.txt:1: move needs whole numbers from -32767 to 32767, not '40000'"},
      {"down", "t.txt:1: down needs a button: left, right, middle or a set such as left+right"},
      {"click lft", "t.txt:1: unknown button 'lft'"},
      {"up left+", "t.txt:1: unknown button set 'left+'"},
      {"down left right", "t.txt:1: down takes one button or one set such as left+right"},
      {"key", "t.txt:1: key needs a key: one character, or a name such as enter, esc, up, f1"},
      {"key # comment only", "t.txt:1: key takes one key"},
      {"key enterr", "t.txt:1: unknown key 'enterr'"},
      {"key f11", "t.txt:1: unknown key 'f11'"},
      {"key Enter", "t.txt:1: unknown key 'Enter'"},
      {"key a b", "t.txt:1: key takes one key, not 'a b'"},
      {"type", "t.txt:1: type needs text"},
      {"type   # nothing", "t.txt:1: type needs text"},
      {"type caf\xC3\xA9",
       "t.txt:1: type can only type printable ASCII characters and spaces, not the byte 0xC3"},
      {"shot", "t.txt:1: shot needs a file name"},
      {"dump", "t.txt:1: dump needs what to dump: screen, vram, dac, tones or clipboard"},
      {"dump screen", "t.txt:1: dump screen needs a file name"},
      {"clipboard", "t.txt:1: clipboard needs a file name"},
      {"dump clipboard", "t.txt:1: dump clipboard needs a file name"},
      {"dump pixels p.bin",
       "t.txt:1: unknown dump 'pixels' (screen, vram, dac, tones or clipboard)"},
      {"quit now", "t.txt:1: quit takes no arguments"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(parseScript(c.text, "t.txt", script, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_TRUE(script.commands.empty()) << c.text;
  }
}

TEST(ScriptParser, MissingFileIsReportedWithItsName) {
  Script script;
  std::string error;
  EXPECT_FALSE(loadScript("/nonexistent-dir/none.txt", script, error));
  // The end of the message is the system's own wording for a missing file, as Unix-like systems
  // give it.
  EXPECT_EQ(error, "cannot read script '/nonexistent-dir/none.txt': No such file or directory");
  // A directory has its own message, since on some systems it can be opened like a file and only
  // fails when read.
  EXPECT_FALSE(loadScript("/", script, error));
  EXPECT_EQ(error, "cannot read script '/': it is a directory");
}

TEST(KeyNames, NamesGiveThePcBytesAndReadBack) {
  struct Case {
    const char* name;
    KeyStroke key;
  };
  // These names are the ones written back as well as read, so each row must survive the trip in
  // both directions. Printable characters name themselves, and case matters: "Z" is the capital.
  const Case cases[] = {
      {"enter", {13, 0}}, {"backspace", {8, 0}},  {"esc", {27, 0}},  {"tab", {9, 0}},
      {"space", {32, 0}}, {"up", {0, scan::kUp}}, {"down", {0, 80}}, {"left", {0, 75}},
      {"right", {0, 77}}, {"home", {0, 71}},      {"end", {0, 79}},  {"pgup", {0, 73}},
      {"pgdn", {0, 81}},  {"ins", {0, 82}},       {"del", {0, 83}},  {"f1", {0, 59}},
      {"f5", {0, 63}},    {"f10", {0, 68}},       {"a", {'a', 0}},   {"Z", {'Z', 0}},
      {"0", {'0', 0}},    {"#", {'#', 0}},        {"~", {'~', 0}},
  };
  for (const Case& c : cases) {
    std::optional<KeyStroke> key = keyFromName(c.name);
    // The loop must stop here when no key is found, because the next check dereferences the
    // optional.
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(*key, c.key) << c.name;
    EXPECT_EQ(keyNameOf(c.key), c.name);
  }
  // A single character names a key only if it is visible ASCII. The space bar has to be written
  // "space", and byte 0x7f is a control character.
  EXPECT_FALSE(keyFromName("").has_value());
  EXPECT_FALSE(keyFromName(" ").has_value());
  EXPECT_FALSE(keyFromName("\x7f").has_value());
  EXPECT_EQ(keyNameOf(KeyStroke{0, 1}), "");  // no name for this scan code
  EXPECT_EQ(keyNameOf(KeyStroke{200, 0}), "");
}

// `point X Y` puts an absolute pointer on a screen pixel; anything off the screen, or not two
// whole numbers, is refused with its line.
TEST(ScriptParser, PointTakesAScreenPixel) {
  Script script;
  std::string error;
  // These are the two opposite corners of a screen 320 pixels wide and 200 high, so both limits
  // are included.
  ASSERT_TRUE(parseScript("point 0 0\npoint 319 199  # corner\n", "p.txt", script, error)) << error;
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[0].kind, CommandKind::Place);
  EXPECT_EQ(script.commands[1].x, 319);
  EXPECT_EQ(script.commands[1].y, 199);
  EXPECT_EQ(script.commands[1].line, 2);

  const char* range = "X from 0 to 319 and Y from 0 to 199";
  // Two kinds of message are expected. A wrong count of numbers gets the general one, while two
  // values that are out of range or not whole are quoted back.
  const std::pair<const char*, std::string> cases[] = {
      {"point", std::string("p.txt:2: point needs two whole numbers: ") + range},
      {"point 5", std::string("p.txt:2: point needs two whole numbers: ") + range},
      {"point 1 2 3", std::string("p.txt:2: point needs two whole numbers: ") + range},
      {"point 320 0", std::string("p.txt:2: point needs ") + range + ", not '320 0'"},
      {"point 0 200", std::string("p.txt:2: point needs ") + range + ", not '0 200'"},
      {"point -1 5", std::string("p.txt:2: point needs ") + range + ", not '-1 5'"},
      {"point 1.5 5", std::string("p.txt:2: point needs ") + range + ", not '1.5 5'"},
  };
  for (const auto& [line, message] : cases) {
    EXPECT_FALSE(parseScript(std::string("wait 1\n") + line, "p.txt", script, error)) << line;
    EXPECT_EQ(error, message);
  }
}

TEST(KeyNames, CtrlAndShiftBeforeALetter) {
  struct Case {
    const char* name;
    KeyStroke key;
    const char* written;  // what a recording writes for the key
  };
  // Ctrl with a letter gives the letter's place in the alphabet whatever its case, so both
  // "ctrl+z" and "ctrl+Z" give 26. Adding Shift gives byte 0 and the letter's scan code, 44 for Z
  // and 30 for A. Shift alone just gives the capital.
  const Case cases[] = {
      {"ctrl+z", {26, 0}, "ctrl+z"},
      {"ctrl+y", {25, 0}, "ctrl+y"},
      {"ctrl+a", {1, 0}, "ctrl+a"},
      {"ctrl+Z", {26, 0}, "ctrl+z"},
      {"ctrl+shift+z", {0, 44}, "ctrl+shift+z"},
      {"shift+ctrl+z", {0, 44}, "ctrl+shift+z"},
      {"ctrl+shift+a", {0, 30}, "ctrl+shift+a"},
      {"shift+z", {'Z', 0}, "Z"},
      {"ctrl+m", {13, 0}, "enter"},  // the same byte as Enter, as on the old keyboard
  };
  for (const Case& c : cases) {
    std::optional<KeyStroke> key = keyFromName(c.name);
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(*key, c.key) << c.name;
    // Several names can read as one key, but only one is written back: Ctrl comes before Shift,
    // the letter is lower case after Ctrl, and byte 13 is written "enter".
    EXPECT_EQ(keyNameOf(c.key), c.written) << c.name;
  }
  // Modifiers must be lower case, joined by plus signs, used at most once each and followed by
  // exactly one letter. Digits and named keys such as enter or f1 cannot take them.
  for (const char* wrong : {"ctrl+", "ctrl+ctrl+z", "ctrl+shift+shift+z", "ctrl+1", "ctrl+enter",
                            "shift+f1", "ctrl+zz", "alt+z", "Ctrl+z", "ctrl-z"}) {
    EXPECT_FALSE(keyFromName(wrong).has_value()) << wrong;
  }

  Script script;
  std::string error;
  // A plus sign on its own is the plus key and not a modifier set with its letter missing.
  ASSERT_TRUE(parseScript("key ctrl+z\nkey ctrl+shift+z # redo\nkey +\n", "s.txt", script, error))
      << error;
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(script.commands[0].keys.at(0), (KeyStroke{26, 0}));
  EXPECT_EQ(script.commands[1].keys.at(0), (KeyStroke{0, 44}));
  EXPECT_EQ(script.commands[2].keys.at(0), (KeyStroke{'+', 0}));
  // A refused key name reaches the script's author as an unknown key, quoted whole with its
  // modifier.
  EXPECT_FALSE(parseScript("key ctrl+f1\n", "s.txt", script, error));
  EXPECT_EQ(error, "s.txt:1: unknown key 'ctrl+f1'");
}

}  // namespace
}  // namespace quilbo
