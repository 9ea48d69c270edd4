// The headless host: scripts run to their end, their dumps, exit codes and failures.
#include "hosts/headless/headless_host.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <functional>
#include <sstream>

#include "support/temporary_directory.h"

namespace quilbo {
namespace {

using Program = std::function<void(Machine&)>;

// A machine in a fresh directory, run headless on a script text.
struct HeadlessRun {
  // The order of the members matters: `m` is built from the path of `directory`, so the directory
  // must be made first, and it is destroyed only after the machine.
  testing::TemporaryDirectory directory;
  Machine m{directory.path()};
  std::ostringstream errors;

  // The script is parsed under the name "t.txt", which messages about it then carry. A failed
  // parse is recorded with EXPECT, as ASSERT cannot be used in a function that returns a value, so
  // the run still goes on with whatever was parsed.
  int run(std::string_view text, const Program& program) {
    Script script;
    std::string error;
    EXPECT_TRUE(parseScript(text, "t.txt", script, error)) << error;
    return runHeadless(script, m, program, errors);
  }
  std::string file(const std::string& name) const { return directory.read(name); }
};

// The dumps fall due at 50 ms and 300 ms, inside the delays that run from 0 to 100 ms and from 100
// to 4100 ms. Each must show the pixel as it stood then: 1, then 2.
TEST(HeadlessHost, DumpsShowTheMomentTheyAreDueEvenInsideADelay) {
  HeadlessRun run;
  int code = run.run(
      "wait 50\n"
      "dump screen a.bin\n"
      "wait 250\n"
      "dump screen b.bin\n"
      "dump tones t.txt\n"
      "wait 100\n",
      [](Machine& m) {
        m.video.setPixel(0, 0, 1);
        m.sound(440);
        m.delay(100);
        m.video.setPixel(0, 0, 2);
        m.noSound();
        m.delay(4000);  // the script ends inside this pause
        m.video.setPixel(0, 0, 3);
      });
  EXPECT_EQ(code, 0);
  std::string a = run.file("a.bin"), b = run.file("b.bin");
  // One byte for each pixel of the 320 x 200 screen; byte 0 is the pixel at (0, 0).
  ASSERT_EQ(a.size(), 64000u);
  ASSERT_EQ(b.size(), 64000u);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(b[0], 2);
  // One line for each change of tone: the machine time in milliseconds, then the frequency, with 0
  // for silence.
  EXPECT_EQ(run.file("t.txt"), "0.000 440\n100.000 0\n");
  // 50 + 250 + 100 ms of script. The run stops there, so the pixel never becomes 3.
  EXPECT_EQ(run.m.nowUs(), 400'000u);
  EXPECT_EQ(run.m.video.pixel(0, 0), 2);
}

TEST(HeadlessHost, PressAndReleaseInsideADelayAreSeenOnce) {
  HeadlessRun run;
  uint8_t first = 0xFF, second = 0xFF;
  std::vector<uint8_t> keys;
  // The button is down from 200 to 300 ms, wholly inside the delay. The first poll afterwards
  // still reports the press, the second the release. The script lasts beyond 1000 ms so that the
  // program gets to read at all.
  run.run("wait 200\ndown left\nwait 100\nup left\nkey f1\nkey a\nwait 2000\n", [&](Machine& m) {
    m.delay(1000);
    first = m.mouseButtons();
    second = m.mouseButtons();
    while (m.keyPressed()) keys.push_back(m.readKey());
  });
  EXPECT_EQ(first, kLeftButton);
  EXPECT_EQ(second, 0);
  // F1 reads as two bytes, 0 and then its scan code 59; a letter is a single byte.
  EXPECT_EQ(keys, (std::vector<uint8_t>{0, 59, 'a'}));
}

TEST(HeadlessHost, InputReachesThePollThatEndsAtItsTime) {
  // Each poll costs 50 us, so the poll that ends exactly at 123 ms is the first to see the move;
  // a press at the very start is seen by the first poll.
  HeadlessRun run;
  uint8_t firstButtons = 0;
  uint64_t seenAt = 0;
  int16_t dx = 0, dy = 0;
  std::vector<uint64_t> changes;
  run.run("down right\nwait 123\nmove 5 -3\nwait 10\nup right\nclick left\nkey x\nwait 5\n",
          [&](Machine& m) {
            firstButtons = m.mouseButtons();
            while (dx == 0 && dy == 0) m.mouseMotion(dx, dy);
            seenAt = m.nowUs();
            uint8_t before = m.mouseButtons();
            while (changes.size() < 2) {
              uint8_t now = m.mouseButtons();
              // Time and buttons are added into one number, so a single comparison checks both.
              // The release of right and the press of left fall at the same moment, so one poll
              // sees them as one change.
              if (now != before) changes.push_back(m.nowUs() + now);
              before = now;
            }
            // The empty body still gets on, because each poll moves the machine's clock towards
            // the key.
            while (!m.keyPressed()) {
            }
            changes.push_back(m.nowUs());
            // Longer than what is left of the script, so the run ends inside this pause.
            m.delay(60'000);
          });
  EXPECT_EQ(firstButtons, kRightButton);
  EXPECT_EQ(seenAt, 123'000u);
  EXPECT_EQ(dx, 5);
  EXPECT_EQ(dy, -3);
  // Right released and left down at 133 ms, left up at 153 ms (times plus the buttons seen), the
  // key at 173 ms.
  EXPECT_EQ(changes, (std::vector<uint64_t>{133'000 + kLeftButton, 153'000, 173'000}));
}

TEST(HeadlessHost, LongTypeWaitsForRoomInTheKeyBuffer) {
  HeadlessRun run;
  std::string typed;
  run.run("type the quick brown fox jumps\nkey enter\nwait 1000\n", [&](Machine& m) {
    // Nothing is read for half a second while the script types, yet all 25 characters must arrive,
    // in order and without loss.
    m.delay(500);
    // The enter that ends the loop is added too, hence the "\r" in the expected text.
    for (uint8_t key = 0; key != 13;) {
      key = m.readKey();
      typed += char(key);
    }
  });
  EXPECT_EQ(typed, "the quick brown fox jumps\r");
}

TEST(HeadlessHost, DumpsAndShotHoldTheScreenVideoMemoryAndColours) {
  HeadlessRun run;
  run.run("shot s.png\ndump vram v.bin\ndump dac d.bin\nwait 1\n", [](Machine& m) {
    m.dac.setRegister(1, 63, 32, 0);
    m.dac.setRegister(2, 1, 2, 3);
    m.video.setPixel(319, 199, 1);
    m.video.setPixel(0, 0, 2);
    m.video.write(64005, 9);  // hidden memory below the screen
    // All three dumps are due at time 0, yet they hold the writes above, which the program made
    // before letting any time pass.
    m.delay(10);
  });

  std::string vram = run.file("v.bin"), dac = run.file("d.bin");
  ASSERT_EQ(vram.size(), 65536u);
  EXPECT_EQ(vram[64005], 9);
  ASSERT_EQ(dac.size(), 768u);
  // Three bytes a register, so register 1 starts at byte 3. The length 6 is given because the text
  // holds a zero byte, which would otherwise end it.
  EXPECT_EQ(dac.substr(3, 6), std::string("\x3F\x20\x00\x01\x02\x03", 6));

  png_image image;
  // libpng's simplified API wants the structure zeroed and its version set before reading begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  std::string path = (run.directory.path() / "s.png").string();
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  EXPECT_EQ(image.width, 320u);
  EXPECT_EQ(image.height, 200u);
  // The format must be set before the size is taken: PNG_IMAGE_SIZE depends on it, here 320 * 200
  // * 3 = 192000 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  auto at = [&](int x, int y) {
    size_t i = size_t(y * 320 + x) * 3;
    return std::vector<int>{rgb[i], rgb[i + 1], rgb[i + 2]};
  };
  // The register's 32 becomes 32 * 255 / 63 = 129.5, so 130; below, 1, 2 and 3 become 4, 8 and 12.
  EXPECT_EQ(at(319, 199), (std::vector<int>{255, 130, 0}));  // 63 is 255, rounded to nearest
  EXPECT_EQ(at(0, 0), (std::vector<int>{4, 8, 12}));
  EXPECT_EQ(at(5, 5), (std::vector<int>{0, 0, 0}));
}

TEST(HeadlessHost, TheSameScriptGivesTheSameBytes) {
  // Spray-like drawing from random numbers, moved by the mouse, with tones on every press.
  auto program = [](Machine& m) {
    int x = 160, y = 100;
    uint8_t before = 0;
    // The loop has no way out of its own; the end of the script breaks it off from inside one of
    // the machine's calls.
    while (true) {
      int16_t dx, dy;
      m.mouseMotion(dx, dy);
      x = std::clamp(x + dx, 0, 319);
      y = std::clamp(y + dy, 0, 199);
      uint8_t buttons = m.mouseButtons();
      if (buttons && !before) m.sound(uint16_t(200 + m.random.next(800)));
      if (!buttons && before) m.noSound();
      if (buttons) {
        m.video.setPixel(std::clamp(x + m.random.next(9) - 4, 0, 319),
                         std::clamp(y + m.random.next(9) - 4, 0, 199),
                         uint8_t(1 + m.random.next(255)));
        m.dac.setRegister(uint8_t(m.random.next(256)), 10, 20, 30);
        m.delay(20);
      }
      before = buttons;
    }
  };
  const char* script =
      "move 10 5\ndown left\nwait 300\nmove -40 30\nwait 200\nup left\n"
      "click right\nmove 100 -80\ndown left+right\nwait 500\nup left+right\n"
      "shot s.png\ndump vram v.bin\ndump dac d.bin\ndump tones t.txt\nwait 10\n";
  // Each run has its own directory and machine, so neither files nor the state of the random
  // numbers pass from one to the other.
  HeadlessRun first, second;
  first.run(script, program);
  second.run(script, program);
  for (const char* name : {"s.png", "v.bin", "d.bin", "t.txt"}) {
    // Without this check, two empty files would count as equal.
    EXPECT_FALSE(first.file(name).empty()) << name;
    EXPECT_EQ(first.file(name), second.file(name)) << name;
  }
}

TEST(HeadlessHost, ExitCodeIsTheProgramsOwnOnlyWhenItEndsByItself) {
  struct Case {
    const char* what;
    const char* script;
    int expected;
    uint64_t endUs;
  };
  // The program would end at 100 ms with code 5. Only a script that lasts longer lets it; one that
  // quits or runs out at 50 ms cuts the delay short and gives 0.
  const Case cases[] = {
      {"program ends with its code", "wait 1000", 5, 100'000},
      {"script quits first", "wait 50\nquit\nwait 1000", 0, 50'000},
      {"script ends first", "wait 50", 0, 50'000},
      {"empty script ends at once", "# nothing", 0, 0},
  };
  for (const Case& c : cases) {
    HeadlessRun run;
    int code = run.run(c.script, [](Machine& m) {
      m.delay(100);
      m.endRun(5);
    });
    EXPECT_EQ(code, c.expected) << c.what;
    EXPECT_EQ(run.m.nowUs(), c.endUs) << c.what;
  }
  // A program that simply returns gives 0, and one that ends before any time has passed still
  // gives its own code.
  HeadlessRun returns;
  EXPECT_EQ(returns.run("wait 1000", [](Machine& m) { m.delay(100); }), 0);
  HeadlessRun failsAtOnce;
  EXPECT_EQ(failsAtOnce.run("wait 1000", [](Machine& m) { m.endRun(1); }), 1);
}

TEST(HeadlessHost, UnwritableDumpEndsTheRunNamingItsLine) {
  HeadlessRun run;
  int code = run.run("wait 10\ndump screen no-such-dir/x.bin\nwait 100\n",
                     [](Machine& m) { m.delay(5000); });
  // The code 2 stands for a failure of the host, and the clock stays at 10 ms, when the dump was
  // due, rather than running on to the script's end.
  EXPECT_EQ(code, 2);
  EXPECT_EQ(run.m.nowUs(), 10'000u);
  std::string expected = "t.txt:2: cannot write '" +
                         (run.directory.path() / "no-such-dir/x.bin").string() +
                         "': No such file or directory\n";
  EXPECT_EQ(run.errors.str(), expected);
}

TEST(HeadlessHost, BadScriptFileStopsTheRunBeforeItStarts) {
  testing::TemporaryDirectory directory(
      {std::pair<std::string, std::string>("bad.txt", "wait 10\njump 3\n")});
  struct Case {
    std::filesystem::path script;
    std::string error;
  };
  // A fault in the text is reported with the file's path and line; a file that cannot be read has
  // no line, so the system's reason follows instead.
  const Case cases[] = {
      {directory.path() / "bad.txt",
       (directory.path() / "bad.txt").string() + ":2: unknown command 'jump'\n"},
      {directory.path() / "none.txt", "cannot read script '" +
                                          (directory.path() / "none.txt").string() +
                                          "': No such file or directory\n"},
  };
  for (const Case& c : cases) {
    Machine m(directory.path());
    std::ostringstream errors;
    // Set only if the program is called, which neither failure may let happen.
    bool started = false;
    EXPECT_EQ(runHeadlessScriptFile(
                  c.script, m, [&](Machine&) { started = true; }, errors),
              2);
    EXPECT_FALSE(started);
    EXPECT_EQ(errors.str(), c.error);
  }
}

}  // namespace
}  // namespace quilbo
