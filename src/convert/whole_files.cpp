// Reading whole input files within a limit, and writing outputs that appear only when complete.
#include "convert/whole_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace quilbo::convert {

namespace {

// Takes the error number as an argument, so callers can save errno before later calls change it.
// The first letter is lowered because the text follows a file name: "Permission denied" becomes
// "permission denied".
std::string systemReason(int error) {
  if (error == ENOENT) return "no such file";
  if (error == EISDIR) return "is a directory";
  std::string text = std::strerror(error);
  // tolower is undefined for negative values, which a plain char may hold, hence the cast.
  if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// The result can be joined to a name with a slash: "a.png" gives ".", "/a.png" gives "/" and
// "out/a.png" gives "out".
std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool readWholeFile(const std::string& path, size_t atMost, std::vector<uint8_t>& bytes,
                   std::string& reason) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = systemReason(errno);
    return false;
  }
  struct stat info {};
  // Asking the open descriptor rather than the path makes sure that the file checked is the one
  // read. If fstat fails, info is still zeroed and the reason is "not an ordinary file".
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = S_ISDIR(info.st_mode) ? "is a directory" : "not an ordinary file";
    ::close(fd);
    return false;
  }
  // Read in pieces up to one byte past the limit, so that a file that grows meanwhile is still
  // caught.
  uint8_t piece[65536];
  for (;;) {
    const ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0) {
      // A signal interrupted the read before any data came, so it is simply tried again.
      if (errno == EINTR) continue;
      reason = systemReason(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), piece, piece + got);
    // A file of exactly atMost bytes passes. With a limit of 100000, the second full piece brings
    // the total to 131072 and the file is refused, so memory use stays within one piece of the
    // limit.
    if (bytes.size() > atMost) {
      reason = "too large (more than " + std::to_string(atMost) + " bytes)";
      bytes.clear();
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

// A name still held here belongs to a file that was written but not kept.
PendingFile::~PendingFile() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool PendingFile::write(const std::string& path, std::span<const uint8_t> bytes,
                        std::string& reason) {
  struct stat existing {};
  // Refused now because a rename could not replace a directory, and keep() would find out only
  // after all the writing. A failed stat is no error, as the output need not exist yet.
  if (::stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
    reason = "is a directory";
    return false;
  }
  // The temporary file shares the target's directory because rename cannot cross file systems.
  std::string temporary = directoryOf(path) + "/.quilbo-convert-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    reason = errno == ENOENT ? "no such directory" : systemReason(errno);
    return false;
  }
  // A new file gets the permissions the umask allows, as any file the user creates.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // mkstemp creates the file for its owner only. With a umask of 022 this makes it 0644.
  bool ok = ::fchmod(fd, 0666 & ~mask) == 0;
  int error = ok ? 0 : errno;
  size_t done = 0;
  // A write may take fewer bytes than offered, so done advances by what was really written and the
  // rest follows.
  while (ok && done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      ok = false;
      error = errno;
    } else {
      done += size_t(wrote);
    }
  }
  // The data is flushed to disk before keep() can give it the final name.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  // The descriptor is closed whatever happened before, but an earlier error keeps its place as the
  // reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    reason = systemReason(error);
    return false;
  }
  // Set only on success, so after a failure the destructor has nothing to remove.
  path_ = path;
  temporary_ = temporary;
  return true;
}

bool PendingFile::keep(std::string& reason) {
  // rename replaces an older file in one step. If it fails, temporary_ keeps its name and the
  // destructor removes the file.
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    reason = systemReason(errno);
    return false;
  }
  temporary_.clear();
  return true;
}

bool writeWholeFile(const std::string& path, std::span<const uint8_t> bytes, std::string& reason) {
  PendingFile file;
  return file.write(path, bytes, reason) && file.keep(reason);
}

FileIdentity identityOf(const std::string& path) {
  FileIdentity identity;
  std::error_code error;
  // Absolute first: a relative name none of whose parts exists yet would stay relative, and so
  // not match the same name once the file is there.
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // Resolves links in the part of the path that exists and tidies the rest, so an output not yet
  // created can be compared too.
  std::filesystem::path place = std::filesystem::weakly_canonical(absolute, error);
  if (error) place = absolute.lexically_normal();
  identity.place = place.string();
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    identity.exists = true;
    identity.device = uint64_t(info.st_dev);
    identity.inode = uint64_t(info.st_ino);
  }
  return identity;
}

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
  // Inode numbers are unique only within one device, so both must match. If either file is absent,
  // the resolved places decide.
  if (a.exists && b.exists) return a.device == b.device && a.inode == b.inode;
  return a.place == b.place;
}

bool sameFile(const std::string& a, const std::string& b) {
  return sameFile(identityOf(a), identityOf(b));
}

}  // namespace quilbo::convert
