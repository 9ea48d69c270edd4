// Thumbnails of the editor's files for file managers, drawn as the editor shows them.
#include "convert/thumbnail.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "assets/default_palette.h"
#include "convert/whole_files.h"
#include "formats/animation_file.h"
#include "formats/palette_file.h"
#include "formats/sprite_file.h"

namespace quilbo::convert {

namespace {

// The editor's limits: a sprite file of 2506 bytes or more is refused before it is read, and a
// sprite must fit the 62 x 39 sprite area.
constexpr size_t kLargestSpriteFile = 2505;
constexpr uint32_t kSpriteWidth = 62, kSpriteHeight = 39;
// The editor keeps the palette it starts with while an animation names this one.
constexpr const char* kStartPaletteName = "pal1";
// A folder is searched this far for a name in another letter case, so that a huge folder
// cannot hold a thumbnail up.
constexpr int kLargestFolderSearch = 100000;

enum class Kind { kSprite, kPalette, kAnimation, kUnknown };

std::string lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

Kind kindByName(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = base.rfind('.');
  if (dot == std::string::npos) return Kind::kUnknown;
  const std::string extension = lowered(base.substr(dot));
  if (extension == ".spr") return Kind::kSprite;
  if (extension == ".pal") return Kind::kPalette;
  if (extension == ".ani") return Kind::kAnimation;
  return Kind::kUnknown;
}

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Reads at most atMost + 1 bytes, so that a longer file shows itself as such, of an ordinary file
// only: a pipe or a device under a sprite's name is neither waited on nor read.
bool readSmallFile(const std::string& path, size_t atMost, std::vector<uint8_t>& bytes,
                   std::string& reason) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    reason = errno == ENOENT ? "no such file" : std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = "not an ordinary file";
    ::close(fd);
    return false;
  }
  bytes.resize(atMost + 1);
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  ::close(fd);
  bytes.resize(got);
  return true;
}

// The file a name from an animation stands for beside it, as the editor finds it: the exact
// name, else one that differs only in letter case (the first in name order). A name that could
// lead out of the folder finds nothing.
bool findBeside(const std::string& directory, const std::string& name, std::string& path) {
  for (unsigned char c : name)
    if (c <= ' ' || c >= 0x7F || c == '/' || c == '\\') return false;
  const std::string exact = directory + "/" + name;
  struct stat info {};
  if (::stat(exact.c_str(), &info) == 0) {
    path = exact;
    return true;
  }
  DIR* folder = ::opendir(directory.c_str());
  if (!folder) return false;
  const std::string wanted = lowered(name);
  std::string found;
  int seen = 0;
  while (const dirent* entry = ::readdir(folder)) {
    if (++seen > kLargestFolderSearch) break;
    const std::string candidate = entry->d_name;
    if (lowered(candidate) == wanted && (found.empty() || candidate < found)) found = candidate;
  }
  ::closedir(folder);
  if (found.empty()) return false;
  path = directory + "/" + found;
  return true;
}

struct Picture {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// A sprite the editor loads: under 2506 bytes, every pixel its header claims present, at most
// 62 x 39.
bool spriteFromFile(const std::string& path, Picture& sprite, std::string& reason) {
  std::vector<uint8_t> bytes;
  if (!readSmallFile(path, kLargestSpriteFile, bytes, reason)) return false;
  if (bytes.size() > kLargestSpriteFile) {
    reason = "too large for a sprite";
    return false;
  }
  SpriteHeader header;
  if (readSpriteHeader(bytes, header) != 0) {
    reason = "not a sprite, or a truncated one";
    return false;
  }
  if (header.width() > kSpriteWidth || header.height() > kSpriteHeight) {
    reason = "a sprite larger than 62x39";
    return false;
  }
  sprite.width = header.width();
  sprite.height = header.height();
  sprite.pixels.assign(bytes.begin() + 4, bytes.begin() + 4 + header.pixelCount());
  return true;
}

// The palette of an animation, as the editor takes it on loading one straight after it starts:
// the built-in palette while the animation names the start-up palette; else the named file
// beside it, read as the Palette panel reads one (up to 768 bytes over the colours before). A
// palette that cannot be read leaves the built-in colours, so that the frame still shows.
Palette animationPalette(const std::string& directory, const std::string& name) {
  Palette palette = defaultPalette();
  std::string path, reason;
  std::vector<uint8_t> bytes;
  if (name.empty() || name == kStartPaletteName) return palette;
  if (findBeside(directory, name + ".pal", path) &&
      readSmallFile(path, kPaletteFileSize, bytes, reason))
    readPaletteBytes(bytes, palette);
  return palette;
}

// A file of the editor's animations: at most 130 bytes, and name lengths of at most 8.
bool looksLikeAnimation(const std::vector<uint8_t>& bytes) {
  if (bytes.empty() || bytes.size() > kAnimationFileSize) return false;
  for (size_t offset = 0; offset < bytes.size() && offset < 9 * (1 + kAnimationFrames); offset += 9)
    if (bytes[offset] > 8) return false;
  return true;
}

bool looksLikePalette(const std::vector<uint8_t>& bytes) {
  return bytes.size() == kPaletteFileSize &&
         std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b <= 63; });
}

bool looksLikeSprite(const std::vector<uint8_t>& bytes) {
  SpriteHeader header;
  return readSpriteHeader(bytes, header) == 0 && header.width() <= kSpriteWidth &&
         header.height() <= kSpriteHeight &&
         bytes.size() == spriteFileSize(header.width(), header.height());
}

