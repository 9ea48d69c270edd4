#include "convert/conversions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "assets/default_palette.h"
#include "convert/colours.h"
#include "convert/gif_writer.h"
#include "convert/gimp_palette.h"
#include "convert/png_codec.h"
#include "convert/whole_files.h"
#include "formats/animation_file.h"
#include "formats/palette_file.h"
#include "formats/pcx_picture.h"
#include "formats/sprite_file.h"
#include "platform/dos_files.h"
#include "platform/file_blocks.h"

namespace quilbo::convert {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSpriteWidth = 62, kSpriteHeight = 39;
constexpr uint32_t kPictureWidth = 320, kPictureHeight = 200;
constexpr size_t kLargestFrameFile = 2505;  // what the animation panel reads of a frame
constexpr size_t kLargestSmallFile = 1u << 20;
constexpr size_t kLargestPng = 64u << 20;

enum class Kind { kSprite, kPalette, kGimpPalette, kAnimation, kPng, kGif, kPcx, kOther };

Kind kindOf(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".spr") return Kind::kSprite;
  if (extension == ".pal") return Kind::kPalette;
  if (extension == ".gpl") return Kind::kGimpPalette;
  if (extension == ".ani") return Kind::kAnimation;
  if (extension == ".png") return Kind::kPng;
  if (extension == ".gif") return Kind::kGif;
  if (extension == ".pcx") return Kind::kPcx;
  return Kind::kOther;
}

// Names from inside files are shown with anything unprintable replaced, so that a message stays
// one line of plain text.
std::string printable(std::string_view text) {
  std::string shown;
  for (char c : text) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
  return shown;
}

// A failure: the file at fault and why.
struct Failure {
  std::string file, reason;
};

bool fail(Failure& failure, std::string file, std::string reason) {
  failure = {std::move(file), std::move(reason)};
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

// The directory a file lies in, for the files found beside it.
fs::path directoryOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// ---- Palettes ----

bool paletteFromBytes(const std::vector<uint8_t>& bytes, const std::string& file, Palette& palette,
                      Failure& failure) {
  if (bytes.size() != kPaletteFileSize)
    return fail(failure, file,
                "not a palette file (" + std::to_string(bytes.size()) + " bytes, not 768)");
  readPaletteBytes(bytes, palette);
  return true;
}

bool readPaletteFile(const std::string& path, Palette& palette, Failure& failure) {
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!readWholeFile(path, kLargestSmallFile, bytes, reason)) return fail(failure, path, reason);
  return paletteFromBytes(bytes, path, palette, failure);
}

// A palette found by name beside another file, with letter case ignored as the editor ignores
// it. `found` tells whether the file was there at all.
bool readPaletteBeside(const fs::path& directory, const std::string& name, Palette& palette,
                       bool& found, Failure& failure) {
  DosFiles files(directory);
  std::vector<uint8_t> bytes;
  uint32_t size = 0;
  const std::string shown = (directory / printable(name)).string();
  const uint8_t code = readFileBlock(files, name, bytes, kPaletteFileSize + 1, &size);
  found = code != dos::kFileNotFound;
  if (!found) return false;
  if (code != dos::kOk) return fail(failure, shown, dosReason(code));
  if (size != kPaletteFileSize)
    return fail(failure, shown, "not a palette file (" + std::to_string(size) + " bytes, not 768)");
  return paletteFromBytes(bytes, shown, palette, failure);
}

// The palette of a sprite: --palette, else pal1.pal beside the input, else the built-in one.
bool choosePalette(const ConvertRequest& request, Palette& palette, Failure& failure) {
  if (!request.palette.empty()) return readPaletteFile(request.palette, palette, failure);
  bool found = false;
  if (readPaletteBeside(directoryOf(request.input), "pal1.pal", palette, found, failure))
    return true;
  if (found) return false;
  palette = defaultPalette();
  return true;
}

// ---- Pixels ----

