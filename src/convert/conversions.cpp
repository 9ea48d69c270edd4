/*
 * Converts one input file to one output file, both kinds being told by their extensions.
 * runConversion looks the pair up in kConversions, refuses options the row does not list and
 * outputs that are the input or the palette, then calls the row's function. Those functions read
 * and check their input, build the result in memory and write last, so a refused input leaves no
 * output. The editor's palettes travel as 6-bit Palette and are widened to Palette8 for other
 * formats. Failures return false with the file and reason in Outcome, while a success may leave a
 * note there.
 */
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
#include "convert/foreign_palettes.h"
#include "convert/gif_writer.h"
#include "convert/gimp_palette.h"
#include "convert/png_codec.h"
#include "convert/sheet_json.h"
#include "convert/text_lines.h"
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

// The usual largest sprite; pngToSprite enforces it unless --picture is given, and animation
// frames have to keep to it.
constexpr uint32_t kSpriteWidth = 62, kSpriteHeight = 39;
constexpr uint32_t kPictureWidth = 320, kPictureHeight = 200;
constexpr size_t kLargestFrameFile = 2505;  // what the animation panel reads of a frame
// The caps bound how much readWholeFile accepts: 1 MiB for the small formats and 64 MiB for a PNG.
constexpr size_t kLargestSmallFile = 1u << 20;
constexpr size_t kLargestPng = 64u << 20;
constexpr uint32_t kLargestPaletteImage = 4096;  // pixels each way

// kOther stands in no row of kConversions, so it is refused as an input or output. As a --palette
// file it is still accepted and judged by its content.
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

// Only the last extension counts and letter case does not: "A.B.SPR" is a sprite. The cast to
// unsigned char is needed because tolower is undefined for negative values, which bytes above 127
// can be.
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

// Names from inside files are shown with anything unprintable replaced, so that a message stays
// one line of plain text.
std::string printable(std::string_view text) {
  std::string shown;
  for (char c : text) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
  return shown;
}

// Returns false so that callers can report and leave in one statement. The whole outcome is
// replaced, so a note set earlier is lost as well.
bool fail(Outcome& outcome, std::string file, std::string reason) {
  outcome = {std::move(file), std::move(reason), {}};
  return false;
}

// Codes without a case of their own, whatever they are, share the general "read error".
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
  // A bare name such as "a.spr" has an empty parent path; "." names the same directory in a form
  // that can be opened and joined to other names.
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

// ---- Palettes ----

bool paletteFromBytes(const std::vector<uint8_t>& bytes, const std::string& file, Palette& palette,
                      Outcome& outcome) {
  // The size is the only check made on the editor's own format, since any 768 bytes can be a
  // palette.
  if (bytes.size() != kPaletteFileSize)
    return fail(outcome, file,
                "not a palette file (" + std::to_string(bytes.size()) + " bytes, not 768)");
  readPaletteBytes(bytes, palette);
  return true;
}

