// A start from the desktop: the files among the program's arguments, the desktop's language, and
// the folder a start from the menu works in.
#include "hosts/headless/desktop_start.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "support/scenario_helpers.h"
#include "support/temporary_directory.h"

namespace quilbo {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// An environment of the test's own.
struct Environment {
  std::map<std::string, std::string> values;
  EnvironmentReader reader() const {
    return [this](const char* name) -> const char* {
      auto found = values.find(name);
      return found == values.end() ? nullptr : found->second.c_str();
    };
  }
};

TEST(DesktopStart, SwitchesAndFilesPartWhereverTheyStand) {
  struct Case {
    Args arguments, switches, files;
  };
  const Case cases[] = {
      {{"/0", "star.spr"}, {"/0"}, {"star.spr"}},
      {{"star.spr", "/0", "warm.pal"}, {"/0"}, {"star.spr", "warm.pal"}},
      {{"/1", "/0"}, {"/1", "/0"}, {}},
      {{"/home/ana/star.spr", "/x.pal", "0"}, {}, {"/home/ana/star.spr", "/x.pal", "0"}},
      {{"/", "-dash.spr"}, {}, {"/", "-dash.spr"}},
  };
  for (const Case& c : cases) {
    Args switches, files;
    splitProgramArguments(c.arguments, switches, files);
    EXPECT_EQ(switches, c.switches);
    EXPECT_EQ(files, c.files);
  }
}

TEST(DesktopStart, TheLocaleSaysSpanishOnlyForEs) {
  struct Case {
    std::map<std::string, std::string> values;
    bool spanish;
  };
  const Case cases[] = {
      {{}, false},
      {{{"LANG", "es_ES.UTF-8"}}, true},
      {{{"LANG", "es"}}, true},
      {{{"LANG", "en_GB.UTF-8"}}, false},
      {{{"LANG", "C.UTF-8"}}, false},
      {{{"LANG", "es_AR.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, false},
      {{{"LANG", "en_US"}, {"LC_MESSAGES", "es_MX"}}, true},
      {{{"LC_ALL", "en_US"}, {"LC_MESSAGES", "es_MX"}}, false},
      {{{"LC_ALL", ""}, {"LANG", "es_CL"}}, true},  // an empty one says nothing
  };
  for (const Case& c : cases) {
    Environment environment{c.values};
    EXPECT_EQ(localeIsSpanish(environment.reader()), c.spanish)
        << (c.values.empty() ? "" : c.values.begin()->second);
  }
}

TEST(DesktopStart, TheMenuStartWorksInTheDocumentsFolderOrInTheHomeFolder) {
  testing::TemporaryDirectory home;
  const fs::path h = home.path();
  Environment environment{{{"HOME", h.string()}}};
  // No documents folder known: ~/Quilbo.
  EXPECT_EQ(menuStartFolder(environment.reader()), h / "Quilbo");

  // The user-dirs file names it, in either of its two forms; the variable wins over the file.
  fs::create_directories(h / ".config");
  fs::create_directories(h / "Documentos");
  std::ofstream(h / ".config" / "user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n";
  EXPECT_EQ(menuStartFolder(environment.reader()), h / "Documentos" / "Quilbo");
  fs::create_directories(h / "papers");
  environment.values["XDG_DOCUMENTS_DIR"] = (h / "papers").string();
  EXPECT_EQ(menuStartFolder(environment.reader()), h / "papers" / "Quilbo");

  // A documents folder that is the home folder itself, or is not there, is passed over.
  environment.values["XDG_DOCUMENTS_DIR"] = h.string();
  EXPECT_EQ(menuStartFolder(environment.reader()), h / "Quilbo");
  environment.values.erase("XDG_DOCUMENTS_DIR");
  environment.values["XDG_CONFIG_HOME"] = (h / "elsewhere").string();
  fs::create_directories(h / "elsewhere");
  std::ofstream(h / "elsewhere" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n";
  EXPECT_EQ(menuStartFolder(environment.reader()), h / "Quilbo");

  EXPECT_EQ(menuStartFolder(Environment{}.reader()), fs::path());
  EXPECT_EQ(menuStartFolder(Environment{{{"HOME", "relative"}}}.reader()), fs::path());
}

TEST(DesktopStart, TheMenuStartsFolderIsMadeOnceWithTheExamples) {
  testing::TemporaryDirectory examples{{{"star.spr", "sprite"}, {"pal1.pal", "palette"}}};
  fs::create_directory(examples.path() / "sub");
  testing::TemporaryDirectory home;
  const fs::path folder = home.path() / "Documents" / "Quilbo";
  std::string error;
  ASSERT_TRUE(prepareMenuStartFolder(folder, examples.path(), error)) << error;
  EXPECT_EQ(testing::readWholeFile(folder / "star.spr"), "sprite");
  EXPECT_TRUE(fs::exists(folder / "pal1.pal"));
  EXPECT_FALSE(fs::exists(folder / "sub"));

  // Later starts leave what the user did there alone.
  fs::remove(folder / "pal1.pal");
  std::ofstream(folder / "star.spr") << "mine";
  ASSERT_TRUE(prepareMenuStartFolder(folder, examples.path(), error));
  EXPECT_FALSE(fs::exists(folder / "pal1.pal"));
  EXPECT_EQ(testing::readWholeFile(folder / "star.spr"), "mine");

  // Without examples the folder is made empty; where it cannot be made, the reason.
  ASSERT_TRUE(prepareMenuStartFolder(home.path() / "Bare", home.path() / "none", error));
  EXPECT_TRUE(fs::is_directory(home.path() / "Bare"));
  std::ofstream(home.path() / "file") << "x";
  EXPECT_FALSE(prepareMenuStartFolder(home.path() / "file" / "Quilbo", {}, error));
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos);
}

}  // namespace
}  // namespace quilbo
