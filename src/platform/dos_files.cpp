// The DOS file calls on the working directory: names without regard to case, 8.3 listings, safe
// saves.
#include "platform/dos_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>

namespace quilbo {

namespace fs = std::filesystem;

struct DosFiles::OpenFile {
  int fd = -1;
  bool writing = false;
  bool failed = false;    // a write went wrong: the save is abandoned on close
  bool faulty = false;    // for tests: the save fault set applies to this file
  uint32_t writes = 0;    // write calls so far
  std::string finalName;  // for a created file: the entry it replaces on close
  std::string tempName;   // for a created file: where it is written meanwhile
};

namespace {

constexpr int kMaxOpenFiles = 15;
// A save's temporary file: this prefix, the id of the process writing it, '-', a counter.
constexpr std::string_view kTemporaryPrefix = ".quilbo-save-";

std::string temporaryName(long processId, uint64_t counter) {
  return std::string(kTemporaryPrefix) + std::to_string(processId) + "-" + std::to_string(counter);
}

// A decimal number without leading zeros, the way temporaryName writes one.
bool parseNumber(std::string_view text, long& value) {
  if (text.empty() || text[0] < '1' || text[0] > '9') return false;
  const char* end = text.data() + text.size();
  auto [stop, failure] = std::from_chars(text.data(), end, value);
  return failure == std::errc() && stop == end;
}

// The process id a temporary file's name carries; false for any other name.
bool temporaryFileProcess(std::string_view name, long& processId) {
  if (!name.starts_with(kTemporaryPrefix)) return false;
  name.remove_prefix(kTemporaryPrefix.size());
  const size_t dash = name.find('-');
  long counter = 0;
  return dash != std::string_view::npos && parseNumber(name.substr(0, dash), processId) &&
         parseNumber(name.substr(dash + 1), counter);
}

bool processRunning(long processId) {
  if (processId == long(::getpid())) return false;  // this process has no save under way yet
  if (processId > long(INT32_MAX)) return false;
  // Another user's process cannot be signalled but is there all the same.
  return ::kill(pid_t(processId), 0) == 0 || errno == EPERM;
}

// Makes the renames in a directory lasting. A file system that cannot sync a directory at all
// (EINVAL) keeps its entries some other way; nothing more can be done there.
bool syncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

char upper(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

std::string upperCase(std::string_view name) {
  std::string result(name);
  for (char& c : result) c = upper(c);
  return result;
}

// Only a plain name of the working directory is accepted: nothing that names another directory,
// and no hidden file.
bool plainName(std::string_view name) {
  if (name.empty() || name[0] == '.') return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Characters DOS allows in a file name besides letters and digits.
bool dosNameCharacter(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

// A name DOS could have held: 1 to 8 characters, then optionally a dot and 1 to 3 more.
bool fitsEightDotThree(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8) return false;
  if (dot != std::string_view::npos && (extension.empty() || extension.size() > 3)) return false;
  for (char c : base)
    if (!dosNameCharacter(c)) return false;
  for (char c : extension)
    if (!dosNameCharacter(c)) return false;
  return true;
}

// A name or mask spread over the 11 places of a directory entry (8 for the name, 3 for the
// extension), blank-padded; in a mask a '*' fills the rest of its part with '?'.
std::string spreadOut(std::string_view name) {
  std::string places(11, ' ');
  size_t dot = name.find('.');
  std::string_view parts[2] = {name.substr(0, dot),
                               dot == std::string_view::npos ? "" : name.substr(dot + 1)};
  const size_t first[2] = {0, 8}, length[2] = {8, 3};
  for (int part = 0; part < 2; ++part) {
    for (size_t i = 0; i < length[part] && i < parts[part].size(); ++i) {
      char c = parts[part][i];
      if (c == '*') {
        std::fill(places.begin() + long(first[part] + i),
                  places.begin() + long(first[part] + length[part]), '?');
        break;
      }
      places[first[part] + i] = upper(c);
    }
  }
  return places;
}

bool matchesMask(const std::string& spreadMask, std::string_view name) {
  std::string places = spreadOut(name);
  for (size_t i = 0; i < 11; ++i)
    if (spreadMask[i] != '?' && spreadMask[i] != places[i]) return false;
  return true;
}

// An entry the program may see: a regular file, or a link to a regular file of the same
// directory (a link that leads elsewhere would let a name reach outside).
bool usableFile(const fs::path& directory, const fs::directory_entry& entry) {
  std::error_code error;
  if (entry.is_symlink(error)) {
    fs::path target = fs::canonical(entry.path(), error);
    if (error) return false;
    fs::path home = fs::canonical(directory, error);
    if (error || target.parent_path() != home) return false;
    return fs::is_regular_file(target, error);
  }
  return entry.is_regular_file(error);
}

bool faultAt(const std::optional<DosFiles::SaveFault>& fault, DosFiles::SaveStep step,
             bool faulty) {
  return faulty && fault && fault->step == step;
}

bool readOnlyPath(const fs::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  // No write permission bit at all is the read-only attribute of DOS; access() adds what the
  // permissions of this user forbid.
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

DosFiles::DosFiles(std::filesystem::path directory) : directory_(std::move(directory)) {
  removeStaleSaves();
}

void DosFiles::removeStaleSaves() {
  std::error_code error;
  for (fs::directory_iterator it(directory_, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    long processId = 0;
    if (!temporaryFileProcess(name, processId) || processRunning(processId)) continue;
    // Only a plain file: a link or a directory of that name is not one the program made.
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    ::unlink(it->path().c_str());
  }
}

DosFiles::~DosFiles() {
  // A file still being written when the machine goes away is abandoned, not saved.
  for (OpenFile* file : files_) {
    if (!file) continue;
    ::close(file->fd);
    if (file->writing) ::unlink((directory_ / file->tempName).c_str());
    delete file;
  }
}

DosFiles::OpenFile* DosFiles::fileOf(int handle) const {
  if (handle < 1 || handle > int(files_.size())) return nullptr;
  return files_[size_t(handle - 1)];
}

int DosFiles::freeHandle() {
  for (size_t i = 0; i < files_.size(); ++i)
    if (!files_[i]) return int(i + 1);
  if (files_.size() >= kMaxOpenFiles) return 0;
  files_.push_back(nullptr);
  return int(files_.size());
}

bool DosFiles::findEntry(std::string_view name, std::string& found) const {
  std::error_code error;
  // An exact match wins; otherwise the first name, in sorted order, that differs only in case.
  fs::directory_entry exact(directory_ / std::string(name), error);
  if (!error && exact.exists(error)) {
    found = std::string(name);
    return true;
  }
  std::vector<std::string> candidates;
  for (fs::directory_iterator it(directory_, error), end; !error && it != end;
       it.increment(error)) {
    std::string entryName = it->path().filename().string();
    if (sameLetters(entryName, name)) candidates.push_back(entryName);
  }
  if (candidates.empty()) return false;
  found = *std::min_element(candidates.begin(), candidates.end());
  return true;
}

uint8_t DosFiles::open(std::string_view given, int& handle) {
  if (!plainName(given)) return dos::kPathNotFound;
  const std::string name = dosName(given);
  // Characters DOS refused in a name (: ; < = > ? among those a name prompt lets through) would
  // make a file that no listing shows.
  if (!fitsEightDotThree(name)) return dos::kPathNotFound;
  return openEntry(name, handle);
}

uint8_t DosFiles::openEntry(const std::string& name, int& handle) {
  std::error_code error;
  if (!fs::is_directory(directory_, error)) return dos::kPathNotFound;
  std::string found;
  if (!findEntry(name, found)) return dos::kFileNotFound;
  fs::directory_entry entry(directory_ / found, error);
  if (error) return dos::kFileNotFound;
  if (entry.is_directory(error)) return dos::kAccessDenied;
  if (!usableFile(directory_, entry)) return dos::kFileNotFound;
  int slot = freeHandle();
  if (slot == 0) return dos::kTooManyOpenFiles;
  int fd = ::open((directory_ / found).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return dos::kFileNotFound;
    if (errno == EMFILE || errno == ENFILE) return dos::kTooManyOpenFiles;
    return dos::kAccessDenied;
  }
  files_[size_t(slot - 1)] = new OpenFile{fd, false, false, false, 0, {}, {}};
  handle = slot;
  return dos::kOk;
}

uint8_t DosFiles::openOutside(const std::filesystem::path& path, int& handle) {
  if (path.empty()) return dos::kPathNotFound;
  int slot = freeHandle();
  if (slot == 0) return dos::kTooManyOpenFiles;
  // Opened without waiting, so that a pipe or a device given in place of a file cannot stall
  // the program; only an ordinary file is kept.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return dos::kFileNotFound;
    if (errno == ENOTDIR) return dos::kPathNotFound;
    if (errno == EMFILE || errno == ENFILE) return dos::kTooManyOpenFiles;
    return dos::kAccessDenied;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const bool folder = S_ISDIR(info.st_mode);
    ::close(fd);
    return folder ? dos::kAccessDenied : dos::kFileNotFound;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  files_[size_t(slot - 1)] = new OpenFile{fd, false, false, false, 0, {}, {}};
  handle = slot;
  return dos::kOk;
}

uint8_t DosFiles::create(std::string_view given, int& handle) {
  if (!plainName(given)) return dos::kPathNotFound;
  const std::string name = dosName(given);
  // Characters DOS refused in a name (: ; < = > ? among those a name prompt lets through) would
  // make a file that no listing shows.
  if (!fitsEightDotThree(name)) return dos::kPathNotFound;
  return createEntry(name, handle);
}

std::string DosFiles::companionName(std::string_view name, std::string_view extension) {
  const std::string dos = dosName(name);
  if (!fitsDosName(dos)) return {};
  std::string companion(1, '.');
  companion.append(dos, 0, dos.find('.'));
  companion += '.';
  companion.append(extension);
  return companion;
}

// A companion is "." and a plain 8.3 name: nothing else hidden, and no path, gets through.
bool DosFiles::isCompanionName(std::string_view name) {
  return name.size() > 1 && name[0] == '.' && plainName(name.substr(1)) &&
         fitsEightDotThree(name.substr(1));
}

uint8_t DosFiles::openCompanion(std::string_view name, int& handle) {
  if (!isCompanionName(name)) return dos::kPathNotFound;
  return openEntry(std::string(name), handle);
}

uint8_t DosFiles::createCompanion(std::string_view name, int& handle) {
  if (!isCompanionName(name)) return dos::kPathNotFound;
  return createEntry(std::string(name), handle);
}

uint8_t DosFiles::removeCompanion(std::string_view name) {
  if (!isCompanionName(name)) return dos::kPathNotFound;
  std::string found;
  if (!findEntry(name, found)) return dos::kOk;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(directory_ / found, error);
  if (error) return dos::kOk;
  if (!fs::is_regular_file(status) && !fs::is_symlink(status)) return dos::kAccessDenied;
  if (readOnlyPath(directory_)) return dos::kWriteProtected;
  if (::unlink((directory_ / found).c_str()) != 0) return dos::kAccessDenied;
  if (!syncDirectory(directory_)) return dos::kWriteError;
  if (afterSave && !afterSave()) return dos::kWriteError;
  return dos::kOk;
}

bool DosFiles::isExportName(std::string_view name) {
  if (!plainName(name) || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
  });
}

uint8_t DosFiles::createExport(std::string_view name, int& handle) {
  if (!isExportName(name)) return dos::kPathNotFound;
  return createEntry(std::string(name), handle);
}

bool DosFiles::exportExists(std::string_view name) const {
  std::string found;
  return isExportName(name) && findEntry(name, found);
}

uint8_t DosFiles::createEntry(const std::string& name, int& handle) {
  std::error_code error;
  if (!fs::is_directory(directory_, error)) return dos::kPathNotFound;
  if (readOnlyPath(directory_)) return dos::kWriteProtected;

  // The file being replaced keeps its own name; a new one takes the name as given.
  std::string finalName(name);
  std::string existing;
  struct stat oldInfo;
  bool replacing = false;
  if (findEntry(name, existing)) {
    fs::path path = directory_ / existing;
    if (fs::is_directory(path, error)) return dos::kAccessDenied;
    if (readOnlyPath(path)) return dos::kWriteProtected;
    finalName = existing;
    replacing = ::stat(path.c_str(), &oldInfo) == 0;
  }

  int slot = freeHandle();
  if (slot == 0) return dos::kTooManyOpenFiles;
  // The new content goes to a hidden file of its own first, so that nothing is lost until the
  // whole of it has been written.
  int fd = -1;
  std::string tempName;
  const bool faulty = saveFault_ && savesSinceFault_++ >= saveFault_->firstSave;
  if (faultAt(saveFault_, SaveStep::CreateTemporary, faulty)) errno = ENOSPC;
  for (int attempt = 0;
       attempt < 100 && fd < 0 && !faultAt(saveFault_, SaveStep::CreateTemporary, faulty);
       ++attempt) {
    tempName = temporaryName(long(::getpid()), ++tempCounter_);
    fd = ::open((directory_ / tempName).c_str(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    if (errno == EROFS || errno == EACCES || errno == EPERM) return dos::kWriteProtected;
    if (errno == EMFILE || errno == ENFILE) return dos::kTooManyOpenFiles;
    return dos::kAccessDenied;
  }
  // The replacement keeps the permissions the old file had.
  if (private_) {
    ::fchmod(fd, 0600);
  } else if (replacing) {
    ::fchmod(fd, oldInfo.st_mode & 07777);
  }
  files_[size_t(slot - 1)] = new OpenFile{fd, true, false, faulty, 0, finalName, tempName};
  handle = slot;
  return dos::kOk;
}

uint8_t DosFiles::read(int handle, void* buffer, uint32_t count, uint32_t& bytesRead) {
  bytesRead = 0;
  OpenFile* file = fileOf(handle);
  if (!file) return dos::kInvalidHandle;
  if (file->writing) return dos::kAccessDenied;
  auto* out = static_cast<uint8_t*>(buffer);
  while (bytesRead < count) {
    ssize_t got = ::read(file->fd, out + bytesRead, count - bytesRead);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return dos::kReadError;
    if (got == 0) break;
    bytesRead += uint32_t(got);
  }
  return dos::kOk;
}

uint8_t DosFiles::write(int handle, const void* buffer, uint32_t count) {
  OpenFile* file = fileOf(handle);
  if (!file) return dos::kInvalidHandle;
  if (!file->writing) return dos::kAccessDenied;
  if (file->failed) return dos::kWriteError;
  const uint32_t thisWrite = file->writes++;
  const auto* in = static_cast<const uint8_t*>(buffer);
  // A failing write still puts part of the block down first, as a disk that fills up does.
  const bool faulty =
      faultAt(saveFault_, SaveStep::Write, file->faulty) && saveFault_->write == thisWrite;
  const uint32_t goodBytes = faulty ? count / 2 : count;
  uint32_t done = 0;
  while (done < goodBytes) {
    uint32_t chunk = goodBytes - done;
    if (writeLimit_) {
      if (*writeLimit_ == 0) {
        file->failed = true;
        return dos::kWriteError;
      }
      chunk = uint32_t(std::min<uint64_t>(chunk, *writeLimit_));
    }
    ssize_t put = ::write(file->fd, in + done, chunk);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      file->failed = true;
      return dos::kWriteError;
    }
    done += uint32_t(put);
    if (writeLimit_) *writeLimit_ -= uint64_t(put);
  }
  if (faulty) {
    file->failed = true;
    return dos::kWriteError;
  }
  return dos::kOk;
}

std::string DosFiles::dosName(std::string_view name) {
  const size_t dot = name.find('.');
  std::string result(name.substr(0, std::min<size_t>(dot, 8)));
  if (dot != std::string_view::npos) {
    result += '.';
    result += name.substr(dot + 1, 3);
  }
  return result;
}

bool DosFiles::fitsDosName(std::string_view name) {
  return plainName(name) && fitsEightDotThree(name);
}

uint8_t DosFiles::close(int handle) {
  OpenFile* file = fileOf(handle);
  if (!file) return dos::kInvalidHandle;
  files_[size_t(handle - 1)] = nullptr;
  uint8_t result = dos::kOk;
  if (file->writing) {
    writesOfLastSave_ = file->writes;
    fs::path temp = directory_ / file->tempName;
    const bool faulty = file->faulty;
    bool complete =
        !file->failed && !faultAt(saveFault_, SaveStep::Flush, faulty) && ::fsync(file->fd) == 0;
    complete = ::close(file->fd) == 0 && !faultAt(saveFault_, SaveStep::Close, faulty) && complete;
    if (complete && (faultAt(saveFault_, SaveStep::Rename, faulty) ||
                     ::rename(temp.c_str(), (directory_ / file->finalName).c_str()) != 0))
      complete = false;
    if (!complete) {
      // The old file is left exactly as it was.
      ::unlink(temp.c_str());
      result = dos::kWriteError;
    } else if (faultAt(saveFault_, SaveStep::SyncDirectory, faulty) || !syncDirectory(directory_)) {
      // The new file is in place, but a power cut could still bring back the old one: the save
      // is not done.
      result = dos::kWriteError;
    } else if (afterSave && !afterSave()) {
      result = dos::kWriteError;
    }
  } else {
    ::close(file->fd);
  }
  delete file;
  return result;
}

uint8_t DosFiles::fileSize(int handle, uint32_t& size) {
  OpenFile* file = fileOf(handle);
  if (!file) return dos::kInvalidHandle;
  struct stat info;
  if (::fstat(file->fd, &info) != 0) return dos::kReadError;
  size = uint32_t(std::min<uint64_t>(uint64_t(info.st_size), UINT32_MAX));
  return dos::kOk;
}

uint8_t DosFiles::findFirst(std::string_view mask, uint8_t attributes, DosFindResult& result) {
  (void)attributes;  // only ordinary files are ever listed, whatever else the mask asks for
  result = DosFindResult{};
  if (mask.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    return dos::kPathNotFound;
  std::error_code error;
  if (!fs::is_directory(directory_, error)) return dos::kPathNotFound;
  std::string spreadMask = spreadOut(mask);
  std::vector<std::pair<std::string, uint32_t>> found;
  for (fs::directory_iterator it(directory_, error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name[0] == '.' || !fitsEightDotThree(name) || !matchesMask(spreadMask, name)) continue;
    if (!usableFile(directory_, *it)) continue;
    std::error_code sizeError;
    uintmax_t size = fs::file_size(it->path(), sizeError);
    if (sizeError) continue;
    found.emplace_back(upperCase(name), uint32_t(std::min<uintmax_t>(size, UINT32_MAX)));
  }
  // DOS could not hold two names that differ only in case: the listing shows such a name once.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              found.end());
  for (auto& [name, size] : found) {
    result.matches.push_back(name);
    result.sizes.push_back(size);
  }
  return findNext(result);
}

uint8_t DosFiles::findNext(DosFindResult& result) {
  if (result.next >= result.matches.size()) return dos::kNoMoreFiles;
  result.name = result.matches[result.next];
  result.size = result.next < result.sizes.size() ? result.sizes[result.next] : 0;
  result.attribute = dos::kArchive;
  ++result.next;
  return dos::kOk;
}

}  // namespace quilbo
