// Loading and saving .pal files: what is taken from short files, and failures that change nothing.
#include "editor/palette_file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assets/default_palette.h"
#include "palette/palette_test_support.h"
#include "support/session.h"
#include "text/screen_text.h"

namespace quilbo {
namespace {

namespace fs = std::filesystem;
using testing::asShown;
using testing::fileBytes;
using testing::ProgramFixture;
using testing::textAt;
using testing::withFiles;

// Reads 36 characters from the top left of the message line. Callers compare only as many leading
// characters as their expected text has, so whatever fills the rest of the line doesn't matter.
std::string message(const ProgramFixture& f) {
  return textAt(f.m, 60, 193, 36);
}

TEST(LoadPaletteFile, TakesUpTo768BytesOverThePaletteAndTheDac) {
  // Values run 0 to 60, and 61 does not divide 768: byte 768 is 36 while byte 0 is 0. A loader
  // that let the tail of the long file wrap over the start would therefore show up at once.
  std::string counting(1000, '\0');
  for (size_t i = 0; i < counting.size(); ++i) counting[i] = char(i % 61);
  struct Case {
    const char* name;
    std::string bytes;
    size_t changed;  // how many leading bytes of the palette come from the file
  };
  const Case cases[] = {
      {"301 bytes: colours 0..99 and the red of colour 100", std::string(301, '\7'), 301},
      {"exactly 768", counting.substr(0, 768), 768},
      {"a longer file gives only its first 768 bytes", counting, 768},
      {"an empty file changes nothing", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case, so the bytes a short file leaves alone can be compared with
    // the default palette.
    ProgramFixture f(withFiles({{"some.pal", c.bytes}}));
    ASSERT_TRUE(loadPaletteFile(f.p, "some"));
    const Palette& before = defaultPalette();
    for (size_t i = 0; i < 768; ++i) {
      // The test on c.changed comes first, so bytes past the end of a short file are not read.
      const uint8_t expected = i < c.changed ? uint8_t(c.bytes[i]) : before[i];
      ASSERT_EQ(f.p.workPalette[i], expected) << i;
    }
    EXPECT_EQ(f.m.dac.entries(), f.p.workPalette);
  }
}

TEST(LoadPaletteFile, AFileThatCannotBeReadChangesNothing) {
  struct Case {
    const char* name;
    const char* shown;
  };
  // The name serves as trace label and as file name: folder.pal exists but is a directory, and
  // missing.pal does not exist.
  const Case cases[] = {{"missing", "File not found"}, {"folder", "File access denied"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture f(withFiles({}));
    fs::create_directory(f.directory() / "folder.pal");
    EXPECT_FALSE(loadPaletteFile(f.p, c.name));
    EXPECT_EQ(message(f).substr(0, std::string(c.shown).size()), asShown(c.shown));
    EXPECT_EQ(f.p.workPalette, defaultPalette());
    EXPECT_EQ(f.m.dac.entries(), defaultPalette());
  }
}

TEST(SavePaletteFile, WritesThe768BytesOfTheWorkPalette) {
  ProgramFixture f(withFiles({{"warm.pal", "old"}}));
  // Marks at both ends, so a shifted or cut-off write would differ; the vector comparison below
  // checks the length too.
  f.p.workPalette[0] = 63;
  f.p.workPalette[767] = 1;
  ASSERT_TRUE(savePaletteFile(f.p, "warm"));
  const std::vector<uint8_t> written = fileBytes(f.directory() / "warm.pal");
  EXPECT_EQ(written, std::vector<uint8_t>(f.p.workPalette.begin(), f.p.workPalette.end()));
}

TEST(SavePaletteFile, AFailedSaveIsReportedAndKeepsTheOldFile) {
  struct Case {
    const char* name;
    bool fullDisk;  // else a read-only directory
    const char* shown;
  };
  const Case cases[] = {{"the disk fills up", true, "Disk write error"},
                        // the hyphen is outside the font: the text shows up to it
                        {"the directory cannot be written", false, "Disk is write"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture f(withFiles({{"warm.pal", "old"}}));
    if (c.fullDisk) {
      // Less than the 768 bytes of a palette, so the save cannot complete.
      f.m.files.setWriteLimit(100);
    } else {
      // Without the write permission no entry can be added or replaced; the execute permission
      // keeps warm.pal reachable.
      fs::permissions(f.directory(), fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_FALSE(savePaletteFile(f.p, "warm"));
    // Has to come before the file is read back and the directory listed. The check above is an
    // EXPECT, so this runs even when it fails.
    fs::permissions(f.directory(), fs::perms::owner_all);
    EXPECT_EQ(message(f).substr(0, std::string(c.shown).size()), asShown(c.shown));
    EXPECT_EQ(fileBytes(f.directory() / "warm.pal"), std::vector<uint8_t>({'o', 'l', 'd'}));
    // Nothing half-written is left behind.
    int entries = 0;
    // Only warm.pal may remain; a leftover temporary file would make it 2.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(f.directory())) ++entries;
    EXPECT_EQ(entries, 1);
  }
}

}  // namespace
}  // namespace quilbo
