// The history saved beside a sprite, through the real panels: saved with SAVE, brought back with
// LOAD in a later run, and left alone when it cannot be trusted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/canvas.h"
#include "files/files_test_support.h"
#include "formats/history_file.h"
#include "platform/dos_files.h"
#include "support/session.h"
#include "text/screen_text.h"

namespace quilbo::testing {
namespace {

namespace fs = std::filesystem;
using namespace files_buttons;

constexpr At kFillCell{40, 88}, kPencilCell{40, 132}, kMerge{104, 40};

// The work as the history keeps it, read with the pointer off the preview.
HistoryPicture workOf(ProgramSession& s) {
  movePointerTo(s, 148, 120);
  HistoryPicture work;
  readWork(s.program(), work);
  return work;
}

void stroke(ProgramSession& s, int x, int y) {
  strokeOnSprite(s, x, y, 5, 2);
}

void undo(ProgramSession& s) {
  s.key("ctrl+z");
  s.run(300);
}

void save(ProgramSession& s, const std::string& name) {
  pressAt(s, kFiles, 100);
  pressAt(s, kSave, 100);
  replaceName(s, name);
  s.key("y");  // in case it exists
  s.run(300);
}

void load(ProgramSession& s, const std::string& name) {
  pressAt(s, kFiles, 100);
  pressAt(s, kLoad, 100);
  replaceName(s, name);
}

// Every file of a run's directory, hidden ones too, for the next run.
std::vector<std::pair<std::string, std::string>> filesOf(const ProgramSession& s) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::directory_iterator(s.directory())) {
    std::ifstream in(entry.path(), std::ios::binary);
    files.emplace_back(entry.path().filename().string(),
                       std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return files;
}

std::string& fileIn(std::vector<std::pair<std::string, std::string>>& files,
                    const std::string& name) {
  for (auto& [n, bytes] : files)
    if (n == name) return bytes;
  ADD_FAILURE() << name << " is not there";
  static std::string none;
  return none;
}

std::string shown(ProgramSession& s) {
  return messageLine(s.machine());
}

// A first run draws four steps and saves BOAT; the works it went through, the empty start first.
struct SavedBoat {
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<HistoryPicture> works;
};

SavedBoat drawAndSaveBoat(bool english) {
  ProgramSession s(withFiles({}, english));
  s.run(kStartupMs);
  SavedBoat boat;
  boat.works.push_back(workOf(s));
  stroke(s, 3, 15);
  boat.works.push_back(workOf(s));
  pressAt(s, kFillCell, 100);
  movePointerToSprite(s, 40, 40);
  s.click(kLeftButton);
  s.run(200);
  boat.works.push_back(workOf(s));
  pressAt(s, kPencilCell, 100);
  movePointerTo(s, 100, 180);  // another colour, from the palette strip
  s.click(kRightButton);
  s.run(50);
  stroke(s, 20, 30);
  boat.works.push_back(workOf(s));
  save(s, "BOAT");
  EXPECT_EQ(workOf(s), boat.works.back());
  for (size_t k = 1; k < boat.works.size(); ++k) EXPECT_NE(boat.works[k], boat.works[k - 1]);
  boat.files = filesOf(s);
  return boat;
}

TEST(SpriteHistory, ALoadedSpriteIsSteppedBackThroughHowItWasMadeInBothLanguages) {
  for (bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Spanish");
    const SavedBoat boat = drawAndSaveBoat(english);
    ASSERT_EQ(fileIn(const_cast<SavedBoat&>(boat).files, ".BOAT.sph").empty(), false);

    ProgramSession s(withFiles(boat.files, english));
    s.run(kStartupMs);
    const HistoryPicture emptyStart = workOf(s);
    stroke(s, 30, 20);  // work of this run, before the load
    const HistoryPicture beforeLoad = workOf(s);
    load(s, "BOAT");
    EXPECT_EQ(workOf(s), boat.works.back());
    // Back through every step of the sprite to its empty start...
    for (size_t k = boat.works.size() - 1; k-- > 0;) {
      undo(s);
      EXPECT_EQ(workOf(s), boat.works[k]) << "step " << k;
    }
    EXPECT_EQ(s.program().spriteName, "BOAT");
    // ...then the work before the load, its name with it, and this run's own start.
    undo(s);
    EXPECT_EQ(workOf(s), beforeLoad);
    EXPECT_EQ(s.program().spriteName, "");
    undo(s);
    EXPECT_EQ(workOf(s), emptyStart);
    undo(s);
    EXPECT_EQ(shown(s), asShown(english ? "        NOTHING MORE TO UNDO        "
                                        : "    NO HAY NADA MAS QUE DESHACER    "));
    // And forward again to the sprite as loaded.
    for (int k = 0; k < 6; ++k) {
      s.key("ctrl+y");
      s.run(300);
    }
    EXPECT_EQ(workOf(s), boat.works.back());
  }
}

// A history that cannot be trusted is left alone, with a message; the load is the plain one.
TEST(SpriteHistory, AHistoryThatDoesNotFitItsSpriteIsLeftAloneWithAMessage) {
  const SavedBoat boat = drawAndSaveBoat(true);
  struct Case {
    const char* what;
    void (*spoil)(std::string& sprite, std::string& history);
    const char* english;
    const char* spanish;
  };
  const Case cases[] = {
      {"the sprite changed by another tool",
       [](std::string& sprite, std::string&) { sprite[4 + 62 * 2 + 7] ^= 0x55; },
       "SPRITE CHANGED  HISTORY LEFT ALONE  ", "SPRITE CAMBIADO  HISTORIA NO SE USA "},
      {"a damaged history", [](std::string&, std::string& history) { history[4000] ^= 1; },
       "DAMAGED HISTORY LEFT ALONE          ", "HISTORIA DANADA  NO SE USA          "},
      {"a history cut short",
       [](std::string&, std::string& history) { history.resize(history.size() - 3); },
       "DAMAGED HISTORY LEFT ALONE          ", "HISTORIA DANADA  NO SE USA          "},
      {"a history of another version", [](std::string&, std::string& history) { history[8] = 9; },
       "HISTORY OF OTHER VERSION LEFT ALONE ", "HISTORIA DE OTRA VERSION  NO SE USA "},
      {"a history too big",
       [](std::string&, std::string& history) { history.resize(kHistoryFileLimit + 1, 'x'); },
       "HISTORY TOO BIG  LEFT ALONE         ", "HISTORIA DEMASIADO GRANDE NO SE USA "},
  };
  for (const Case& c : cases) {
    for (bool english : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (english ? ", English" : ", Spanish"));
      auto files = boat.files;
      c.spoil(fileIn(files, "BOAT.spr"), fileIn(files, ".BOAT.sph"));
      const std::string history = fileIn(files, ".BOAT.sph");
      ProgramSession s(withFiles(files, english));
      s.run(kStartupMs);
      const HistoryPicture emptyStart = workOf(s);
      load(s, "BOAT");
      EXPECT_EQ(shown(s), asShown(english ? c.english : c.spanish));
      const HistoryPicture loaded = workOf(s);
      EXPECT_NE(loaded, emptyStart);
      // The load is one step, as for a sprite without a history.
      undo(s);
      EXPECT_EQ(workOf(s), emptyStart);
      undo(s);
      EXPECT_EQ(s.program().history.position, 0u);
      // The history file itself is left as it was.
      std::ifstream in(s.directory() / ".BOAT.sph", std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), history);
    }
  }
}

