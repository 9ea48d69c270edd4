#pragma once
// Reading a whole input file, and writing an output file so that it appears only when complete.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quilbo::convert {

// Reads the whole file, refusing one longer than atMost bytes. On failure, a reason fit to follow
// the file's name in a message ("no such file", "larger than 1048576 bytes").
bool readWholeFile(const std::string& path, size_t atMost, std::vector<uint8_t>& bytes,
                   std::string& reason);

// Writes the bytes to a temporary file beside path and renames it over path only when every byte
// is written and the file is closed, so that a failure never leaves a half-written file (nor
// harms an older one of the same name).
bool writeWholeFile(const std::string& path, std::span<const uint8_t> bytes, std::string& reason);

// The same in two steps, for outputs that should appear together: write() puts every byte in a
// temporary file beside path, keep() renames it over path. A file not kept is removed.
class PendingFile {
 public:
  PendingFile() = default;
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  bool write(const std::string& path, std::span<const uint8_t> bytes, std::string& reason);
  bool keep(std::string& reason);

 private:
  std::string path_, temporary_;
};

// What tells files apart: where a name leads once every link and dot is resolved, and for a
// file already there, its device and inode, so that two hard links are one file too.
struct FileIdentity {
  std::string place;
  bool exists = false;
  uint64_t device = 0, inode = 0;
};

FileIdentity identityOf(const std::string& path);
bool sameFile(const FileIdentity& a, const FileIdentity& b);
bool sameFile(const std::string& a, const std::string& b);

}  // namespace quilbo::convert
