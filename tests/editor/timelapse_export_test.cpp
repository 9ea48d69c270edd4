// The timelapse asked for by a host (the window's Ctrl+F6, the page's button): written beside the
// work, the same bytes as the history saved with the sprite gives, and said on the message line.
#include "editor/timelapse_export.h"

#include <gtest/gtest.h>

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

std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void stroke(ProgramSession& s, int x, int y) {
  strokeOnSprite(s, x, y, 6, 3);
}

void askForTimelapse(ProgramSession& s) {
  s.machine().timelapseRequests++;
  s.run(100);
}

TEST(TimelapseExport, ANamedSpritesTimelapseIsTheOneItsSavedHistoryGives) {
  for (bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Spanish");
    ProgramSession s(withFiles({}, english));
    std::vector<std::string> told;
    s.machine().timelapseWritten = [&told](const std::string& name) { told.push_back(name); };
    s.run(kStartupMs);
    stroke(s, 3, 15);
    stroke(s, 10, 30);
    pressAt(s, kFiles, 100);
    pressAt(s, kSave, 100);
    replaceName(s, "BOAT");
    movePointerTo(s, 148, 120);
    askForTimelapse(s);
    EXPECT_EQ(messageLine(s.machine()), asShown(english ? "TIMELAPSE SAVED BESIDE THE WORK     "
                                                        : "TIMELAPSE GRABADO JUNTO AL TRABAJO  "));
    EXPECT_EQ(told, std::vector<std::string>{"BOAT-timelapse.gif"});

    const std::vector<uint8_t> gif = bytesOf(s.directory() / "BOAT-timelapse.gif");
    SavedHistory history;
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
  askForTimelapse(s);
  EXPECT_TRUE(std::filesystem::exists(s.directory() / "quilbo-002.gif"));
  EXPECT_TRUE(std::filesystem::exists(s.directory() / "quilbo-003.gif"));
  std::ifstream kept(s.directory() / "quilbo-001.gif");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone's");
  DosFindResult found;
  EXPECT_EQ(s.machine().files.findFirst("*.*", dos::kArchive, found), dos::kNoMoreFiles);
}

}  // namespace
}  // namespace quilbo::testing