std::vector<uint8_t> scaled(uint32_t width, uint32_t height, const std::vector<uint8_t>& pixels,
                            int scale) {
  if (scale == 1) return pixels;
  const size_t n = size_t(scale);
  const size_t wideWidth = width * n;
  std::vector<uint8_t> wide(wideWidth * height * n);
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = wide.data() + size_t(y) * n * wideWidth;
    for (uint32_t x = 0; x < width; ++x) std::memset(row + x * n, pixels[size_t(y) * width + x], n);
    for (size_t copy = 1; copy < n; ++copy) std::memcpy(row + copy * wideWidth, row, wideWidth);
  }
  return wide;
}

bool writePng(const ConvertRequest& request, uint32_t width, uint32_t height,
              const std::vector<uint8_t>& pixels, const Palette8& palette, int transparentIndex,
              Failure& failure) {
  std::vector<uint8_t> file;
  std::string reason;
  const uint32_t n = uint32_t(request.scale);
  if (!encodeIndexedPng(width * n, height * n, scaled(width, height, pixels, request.scale),
                        palette, transparentIndex, file, reason))
    return fail(failure, request.output, reason);
  if (!writeWholeFile(request.output, file, reason)) return fail(failure, request.output, reason);
  return true;
}

bool writeOutput(const ConvertRequest& request, std::span<const uint8_t> bytes, Failure& failure) {
  std::string reason;
  if (!writeWholeFile(request.output, bytes, reason)) return fail(failure, request.output, reason);
  return true;
}

bool readInput(const ConvertRequest& request, size_t atMost, std::vector<uint8_t>& bytes,
               Failure& failure) {
  std::string reason;
  if (!readWholeFile(request.input, atMost, bytes, reason))
    return fail(failure, request.input, reason);
  return true;
}

// ---- Sprites ----

struct Sprite {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

bool spriteFromBytes(const std::vector<uint8_t>& bytes, const std::string& file, uint32_t maxWidth,
                     uint32_t maxHeight, Sprite& sprite, Failure& failure) {
  SpriteHeader header;
  if (readSpriteHeader(bytes, header) != 0) {
    if (bytes.size() < 4)
      return fail(failure, file, "not a sprite file (" + std::to_string(bytes.size()) + " bytes)");
    return fail(failure, file,
                "truncated or damaged sprite (its header says " +
                    sizeText(header.width(), header.height()) + " pixels, the file holds " +
                    std::to_string(bytes.size()) + " bytes)");
  }
  if (header.width() > maxWidth || header.height() > maxHeight)
    return fail(failure, file,
                "sprite of " + sizeText(header.width(), header.height()) + " pixels, larger than " +
                    sizeText(maxWidth, maxHeight));
  sprite.width = header.width();
  sprite.height = header.height();
  sprite.pixels.assign(bytes.begin() + 4, bytes.begin() + 4 + header.pixelCount());
  return true;
}

bool spriteToPng(const ConvertRequest& request, Failure& failure) {
  std::vector<uint8_t> bytes;
  if (!readInput(request, kLargestSmallFile, bytes, failure)) return false;
  Sprite sprite;
  if (!spriteFromBytes(bytes, request.input, kPictureWidth, kPictureHeight, sprite, failure))
    return false;
  Palette palette;
  if (!choosePalette(request, palette, failure)) return false;
  return writePng(request, sprite.width, sprite.height, sprite.pixels, widenPalette(palette),
                  request.opaque ? -1 : 0, failure);
}

bool readPngInput(const ConvertRequest& request, uint32_t maxWidth, uint32_t maxHeight,
                  PngPicture& picture, Failure& failure) {
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!readWholeFile(request.input, kLargestPng, bytes, reason) ||
      !decodePng(bytes, maxWidth, maxHeight, picture, reason))
    return fail(failure, request.input, reason);
  return true;
}

