// The timelapse asked for by a host (the window's Ctrl+F6, the page's button): written beside the
// work, the same bytes as the history saved with the sprite gives, and said on the message line.
#include "editor/timelapse_export.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/files_test_support.h"
#include "formats/history_file.h"
#include "formats/timelapse_gif.h"
#include "support/session.h"
#include "text/screen_text.h"

namespace quilbo::testing {
namespace {

using namespace files_buttons;

// A path that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void stroke(ProgramSession& s, int x, int y) {
  strokeOnSprite(s, x, y, 6, 3);
}

// The host asks by raising a counter; the run afterwards gives the program time to see the request
// and write the file.
void askForTimelapse(ProgramSession& s) {
  s.machine().timelapseRequests++;
  s.run(100);
}

TEST(TimelapseExport, ANamedSpritesTimelapseIsTheOneItsSavedHistoryGives) {
  for (bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Spanish");
    ProgramSession s(withFiles({}, english));
    std::vector<std::string> told;
    // Collects the names handed to the host, so the check below proves both the bare file name and
    // that it was told exactly once.
    s.machine().timelapseWritten = [&told](const std::string& name) { told.push_back(name); };
    s.run(kStartupMs);
    stroke(s, 3, 15);
    stroke(s, 10, 30);
    pressAt(s, kFiles, 100);
    pressAt(s, kSave, 100);
    // Saving gives the sprite its name and also writes .BOAT.sph beside BOAT.spr, the history that
    // the GIF is compared with.
    replaceName(s, "BOAT");
    movePointerTo(s, 148, 120);
    askForTimelapse(s);
    // Both texts are padded to the full 36 characters, so remains of an earlier, longer message
    // would fail too.
    EXPECT_EQ(messageLine(s.machine()), asShown(english ? "TIMELAPSE SAVED BESIDE THE WORK     "
                                                        : "TIMELAPSE GRABADO JUNTO AL TRABAJO  "));
    EXPECT_EQ(told, std::vector<std::string>{"BOAT-timelapse.gif"});

    const std::vector<uint8_t> gif = bytesOf(s.directory() / "BOAT-timelapse.gif");
    SavedHistory history;
    // The history is read together with the bytes of its sprite. Its two steps are the two strokes
    // above.
    ASSERT_EQ(readHistoryFile(bytesOf(s.directory() / ".BOAT.sph"),
                              bytesOf(s.directory() / "BOAT.spr"), history),
              HistoryFileRead::Read);
    EXPECT_EQ(history.steps.size(), 2u);
    EXPECT_EQ(gif, timelapseGif(history, {}));
  }
}

TEST(TimelapseExport, AnUnnamedSpriteTakesTheFirstFreeNumberAndIsNeverListed) {
  ProgramSession s(withFiles({{"quilbo-001.gif", "someone's"}}));
  s.run(kStartupMs);
  stroke(s, 3, 15);
  askForTimelapse(s);
  // Asked twice without a name: 001 is taken by a file from elsewhere, so the first request gets
  // 002 and the second 003, not the same file again.
  askForTimelapse(s);
  EXPECT_TRUE(std::filesystem::exists(s.directory() / "quilbo-002.gif"));
  EXPECT_TRUE(std::filesystem::exists(s.directory() / "quilbo-003.gif"));
  std::ifstream kept(s.directory() / "quilbo-001.gif");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone's");
  DosFindResult found;
  // Three GIFs lie in the directory by now, yet the program's own file search finds nothing.
  EXPECT_EQ(s.machine().files.findFirst("*.*", dos::kArchive, found), dos::kNoMoreFiles);
}

// The converter reads the history beside the sprite and writes the very same GIF; what it cannot
// use it refuses with a reason, writing nothing.
TEST(TimelapseExport, TheConverterWritesTheSameTimelapseAndRefusesWhatItCannotUse) {
  ProgramSession s(withFiles({}));
  s.run(kStartupMs);
  stroke(s, 3, 15);
  stroke(s, 20, 25);
  pressAt(s, kFiles, 100);
  pressAt(s, kSave, 100);
  replaceName(s, "BOAT");
  movePointerTo(s, 148, 120);
  askForTimelapse(s);
  const std::filesystem::path dir = s.directory();
  // Runs the converter inside the session's directory, so arguments can be bare file names. Each
  // run starts err.txt afresh, leaving only the last run's messages. A converter ended by a signal
  // gives -1, which matches none of the expected codes.
  auto convert = [&dir](const std::string& arguments) {
    const std::string command =
        std::string(QUILBO_CONVERT) + " " + arguments + " 2>" + (dir / "err.txt").string();
    const int status = std::system(("cd '" + dir.string() + "' && " + command).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(convert("BOAT.spr --timelapse out.gif"), 0);
  // With no options given, the converter has to use the same scale and speed as the editor.
  EXPECT_EQ(bytesOf(dir / "out.gif"), bytesOf(dir / "BOAT-timelapse.gif"));
  ASSERT_EQ(convert("BOAT.spr --timelapse=big.gif --scale 8 --fps 25"), 0);
  SavedHistory history;
  ASSERT_EQ(readHistoryFile(bytesOf(dir / ".BOAT.sph"), bytesOf(dir / "BOAT.spr"), history),
            HistoryFileRead::Read);
  // Checks the form with an equals sign as well, and that both options reach the encoder.
  EXPECT_EQ(bytesOf(dir / "big.gif"), timelapseGif(history, {.scale = 8, .framesPerSecond = 25}));

  // A sprite with no history beside it.
  std::filesystem::copy_file(dir / "BOAT.spr", dir / "PLAIN.spr");
  std::vector<uint8_t> damaged = bytesOf(dir / ".BOAT.sph");
  // One flipped bit is enough for a refusal. SPOILT.spr is an exact copy of the sprite, so only
  // its history can be the cause.
  damaged[40] ^= 1;
  std::filesystem::copy_file(dir / "BOAT.spr", dir / "SPOILT.spr");
  std::ofstream(dir / ".SPOILT.sph", std::ios::binary)
      .write(reinterpret_cast<const char*>(damaged.data()), std::streamsize(damaged.size()));
  struct Refused {
    const char* arguments;
    int code;
  };
  // Code 1 stands for a history that is absent or damaged, code 2 for arguments that do not fit: a
  // wrong extension, a rate of 0, a palette given with a timelapse, or a rate given without one.
  for (const Refused& r :
       {Refused{"PLAIN.spr --timelapse x.gif", 1}, Refused{"SPOILT.spr --timelapse x.gif", 1},
        Refused{"BOAT.spr --timelapse x.bmp", 2}, Refused{"BOAT.spr --timelapse x.gif --fps 0", 2},
        Refused{"BOAT.spr --timelapse x.gif --palette pal1.pal", 2},
        Refused{"BOAT.spr x.gif --fps 5", 2}}) {
    SCOPED_TRACE(r.arguments);
    EXPECT_EQ(convert(r.arguments), r.code);
    EXPECT_FALSE(std::filesystem::exists(dir / "x.gif"));
    std::ifstream err(dir / "err.txt");
    const std::string said(std::istreambuf_iterator<char>(err), {});
    // Refused arguments put two lines on the error output, an unusable history one.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), r.code == 2 ? 2 : 1) << said;
  }
}

}  // namespace
}  // namespace quilbo::testing
