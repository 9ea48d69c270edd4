#pragma once
// What every conversion does on its way: telling files apart by extension, reading the input,
// failing with a reason that names the file, and writing the output only when it is complete.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/command_line.h"
#include "convert/conversions.h"
#include "formats/colours.h"
#include "formats/png_codec.h"

namespace quilbo::convert {

namespace fs = std::filesystem;

constexpr uint32_t kSpriteWidth = 62, kSpriteHeight = 39;
constexpr uint32_t kPictureWidth = 320, kPictureHeight = 200;
constexpr size_t kLargestFrameFile = 2505;  // what the animation panel reads of a frame
constexpr size_t kLargestSmallFile = 1u << 20;
constexpr size_t kLargestPng = 64u << 20;
constexpr uint32_t kLargestPaletteImage = 4096;  // pixels each way

// The kinds of file the converter knows, by extension in any letter case.
enum class Kind {
  kSprite,
  kPalette,
  kGimpPalette,
  kHexPalette,
  kColourTable,
  kAnimation,
  kPng,
  kGif,
  kPcx,
  kOther
};

Kind kindOf(const std::string& path);

// Names from inside files are shown with anything unprintable replaced, so that a message stays
// one line of plain text.
std::string printable(std::string_view text);

// Sets the outcome to a failure of that file, for that reason; always false.
bool fail(Outcome& outcome, std::string file, std::string reason);

// The reason for a failed read of the program's own file layer.
std::string dosReason(uint8_t code);

// "WxH".
std::string sizeText(uint32_t width, uint32_t height);

// The directory a file lies in, for the files found beside it.
fs::path directoryOf(const std::string& path);

// The bytes of a file as text.
std::string_view textOf(const std::vector<uint8_t>& bytes);

// The picture enlarged scale times, each pixel a sharp square.
std::vector<uint8_t> scaled(uint32_t width, uint32_t height, const std::vector<uint8_t>& pixels,
                            int scale);

// The indexed PNG of the picture at the request's scale, in memory or as the output.
bool encodePng(const ConvertRequest& request, uint32_t width, uint32_t height,
               const std::vector<uint8_t>& pixels, const Palette8& palette, int transparentIndex,
               std::vector<uint8_t>& file, Outcome& outcome);
bool writePng(const ConvertRequest& request, uint32_t width, uint32_t height,
              const std::vector<uint8_t>& pixels, const Palette8& palette, int transparentIndex,
              Outcome& outcome);

bool writeOutput(const ConvertRequest& request, std::span<const uint8_t> bytes, Outcome& outcome);
bool readInput(const ConvertRequest& request, size_t atMost, std::vector<uint8_t>& bytes,
               Outcome& outcome);
bool readPngInput(const ConvertRequest& request, uint32_t maxWidth, uint32_t maxHeight,
                  PngPicture& picture, Outcome& outcome);

}  // namespace quilbo::convert
