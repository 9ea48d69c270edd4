// Feeds arbitrary bytes to the animation file reader: every name is at most 8 characters taken
// from its own field, every time is within 0..999, and the record goes through the writer and
// the reader again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "formats/animation_file.h"

namespace {

// What a name field of the input holds, as far as the input reaches.
std::string fieldName(const uint8_t* data, size_t size, size_t offset) {
  if (offset >= size) return {};
  size_t length = data[offset] > 8 ? 8 : data[offset];
  if (length > size - offset - 1) length = size - offset - 1;
  return std::string(reinterpret_cast<const char*>(data + offset + 1), length);
}

bool sameRecord(const quilbo::AnimationRecord& a, const quilbo::AnimationRecord& b) {
  return a.paletteName == b.paletteName && a.frameNames == b.frameNames &&
         a.frameTimes == b.frameTimes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
  if (size > 0) std::memcpy(bytes.get(), data, size);

  const quilbo::AnimationRecord record =
      quilbo::readAnimationBytes(std::span<const uint8_t>(bytes.get(), size));

  if (record.paletteName != fieldName(data, size, 0)) std::abort();
  for (int k = 0; k < quilbo::kAnimationFrames; ++k) {
    if (record.frameNames[k] != fieldName(data, size, 9 + 9 * size_t(k))) std::abort();
    const size_t at = 108 + 2 * size_t(k);
    uint32_t time = at < size ? data[at] : 0;
    if (at + 1 < size) time |= uint32_t(data[at + 1]) << 8;
    if (record.frameTimes[k] != (time > 999 ? 999 : time)) std::abort();
  }

  const auto written = quilbo::animationFileBytes(record);
  const quilbo::AnimationRecord again = quilbo::readAnimationBytes(written);
  if (!sameRecord(record, again)) std::abort();
  if (quilbo::animationFileBytes(again) != written) std::abort();
  return 0;
}
