#pragma once
// The .ani file, 130 bytes, numbers little-endian: the palette name, eleven frame names (each a
// length byte and 8 character bytes) and eleven 16-bit frame times in milliseconds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace quilbo {

constexpr size_t kAnimationFileSize = 130;
constexpr int kAnimationFrames = 11;
constexpr uint16_t kLongestFrameTime = 999;  // ms, the panels' own range is 0..999

struct AnimationRecord {
  std::string paletteName;  // at most 8 characters, no extension
  std::array<std::string, kAnimationFrames> frameNames;
  std::array<uint16_t, kAnimationFrames> frameTimes{};
};

// Reads a record from a file's bytes. A short file fills the record from its start and leaves
// the rest empty and 0; only the first 130 bytes of a longer one are used; a name whose length
// byte is above 8 is cut to 8 characters; a time above 999 is taken as 999, since playback cannot
// be interrupted.
AnimationRecord readAnimationBytes(std::span<const uint8_t> bytes);

// The 130 bytes of a record; names are cut to 8 characters, unused name bytes are 0.
std::array<uint8_t, kAnimationFileSize> animationFileBytes(const AnimationRecord& record);

}  // namespace quilbo