// Colour 0 is the sprite's empty pixel: an opaque pixel takes it only when no other colour comes
// as near, so that opaque black stays black where the palette has a second black.
uint8_t nearestOpaqueColour(const Palette8& palette, uint8_t r, uint8_t g, uint8_t b) {
  const uint8_t other = nearestColour(palette, r, g, b, 1);
  auto distance = [&](uint8_t i) {
    const long dr = long(palette[size_t(i) * 3]) - r, dg = long(palette[size_t(i) * 3 + 1]) - g,
               db = long(palette[size_t(i) * 3 + 2]) - b;
    return dr * dr + dg * dg + db * db;
  };
  return distance(other) <= distance(0) ? other : 0;
}

bool pngToSprite(const ConvertRequest& request, Failure& failure) {
  const uint32_t maxWidth = request.picture ? kPictureWidth : kSpriteWidth;
  const uint32_t maxHeight = request.picture ? kPictureHeight : kSpriteHeight;
  PngPicture picture;
  if (!readPngInput(request, maxWidth, maxHeight, picture, failure)) {
    if (!request.picture && failure.reason.find("larger than") != std::string::npos)
      failure.reason += ", the largest sprite (--picture allows up to 320x200)";
    return false;
  }
  // The palette matters only to an RGB picture, but one the user names must be readable.
  Palette palette;
  if ((!picture.indexed || !request.palette.empty()) && !choosePalette(request, palette, failure))
    return false;
  std::vector<uint8_t> indices;
  if (picture.indexed) {
    indices = picture.pixels;
  } else {
    const Palette8 wide = widenPalette(palette);
    std::unordered_map<uint32_t, uint8_t> known;
    indices.resize(size_t(picture.width) * picture.height);
    for (size_t i = 0; i < indices.size(); ++i) {
      const uint8_t* rgba = &picture.pixels[i * 4];
      if (rgba[3] == 0) {
        indices[i] = 0;
        continue;
      }
      if (rgba[3] != 255)
        return fail(failure, request.input,
                    "has partly transparent pixels, which a sprite cannot hold (pixel " +
                        std::to_string(i % picture.width) + "," +
                        std::to_string(i / picture.width) + ")");
      const uint32_t key = uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
      auto found = known.find(key);
      if (found == known.end())
        found = known.emplace(key, nearestOpaqueColour(wide, rgba[0], rgba[1], rgba[2])).first;
      indices[i] = found->second;
    }
  }
  std::vector<uint8_t> block(4 + indices.size());
  const uint16_t widthM1 = uint16_t(picture.width - 1), heightM1 = uint16_t(picture.height - 1);
  block[0] = uint8_t(widthM1);
  block[1] = uint8_t(widthM1 >> 8);
  block[2] = uint8_t(heightM1);
  block[3] = uint8_t(heightM1 >> 8);
  std::copy(indices.begin(), indices.end(), block.begin() + 4);
  return writeOutput(request, spriteFileBytes(block.data()), failure);
}

// ---- Palettes to and from today's files ----

bool paletteToGimp(const ConvertRequest& request, Failure& failure) {
  Palette palette;
  if (!readPaletteFile(request.input, palette, failure)) return false;
  const std::string text =
      gimpPaletteText(widenPalette(palette), printable(fs::path(request.output).stem().string()));
  return writeOutput(request, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                     failure);
}

bool gimpToPalette(const ConvertRequest& request, Failure& failure) {
  std::vector<uint8_t> bytes;
  if (!readInput(request, kLargestSmallFile, bytes, failure)) return false;
  Palette8 wide;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.find('\0') != std::string_view::npos)
    return fail(failure, request.input, "not a GIMP palette (binary data)");
  std::string reason;
  if (!readGimpPalette(text, wide, reason)) return fail(failure, request.input, reason);
  const Palette palette = narrowPalette(wide);
  return writeOutput(request, palette, failure);
}

bool paletteToSwatches(const ConvertRequest& request, Failure& failure) {
  Palette palette;
  if (!readPaletteFile(request.input, palette, failure)) return false;
  std::vector<uint8_t> pixels(256);
  for (int i = 0; i < 256; ++i) pixels[size_t(i)] = uint8_t(i);
  return writePng(request, 16, 16, pixels, widenPalette(palette), -1, failure);
}

