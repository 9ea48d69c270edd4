// Writing screenshots and dumps of video memory, the DAC and the tones.
#include "hosts/script/screen_dumps.h"

#ifndef QUILBO_NO_PNG
#include <png.h>
#endif

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "hosts/script/quoted.h"

namespace quilbo {

// Turns machine state into files: the screen as RGB pixels and a PNG image, raw bytes as they are,
// and the tone log as text. A screenshot passes through screenRgb, is encoded in memory and then
// goes out through writeBytes, which takes any other block of bytes as well. Failures come back as
// false with a one-line reason. With QUILBO_NO_PNG defined, writeScreenshot always fails while the
// rest is unchanged.
std::vector<uint8_t> screenRgb(const VideoMemory& video, const Dac& dac) {
  std::vector<uint8_t> rgb(size_t(VideoMemory::kVisible) * 3);
  const Palette& colours = dac.entries();
  for (int i = 0; i < VideoMemory::kVisible; ++i) {
    uint8_t index = video.read(uint16_t(i));
    for (int c = 0; c < 3; ++c) rgb[size_t(i) * 3 + c] = dacTo8Bit(colours[index * 3 + c]);
  }
  return rgb;
}

#ifdef QUILBO_NO_PNG
// The web page's build has no PNG library; the page makes its screenshots from its canvas.
bool writeScreenshot(const std::filesystem::path& path, const VideoMemory&, const Dac&,
                     std::string& error) {
  error = "cannot write " + quoteForMessage(path.string()) + ": this build writes no PNG files";
  return false;
}
#else
namespace {

// Writes the image's pixels as a PNG file in memory; frees the image.
bool encodeInMemory(png_image& image, const uint8_t* pixels, png_int_32 stride,
                    std::vector<uint8_t>& encoded, std::string& error) {
  // libpng is called twice: with no buffer it only reports the size needed, then it fills a buffer
  // of that size.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  encoded.resize(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, pixels, stride, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  png_image_free(&image);
  // The second call stores the number of bytes really written in size, so the vector is cut to
  // that.
  encoded.resize(size);
  return true;
}

}  // namespace

bool writeScreenshot(const std::filesystem::path& path, const VideoMemory& video, const Dac& dac,
                     std::string& error) {
  std::vector<uint8_t> rgb = screenRgb(video, dac);
  png_image image;
  // The simplified libpng calls expect the structure zeroed and its version set before use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = VideoMemory::kWidth;
  image.height = VideoMemory::kHeight;
  image.format = PNG_FORMAT_RGB;
  const png_int_32 stride = VideoMemory::kWidth * 3;

  // Encoded in memory first, so that writing the file reports its errors like every other dump.
  std::vector<uint8_t> encoded;
  if (!encodeInMemory(image, rgb.data(), stride, encoded, error)) {
    error = "cannot encode " + quoteForMessage(path.string()) + ": " + error;
    return false;
  }
  return writeBytes(path, encoded.data(), encoded.size(), error);
}

#endif

bool writeBytes(const std::filesystem::path& path, const uint8_t* data, size_t size,
                std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + quoteForMessage(path.string()) + ": " + std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(data, 1, size, file) == size;
  // Kept now because fclose may change errno, and a failed write should be reported with its own
  // cause.
  int writeErrno = errno;
  // Closing writes out buffered data, so a full disk may show up only here.
  bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = "cannot write " + quoteForMessage(path.string()) + ": " +
            std::strerror(written ? errno : writeErrno);
    return false;
  }
  return true;
}

std::string formatToneLog(const std::vector<ToneChange>& log) {
  std::string text;
  char line[64];
  for (const ToneChange& change : log) {
    // A change at 5 microseconds with hz 0 gives "0.005 0"; without the padding to three digits it
    // would read as 0.5.
    std::snprintf(line, sizeof line, "%" PRIu64 ".%03u %u\n", change.timeUs / 1000,
                  unsigned(change.timeUs % 1000), unsigned(change.hz));
    text += line;
  }
  return text;
}

}  // namespace quilbo