std::string_view textOf(const std::vector<uint8_t>& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The 8-bit colours of a palette from another program, by the file's extension.
bool readForeignPalette(Kind kind, const std::vector<uint8_t>& bytes, Palette8& wide,
                        std::string& reason) {
  // Each reader fills wide and on failure gives a reason without the file's name, which
  // readPaletteFile adds through fail.
  switch (kind) {
    case Kind::kGimpPalette:
      if (looksBinary(textOf(bytes))) {
        reason = "not a GIMP palette (binary data)";
        return false;
      }
      return readGimpPalette(textOf(bytes), wide, reason);
    case Kind::kHexPalette:
      return readHexPalette(textOf(bytes), wide, reason);
    case Kind::kColourTable:
      return readColourTable(bytes, wide, reason);
    case Kind::kPng: {
      PngPicture picture;
      return decodePng(bytes, kLargestPaletteImage, kLargestPaletteImage, picture, reason) &&
             readPaletteImage(picture, wide, reason);
    }
    default:  // JASC-PAL text, whatever its name
      return readJascPalette(textOf(bytes), wide, reason);
  }
}

// A palette file in any form the converter reads: a GIMP palette, hex list, colour table or
// palette picture by its extension; any other name is the editor's own 768 bytes, or JASC-PAL
// text, told apart by its first line. Colours of 8 bits are narrowed to the editor's 6.
bool readPaletteFile(const std::string& path, Palette& palette, Outcome& outcome) {
  const Kind kind = kindOf(path);
  std::vector<uint8_t> bytes;
  std::string reason;
  // The kind picks the cap before anything is read, because a palette picture may be far larger
  // than a palette in text or bytes.
  if (!readWholeFile(path, kind == Kind::kPng ? kLargestPng : kLargestSmallFile, bytes, reason))
    return fail(outcome, path, reason);
  // The extension decides first; only names it does not settle are searched for JASC-PAL text. A
  // .pal file without that first line must therefore be exactly 768 bytes.
  const bool foreign = kind == Kind::kGimpPalette || kind == Kind::kHexPalette ||
                       kind == Kind::kColourTable || kind == Kind::kPng ||
                       isJascPalette(textOf(bytes));
  if (!foreign) return paletteFromBytes(bytes, path, palette, outcome);
  Palette8 wide;
  if (!readForeignPalette(kind, bytes, wide, reason)) return fail(outcome, path, reason);
  // Narrowing loses detail: 8-bit values 128 and 130 both become 32, so writing the palette out
  // again need not give the foreign file's exact colours.
  palette = narrowPalette(wide);
  return true;
}

// A palette found by name beside another file, with letter case ignored as the editor ignores
// it. `found` tells whether the file was there at all.
bool readPaletteBeside(const fs::path& directory, const std::string& name, Palette& palette,
                       bool& found, Outcome& outcome) {
  DosFiles files(directory);
  std::vector<uint8_t> bytes;
  uint32_t size = 0;
  const std::string shown = (directory / printable(name)).string();
  // One byte more than a palette is asked for, so that a longer file shows up as a wrong size
  // instead of passing as its first 768 bytes.
  const uint8_t code = readFileBlock(files, name, bytes, kPaletteFileSize + 1, &size);
  // Any other error counts as found. The callers then report a file that is there but cannot be
  // read, and do not fall back to other colours.
  found = code != dos::kFileNotFound;
  // A missing file leaves the outcome untouched, so the caller has to supply either a fallback or
  // a reason.
  if (!found) return false;
  if (code != dos::kOk) return fail(outcome, shown, dosReason(code));
  if (size != kPaletteFileSize)
    return fail(outcome, shown, "not a palette file (" + std::to_string(size) + " bytes, not 768)");
  return paletteFromBytes(bytes, shown, palette, outcome);
}

// The palette of a sprite: --palette, else pal1.pal beside the input, else the built-in one.
bool choosePalette(const ConvertRequest& request, Palette& palette, Outcome& outcome) {
  // A palette named by the user gets no note, since there is nothing to tell about where the
  // colours came from.
  if (!request.palette.empty()) return readPaletteFile(request.palette, palette, outcome);
  bool found = false;
  if (readPaletteBeside(directoryOf(request.input), "pal1.pal", palette, found, outcome)) {
    outcome.note = "colours from pal1.pal beside it";
    return true;
  }
  // The file is there but unusable; the outcome already says why, and taking the built-in colours
  // would hide it.
  if (found) return false;
  palette = defaultPalette();
  outcome.note = "colours from the built-in palette";
  return true;
}

// ---- Pixels ----

std::vector<uint8_t> scaled(uint32_t width, uint32_t height, const std::vector<uint8_t>& pixels,
                            int scale) {
  if (scale == 1) return pixels;
  // Held as size_t so that the products below are computed in that type and not in 32 bits.
  const size_t n = size_t(scale);
  const size_t wideWidth = width * n;
  std::vector<uint8_t> wide(wideWidth * height * n);
  for (uint32_t y = 0; y < height; ++y) {
    // Each source row is widened once and then copied down n - 1 times. At scale 3 the row 5, 7
    // becomes 5 5 5 7 7 7 and is stored three times.
    uint8_t* row = wide.data() + size_t(y) * n * wideWidth;
    for (uint32_t x = 0; x < width; ++x) std::memset(row + x * n, pixels[size_t(y) * width + x], n);
    for (size_t copy = 1; copy < n; ++copy) std::memcpy(row + copy * wideWidth, row, wideWidth);
  }
  return wide;
}

// Stops short of writing, because a sheet with JSON needs the finished PNG before either file is
// touched. A transparentIndex of -1 means that no colour is transparent.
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

// The dimensions are those before scaling; encodePng applies --scale to both the size and the
// pixels.
bool writePng(const ConvertRequest& request, uint32_t width, uint32_t height,
              const std::vector<uint8_t>& pixels, const Palette8& palette, int transparentIndex,
              Outcome& outcome) {
  std::vector<uint8_t> file;
  std::string reason;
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

// Too large a file is refused here with the input named as the file at fault, so callers simply
// pass the false on.
bool readInput(const ConvertRequest& request, size_t atMost, std::vector<uint8_t>& bytes,
               Outcome& outcome) {
  std::string reason;
  if (!readWholeFile(request.input, atMost, bytes, reason))
    return fail(outcome, request.input, reason);
  return true;
}

// ---- Sprites ----

struct Sprite {
  // One palette index per pixel, row by row without padding, so pixels holds width * height bytes.
  // The header is not part of it.
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

bool spriteFromBytes(const std::vector<uint8_t>& bytes, const std::string& file, uint32_t maxWidth,
                     uint32_t maxHeight, Sprite& sprite, Outcome& outcome) {
  SpriteHeader header;
  // With fewer than 4 bytes there is no complete header to quote, so that message gives just the
  // file's size.
  if (readSpriteHeader(bytes, header) != 0) {
    if (bytes.size() < 4)
      return fail(outcome, file, "not a sprite file (" + std::to_string(bytes.size()) + " bytes)");
    return fail(outcome, file,
                "truncated or damaged sprite (its header says " +
                    sizeText(header.width(), header.height()) + " pixels, the file holds " +
                    std::to_string(bytes.size()) + " bytes)");
  }
  // The caller sets the limits: 320x200 for a sprite converted alone, 62x39 for an animation
  // frame.
  if (header.width() > maxWidth || header.height() > maxHeight)
    return fail(outcome, file,
                "sprite of " + sizeText(header.width(), header.height()) + " pixels, larger than " +
                    sizeText(maxWidth, maxHeight));
  sprite.width = header.width();
  sprite.height = header.height();
  // The pixels start after the 4 header bytes, and anything beyond the header's pixel count is
  // left out. The copy depends on readSpriteHeader having refused a file too short for that count.
  sprite.pixels.assign(bytes.begin() + 4, bytes.begin() + 4 + header.pixelCount());
  return true;
}

// The sprite is checked before a palette is looked for, so a bad sprite is reported even when the
// palette is bad too.
bool spriteToPng(const ConvertRequest& request, Outcome& outcome) {
  std::vector<uint8_t> bytes;
  if (!readInput(request, kLargestSmallFile, bytes, outcome)) return false;
  Sprite sprite;
  if (!spriteFromBytes(bytes, request.input, kPictureWidth, kPictureHeight, sprite, outcome))
    return false;
  Palette palette;
  if (!choosePalette(request, palette, outcome)) return false;
  return writePng(request, sprite.width, sprite.height, sprite.pixels, widenPalette(palette),
                  request.opaque ? -1 : 0, outcome);
}

// Reading and decoding share one reason, and both blame the input. The limits go to decodePng, so
// an oversized picture is refused there.
bool readPngInput(const ConvertRequest& request, uint32_t maxWidth, uint32_t maxHeight,
                  PngPicture& picture, Outcome& outcome) {
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!readWholeFile(request.input, kLargestPng, bytes, reason) ||
      !decodePng(bytes, maxWidth, maxHeight, picture, reason))
    return fail(outcome, request.input, reason);
  return true;
}

// Colour 0 is the sprite's empty pixel: an opaque pixel takes it only when no other colour comes
// as near, so that opaque black stays black where the palette has a second black.
uint8_t nearestOpaqueColour(const Palette8& palette, uint8_t r, uint8_t g, uint8_t b) {
  // Starting at entry 1 keeps colour 0 out of the search; it is compared separately below.
  const uint8_t other = nearestColour(palette, r, g, b, 1);
  auto distance = [&](uint8_t i) {
    const long dr = long(palette[size_t(i) * 3]) - r, dg = long(palette[size_t(i) * 3 + 1]) - g,
               db = long(palette[size_t(i) * 3 + 2]) - b;
    return dr * dr + dg * dg + db * db;
  };
  // The tie goes to the other entry. If entries 0 and 5 are both black, opaque black becomes 5; if
  // only entry 0 is black, it becomes 0 and turns into an empty pixel.
  return distance(other) <= distance(0) ? other : 0;
}

// An indexed PNG hands over its indices unchanged, whatever colours its own palette holds. An RGB
// one is matched pixel by pixel to the chosen palette.
bool pngToSprite(const ConvertRequest& request, Outcome& outcome) {
  const uint32_t maxWidth = request.picture ? kPictureWidth : kSpriteWidth;
  const uint32_t maxHeight = request.picture ? kPictureHeight : kSpriteHeight;
  PngPicture picture;
  if (!readPngInput(request, maxWidth, maxHeight, picture, outcome)) {
    // The hint depends on the words "larger than" in the reason from decodePng; if they change
    // there, the hint silently disappears.
    if (!request.picture && outcome.reason.find("larger than") != std::string::npos)
      outcome.reason += ", the largest sprite (--picture allows up to 320x200)";
    return false;
  }
  // The palette matters only to an RGB picture, but one the user names must be readable.
  Palette palette;
  // For an indexed picture without --palette the call is skipped and palette stays unset, so it
  // may be read only in the RGB branch below. Skipping it also means no note about colours that
  // played no part.
  if ((!picture.indexed || !request.palette.empty()) && !choosePalette(request, palette, outcome))
    return false;
  std::vector<uint8_t> indices;
  if (picture.indexed) {
    indices = picture.pixels;
  } else {
    const Palette8 wide = widenPalette(palette);
    // Remembers the answer for each colour, so the search through the palette runs once per
    // distinct colour and not once per pixel.
    std::unordered_map<uint32_t, uint8_t> known;
    indices.resize(size_t(picture.width) * picture.height);
    for (size_t i = 0; i < indices.size(); ++i) {
      // A picture that is not indexed has four bytes per pixel: red, green, blue and alpha.
      const uint8_t* rgba = &picture.pixels[i * 4];
      // A fully transparent pixel becomes the empty colour 0 whatever its red, green and blue say.
      if (rgba[3] == 0) {
        indices[i] = 0;
        continue;
      }
      if (rgba[3] != 255)
        return fail(outcome, request.input,
                    "has partly transparent pixels, which a sprite cannot hold (pixel " +
                        std::to_string(i % picture.width) + "," +
                        std::to_string(i / picture.width) + ")");
      // The three components are packed into one number: 1, 2, 3 gives 0x010203. Alpha can be left
      // out because it is 255 by now.
      const uint32_t key = uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
      auto found = known.find(key);
      if (found == known.end())
        found = known.emplace(key, nearestOpaqueColour(wide, rgba[0], rgba[1], rgba[2])).first;
      indices[i] = found->second;
    }
  }
  std::vector<uint8_t> block(4 + indices.size());
  // Sizes are stored less one, low byte first: a width of 320 becomes 319, written as 63 and 1.
  const uint16_t widthM1 = uint16_t(picture.width - 1), heightM1 = uint16_t(picture.height - 1);
  block[0] = uint8_t(widthM1);
  block[1] = uint8_t(widthM1 >> 8);
  block[2] = uint8_t(heightM1);
  block[3] = uint8_t(heightM1 >> 8);
  std::copy(indices.begin(), indices.end(), block.begin() + 4);
  return writeOutput(request, spriteFileBytes(block.data()), outcome);
}

// ---- Palettes to and from today's files ----

bool paletteToGimp(const ConvertRequest& request, Outcome& outcome) {
  Palette palette;
  if (!readPaletteFile(request.input, palette, outcome)) return false;
  // The palette's title is the output's name without its extension, made printable so that a line
  // break in a file name cannot add a line to the text.
  const std::string text =
      gimpPaletteText(widenPalette(palette), printable(fs::path(request.output).stem().string()));
  return writeOutput(request, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                     outcome);
}

// Serves every row that ends in a palette, since readPaletteFile already tells the input forms
// apart. From .pal to .pal it turns JASC-PAL text into the editor's 768 bytes.
bool anyToPalette(const ConvertRequest& request, Outcome& outcome) {
  Palette palette;
  if (!readPaletteFile(request.input, palette, outcome)) return false;
  return writeOutput(request, palette, outcome);
}

bool paletteToHex(const ConvertRequest& request, Outcome& outcome) {
  Palette palette;
  if (!readPaletteFile(request.input, palette, outcome)) return false;
  // The text holds 8-bit components, so the 6-bit values are widened first and full brightness,
  // 63, is written as 255.
  const std::string text = hexPaletteText(widenPalette(palette));
  return writeOutput(request, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                     outcome);
}

bool paletteToSwatches(const ConvertRequest& request, Outcome& outcome) {
  Palette palette;
  if (!readPaletteFile(request.input, palette, outcome)) return false;
  std::vector<uint8_t> pixels(256);
  // Each pixel is its own index, which puts entry i at column i % 16 and row i / 16: entry 37 is
  // in column 5 of row 2. Colour 0 is kept opaque below, because here it is a swatch like the
  // others.
  for (int i = 0; i < 256; ++i) pixels[size_t(i)] = uint8_t(i);
  return writePng(request, 16, 16, pixels, widenPalette(palette), -1, outcome);
}

// ---- Animations ----

struct Animation {
  // Frame names and times keep their place in the record, and frames uses the same index, so a gap
  // in one is a gap in the other.
  AnimationRecord record;
  std::array<Sprite, kAnimationFrames> frames;  // empty where a frame has no sprite
  uint32_t width = 0, height = 0;               // the largest frame's extent
  Palette palette{};
};

// The frame number is the one shown to the user and counts from 1. Each reason starts with it and
// the animation's name, because the file at fault is the sprite and not the input.
bool readFrameSprite(const std::string& animationPath, int frame, const std::string& name,
                     Sprite& sprite, Outcome& outcome) {
  const fs::path directory = directoryOf(animationPath);
  DosFiles files(directory);
  const std::string shown = (directory / printable(name + ".spr")).string();
  const std::string which = "frame " + std::to_string(frame) + " of " +
                            fs::path(animationPath).filename().string() + ": ";
  std::vector<uint8_t> bytes;
  uint32_t size = 0;
  // The extra byte lets a file over the limit be noticed and refused, not cut off and used.
  const uint8_t code = readFileBlock(files, name + ".spr", bytes, kLargestFrameFile + 1, &size);
  if (code != dos::kOk) return fail(outcome, shown, which + dosReason(code));
  if (size > kLargestFrameFile)
    return fail(outcome, shown, which + "larger than 2505 bytes, too big for an animation frame");
  if (!spriteFromBytes(bytes, shown, kSpriteWidth, kSpriteHeight, sprite, outcome)) {
    // spriteFromBytes knows nothing of animations, so its reason gets the frame added afterwards.
    outcome.reason = which + outcome.reason;
    return false;
  }
  return true;
}

// Loads the record, then every named sprite, then the palette. One bad sprite refuses the whole
// animation.
bool readAnimation(const ConvertRequest& request, Animation& animation, Outcome& outcome) {
  std::vector<uint8_t> bytes;
  if (!readInput(request, kLargestSmallFile, bytes, outcome)) return false;
  if (bytes.size() != kAnimationFileSize)
    return fail(outcome, request.input,
                "not an animation file (" + std::to_string(bytes.size()) + " bytes, not 130)");
  animation.record = readAnimationBytes(bytes);
  const AnimationRecord& record = animation.record;
  // This check also guarantees at least one sprite, so width, height and the number of sheet cells
  // are above zero for the callers.
  if (record.frameNames[0].empty())
    return fail(outcome, request.input, "frame 1 has no sprite, so the animation shows nothing");
  const fs::path directory = directoryOf(request.input);
  for (int k = 0; k < kAnimationFrames; ++k) {
    // A gap is no error; its Sprite stays empty and the callers look at the name again to tell.
    if (record.frameNames[size_t(k)].empty()) continue;
    Sprite& sprite = animation.frames[size_t(k)];
    if (!readFrameSprite(request.input, k + 1, record.frameNames[size_t(k)], sprite, outcome))
      return false;
    // Width and height are maximised separately: frames of 10x30 and 20x5 give 20x30, a size
    // neither of them has.
    animation.width = std::max(animation.width, sprite.width);
    animation.height = std::max(animation.height, sprite.height);
  }
  // The palette the animation was saved with, found beside it like its sprites.
  if (!request.palette.empty()) return readPaletteFile(request.palette, animation.palette, outcome);
  // An animation that names no palette is treated like a single sprite and looks for pal1.pal.
  const std::string paletteName =
      record.paletteName.empty() ? std::string("pal1") : record.paletteName;
  bool found = false;
  if (readPaletteBeside(directory, paletteName + ".pal", animation.palette, found, outcome)) {
    // The note is for colours the animation did not ask for; a palette it names itself is used
    // without one.
    if (record.paletteName.empty()) outcome.note = "colours from pal1.pal beside it";
    return true;
  }
  if (found) return false;
  // The built-in colours stand in only when no palette was named. If a named one is missing, the
  // animation is refused, since it would come out in the wrong colours.
  if (record.paletteName.empty()) {
    animation.palette = defaultPalette();
    outcome.note = "colours from the built-in palette";
    return true;
  }
  return fail(outcome, (directory / printable(paletteName + ".pal")).string(),
              "palette of " + fs::path(request.input).filename().string() +
                  ": no such file (--palette gives another)");
}

// A sprite copied onto a picture at its top-left corner, as the preview shows a frame.
void putSprite(const Sprite& sprite, uint32_t width, std::vector<uint8_t>& picture) {
  // The parameter width is the picture's row length and must be at least the sprite's, or rows
  // would run into each other; readAnimation's maximum ensures that. Pixels of colour 0 are copied
  // too and erase what was there.
  for (uint32_t y = 0; y < sprite.height; ++y)
    std::memcpy(picture.data() + size_t(y) * width, sprite.pixels.data() + size_t(y) * sprite.width,
                sprite.width);
}

// Rounds to the nearest hundredth but never down to 0: 44 ms becomes 4, 45 becomes 5 and 3 becomes
// 1. The largest time, 65535, gives 6554 and still fits.
uint16_t hundredthsOf(uint16_t milliseconds) {
  return uint16_t(std::max(1, (milliseconds + 5) / 10));
}

bool animationToGif(const ConvertRequest& request, Outcome& outcome) {
  Animation animation;
  if (!readAnimation(request, animation, outcome)) return false;
  const uint32_t width = animation.width, height = animation.height;
  // Played as the preview plays it: a frame covers only its own rectangle and leaves the rest of
  // the one before; a frame without a sprite empties the preview. A frame of time 0 passes
  // unseen, so only frames that stay on screen become GIF frames.
  std::vector<uint8_t> preview(size_t(width) * height, 0);
  std::vector<GifFrame> frames;
  for (int k = 0; k < kAnimationFrames; ++k) {
    const Sprite& sprite = animation.frames[size_t(k)];
    // The name decides and not the sprite's size, as in readAnimation.
    if (animation.record.frameNames[size_t(k)].empty())
      std::fill(preview.begin(), preview.end(), 0);
    else
      putSprite(sprite, width, preview);
    // Tested after the preview has changed, because a frame of time 0 still leaves its pixels for
    // the next one to be drawn over.
    const uint16_t time = animation.record.frameTimes[size_t(k)];
    if (time > 0)
      frames.push_back({scaled(width, height, preview, request.scale), hundredthsOf(time)});
  }
  // When all times are 0 the loop adds nothing, so the state after the last frame is written as a
  // single still image.
  if (frames.empty()) frames.push_back({scaled(width, height, preview, request.scale), 0});
  std::vector<uint8_t> file;
  std::string reason;
  const uint32_t n = uint32_t(request.scale);
  if (!encodeAnimatedGif(width * n, height * n, frames, widenPalette(animation.palette),
                         request.opaque ? -1 : 0, file, reason))
    return fail(outcome, request.output, reason);
  return writeOutput(request, file, outcome);
}

// Takes the PNG already encoded, because the JSON can be refused for its names before any file is
// begun.
bool writeSheetWithJson(const ConvertRequest& request, const std::vector<uint8_t>& png,
                        const std::vector<SheetFrame>& frames, uint32_t width, uint32_t height,
                        Outcome& outcome) {
  const std::string image = fs::path(request.output).filename().string();
  // "walk.png" gets "walk.json" in the same directory. The JSON itself refers to the image by file
  // name alone, so the two can be moved together.
  const std::string jsonPath = fs::path(request.output).replace_extension(".json").string();
  // Checking the first frame's name is enough, as the names differ only in the number at the end.
  // The list must not be empty, which animationToSheet ensures.
  if (!fitsJsonString(image) || !fitsJsonString(frames.front().name))
    return fail(outcome, request.output, "its name is not UTF-8 text, which JSON cannot hold");
  const uint32_t n = uint32_t(request.scale);
  const std::string text = sheetJson(frames, {image, width * n, height * n, request.scale});
  const std::span json(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // The sheet and its JSON appear together or not at all.
  PendingFile sheetFile, jsonFile;
  std::string reason;
  // Both files are written in full before either is kept, so a failure while writing the JSON
  // returns before the sheet has taken its place.
  if (!sheetFile.write(request.output, png, reason)) return fail(outcome, request.output, reason);
  if (!jsonFile.write(jsonPath, json, reason)) return fail(outcome, jsonPath, reason);
  if (!sheetFile.keep(reason)) return fail(outcome, request.output, reason);
  if (!jsonFile.keep(reason)) return fail(outcome, jsonPath, reason);
  return true;
}

bool animationToSheet(const ConvertRequest& request, Outcome& outcome) {
  Animation animation;
  if (!readAnimation(request, animation, outcome)) return false;
  std::vector<const Sprite*> cells;
  std::vector<uint16_t> times;
  for (int k = 0; k < kAnimationFrames; ++k) {
    // Only frames without a sprite are left out. A frame of time 0 gets a cell here, unlike in the
    // GIF, and its time goes into the JSON as it is.
    if (animation.record.frameNames[size_t(k)].empty()) continue;
    // These pointers lead into animation.frames, so the animation must outlive cells and must not
    // be changed while they are in use.
    cells.push_back(&animation.frames[size_t(k)]);
    times.push_back(animation.record.frameTimes[size_t(k)]);
  }
  // One row of cells of the largest frame's size, each frame at its cell's top-left corner.
  const uint32_t cellWidth = animation.width, height = animation.height;
  // Based on the cells and not on all frames, so gaps in the animation leave no holes: three
  // sprites with cells 20 wide make a sheet of 60.
  const uint32_t width = cellWidth * uint32_t(cells.size());
  std::vector<uint8_t> sheet(size_t(width) * height, 0);
  // With cells 20 wide and three of them, row 1 of the third starts at 60 + 2 * 20 = 100. A
  // smaller sprite leaves the rest of its cell at colour 0.
  for (size_t c = 0; c < cells.size(); ++c)
    for (uint32_t y = 0; y < cells[c]->height; ++y)
      std::memcpy(sheet.data() + size_t(y) * width + c * cellWidth,
                  cells[c]->pixels.data() + size_t(y) * cells[c]->width, cells[c]->width);
  // Without --json the sheet is an ordinary PNG and needs none of the work below.
  if (!request.json)
    return writePng(request, width, height, sheet, widenPalette(animation.palette),
                    request.opaque ? -1 : 0, outcome);
  std::vector<uint8_t> png;
  if (!encodePng(request, width, height, sheet, widenPalette(animation.palette),
                 request.opaque ? -1 : 0, png, outcome))
    return false;
  // Rectangles in the sheet's own pixels, so scaled with it; each frame is named after the
  // animation and counted from 0, as sprite-sheet tools name them.
  const uint32_t n = uint32_t(request.scale);
  // The names come from the input while the image name comes from the output. Numbers count cells,
  // so after a gap they differ from the frame's place in the animation.
  const std::string stem = fs::path(request.input).stem().string();
  std::vector<SheetFrame> frames;
  // At scale 2 and a cell width of 20, the third frame starts at x = 2 * 20 * 2 = 80. The frame's
  // own size and its cell's size are both passed on, since a small frame does not fill its cell.
  for (size_t c = 0; c < cells.size(); ++c)
    frames.push_back({stem + " " + std::to_string(c), uint32_t(c) * cellWidth * n, 0,
                      cells[c]->width * n, cells[c]->height * n, cellWidth * n, height * n,
                      times[c]});
  return writeSheetWithJson(request, png, frames, width, height, outcome);
}

// ---- Pictures ----

bool pcxToPng(const ConvertRequest& request, Outcome& outcome) {
  // The checks below follow the decoder's result: first its error code, then whether all the
  // pixels arrived, then the palette.
  std::vector<uint8_t> bytes;
  if (!readInput(request, kLargestSmallFile, bytes, outcome)) return false;
  PcxPicture picture;
  const uint8_t code = decodePcxPicture(bytes, picture);
  if (code == pcx::kNotEightBit)
    return fail(outcome, request.input, "not a picture of 8 bits per pixel in one plane");
  if (code == pcx::kNot320x200) return fail(outcome, request.input, "not a 320x200 picture");
  if (code != 0) return fail(outcome, request.input, "not a PCX picture (truncated header)");
  // A picture that ends early does not count as a decoder error, so the number of pixels has to be
  // checked here before they are used.
  if (picture.decodedPixels < uint32_t(pcx::kPixels))
    return fail(
        outcome, request.input,
        "truncated picture (" + std::to_string(picture.decodedPixels) + " of 64000 pixels)");
  if (!picture.hasPalette)
    return fail(outcome, request.input, "has no 256-colour palette at its end");
  // The picture brings its own 8-bit palette, so no palette is chosen and nothing is widened. All
  // its colours are written as opaque.
  return writePng(request, kPictureWidth, kPictureHeight, picture.pixels, picture.palette, -1,
                  outcome);
}

bool pngToPcx(const ConvertRequest& request, Outcome& outcome) {
  PngPicture picture;
  if (!readPngInput(request, kPictureWidth, kPictureHeight, picture, outcome)) return false;
  // The limits given to decodePng refuse only larger pictures; a smaller one gets this far and
  // would not fill the fixed size.
  if (picture.width != kPictureWidth || picture.height != kPictureHeight)
    return fail(
        outcome, request.input,
        "is " + sizeText(picture.width, picture.height) + " pixels; a PCX picture is 320x200");
  std::vector<uint8_t> indices;
  // Starts out as zeros, so entries the picture does not use are written as black.
  Palette8 palette{};
  if (picture.indexed) {
    // Indices and colours are taken over together, so the picture keeps its look and its
    // numbering.
    indices = picture.pixels;
    palette = picture.palette;
  } else {
    // Every colour the picture uses gets an entry of its own, in the order they first appear.
    std::unordered_map<uint32_t, uint8_t> entries;
    indices.resize(size_t(pcx::kPixels));
    for (size_t i = 0; i < indices.size(); ++i) {
      const uint8_t* rgba = &picture.pixels[i * 4];
      // Here even full transparency is refused, while pngToSprite has colour 0 to put in its
      // place.
      if (rgba[3] != 255)
        return fail(outcome, request.input, "has transparent pixels, which a picture cannot hold");
      const uint32_t key = uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
      auto found = entries.find(key);
      if (found == entries.end()) {
        // Reached only for a colour not seen before, so a picture of exactly 256 colours passes
        // and the next new one is refused. That also keeps entry within 255, which its stored type
        // needs.
        if (entries.size() == 256)
          return fail(outcome, request.input,
                      "has more than 256 colours (reduce it to 256 or save it indexed)");
        const size_t entry = entries.size();
        // Copies red, green and blue and leaves out the alpha that follows them.
        std::memcpy(&palette[entry * 3], rgba, 3);
        found = entries.emplace(key, uint8_t(entry)).first;
      }
      indices[i] = found->second;
    }
  }
  return writeOutput(request, encodePcxPicture(indices, palette), outcome);
}

// ---- The table of conversions ----

enum OptionUse : unsigned {
  // Each option has a bit of its own so that a row can combine them: palette, opaque and scale
  // make 1 + 2 + 8 = 11.
  kUsesPalette = 1,
  kUsesOpaque = 2,
  kUsesPicture = 4,
  kUsesScale = 8,
  kUsesJson = 16
};

struct Conversion {
  // The function in run may count on its options having been checked. When it returns false it
  // must have filled the outcome, usually through fail.
  Kind from, to;
  const char* name;
  unsigned options;
  bool (*run)(const ConvertRequest&, Outcome&);
};

// Each pair of kinds stands here once; if one were repeated, the search in runConversion would
// take the later row. An options value of 0 means that every checked option is refused. A new row
// should also be described in usageText.
constexpr Conversion kConversions[] = {
    {Kind::kSprite, Kind::kPng, ".spr -> .png", kUsesPalette | kUsesOpaque | kUsesScale,
     spriteToPng},
    {Kind::kPng, Kind::kSprite, ".png -> .spr", kUsesPalette | kUsesPicture, pngToSprite},
    {Kind::kPalette, Kind::kGimpPalette, ".pal -> .gpl", 0, paletteToGimp},
    {Kind::kGimpPalette, Kind::kPalette, ".gpl -> .pal", 0, anyToPalette},
    {Kind::kHexPalette, Kind::kPalette, ".hex -> .pal", 0, anyToPalette},
    {Kind::kColourTable, Kind::kPalette, ".act -> .pal", 0, anyToPalette},
    {Kind::kPng, Kind::kPalette, ".png -> .pal", 0, anyToPalette},
    {Kind::kPalette, Kind::kPalette, ".pal -> .pal", 0, anyToPalette},
    {Kind::kPalette, Kind::kHexPalette, ".pal -> .hex", 0, paletteToHex},
    {Kind::kPalette, Kind::kPng, ".pal -> .png", kUsesScale, paletteToSwatches},
    {Kind::kAnimation, Kind::kGif, ".ani -> .gif", kUsesPalette | kUsesOpaque | kUsesScale,
     animationToGif},
    {Kind::kAnimation, Kind::kPng, ".ani -> .png",
     kUsesPalette | kUsesOpaque | kUsesScale | kUsesJson, animationToSheet},
    {Kind::kPcx, Kind::kPng, ".pcx -> .png", kUsesScale, pcxToPng},
    {Kind::kPng, Kind::kPcx, ".png -> .pcx", 0, pngToPcx},
};

// A name without an extension would leave a hole in the message, so it is spelled out.
std::string extensionShown(const std::string& path) {
  const std::string extension = fs::path(path).extension().string();
  return extension.empty() ? "(no extension)" : printable(extension);
}

}  // namespace

// Empty parts vanish together with their separator, so callers can pass a field that may be blank:
// "a.spr", "" and "read error" become "a.spr: read error". Each part goes through printable, which
// turns a line break into a question mark.
std::string messageLine(std::initializer_list<std::string_view> parts) {
  std::string line;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (!line.empty()) line += ": ";
    line += printable(part);
  }
  return line;
}

// Everything that can be judged from the request is checked before the conversion runs. A pair or
// option that does not fit is bad usage, while trouble with the files themselves is a refusal.
ExitCode runConversion(const ConvertRequest& request, Outcome& outcome) {
  outcome = Outcome{};
  const Kind from = kindOf(request.input), to = kindOf(request.output);
  const Conversion* conversion = nullptr;
  for (const Conversion& c : kConversions)
    if (c.from == from && c.to == to) conversion = &c;
  if (!conversion) {
    outcome.reason =
        "cannot convert " + extensionShown(request.input) + " to " + extensionShown(request.output);
    return kBadUsage;
  }
  // Pairs each option the user may have given with its bit and its name. A new option needs an
  // entry here, or it would be ignored without a word where it does not apply.
  const struct {
    bool given;
    unsigned use;
    const char* option;
  } options[] = {{!request.palette.empty(), kUsesPalette, "--palette"},
                 {request.opaque, kUsesOpaque, "--opaque"},
                 {request.picture, kUsesPicture, "--picture"},
                 {request.scaleGiven, kUsesScale, "--scale"},
                 {request.json, kUsesJson, "--json"}};
  for (const auto& option : options) {
    if (option.given && !(conversion->options & option.use)) {
      outcome.reason = std::string(option.option) + " does not apply to " + conversion->name;
      return kBadUsage;
    }
  }
  // A palette converted to a palette keeps its extension, so its output may be the input itself.
  if (sameFile(request.input, request.output)) {
    fail(outcome, request.input, "is also the output, which would overwrite it");
    return kRefused;
  }
  // Possible because a palette may itself be a picture: a sprite converted to a PNG with that same
  // PNG as --palette would destroy it.
  if (!request.palette.empty() && sameFile(request.palette, request.output)) {
    fail(outcome, request.palette, "is the palette and also the output, which would overwrite it");
    return kRefused;
  }
  if (conversion->run(request, outcome)) return kDone;
  // The note tells where the colours of the output came from, and after a failure there is no
  // output for it to describe.
  outcome.note.clear();
  return kRefused;
}

}  // namespace quilbo::convert