// What a save writes is the sprite's own part of the history.
TEST(SpriteHistory, ASaveKeepsTheSpritesOwnStepsWhateverCameBefore) {
  const SavedBoat boat = drawAndSaveBoat(true);
  auto files = boat.files;
  files.emplace_back("plain.spr", spriteFile(20, 10));
  ProgramSession s(withFiles(files));
  s.run(kStartupMs);

  // BOAT loaded and saved under another name: the copy has the same history.
  load(s, "BOAT");
  save(s, "COPY");
  EXPECT_NE(shown(s), asShown("SPRITE SAVED  HISTORY NOT SAVED     "));
  {
    std::ifstream a(s.directory() / ".BOAT.sph", std::ios::binary);
    std::ifstream b(s.directory() / ".COPY.sph", std::ios::binary);
    const std::string boatHistory(std::istreambuf_iterator<char>(a), {});
    const std::string copyHistory(std::istreambuf_iterator<char>(b), {});
    std::ifstream boatSprite(s.directory() / "BOAT.spr", std::ios::binary);
    std::ifstream copySprite(s.directory() / "COPY.spr", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(boatSprite), {}),
              std::string(std::istreambuf_iterator<char>(copySprite), {}));
    EXPECT_EQ(boatHistory, copyHistory);
  }

  // A MERGE is one more step of the sprite being worked on.
  pressAt(s, kSprites, 100);
  pressAt(s, kMerge, 100);
  replaceName(s, "PLAIN");
  s.click(kLeftButton);
  s.run(50);
  s.click(kRightButton);
  s.run(300);
  const HistoryPicture merged = workOf(s);
  save(s, "MERGED");

  // A sprite without a history starts its own from the moment it came in.
  load(s, "PLAIN");
  const HistoryPicture plain = workOf(s);
  stroke(s, 5, 18);
  const HistoryPicture drawn = workOf(s);
  save(s, "PLAIN2");

  ProgramSession again(withFiles(filesOf(s)));
  again.run(kStartupMs);
  const HistoryPicture start = workOf(again);
  load(again, "PLAIN2");
  EXPECT_EQ(workOf(again), drawn);
  undo(again);
  EXPECT_EQ(workOf(again), plain);
  undo(again);
  EXPECT_EQ(workOf(again), start);

  load(again, "MERGED");
  EXPECT_EQ(workOf(again), merged);
  undo(again);  // the MERGE
  EXPECT_EQ(workOf(again), boat.works.back());
  for (size_t k = boat.works.size() - 1; k-- > 0;) undo(again);
  EXPECT_EQ(workOf(again), boat.works.front());
}