// A file without one of the editor's extensions is taken by the tests its file type's magic
// makes, made exact here.
Kind kindByContent(const std::string& path, std::string& reason) {
  std::vector<uint8_t> bytes;
  if (!readSmallFile(path, kLargestSpriteFile, bytes, reason)) return Kind::kUnknown;
  if (looksLikeAnimation(bytes) && bytes.size() == kAnimationFileSize) return Kind::kAnimation;
  if (looksLikePalette(bytes)) return Kind::kPalette;
  if (looksLikeSprite(bytes)) return Kind::kSprite;
  reason = "not a sprite, palette or animation of the editor";
  return Kind::kUnknown;
}

// The picture enlarged n times each way, n as large as fits in size x size and at least 1.
void enlarge(const Picture& picture, int size, Thumbnail& thumbnail) {
  const uint32_t longest = std::max(picture.width, picture.height);
  const uint32_t n = std::max<uint32_t>(1, uint32_t(size) / longest);
  thumbnail.width = picture.width * n;
  thumbnail.height = picture.height * n;
  thumbnail.pixels.resize(size_t(thumbnail.width) * thumbnail.height);
  for (uint32_t y = 0; y < thumbnail.height; ++y) {
    const uint8_t* from = picture.pixels.data() + size_t(y / n) * picture.width;
    uint8_t* to = thumbnail.pixels.data() + size_t(y) * thumbnail.width;
    for (uint32_t x = 0; x < thumbnail.width; ++x) to[x] = from[x / n];
  }
}

bool spriteThumbnail(const std::string& path, Picture& picture, Palette& palette,
                     std::string& reason) {
  // The editor shows a loaded sprite in the colours it has: at the start, its built-in palette.
  palette = defaultPalette();
  return spriteFromFile(path, picture, reason);
}

bool paletteThumbnail(const std::string& path, Picture& picture, Palette& palette,
                      std::string& reason) {
  std::vector<uint8_t> bytes;
  if (!readSmallFile(path, kPaletteFileSize, bytes, reason)) return false;
  if (bytes.size() != kPaletteFileSize) {
    reason = "not a palette (a palette is 768 bytes)";
    return false;
  }
  readPaletteBytes(bytes, palette);
  // The 256 colours as 16 rows of 16 swatches, colour 0 at the top left.
  picture.width = picture.height = 16;
  picture.pixels.resize(256);
  for (size_t i = 0; i < 256; ++i) picture.pixels[i] = uint8_t(i);
  return true;
}

bool animationThumbnail(const std::string& path, Picture& picture, Palette& palette,
                        std::string& reason) {
  std::vector<uint8_t> bytes;
  if (!readSmallFile(path, kAnimationFileSize, bytes, reason)) return false;
  if (!looksLikeAnimation(bytes)) {
    reason = "not an animation of the editor";
    return false;
  }
  const AnimationRecord record = readAnimationBytes(bytes);
  // The editor plays nothing while the first frame is empty, so its first frame is the picture.
  const std::string& first = record.frameNames[0];
  if (first.empty()) {
    reason = "the animation's first frame is empty";
    return false;
  }
  const std::string directory = directoryOf(path);
  std::string framePath;
  if (!findBeside(directory, first + ".spr", framePath)) {
    reason = "no sprite for the first frame beside it";
    return false;
  }
  if (!spriteFromFile(framePath, picture, reason)) {
    reason = "the first frame: " + reason;
    return false;
  }
  palette = animationPalette(directory, record.paletteName);
  return true;
}

// Writes every byte through the descriptor, from the start of a file emptied first.
bool writeInPlace(int fd, std::span<const uint8_t> bytes, std::string& reason) {
  if (::ftruncate(fd, 0) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) {
      reason = std::strerror(errno);
      return false;
    }
    done += size_t(wrote);
  }
  return true;
}

}  // namespace

bool writeThumbnailFile(const std::string& path, std::span<const uint8_t> bytes,
                        std::string& reason) {
  // O_NOFOLLOW: a link at the path fails here and is replaced below instead.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return writeWholeFile(path, bytes, reason);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    reason = "not an ordinary file";
    return false;
  }
  bool written = writeInPlace(fd, bytes, reason);
  if (::close(fd) != 0 && written) {
    reason = std::strerror(errno);
    written = false;
  }
  return written;
}

bool makeThumbnail(const std::string& path, int size, Thumbnail& thumbnail, std::string& reason) {
  size = std::clamp(size, 1, kLargestThumbnail);
  Kind kind = kindByName(path);
  if (kind == Kind::kUnknown) kind = kindByContent(path, reason);
  Picture picture;
  Palette palette = defaultPalette();
  bool drawn = false;
  switch (kind) {
    case Kind::kSprite:
      drawn = spriteThumbnail(path, picture, palette, reason);
      break;
    case Kind::kPalette:
      drawn = paletteThumbnail(path, picture, palette, reason);
      break;
    case Kind::kAnimation:
      drawn = animationThumbnail(path, picture, palette, reason);
      break;
    case Kind::kUnknown:
      break;
  }
  if (!drawn) return false;
  enlarge(picture, size, thumbnail);
  thumbnail.palette = widenPalette(palette);
  thumbnail.transparentIndex = kind == Kind::kPalette ? -1 : 0;
  return true;
}

}  // namespace quilbo::convert
