// Feeds arbitrary bytes to the recovery file reader, twice: as they come, and as the body of a
// file whose header is made right for them (so that the fuzzer gets past the checksum to the
// fields). An accepted record holds only what the editor can show, and goes through the writer
// to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "formats/recovery_file.h"

namespace {

void readAndCheck(const std::vector<uint8_t>& input) {
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[input.size()]);
  if (!input.empty()) std::memcpy(bytes.get(), input.data(), input.size());
  quilbo::RecoveryRecord record;
  if (quilbo::readRecoveryBytes(std::span<const uint8_t>(bytes.get(), input.size()), record) !=
      quilbo::RecoveryReadResult::Ok)
    return;
  if (record.spriteWidth < 1 || record.spriteWidth > 62 || record.spriteHeight < 1 ||
      record.spriteHeight > 39 ||
      record.spritePixels.size() != size_t(record.spriteWidth) * record.spriteHeight)
    std::abort();
  for (uint8_t v : record.palette)
    if (v > 63) std::abort();
  if (!record.picture.empty() && record.picture.size() != quilbo::kRecoveryPictureBytes)
    std::abort();
  if (quilbo::recoveryFileBytes(record) != input) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> raw(data, data + size);
  readAndCheck(raw);

  std::vector<uint8_t> sealed = {'Q', 'U', 'I', 'L', 'B', 'O', 'W', 'K'};
  sealed.push_back(uint8_t(quilbo::kRecoveryVersion));
  sealed.push_back(uint8_t(quilbo::kRecoveryVersion >> 8));
  const uint32_t length = uint32_t(size);
  const uint32_t crc = quilbo::crc32Of(raw);
  for (int i = 0; i < 4; ++i) sealed.push_back(uint8_t(length >> (8 * i)));
  for (int i = 0; i < 4; ++i) sealed.push_back(uint8_t(crc >> (8 * i)));
  sealed.insert(sealed.end(), raw.begin(), raw.end());
  readAndCheck(sealed);
  return 0;
}
