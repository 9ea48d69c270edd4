// Reading and writing a whole file as one block.
#include "platform/file_blocks.h"

#include <algorithm>

namespace quilbo {

// Turns a name or path into a DOS handle, moves the bytes in a single call and returns one DOS
// code for the lot. The public functions differ only in how they open or create the file; two
// local helpers then do the transfer and take over the handle, closing it whether or not the
// transfer worked. A failed open or create returns at once, as there is no handle to close. The
// first error is the one reported.
uint8_t readFileBlock(DosFiles& files, std::string_view name, std::vector<uint8_t>& bytes,
                      uint32_t atMost, uint32_t* fileSize) {
  return readFileBlock(files, FileToRead{std::string(name), {}}, bytes, atMost, fileSize);
}

namespace {

// Reads what an open file holds, up to atMost bytes, and closes it.
uint8_t readOpenedBlock(DosFiles& files, int handle, std::vector<uint8_t>& bytes, uint32_t atMost,
                        uint32_t* fileSize) {
  uint32_t size = 0;
  uint8_t code = files.fileSize(handle, size);
  if (code == dos::kOk) {
    // Set before the read, so the caller has the length even if reading then fails.
    if (fileSize) *fileSize = size;
    // With a size of 70000 and atMost 4096, 4096 bytes are asked for while *fileSize says 70000,
    // which shows the caller that the block was cut.
    bytes.resize(std::min(size, atMost));
    uint32_t got = 0;
    code = files.read(handle, bytes.data(), uint32_t(bytes.size()), got);
    // A short read leaves unused zero bytes at the end; this drops them.
    bytes.resize(got);
  }
  const uint8_t closed = files.close(handle);
  return code != dos::kOk ? code : closed;
}

// Writes the bytes into a file just created, and closes it: the save is complete or not there.
uint8_t writeCreatedBlock(DosFiles& files, int handle, std::span<const uint8_t> bytes) {
  const uint8_t code = files.write(handle, bytes.data(), uint32_t(bytes.size()));
  const uint8_t closed = files.close(handle);
  // A close that fails after a good write still fails the save.
  return code != dos::kOk ? code : closed;
}

}  // namespace

uint8_t readFileBlock(DosFiles& files, const FileToRead& file, std::vector<uint8_t>& bytes,
                      uint32_t atMost, uint32_t* fileSize) {
  // Emptied before opening, so a failed open can't leave an earlier file's bytes behind.
  bytes.clear();
  int handle = 0;
  // When both are set, the outside path wins and the name is ignored.
  uint8_t code = file.outside.empty() ? files.open(file.name, handle)
                                      : files.openOutside(file.outside, handle);
  if (code != dos::kOk) return code;
  return readOpenedBlock(files, handle, bytes, atMost, fileSize);
}

uint8_t readCompanionBlock(DosFiles& files, std::string_view name, std::vector<uint8_t>& bytes,
                           uint32_t atMost, uint32_t* fileSize) {
  bytes.clear();
  int handle = 0;
  const uint8_t code = files.openCompanion(name, handle);
  if (code != dos::kOk) return code;
  return readOpenedBlock(files, handle, bytes, atMost, fileSize);
}

uint8_t writeExportBlock(DosFiles& files, std::string_view name, std::span<const uint8_t> bytes) {
  int handle = 0;
  const uint8_t code = files.createExport(name, handle);
  if (code != dos::kOk) return code;
  return writeCreatedBlock(files, handle, bytes);
}

uint8_t writeCompanionBlock(DosFiles& files, std::string_view name,
                            std::span<const uint8_t> bytes) {
  int handle = 0;
  const uint8_t code = files.createCompanion(name, handle);
  if (code != dos::kOk) return code;
  return writeCreatedBlock(files, handle, bytes);
}

uint8_t writeFileBlock(DosFiles& files, std::string_view name, std::span<const uint8_t> bytes) {
  int handle = 0;
  const uint8_t code = files.create(name, handle);
  if (code != dos::kOk) return code;
  return writeCreatedBlock(files, handle, bytes);
}

}  // namespace quilbo
