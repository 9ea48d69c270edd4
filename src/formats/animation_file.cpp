// The bytes of the .ani file read into its record and written back.
#include "formats/animation_file.h"

#include <algorithm>

namespace quilbo {

namespace {

constexpr size_t kNameField = 9;  // a length byte and 8 character bytes
constexpr size_t kNameLength = 8;
constexpr size_t kTimesOffset = kNameField * (1 + kAnimationFrames);

// A name field as far as the bytes reach: its length byte cut to 8, its characters cut at the
// end of the bytes, nothing read beyond the field.
std::string readName(std::span<const uint8_t> bytes, size_t offset) {
  if (offset >= bytes.size()) return {};
  size_t length = std::min<size_t>(bytes[offset], kNameLength);
  length = std::min(length, bytes.size() - offset - 1);
  const auto* first = reinterpret_cast<const char*>(bytes.data() + offset + 1);
  return std::string(first, length);
}

void writeName(std::array<uint8_t, kAnimationFileSize>& bytes, size_t offset,
               const std::string& name) {
  const size_t length = std::min(name.size(), kNameLength);
  bytes[offset] = uint8_t(length);
  std::copy_n(name.begin(), length, bytes.begin() + offset + 1);
}

}  // namespace

AnimationRecord readAnimationBytes(std::span<const uint8_t> bytes) {
  AnimationRecord record;
  record.paletteName = readName(bytes, 0);
  for (int k = 0; k < kAnimationFrames; ++k) {
    record.frameNames[k] = readName(bytes, kNameField * (1 + k));
  }
  for (int k = 0; k < kAnimationFrames; ++k) {
    // A file that ends inside a time gives its low byte, as a block read into a cleared record
    // would.
    const size_t offset = kTimesOffset + 2 * k;
    uint16_t time = 0;
    if (offset < bytes.size()) time = bytes[offset];
    if (offset + 1 < bytes.size()) time = uint16_t(time | bytes[offset + 1] << 8);
    record.frameTimes[k] = std::min(time, kLongestFrameTime);
  }
  return record;
}

std::array<uint8_t, kAnimationFileSize> animationFileBytes(const AnimationRecord& record) {
  std::array<uint8_t, kAnimationFileSize> bytes{};
  writeName(bytes, 0, record.paletteName);
  for (int k = 0; k < kAnimationFrames; ++k) {
    writeName(bytes, kNameField * (1 + k), record.frameNames[k]);
  }
  for (int k = 0; k < kAnimationFrames; ++k) {
    const size_t offset = kTimesOffset + 2 * k;
    bytes[offset] = uint8_t(record.frameTimes[k] & 0xFF);
    bytes[offset + 1] = uint8_t(record.frameTimes[k] >> 8);
  }
  return bytes;
}

}  // namespace quilbo
