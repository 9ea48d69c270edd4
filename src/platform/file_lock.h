#pragma once
// A lock that says a running program owns something: it lasts while the process holds it and
// goes with the process, however the process ends (a crash, a kill, a power cut).
#include <filesystem>
#include <utility>

namespace quilbo {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { release(false); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& other) noexcept { *this = std::move(other); }
  FileLock& operator=(FileLock&& other) noexcept {
    if (this != &other) {
      release(false);
      fd_ = other.fd_;
      file_ = std::move(other.file_);
      other.fd_ = -1;
    }
    return *this;
  }

  enum class Take { Taken, HeldElsewhere, Failed };
  // Creates the lock file (the user's alone) when it is missing and takes its lock, unless some
  // other holder, in this process or another, has it. Failed when the file cannot be made.
  Take take(const std::filesystem::path& file);
  bool held() const { return fd_ >= 0; }
  // Lets the lock go; with removeFile the lock file goes too, first, so that no one else can be
  // left holding a lock on a file that is no longer there.
  void release(bool removeFile);

  // Whether some holder has the lock on this file now; a missing file is held by no one.
  static bool heldByAnyone(const std::filesystem::path& file);

 private:
  int fd_ = -1;
  std::filesystem::path file_;
};

}  // namespace quilbo