// ---- Animations ----

struct Animation {
  AnimationRecord record;
  std::array<Sprite, kAnimationFrames> frames;  // empty where a frame has no sprite
  uint32_t width = 0, height = 0;               // the largest frame's extent
  Palette palette{};
};

bool readFrameSprite(const std::string& animationPath, int frame, const std::string& name,
                     Sprite& sprite, Failure& failure) {
  const fs::path directory = directoryOf(animationPath);
  DosFiles files(directory);
  const std::string shown = (directory / printable(name + ".spr")).string();
  const std::string which = "frame " + std::to_string(frame) + " of " +
                            fs::path(animationPath).filename().string() + ": ";
  std::vector<uint8_t> bytes;
  uint32_t size = 0;
  const uint8_t code = readFileBlock(files, name + ".spr", bytes, kLargestFrameFile + 1, &size);
  if (code != dos::kOk) return fail(failure, shown, which + dosReason(code));
  if (size > kLargestFrameFile)
    return fail(failure, shown, which + "larger than 2505 bytes, too big for an animation frame");
  if (!spriteFromBytes(bytes, shown, kSpriteWidth, kSpriteHeight, sprite, failure)) {
    failure.reason = which + failure.reason;
    return false;
  }
  return true;
}

bool readAnimation(const ConvertRequest& request, Animation& animation, Failure& failure) {
  std::vector<uint8_t> bytes;
  if (!readInput(request, kLargestSmallFile, bytes, failure)) return false;
  if (bytes.size() != kAnimationFileSize)
    return fail(failure, request.input,
                "not an animation file (" + std::to_string(bytes.size()) + " bytes, not 130)");
  animation.record = readAnimationBytes(bytes);
  const AnimationRecord& record = animation.record;
  if (record.frameNames[0].empty())
    return fail(failure, request.input, "frame 1 has no sprite, so the animation shows nothing");
  const fs::path directory = directoryOf(request.input);
  for (int k = 0; k < kAnimationFrames; ++k) {
    if (record.frameNames[size_t(k)].empty()) continue;
    Sprite& sprite = animation.frames[size_t(k)];
    if (!readFrameSprite(request.input, k + 1, record.frameNames[size_t(k)], sprite, failure))
      return false;
    animation.width = std::max(animation.width, sprite.width);
    animation.height = std::max(animation.height, sprite.height);
  }
  // The palette the animation was saved with, found beside it like its sprites.
  if (!request.palette.empty()) return readPaletteFile(request.palette, animation.palette, failure);
  const std::string paletteName =
      record.paletteName.empty() ? std::string("pal1") : record.paletteName;
  bool found = false;
  if (readPaletteBeside(directory, paletteName + ".pal", animation.palette, found, failure))
    return true;
  if (found) return false;
  if (record.paletteName.empty()) {
    animation.palette = defaultPalette();
    return true;
  }
  return fail(failure, (directory / printable(paletteName + ".pal")).string(),
              "palette of " + fs::path(request.input).filename().string() +
                  ": no such file (--palette gives another)");
}

// A sprite copied onto a picture at its top-left corner, as the preview shows a frame.
void putSprite(const Sprite& sprite, uint32_t width, std::vector<uint8_t>& picture) {
  for (uint32_t y = 0; y < sprite.height; ++y)
    std::memcpy(picture.data() + size_t(y) * width, sprite.pixels.data() + size_t(y) * sprite.width,
                sprite.width);
}

uint16_t hundredthsOf(uint16_t milliseconds) {
  return uint16_t(std::max(1, (milliseconds + 5) / 10));
}

