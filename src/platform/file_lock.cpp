// The owner's lock on a file, with flock: it belongs to the open file, so a second holder in the
// same process is refused as one in another process is, and the system drops it with the process.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quilbo {

namespace {

bool sameFile(int fd, const std::filesystem::path& file) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::stat(file.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

FileLock::Take FileLock::take(const std::filesystem::path& file) {
  release(false);
  // A holder that removed the file as this one opened it leaves a lock on a file no one else can
  // reach; then the lock is taken again on the file there is now.
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return Take::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool busy = errno == EWOULDBLOCK;
      ::close(fd);
      return busy ? Take::HeldElsewhere : Take::Failed;
    }
    if (sameFile(fd, file)) {
      ::fchmod(fd, 0600);
      fd_ = fd;
      file_ = file;
      return Take::Taken;
    }
    ::close(fd);
  }
  return Take::Failed;
}

void FileLock::release(bool removeFile) {
  if (fd_ < 0) return;
  if (removeFile) ::unlink(file_.c_str());
  ::close(fd_);
  fd_ = -1;
}

bool FileLock::heldByAnyone(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace quilbo
