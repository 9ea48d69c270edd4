#pragma once
// The DOS file calls the program uses, and the DOS result codes its error reports know.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilbo {

// DOS result codes, as the program's error report knows them.
namespace dos {
constexpr uint8_t kOk = 0;
constexpr uint8_t kFileNotFound = 2;
constexpr uint8_t kPathNotFound = 3;
constexpr uint8_t kTooManyOpenFiles = 4;
constexpr uint8_t kAccessDenied = 5;
constexpr uint8_t kInvalidHandle = 6;
constexpr uint8_t kNoMoreFiles = 18;
constexpr uint8_t kReadError = 100;
constexpr uint8_t kWriteError = 101;
constexpr uint8_t kWriteProtected = 150;
constexpr uint8_t kArchive = 0x20;  // attribute of ordinary files
}  // namespace dos

struct DosFindResult {
  std::string name;  // 8.3 name in upper case
  uint32_t size = 0;
  uint8_t attribute = dos::kArchive;
  // Search state, kept for findNext.
  std::vector<std::string> matches;
  std::vector<uint32_t> sizes;
  size_t next = 0;
};

// Files of the working directory, seen the way DOS saw them: names match without regard to case,
// a name never reaches outside the directory, and a save never destroys the old file before the
// new one is complete (it is written to a temporary file, synced, renamed over the old one on
// close, and the directory synced, so that a save reported as done survives a power cut).
class DosFiles {
 public:
  // Removes the temporary files that saves of earlier runs, killed half-way, left in the
  // directory (removeStaleSaves).
  explicit DosFiles(std::filesystem::path directory);
  ~DosFiles();
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  // Each returns a DOS code; kOk on success. Names are taken as DOS took them (dosName). Handles
  // are small positive numbers, at most 15 open at once. A name with a path in it, or a hidden
  // (dot) name, is kPathNotFound.
  uint8_t open(std::string_view name, int& handle);  // for reading
  // For reading a file the user handed over from outside the directory by its path (named on
  // the command line, dropped on the window), where it is. Only an ordinary file opens: a
  // folder is kAccessDenied, a device or a pipe kFileNotFound, so that nothing can block a read.
  uint8_t openOutside(const std::filesystem::path& path, int& handle);
  // For writing; the file appears, or replaces the one that matches the name in any letter case
  // (keeping that file's name), only when it is closed. kWriteProtected when the directory or the
  // old file is read-only.
  uint8_t create(std::string_view name, int& handle);
  // Gives at most what the file still holds; bytesRead says how much.
  uint8_t read(int handle, void* buffer, uint32_t count, uint32_t& bytesRead);
  uint8_t write(int handle, const void* buffer, uint32_t count);
  // For a created file: kWriteError if any write or the close failed, and then the old file is
  // left as it was.
  uint8_t close(int handle);
  uint8_t fileSize(int handle, uint32_t& size);

  // The hidden file that goes with a plain 8.3 file of the directory: "." and the file's name
  // with `extension` for its own (".ABC.sph" for ABC.spr), or empty for a name that is not
  // plain. Companions are opened and created as open and create do, are never listed, and no
  // other hidden name is accepted.
  static std::string companionName(std::string_view name, std::string_view extension);
  uint8_t openCompanion(std::string_view name, int& handle);
  uint8_t createCompanion(std::string_view name, int& handle);
  // Removes a companion for good (the directory synced, the host's store told): kOk, also when
  // there was none; kAccessDenied for anything but a file or a link.
  uint8_t removeCompanion(std::string_view name);

  // A file the program exports for other programs (a timelapse GIF): a plain name of letters,
  // digits, '-', '_' and '.' that need not fit 8.3 (so it is never listed), created as create
  // does; and whether one of that name is there already.
  uint8_t createExport(std::string_view name, int& handle);
  bool exportExists(std::string_view name) const;

  // Ordinary 8.3 files matching the mask with DOS wildcard rules, names in upper case and sorted.
  // Only ordinary files are listed, whatever the attributes ask for; kNoMoreFiles when none.
  uint8_t findFirst(std::string_view mask, uint8_t attributes, DosFindResult& result);
  uint8_t findNext(DosFindResult& result);

  const std::filesystem::path& directory() const { return directory_; }

  // Removes the directory's ".quilbo-save-PID-N" files, the temporary files of saves, whose
  // process is gone: nothing else, and never one a running copy of the program may still be
  // writing. This process has none of its own yet, so a file that names its id is an earlier
  // run's (ids come round again, and the web page's is always the same).
  void removeStaleSaves();

  // Whether a file of this name can be found and listed here: a plain 8.3 name.
  static bool fitsDosName(std::string_view name);
  // The name DOS makes of a longer one: the part before the first dot cut to 8 characters and
  // the part after it to 3, so ABCDEFGHI.spr is ABCDEFGH.spr. open and create take names so.
  static std::string dosName(std::string_view name);

  // Called when a save has replaced its file, before close reports success, by a host whose
  // directory must be copied to a lasting store; false makes the close a write error.
  std::function<bool()> afterSave;

  // Every file this writes is made the user's alone (0600), whatever the old one's permissions.
  void makeFilesPrivate() { private_ = true; }

  // For tests: the disk fills up after this many more bytes are written (nullopt: never).
  void setWriteLimit(std::optional<uint64_t> bytes) { writeLimit_ = bytes; }

  // For tests: one step of every save fails, the way a full disk or a failing drive makes it
  // fail, until the fault is cleared (nullopt).
  enum class SaveStep : uint8_t { CreateTemporary, Write, Flush, Close, Rename, SyncDirectory };
  struct SaveFault {
    SaveStep step = SaveStep::Write;
    uint32_t write = 0;  // for Write: which write of the file fails, counting from 0
    // Saves that go through before the fault hits, counted from when it was set (so that the
    // second file of a save made of two can fail alone).
    uint32_t firstSave = 0;
  };
  void setSaveFault(std::optional<SaveFault> fault) {
    saveFault_ = fault;
    savesSinceFault_ = 0;
  }
  // How many writes the file created last received before it was closed, so that a test can
  // make each of them fail in turn.
  uint32_t writesOfLastSave() const { return writesOfLastSave_; }

 private:
  struct OpenFile;
  OpenFile* fileOf(int handle) const;
  int freeHandle();  // 0 when every handle is in use
  // The directory entry a DOS name stands for: the exact name if there is one, else one that
  // differs only in letter case.
  bool findEntry(std::string_view name, std::string& found) const;
  // open and create once the name has been checked.
  uint8_t openEntry(const std::string& name, int& handle);
  uint8_t createEntry(const std::string& name, int& handle);
  static bool isCompanionName(std::string_view name);
  static bool isExportName(std::string_view name);

  std::filesystem::path directory_;
  std::vector<OpenFile*> files_;
  std::optional<uint64_t> writeLimit_;
  std::optional<SaveFault> saveFault_;
  uint32_t writesOfLastSave_ = 0;
  uint32_t savesSinceFault_ = 0;
  uint64_t tempCounter_ = 0;
  bool private_ = false;
};

}  // namespace quilbo