bool animationToGif(const ConvertRequest& request, Failure& failure) {
  Animation animation;
  if (!readAnimation(request, animation, failure)) return false;
  const uint32_t width = animation.width, height = animation.height;
  // Played as the preview plays it: a frame covers only its own rectangle and leaves the rest of
  // the one before; a frame without a sprite empties the preview. A frame of time 0 passes
  // unseen, so only frames that stay on screen become GIF frames.
  std::vector<uint8_t> preview(size_t(width) * height, 0);
  std::vector<GifFrame> frames;
  for (int k = 0; k < kAnimationFrames; ++k) {
    const Sprite& sprite = animation.frames[size_t(k)];
    if (animation.record.frameNames[size_t(k)].empty())
      std::fill(preview.begin(), preview.end(), 0);
    else
      putSprite(sprite, width, preview);
    const uint16_t time = animation.record.frameTimes[size_t(k)];
    if (time > 0)
      frames.push_back({scaled(width, height, preview, request.scale), hundredthsOf(time)});
  }
  if (frames.empty()) frames.push_back({scaled(width, height, preview, request.scale), 0});
  std::vector<uint8_t> file;
  std::string reason;
  const uint32_t n = uint32_t(request.scale);
  if (!encodeAnimatedGif(width * n, height * n, frames, widenPalette(animation.palette),
                         request.opaque ? -1 : 0, file, reason))
    return fail(failure, request.output, reason);
  return writeOutput(request, file, failure);
}

bool animationToSheet(const ConvertRequest& request, Failure& failure) {
  Animation animation;
  if (!readAnimation(request, animation, failure)) return false;
  std::vector<const Sprite*> cells;
  for (int k = 0; k < kAnimationFrames; ++k)
    if (!animation.record.frameNames[size_t(k)].empty())
      cells.push_back(&animation.frames[size_t(k)]);
  // One row of cells of the largest frame's size, each frame at its cell's top-left corner.
  const uint32_t cellWidth = animation.width, height = animation.height;
  const uint32_t width = cellWidth * uint32_t(cells.size());
  std::vector<uint8_t> sheet(size_t(width) * height, 0);
  for (size_t c = 0; c < cells.size(); ++c)
    for (uint32_t y = 0; y < cells[c]->height; ++y)
      std::memcpy(sheet.data() + size_t(y) * width + c * cellWidth,
                  cells[c]->pixels.data() + size_t(y) * cells[c]->width, cells[c]->width);
  return writePng(request, width, height, sheet, widenPalette(animation.palette),
                  request.opaque ? -1 : 0, failure);
}

// ---- Pictures ----

bool pcxToPng(const ConvertRequest& request, Failure& failure) {
  std::vector<uint8_t> bytes;
  if (!readInput(request, kLargestSmallFile, bytes, failure)) return false;
  PcxPicture picture;
  const uint8_t code = decodePcxPicture(bytes, picture);
  if (code == pcx::kNotEightBit)
    return fail(failure, request.input, "not a picture of 8 bits per pixel in one plane");
  if (code == pcx::kNot320x200) return fail(failure, request.input, "not a 320x200 picture");
  if (code != 0) return fail(failure, request.input, "not a PCX picture (truncated header)");
  if (picture.decodedPixels < uint32_t(pcx::kPixels))
    return fail(
        failure, request.input,
        "truncated picture (" + std::to_string(picture.decodedPixels) + " of 64000 pixels)");
  if (!picture.hasPalette)
    return fail(failure, request.input, "has no 256-colour palette at its end");
  return writePng(request, kPictureWidth, kPictureHeight, picture.pixels, picture.palette, -1,
                  failure);
}

