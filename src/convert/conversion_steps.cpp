// What every conversion does on its way: telling files apart by extension, reading the input,
// failing with a reason that names the file, and writing the output only when it is complete.
#include "convert/conversion_steps.h"

#include <cctype>
#include <cstring>

#include "convert/whole_files.h"
#include "platform/dos_files.h"

namespace quilbo::convert {

// Shared steps from which the conversions are put together. A file is read whole into memory, its
// pixels, one byte each, may be enlarged by scaled, and encodePng builds the complete PNG before
// writePng hands it to writeWholeFile, so a failed encoding never reaches the output. The steps
// that can fail return false after fail has put the file and the reason in the Outcome, and their
// callers just pass the false on.
Kind kindOf(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".spr") return Kind::kSprite;
  if (extension == ".pal") return Kind::kPalette;
  if (extension == ".gpl") return Kind::kGimpPalette;
  if (extension == ".hex") return Kind::kHexPalette;
  if (extension == ".act") return Kind::kColourTable;
  if (extension == ".ani") return Kind::kAnimation;
  if (extension == ".png") return Kind::kPng;
  if (extension == ".gif") return Kind::kGif;
  if (extension == ".pcx") return Kind::kPcx;
  return Kind::kOther;
}

std::string printable(std::string_view text) {
  std::string shown;
  for (char c : text) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
  return shown;
}

bool fail(Outcome& outcome, std::string file, std::string reason) {
  outcome.file = std::move(file);
  outcome.reason = std::move(reason);
  // Notes are remarks on a success, so those gathered before the failure are dropped. The constant
  // false lets a caller fail and return in one statement.
  outcome.notes.clear();
  return false;
}

std::string dosReason(uint8_t code) {
  switch (code) {
    case dos::kFileNotFound:
      return "no such file";
    case dos::kPathNotFound:
      return "not a plain file name";
    case dos::kAccessDenied:
      return "access denied";
    case dos::kTooManyOpenFiles:
      return "too many open files";
    default:
      return "read error";
  }
}

std::string sizeText(uint32_t width, uint32_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

fs::path directoryOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  // A bare name such as "cat.spr" has an empty parent path; "." stands for the current directory
  // instead.
  return parent.empty() ? fs::path(".") : parent;
}

std::string_view textOf(const std::vector<uint8_t>& bytes) {
  // The view borrows the vector's memory and is valid only while the vector lives and is not
  // resized. Its length comes from size(), so zero bytes do not end it.
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> scaled(uint32_t width, uint32_t height, const std::vector<uint8_t>& pixels,
                            int scale) {
  if (scale == 1) return pixels;
  const size_t n = size_t(scale);
  // n is a size_t, which makes this product and the buffer size below size_t arithmetic too.
  const size_t wideWidth = width * n;
  std::vector<uint8_t> wide(wideWidth * height * n);
  for (uint32_t y = 0; y < height; ++y) {
    // The first of the n output rows for source row y. A 2x2 picture at scale 3 has rows of 6
    // bytes, 36 in all, and source row 1 starts at 1 * 3 * 6 = 18.
    uint8_t* row = wide.data() + size_t(y) * n * wideWidth;
    // Only one output row is built pixel by pixel; the next line repeats it n - 1 times. In the
    // example, pixel (1,1) fills bytes 21 to 23 and is then copied to 27 to 29 and 33 to 35.
    for (uint32_t x = 0; x < width; ++x) std::memset(row + x * n, pixels[size_t(y) * width + x], n);
    for (size_t copy = 1; copy < n; ++copy) std::memcpy(row + copy * wideWidth, row, wideWidth);
  }
  return wide;
}

bool encodePng(const ConvertRequest& request, uint32_t width, uint32_t height,
               const std::vector<uint8_t>& pixels, const Palette8& palette, int transparentIndex,
               std::vector<uint8_t>& file, Outcome& outcome) {
  std::string reason;
  const uint32_t n = uint32_t(request.scale);
  if (!encodeIndexedPng(width * n, height * n, scaled(width, height, pixels, request.scale),
                        palette, transparentIndex, file, reason))
    return fail(outcome, request.output, reason);
  return true;
}

bool writePng(const ConvertRequest& request, uint32_t width, uint32_t height,
              const std::vector<uint8_t>& pixels, const Palette8& palette, int transparentIndex,
              Outcome& outcome) {
  std::vector<uint8_t> file;
  std::string reason;
  // encodePng has already filled the outcome, so it must not be set again here.
  if (!encodePng(request, width, height, pixels, palette, transparentIndex, file, outcome))
    return false;
  if (!writeWholeFile(request.output, file, reason)) return fail(outcome, request.output, reason);
  return true;
}

bool writeOutput(const ConvertRequest& request, std::span<const uint8_t> bytes, Outcome& outcome) {
  std::string reason;
  if (!writeWholeFile(request.output, bytes, reason)) return fail(outcome, request.output, reason);
  return true;
}

bool readInput(const ConvertRequest& request, size_t atMost, std::vector<uint8_t>& bytes,
               Outcome& outcome) {
  std::string reason;
  if (!readWholeFile(request.input, atMost, bytes, reason))
    return fail(outcome, request.input, reason);
  return true;
}

bool readPngInput(const ConvertRequest& request, uint32_t maxWidth, uint32_t maxHeight,
                  PngPicture& picture, Outcome& outcome) {
  std::vector<uint8_t> bytes;
  std::string reason;
  // Decoding runs only when the read succeeded, so reason comes from whichever of the two failed;
  // both are blamed on the input.
  if (!readWholeFile(request.input, kLargestPng, bytes, reason) ||
      !decodePng(bytes, maxWidth, maxHeight, picture, reason))
    return fail(outcome, request.input, reason);
  return true;
}

}  // namespace quilbo::convert
