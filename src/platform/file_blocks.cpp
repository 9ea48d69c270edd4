#include "platform/file_blocks.h"

#include <algorithm>

namespace quilbo {

uint8_t readFileBlock(DosFiles& files, std::string_view name, std::vector<uint8_t>& bytes,
                      uint32_t atMost, uint32_t* fileSize) {
  return readFileBlock(files, FileToRead{std::string(name), {}}, bytes, atMost, fileSize);
}

uint8_t readFileBlock(DosFiles& files, const FileToRead& file, std::vector<uint8_t>& bytes,
                      uint32_t atMost, uint32_t* fileSize) {
  bytes.clear();
  int handle = 0;
  uint8_t code = file.outside.empty() ? files.open(file.name, handle)
                                      : files.openOutside(file.outside, handle);
  if (code != dos::kOk) return code;
  uint32_t size = 0;
  code = files.fileSize(handle, size);
  if (code == dos::kOk) {
    if (fileSize) *fileSize = size;
    bytes.resize(std::min(size, atMost));
    uint32_t got = 0;
    code = files.read(handle, bytes.data(), uint32_t(bytes.size()), got);
    bytes.resize(got);
  }
  const uint8_t closed = files.close(handle);
  return code != dos::kOk ? code : closed;
}

uint8_t writeFileBlock(DosFiles& files, std::string_view name, std::span<const uint8_t> bytes) {
  int handle = 0;
  uint8_t code = files.create(name, handle);
  if (code != dos::kOk) return code;
  code = files.write(handle, bytes.data(), uint32_t(bytes.size()));
  const uint8_t closed = files.close(handle);
  return code != dos::kOk ? code : closed;
}

}  // namespace quilbo