bool pngToPcx(const ConvertRequest& request, Failure& failure) {
  PngPicture picture;
  if (!readPngInput(request, kPictureWidth, kPictureHeight, picture, failure)) return false;
  if (picture.width != kPictureWidth || picture.height != kPictureHeight)
    return fail(
        failure, request.input,
        "is " + sizeText(picture.width, picture.height) + " pixels; a PCX picture is 320x200");
  std::vector<uint8_t> indices;
  Palette8 palette{};
  if (picture.indexed) {
    indices = picture.pixels;
    palette = picture.palette;
  } else {
    // Every colour the picture uses gets an entry of its own, in the order they first appear.
    std::unordered_map<uint32_t, uint8_t> entries;
    indices.resize(size_t(pcx::kPixels));
    for (size_t i = 0; i < indices.size(); ++i) {
      const uint8_t* rgba = &picture.pixels[i * 4];
      if (rgba[3] != 255)
        return fail(failure, request.input, "has transparent pixels, which a picture cannot hold");
      const uint32_t key = uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
      auto found = entries.find(key);
      if (found == entries.end()) {
        if (entries.size() == 256)
          return fail(failure, request.input,
                      "has more than 256 colours (reduce it to 256 or save it indexed)");
        const size_t entry = entries.size();
        std::memcpy(&palette[entry * 3], rgba, 3);
        found = entries.emplace(key, uint8_t(entry)).first;
      }
      indices[i] = found->second;
    }
  }
  return writeOutput(request, encodePcxPicture(indices, palette), failure);
}

// ---- The table of conversions ----

enum OptionUse : unsigned { kUsesPalette = 1, kUsesOpaque = 2, kUsesPicture = 4, kUsesScale = 8 };

struct Conversion {
  Kind from, to;
  const char* name;
  unsigned options;
  bool (*run)(const ConvertRequest&, Failure&);
};

constexpr Conversion kConversions[] = {
    {Kind::kSprite, Kind::kPng, ".spr -> .png", kUsesPalette | kUsesOpaque | kUsesScale,
     spriteToPng},
    {Kind::kPng, Kind::kSprite, ".png -> .spr", kUsesPalette | kUsesPicture, pngToSprite},
    {Kind::kPalette, Kind::kGimpPalette, ".pal -> .gpl", 0, paletteToGimp},
    {Kind::kGimpPalette, Kind::kPalette, ".gpl -> .pal", 0, gimpToPalette},
    {Kind::kPalette, Kind::kPng, ".pal -> .png", kUsesScale, paletteToSwatches},
    {Kind::kAnimation, Kind::kGif, ".ani -> .gif", kUsesPalette | kUsesOpaque | kUsesScale,
     animationToGif},
    {Kind::kAnimation, Kind::kPng, ".ani -> .png", kUsesPalette | kUsesOpaque | kUsesScale,
     animationToSheet},
    {Kind::kPcx, Kind::kPng, ".pcx -> .png", kUsesScale, pcxToPng},
    {Kind::kPng, Kind::kPcx, ".png -> .pcx", 0, pngToPcx},
};

std::string extensionShown(const std::string& path) {
  const std::string extension = fs::path(path).extension().string();
  return extension.empty() ? "(no extension)" : printable(extension);
}

}  // namespace

ExitCode runConversion(const ConvertRequest& request, std::string& message) {
  const Kind from = kindOf(request.input), to = kindOf(request.output);
  const Conversion* conversion = nullptr;
  for (const Conversion& c : kConversions)
    if (c.from == from && c.to == to) conversion = &c;
  if (!conversion) {
    message =
        "cannot convert " + extensionShown(request.input) + " to " + extensionShown(request.output);
    return kBadUsage;
  }
  const struct {
    bool given;
    unsigned use;
    const char* option;
  } options[] = {{!request.palette.empty(), kUsesPalette, "--palette"},
                 {request.opaque, kUsesOpaque, "--opaque"},
                 {request.picture, kUsesPicture, "--picture"},
                 {request.scaleGiven, kUsesScale, "--scale"}};
  for (const auto& option : options) {
    if (option.given && !(conversion->options & option.use)) {
      message = std::string(option.option) + " does not apply to " + conversion->name;
      return kBadUsage;
    }
  }
  Failure failure;
  if (conversion->run(request, failure)) return kDone;
  message = printable(failure.file + ": " + failure.reason);
  return kRefused;
}

}  // namespace quilbo::convert
