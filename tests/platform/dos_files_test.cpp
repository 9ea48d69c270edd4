// The DOS file calls: names without regard to case, listings, safe saves and error codes.
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quilbo {
namespace {

namespace fs = std::filesystem;

// Every test gets a work directory of its own, nested one level inside a private temporary
// directory, so that files can be put in `outside` where a DosFiles rooted at `dir` must not reach
// them. Tests plant and inspect files straight through the host's file system with put, contents
// and entries, and go through the DOS calls with readAll, save and list. Comparing the two views
// shows what a call did on disk and not just what it answered. The tests count on a host file
// system that keeps apart names differing only in case.
struct DosFilesTest : ::testing::Test {
  fs::path dir;
  fs::path outside;

  void SetUp() override {
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for tests within one process: process 4711 gets "4711-0", then "4711-1".
    static std::atomic<int> counter{0};
    std::string unique = std::to_string(::getpid()) + "-" + std::to_string(counter++);
    outside = fs::temp_directory_path() / ("quilbo-dos-" + unique);
    dir = outside / "work";
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ignored;
    // A test can stop while the directory is still read-only, and then nothing in it could be
    // deleted, so the owner's rights come back first. The error_code overloads keep a failed
    // clean-up from throwing.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(outside, ignored);
  }

  // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of the
  // statement, so the file is complete on return.
  static void putAt(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void put(const std::string& name, const std::string& bytes) { putAt(dir / name, bytes); }
  // A missing file gives an empty string, because the unopened stream ends at once. Comparing with
  // text that is not empty therefore also proves that the file exists.
  std::string contents(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Hidden names are included, so a temporary file left behind by a save shows up here. The host
  // gives entries in no fixed order, hence the sort, which goes by byte value: "NEW.spr" comes
  // before "ball.spr".
  std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Reads once, up to 1000 bytes, so a longer file would come back cut. The checks are EXPECTs
  // because gtest's ASSERTs cannot be used in a function that returns a value; after a failed open
  // the remaining calls still run.
  std::string readAll(DosFiles& files, std::string_view name) {
    int handle = 0;
    EXPECT_EQ(files.open(name, handle), dos::kOk) << name;
    std::string bytes(1000, '\0');
    uint32_t got = 0;
    EXPECT_EQ(files.read(handle, bytes.data(), 1000, got), dos::kOk);
    EXPECT_EQ(files.close(handle), dos::kOk);
    bytes.resize(got);
    return bytes;
  }
  // Returns the first failure of create, write and close. The close happens even after a failed
  // write, so the handle is given back in either case. The tests on plain values rely on dos::kOk
  // being zero.
  uint8_t save(DosFiles& files, std::string_view name, const std::string& bytes) {
    int handle = 0;
    if (uint8_t code = files.create(name, handle)) return code;
    uint8_t written = files.write(handle, bytes.data(), uint32_t(bytes.size()));
    uint8_t closed = files.close(handle);
    return written ? written : closed;
  }
  // Names are kept in the order the search gives them, so callers check the order as well. Only
  // the code of findFirst is handed back: it tells an empty listing from a refused mask, while the
  // code that ends the loop later is dropped.
  std::vector<std::string> list(DosFiles& files, std::string_view mask, uint8_t& firstCode) {
    std::vector<std::string> names;
    DosFindResult found;
    firstCode = files.findFirst(mask, dos::kArchive, found);
    for (uint8_t code = firstCode; code == dos::kOk; code = files.findNext(found))
      names.push_back(found.name);
    return names;
  }
};

// Ball.spr and BALL.SPR exist side by side with different contents, so the bytes read tell which
// of them was opened. With sunset.pcx there is no exact match for the capitals, and the search
// without regard to case has to find it.
TEST_F(DosFilesTest, OpenFindsNamesWithoutRegardToCasePreferringTheExactOne) {
  put("sunset.pcx", "sunset");
  put("Ball.spr", "mixed");
  put("BALL.SPR", "upper");
  DosFiles files(dir);
  EXPECT_EQ(readAll(files, "SUNSET.PCX"), "sunset");
  EXPECT_EQ(readAll(files, "Sunset.Pcx"), "sunset");
  EXPECT_EQ(readAll(files, "BALL.SPR"), "upper");
  EXPECT_EQ(readAll(files, "Ball.spr"), "mixed");
  int handle = 0;
  EXPECT_EQ(files.open("missing.spr", handle), dos::kFileNotFound);
  fs::create_directory(dir / "sub.spr");
  // A directory that matches the name is found but cannot be opened as a file, so the answer
  // differs from that for a missing name.
  EXPECT_EQ(files.open("SUB.SPR", handle), dos::kAccessDenied);
}

TEST_F(DosFilesTest, ReadGivesNoMoreThanTheFileHasAndReportsItsSize) {
  // The explicit length of 7 (four bytes and "xyz") is needed because a plain C string would end
  // at the first zero byte.
  put("short.spr", std::string("\x03\x00\x01\x00xyz", 7));
  DosFiles files(dir);
  int handle = 0;
  ASSERT_EQ(files.open("SHORT.SPR", handle), dos::kOk);
  uint32_t size = 0;
  EXPECT_EQ(files.fileSize(handle, size), dos::kOk);
  EXPECT_EQ(size, 7u);
  // The filler shows which bytes the read touched: 7 bytes arrive in positions 0 to 6, so position
  // 7 must still hold 0xEE.
  std::vector<uint8_t> buffer(2506, 0xEE);
  uint32_t got = 99;
  EXPECT_EQ(files.read(handle, buffer.data(), 2506, got), dos::kOk);
  EXPECT_EQ(got, 7u);
  EXPECT_EQ(buffer[7], 0xEE);
  // At the end of the file a read succeeds with a count of zero; it is not an error, so callers
  // must look at the count.
  EXPECT_EQ(files.read(handle, buffer.data(), 10, got), dos::kOk);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(files.close(handle), dos::kOk);
}

TEST_F(DosFilesTest, NamesThatCouldLeaveTheDirectoryAreRefused) {
  putAt(outside / "secret.spr", "outside");
  fs::create_directory(dir / "sub");
  put("sub/inner.spr", "inner");
  put(".hidden.spr", "hidden");
  // Parent steps, both kinds of separator, an absolute path, the two dot entries, a hidden name,
  // an empty name and an embedded zero byte. The last one needs its length given, or the string
  // would be just "a".
  const std::string names[] = {"../secret.spr",
                               "sub/inner.spr",
                               "sub\\inner.spr",
                               "/etc/passwd",
                               ".",
                               "..",
                               ".hidden.spr",
                               "",
                               std::string("a\0b", 3)};
  DosFiles files(dir);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    int handle = 0;
    EXPECT_EQ(files.open(name, handle), dos::kPathNotFound);
    EXPECT_EQ(files.create(name, handle), dos::kPathNotFound);
    uint8_t code = 0;
    list(files, name.empty() ? "x/y" : name, code);
    // Only a mask with a separator or a zero byte has to be answered with path not found; for the
    // other names the code of the search is left open. The length of 3 makes the zero byte one of
    // the characters looked for.
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
      EXPECT_EQ(code, dos::kPathNotFound);
    }
  }
  // The refused creates must have left no trace either: the file outside keeps its contents and
  // the work directory gains no entry.
  EXPECT_EQ(contents("../secret.spr"), "outside");
  EXPECT_EQ(entries(), (std::vector<std::string>{".hidden.spr", "sub"}));
}

// A file's hidden companion (a sprite's history) is saved and read like any file, never listed,
// and only "." and a plain 8.3 name get through as one.
TEST_F(DosFilesTest, CompanionsAreSavedAndReadButNeverListedNorLetOutside) {
  EXPECT_EQ(DosFiles::companionName("boat.spr", "sph"), ".boat.sph");
  // The name part is cut to eight characters before the new extension goes on: LONGERNAME becomes
  // LONGERNA. A name with a path or a leading dot gives an empty string instead of a companion.
  EXPECT_EQ(DosFiles::companionName("LONGERNAME.spr", "sph"), ".LONGERNA.sph");
  EXPECT_EQ(DosFiles::companionName("../x.spr", "sph"), "");
  EXPECT_EQ(DosFiles::companionName(".x.spr", "sph"), "");
  DosFiles files(dir);
  put("boat.spr", "sprite");
  int handle = 0;
  ASSERT_EQ(files.createCompanion(".BOAT.sph", handle), dos::kOk);
  ASSERT_EQ(files.write(handle, "steps", 5), dos::kOk);
  ASSERT_EQ(files.close(handle), dos::kOk);
  EXPECT_EQ(contents(".BOAT.sph"), "steps");
  // Created as .BOAT.sph and opened as .boat.SPH: companions are matched without regard to case
  // too.
  ASSERT_EQ(files.openCompanion(".boat.SPH", handle), dos::kOk);
  char bytes[8] = {};
  uint32_t got = 0;
  EXPECT_EQ(files.read(handle, bytes, 8, got), dos::kOk);
  EXPECT_EQ(std::string(bytes, got), "steps");
  files.close(handle);
  uint8_t code = 0;
  EXPECT_EQ(list(files, "*.*", code), std::vector<std::string>{"BOAT.SPR"});

  putAt(outside / "secret.sph", "outside");
  // A companion must start with a dot, and what follows must be a plain name. "boat.sph" lacks the
  // dot, "./boat.sph" goes on with a separator, and "..sph" has a second dot where the name should
  // begin.
  for (const std::string name : {"boat.sph", "./boat.sph", "../secret.sph", "./../secret.sph", "..",
                                 ".", "..sph", ".sub/x.sph", ".a\\b.sph"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(files.openCompanion(name, handle), dos::kPathNotFound);
    EXPECT_EQ(files.createCompanion(name, handle), dos::kPathNotFound);
  }
  EXPECT_EQ(entries(), (std::vector<std::string>{".BOAT.sph", "boat.spr"}));
}

// A link is judged by where it leads. One that stays inside the directory opens and lists like a
// file; one that leads out gets the same answer as a name that does not exist.
TEST_F(DosFilesTest, LinksLeadingOutOfTheDirectoryAreNeitherListedNorOpened) {
  putAt(outside / "secret.spr", "outside");
  put("a.spr", "inside");
  fs::create_symlink(outside / "secret.spr", dir / "out.spr");
  fs::create_symlink(dir / "a.spr", dir / "in.spr");
  DosFiles files(dir);
  int handle = 0;
  EXPECT_EQ(files.open("OUT.SPR", handle), dos::kFileNotFound);
  EXPECT_EQ(readAll(files, "in.spr"), "inside");
  uint8_t code = 0;
  EXPECT_EQ(list(files, "*.spr", code), (std::vector<std::string>{"A.SPR", "IN.SPR"}));
}

TEST_F(DosFilesTest, FindListsOrdinaryEightDotThreeFilesMatchingTheMask) {
  // Five of these do not fit 8.3 and must not turn up under any mask: toolongname has eleven
  // characters, x.sprx a four-letter extension, toolong's neighbour two.dots.spr two dots, and "sp
  // ace.spr" a blank. The hidden file and the directory below must stay out as well.
  for (const char* name : {"b.spr", "A.SPR", "README", "longname.spr", "toolongname.spr", "x.sprx",
                           "two.dots.spr", "sp ace.spr", "ab.pal", "Pic1.PCX", "a1.spr"})
    put(name, "12345");
  put(".hidden.spr", "");
  fs::create_directory(dir / "dir.spr");
  struct Case {
    const char* mask;
    std::vector<std::string> names;
  };
  // Names are expected in capitals and sorted, whatever their spelling on disk. At the end of a
  // name "?" also matches nothing, so "A?.*" takes A.SPR beside A1.SPR. "*" alone has no extension
  // part and so takes README only.
  const Case cases[] = {
      {"*.spr", {"A.SPR", "A1.SPR", "B.SPR", "LONGNAME.SPR"}},
      {"*.SPR", {"A.SPR", "A1.SPR", "B.SPR", "LONGNAME.SPR"}},
      {"*.*", {"A.SPR", "A1.SPR", "AB.PAL", "B.SPR", "LONGNAME.SPR", "PIC1.PCX", "README"}},
      {"?.SPR", {"A.SPR", "B.SPR"}},
      {"A?.*", {"A.SPR", "A1.SPR", "AB.PAL"}},
      {"a*.s*", {"A.SPR", "A1.SPR"}},
      {"*.pcx", {"PIC1.PCX"}},
      {"*", {"README"}},
      {"B.SPR", {"B.SPR"}},
      {"readme", {"README"}},
      {"LONGNAMEX.SPR", {"LONGNAME.SPR"}},  // DOS reads only eight characters of a name
      {"Z*.*", {}},
  };
  DosFiles files(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    uint8_t code = 0;
    EXPECT_EQ(list(files, c.mask, code), c.names);
    // A mask that matches nothing fails at the first call already, so a caller never has to handle
    // a success without a file.
    EXPECT_EQ(code, c.names.empty() ? dos::kNoMoreFiles : dos::kOk);
  }
  DosFindResult found;
  ASSERT_EQ(files.findFirst("*.pcx", dos::kArchive, found), dos::kOk);
  EXPECT_EQ(found.size, 5u);
  EXPECT_EQ(found.attribute, dos::kArchive);
  EXPECT_EQ(files.findNext(found), dos::kNoMoreFiles);
  // Asking again after the end must keep giving the same answer.
  EXPECT_EQ(files.findNext(found), dos::kNoMoreFiles);
}

// Both files have the same DOS name, so a listing in capitals would otherwise show BALL.SPR twice.
TEST_F(DosFilesTest, NamesDifferingOnlyInCaseAreListedOnce) {
  put("ball.spr", "1");
  put("BALL.SPR", "2");
  DosFiles files(dir);
  uint8_t code = 0;
  EXPECT_EQ(list(files, "*.*", code), (std::vector<std::string>{"BALL.SPR"}));
}

TEST_F(DosFilesTest, SaveReplacesTheOldFileOnlyWhenItIsComplete) {
  put("ball.spr", "old contents");
  DosFiles files(dir);
  int handle = 0;
  // The case given differs from that of the file on disk. The save must still replace ball.spr and
  // not put a second file beside it.
  ASSERT_EQ(files.create("BALL.spr", handle), dos::kOk);
  ASSERT_EQ(files.write(handle, "new", 3), dos::kOk);
  // Until the close the old file is untouched and the work in progress is not listed.
  EXPECT_EQ(contents("ball.spr"), "old contents");
  uint8_t code = 0;
  EXPECT_EQ(list(files, "*.*", code), (std::vector<std::string>{"BALL.SPR"}));
  // Writes follow on from each other: "new" and " one" make "new one".
  ASSERT_EQ(files.write(handle, " one", 4), dos::kOk);
  ASSERT_EQ(files.close(handle), dos::kOk);
  // One file, under the name it had, with the new contents.
  EXPECT_EQ(entries(), (std::vector<std::string>{"ball.spr"}));
  EXPECT_EQ(contents("ball.spr"), "new one");
  EXPECT_EQ(readAll(files, "BALL.SPR"), "new one");

  // With no file to replace, the name keeps the case in which it was given.
  EXPECT_EQ(save(files, "NEW.spr", "fresh"), dos::kOk);
  EXPECT_EQ(contents("NEW.spr"), "fresh");
  EXPECT_EQ(entries(), (std::vector<std::string>{"NEW.spr", "ball.spr"}));
}

TEST_F(DosFilesTest, FailedWriteReportsAndKeepsTheOldFile) {
  put("ball.spr", "old contents");
  DosFiles files(dir);
  files.setWriteLimit(5);  // the disk fills up after five bytes
  int handle = 0;
  ASSERT_EQ(files.create("BALL.SPR", handle), dos::kOk);
  // Ten bytes do not fit the limit of five, so the write fails. The error then sticks: a single
  // byte is refused too, and the close reports it again, so a caller that checks only the close
  // still learns that nothing was saved.
  EXPECT_EQ(files.write(handle, "0123456789", 10), dos::kWriteError);
  EXPECT_EQ(files.write(handle, "x", 1), dos::kWriteError);
  EXPECT_EQ(files.close(handle), dos::kWriteError);
  EXPECT_EQ(contents("ball.spr"), "old contents");
  // The failed close has to remove the temporary file as well, or entries would show a second,
  // hidden name.
  EXPECT_EQ(entries(), (std::vector<std::string>{"ball.spr"}));

  // A new file that cannot be written leaves nothing behind.
  files.setWriteLimit(0);
  EXPECT_EQ(save(files, "OTHER.SPR", "abc"), dos::kWriteError);
  EXPECT_EQ(entries(), (std::vector<std::string>{"ball.spr"}));
  // Lifting the limit lets the same name be saved, so the failure before has left nothing in its
  // way.
  files.setWriteLimit(std::nullopt);
  EXPECT_EQ(save(files, "OTHER.SPR", "abc"), dos::kOk);
}

TEST_F(DosFilesTest, ASaveSucceedsOnlyOnceTheHostHasMadeItLasting) {
  DosFiles files(dir);
  int calls = 0;
  bool lasting = true;
  // The hook captures by reference, so changing `lasting` later changes its answer, and `calls`
  // counts how often it was asked.
  files.afterSave = [&] {
    ++calls;
    return lasting;
  };
  EXPECT_EQ(save(files, "KEPT.SPR", "abc"), dos::kOk);
  EXPECT_EQ(readAll(files, "KEPT.SPR"), "abc");  // reading is no save
  files.setWriteLimit(0);
  EXPECT_EQ(save(files, "FULL.SPR", "abc"), dos::kWriteError);  // never complete: not asked
  files.setWriteLimit(std::nullopt);
  // The one call came from the close of KEPT.SPR; neither the read nor the failed save added to
  // it.
  EXPECT_EQ(calls, 1);
  lasting = false;
  // The bytes were all written here, yet a hook that answers false turns the close into a write
  // error.
  EXPECT_EQ(save(files, "LOST.SPR", "abc"), dos::kWriteError);
  EXPECT_EQ(calls, 2);
}

TEST(DosNames, OnlyPlainEightDotThreeNamesFit) {
  for (const char* name :
       {"A.SPR", "sunset.pcx", "PAL1.PAL", "12345678.ANI", "X_1-2.SPR", "README"}) {
    EXPECT_TRUE(DosFiles::fitsDosName(name)) << name;
  }
  // Among the refused: "a." has a dot but no extension, "a.spri" has one letter too many, and the
  // last name starts with a character outside ASCII, two bytes in UTF-8.
  for (const char* name : {"", "toolongname.spr", "a.spri", ".hidden", "a b.spr", "../a.spr",
                           "dir/a.spr", "a.", "\\a.spr", "\xc3\xa9.spr"}) {
    EXPECT_FALSE(DosFiles::fitsDosName(name)) << name;
  }
}

// DOS cut over-long name parts instead of refusing them; a typed ninth character must not
// make a file that the listing never shows and the eight-character name never finds.
TEST_F(DosFilesTest, OverLongNamePartsAreCutAsDosCutThem) {
  // Name and extension are cut separately, to eight and three characters, and the case of the
  // letters stays as it was.
  for (auto [given, taken] :
       std::vector<std::pair<std::string, std::string>>{{"ABCDEFGHI.spr", "ABCDEFGH.spr"},
                                                        {"ABCDEFGH.sprx", "ABCDEFGH.spr"},
                                                        {"A.spr", "A.spr"},
                                                        {"NINECHARS", "NINECHAR"}}) {
    EXPECT_EQ(DosFiles::dosName(given), taken) << given;
  }
  DosFiles files(dir);
  ASSERT_EQ(save(files, "ABCDEFGHI.spr", "new"), dos::kOk);
  EXPECT_EQ(entries(), std::vector<std::string>{"ABCDEFGH.spr"});
  // The nine characters of "abcdefghz" are cut to "abcdefgh", which then finds ABCDEFGH.spr
  // without regard to case. Opening has to cut just as saving does, or the file could not be
  // reached by the name typed.
  EXPECT_EQ(readAll(files, "abcdefghz.SPR"), "new");
  // Characters that DOS refused in a name, which the name prompt lets through.
  int handle = 0;
  for (const char* refused : {"PAL1<YM;.pal", "A:B.spr", "WHAT?.spr", "A=B.ani"}) {
    EXPECT_EQ(files.create(refused, handle), dos::kPathNotFound) << refused;
    EXPECT_EQ(files.open(refused, handle), dos::kPathNotFound) << refused;
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"ABCDEFGH.spr"});
}

TEST_F(DosFilesTest, ReadOnlyDirectoryOrFileIsWriteProtected) {
  put("locked.spr", "keep");
  // On the host, a file's own mode does not stop it from being replaced in a writable directory.
  // The save has to respect the read-only mark itself.
  fs::permissions(dir / "locked.spr", fs::perms::owner_read | fs::perms::group_read);
  DosFiles files(dir);
  EXPECT_EQ(save(files, "LOCKED.SPR", "lost"), dos::kWriteProtected);
  EXPECT_EQ(contents("locked.spr"), "keep");
  EXPECT_EQ(readAll(files, "locked.spr"), "keep");

  // Reading and searching stay allowed, only making new entries is not. The system does not hold
  // the superuser to these bits, so the test needs an ordinary user.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(save(files, "NEW.SPR", "lost"), dos::kWriteProtected);
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(entries(), (std::vector<std::string>{"locked.spr"}));
}

TEST_F(DosFilesTest, AnUnclosedSaveIsAbandoned) {
  put("ball.spr", "old");
  {
    // The block ends the life of this DosFiles while the handle is still open, so its destructor
    // has to discard the half-written file.
    DosFiles files(dir);
    int handle = 0;
    ASSERT_EQ(files.create("ball.spr", handle), dos::kOk);
    ASSERT_EQ(files.write(handle, "half", 4), dos::kOk);
  }
  EXPECT_EQ(entries(), (std::vector<std::string>{"ball.spr"}));
  EXPECT_EQ(contents("ball.spr"), "old");
}

// A save killed half-way leaves its temporary file behind, hidden from every listing. The next
// start removes those whose process is gone, and those that name this process, which cannot
// have a save under way yet; a running copy's file and everything else stay.
TEST_F(DosFilesTest, StartUpRemovesOnlyTheTemporaryFilesOfSavesNoProcessIsWriting) {
  // The child exits at once and gives the test the id of a process that has ended. Waiting for it
  // matters: until then the ended child still holds its id and would pass for a running process.
  // _exit leaves out the exit handlers and buffered output inherited from the parent.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  // The parent of the test is sure to be another process that is running, so its id marks a save
  // still under way.
  const std::string dead = std::to_string(child), live = std::to_string(::getppid());
  const std::string own = std::to_string(::getpid());
  const std::vector<std::string> stale = {".quilbo-save-" + dead + "-1",
                                          ".quilbo-save-" + own + "-2"};
  // Apart from the first and the last, each differs from a save's name in one detail: something
  // after the number, no number, letters for the id, a doubled dash, a leading zero, or no dot in
  // front. A looser match would delete files that are not temporary saves.
  const std::vector<std::string> kept = {
      ".quilbo-save-" + live + "-3",      // another copy of the program is writing it
      ".quilbo-save-" + dead + "-1.spr",  // not a name a save gives
      ".quilbo-save-" + dead,
      ".quilbo-save-x-1",
      ".quilbo-save-" + dead + "--1",
      ".quilbo-save-0" + dead + "-1",
      "quilbo-save-" + dead + "-1",
      "ball.spr"};
  for (const std::string& name : stale) put(name, "half a save");
  for (const std::string& name : kept) put(name, "kept");
  // A directory of that name is not a file the program made.
  fs::create_directory(dir / (".quilbo-save-" + dead + "-4"));

  // The constructor does the removal, so everything had to be in place before this line.
  DosFiles files(dir);
  std::vector<std::string> expected = kept;
  expected.push_back(".quilbo-save-" + dead + "-4");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(), expected);
  EXPECT_EQ(contents(".quilbo-save-" + live + "-3"), "kept");
}

TEST_F(DosFilesTest, HandlesAreCheckedAndLimited) {
  put("a.spr", "a");
  DosFiles files(dir);
  std::vector<int> handles;
  // Fifteen files may be open at once. The next open or create is refused until a close frees a
  // place.
  for (int i = 0; i < 15; ++i) {
    int handle = 0;
    ASSERT_EQ(files.open("a.spr", handle), dos::kOk) << i;
    EXPECT_GT(handle, 0);
    handles.push_back(handle);
  }
  int extra = 0;
  EXPECT_EQ(files.open("a.spr", extra), dos::kTooManyOpenFiles);
  EXPECT_EQ(files.create("b.spr", extra), dos::kTooManyOpenFiles);
  EXPECT_EQ(files.close(handles.back()), dos::kOk);
  // A closed handle is invalid at once, so closing twice is reported and does no harm to another
  // file.
  EXPECT_EQ(files.close(handles.back()), dos::kInvalidHandle);
  EXPECT_EQ(files.open("a.spr", extra), dos::kOk);

  char byte;
  uint32_t got, size;
  // Fifteen files are open again here, and these numbers must still belong to none of them.
  for (int bad : {0, -1, 16, 1000}) {
    EXPECT_EQ(files.read(bad, &byte, 1, got), dos::kInvalidHandle);
    EXPECT_EQ(files.write(bad, &byte, 1), dos::kInvalidHandle);
    EXPECT_EQ(files.fileSize(bad, size), dos::kInvalidHandle);
    EXPECT_EQ(files.close(bad), dos::kInvalidHandle);
  }
  // A file is read or written, as it was opened.
  EXPECT_EQ(files.write(handles[0], "x", 1), dos::kAccessDenied);
  // The results go unchecked because the last number in the list was closed once already and may
  // since have been given to `extra`.
  for (int handle : handles) files.close(handle);
  int created = 0;
  ASSERT_EQ(files.create("b.spr", created), dos::kOk);
  EXPECT_EQ(files.read(created, &byte, 1, got), dos::kAccessDenied);
  EXPECT_EQ(files.close(created), dos::kOk);
}

// Constructing a DosFiles on a directory that does not exist succeeds; it is the calls that report
// the missing path.
TEST_F(DosFilesTest, MissingDirectoryIsPathNotFound) {
  DosFiles files(dir / "gone");
  int handle = 0;
  EXPECT_EQ(files.open("a.spr", handle), dos::kPathNotFound);
  EXPECT_EQ(files.create("a.spr", handle), dos::kPathNotFound);
  DosFindResult found;
  EXPECT_EQ(files.findFirst("*.*", dos::kArchive, found), dos::kPathNotFound);
}

}  // namespace
}  // namespace quilbo