// The history is saved after its sprite, through the same safe save: when any step of the
// history's save fails, the sprite is saved all the same, the message line says the history was
// not, and the old history stays whole (it no longer fits the new sprite, so it is never taken
// for its history).
TEST(SpriteHistory, AFailedHistorySaveKeepsTheSpriteAndNeverLeavesATornHistory) {
  using SaveStep = DosFiles::SaveStep;
  const SavedBoat boat = drawAndSaveBoat(true);
  auto boatFiles = boat.files;
  const std::string oldSprite = fileIn(boatFiles, "BOAT.spr");
  const std::string oldHistory = fileIn(boatFiles, ".BOAT.sph");
  const SaveStep steps[] = {SaveStep::CreateTemporary, SaveStep::Write,  SaveStep::Flush,
                            SaveStep::Close,           SaveStep::Rename, SaveStep::SyncDirectory};
  for (SaveStep step : steps) {
    SCOPED_TRACE(int(step));
    ProgramSession s(withFiles(boat.files));
    s.run(kStartupMs);
    stroke(s, 10, 40);
    const HistoryPicture drawn = workOf(s);
    s.machine().files.setSaveFault(DosFiles::SaveFault{step, 0, 1});  // the second save fails
    save(s, "BOAT");
    s.machine().files.setSaveFault(std::nullopt);
    EXPECT_EQ(shown(s), asShown("SPRITE SAVED  HISTORY NOT SAVED     "));
    auto files = filesOf(s);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".BOAT.sph", "BOAT.spr"})) << "left behind";
    EXPECT_NE(fileIn(files, "BOAT.spr"), oldSprite);
    const bool renamed = step == SaveStep::SyncDirectory;
    if (!renamed) {
      EXPECT_EQ(fileIn(files, ".BOAT.sph"), oldHistory);
    }

    ProgramSession again(withFiles(files));
    again.run(kStartupMs);
    load(again, "BOAT");
    if (!renamed) {
      EXPECT_EQ(shown(again), asShown("SPRITE CHANGED  HISTORY LEFT ALONE  "));
    }
    EXPECT_EQ(workOf(again), drawn);
    // The new history in place holds the stroke; otherwise the load is a plain one.
    undo(again);
    EXPECT_EQ(shown(again), asShown(renamed ? "UNDONE PENCIL: 0 LEFT               "
                                            : "UNDONE LOAD: 0 LEFT                 "));
  }
}

}  // namespace
}  // namespace quilbo::testing
