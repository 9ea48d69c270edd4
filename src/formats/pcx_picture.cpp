// Decoding and encoding 320x200 PCX pictures, never reading past the bytes given.
#include "formats/pcx_picture.h"

#include <algorithm>
#include <cstring>

#include "platform/dos_files.h"

namespace quilbo {

namespace {

constexpr size_t kPaletteTail = 769;  // the 0x0C marker and 768 palette bytes
constexpr uint8_t kPaletteMarker = 0x0C;
constexpr uint8_t kRunBase = 192;
constexpr uint32_t kLongestRun = 63;

uint16_t le16(std::span<const uint8_t> bytes, size_t offset) {
  return uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}

void putLe16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) {
  bytes[offset] = uint8_t(value & 0xFF);
  bytes[offset + 1] = uint8_t(value >> 8);
}

// Lines of exactly 320 bytes: the decoded stream is the picture itself.
uint32_t decodePackedLines(const uint8_t* in, const uint8_t* end, uint8_t* out) {
  uint32_t position = 0;
  while (in < end && position < pcx::kPixels) {
    const uint8_t byte = *in++;
    if (byte > kRunBase) {
      if (in == end) break;  // a run cut off by the end of the file supplies nothing
      const uint32_t count = std::min<uint32_t>(byte - kRunBase, pcx::kPixels - position);
      std::memset(out + position, *in++, count);
      position += count;
    } else {
      out[position++] = byte;
    }
  }
  return position;
}

// Lines longer than 320 bytes: the bytes after a line's 320th are padding and are dropped, but a
// run may still carry on through them into the next line.
uint32_t decodePaddedLines(const uint8_t* in, const uint8_t* end, uint8_t* out,
                           uint32_t bytesPerLine) {
  uint32_t row = 0, column = 0;
  auto pixelsDone = [&] { return row * pcx::kWidth + std::min<uint32_t>(column, pcx::kWidth); };
  while (in < end && pixelsDone() < pcx::kPixels) {
    const uint8_t byte = *in++;
    uint32_t count = 1;
    uint8_t value = byte;
    if (byte > kRunBase) {
      if (in == end) break;
      count = byte - kRunBase;
      value = *in++;
    }
    while (count > 0 && row < pcx::kHeight) {
      uint32_t take;
      if (column < pcx::kWidth) {
        take = std::min(count, pcx::kWidth - column);
        std::memset(out + row * pcx::kWidth + column, value, take);
      } else {
        take = std::min(count, bytesPerLine - column);
      }
      column += take;
      count -= take;
      if (column == bytesPerLine) {
        column = 0;
        ++row;
      }
    }
  }
  return std::min<uint32_t>(pixelsDone(), pcx::kPixels);
}

}  // namespace

uint8_t decodePcxPicture(std::span<const uint8_t> file, PcxPicture& picture) {
  // No complete picture is this short; refusing it also keeps every header field inside the file.
  if (file.size() < pcx::kHeaderSize + kPaletteTail) return dos::kReadError;

  const bool eightBitOnePlane = file[0] == 10 && file[2] == 1 && file[3] == 8 && file[65] == 1;
  if (!eightBitOnePlane) return pcx::kNotEightBit;
  const int width = int(le16(file, 8)) - int(le16(file, 4)) + 1;
  const int height = int(le16(file, 10)) - int(le16(file, 6)) + 1;
  const uint32_t bytesPerLine = le16(file, 66);
  if (width != pcx::kWidth || height != pcx::kHeight || bytesPerLine < uint32_t(pcx::kWidth)) {
    return pcx::kNot320x200;
  }

  size_t dataEnd = file.size();
  picture.hasPalette = file[file.size() - kPaletteTail] == kPaletteMarker;
  if (picture.hasPalette) {
    dataEnd -= kPaletteTail;
    std::memcpy(picture.palette.data(), file.data() + dataEnd + 1, picture.palette.size());
  } else {
    picture.palette.fill(0);
  }

  picture.pixels.assign(pcx::kPixels, 0);
  const uint8_t* in = file.data() + pcx::kHeaderSize;
  const uint8_t* end = file.data() + dataEnd;
  picture.decodedPixels = bytesPerLine == uint32_t(pcx::kWidth)
                              ? decodePackedLines(in, end, picture.pixels.data())
                              : decodePaddedLines(in, end, picture.pixels.data(), bytesPerLine);
  return dos::kOk;
}

std::vector<uint8_t> encodePcxPicture(std::span<const uint8_t> pixels,
                                      const std::array<uint8_t, 768>& palette) {
  std::vector<uint8_t> file(pcx::kHeaderSize, 0);
  file[0] = 10;  // manufacturer
  file[1] = 5;   // version: with a 256-colour palette
  file[2] = 1;   // run-length encoding
  file[3] = 8;   // bits per pixel
  putLe16(file, 8, pcx::kWidth - 1);
  putLe16(file, 10, pcx::kHeight - 1);
  putLe16(file, 12, 72);  // dots per inch
  putLe16(file, 14, 72);
  file[65] = 1;  // planes
  putLe16(file, 66, pcx::kWidth);
  putLe16(file, 68, 1);  // a colour palette
  putLe16(file, 70, pcx::kWidth);
  putLe16(file, 72, pcx::kHeight);

  // A short picture is taken with 0 for the pixels it lacks.
  std::vector<uint8_t> padded;
  const uint8_t* picture = pixels.data();
  if (pixels.size() < size_t(pcx::kPixels)) {
    padded.assign(pcx::kPixels, 0);
    std::copy(pixels.begin(), pixels.end(), padded.begin());
    picture = padded.data();
  }

  // Worst case: two bytes for every pixel.
  file.resize(pcx::kHeaderSize + 2 * size_t(pcx::kPixels) + kPaletteTail);
  uint8_t* out = file.data() + pcx::kHeaderSize;
  for (int row = 0; row < pcx::kHeight; ++row) {
    const uint8_t* line = picture + row * pcx::kWidth;
    const uint8_t* lineEnd = line + pcx::kWidth;
    while (line < lineEnd) {
      const uint8_t value = *line;
      const uint8_t* runEnd = line + 1;
      const uint8_t* longest = std::min(lineEnd, line + kLongestRun);
      while (runEnd < longest && *runEnd == value) ++runEnd;
      const uint32_t count = uint32_t(runEnd - line);
      // Common readers take every byte from 192 up as a run, so such a value always goes in one.
      if (count > 1 || value >= kRunBase) *out++ = uint8_t(kRunBase + count);
      *out++ = value;
      line = runEnd;
    }
  }
  *out++ = kPaletteMarker;
  out = std::copy(palette.begin(), palette.end(), out);
  file.resize(size_t(out - file.data()));
  return file;
}

}  // namespace quilbo
