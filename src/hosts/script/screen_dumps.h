#pragma once
// The screenshots and dumps scripts ask for, and the window's colour conversion.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dac.h"
#include "platform/speaker.h"
#include "platform/video_memory.h"

namespace quilbo {

// A 6-bit DAC value as the window shows it, rounded to nearest: 63 is 255.
constexpr uint8_t dacTo8Bit(uint8_t value) {
  return uint8_t((value * 255 + 31) / 63);
}

// The visible screen as 320x200 RGB pixels in the DAC's current colours, row by row.
std::vector<uint8_t> screenRgb(const VideoMemory& video, const Dac& dac);

// Each returns false with `error` set to a one-line reason when the file cannot be written.
bool writeScreenshot(const std::filesystem::path& path, const VideoMemory& video, const Dac& dac,
                     std::string& error);
// width x height RGBA pixels, row by row, as the bytes of a PNG file.
bool encodeRgbaPng(uint32_t width, uint32_t height, const uint8_t* rgba, std::vector<uint8_t>& png,
                   std::string& error);
bool writeBytes(const std::filesystem::path& path, const uint8_t* data, size_t size,
                std::string& error);

// One line per speaker change: the machine time in milliseconds with three decimals, a blank and
// the frequency in Hz (0 for silence), e.g. "1234.500 80".
std::string formatToneLog(const std::vector<ToneChange>& log);

}  // namespace quilbo
