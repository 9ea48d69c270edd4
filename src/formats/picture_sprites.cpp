// Pictures to sprites: colours matched to a palette, transparency to colour 0.
#include "formats/picture_sprites.h"

#include <algorithm>
#include <unordered_map>

namespace quilbo {

namespace {

// The squared distance in red, green and blue, good only for comparing. The signed long lets a
// difference fall below 0; the largest sum is 3 * 255 * 255 = 195075.
long distance(const Palette8& palette, uint8_t i, uint8_t r, uint8_t g, uint8_t b) {
  const long dr = long(palette[size_t(i) * 3]) - r, dg = long(palette[size_t(i) * 3 + 1]) - g,
             db = long(palette[size_t(i) * 3 + 2]) - b;
  return dr * dr + dg * dg + db * db;
}

// Both sizes must be at least 1: they are stored less one, low byte first, so 320x200 gives 3F 01
// C7 00, while a 0 would wrap to 65535.
std::vector<uint8_t> blockHeader(uint32_t width, uint32_t height) {
  std::vector<uint8_t> block(4 + size_t(width) * height);
  const uint16_t widthM1 = uint16_t(width - 1), heightM1 = uint16_t(height - 1);
  block[0] = uint8_t(widthM1);
  block[1] = uint8_t(widthM1 >> 8);
  block[2] = uint8_t(heightM1);
  block[3] = uint8_t(heightM1 >> 8);
  return block;
}

// The nearest opaque colour of each colour met, looked up once.
class ColourMatcher {
 public:
  explicit ColourMatcher(const Palette8& palette) : palette_(palette) {}
  uint8_t operator()(uint8_t r, uint8_t g, uint8_t b) {
    const uint32_t key = uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    auto found = known_.find(key);
    if (found == known_.end())
      found = known_.emplace(key, nearestOpaqueColour(palette_, r, g, b)).first;
    return found->second;
  }

 private:
  // Held by reference: the palette must outlive the matcher and stay unchanged, as a colour in
  // known_ is not matched again.
  const Palette8& palette_;
  std::unordered_map<uint32_t, uint8_t> known_;
};

}  // namespace

uint8_t nearestOpaqueColour(const Palette8& palette, uint8_t r, uint8_t g, uint8_t b) {
  const uint8_t other = nearestColour(palette, r, g, b, 1);
  // A tie goes to the other colour: if entries 0 and 16 are both black and nearestColour gives 16,
  // 0 <= 0 keeps opaque black at 16.
  return distance(palette, other, r, g, b) <= distance(palette, 0, r, g, b) ? other : 0;
}

bool spriteBlockOfPicture(const PngPicture& picture, const Palette8& palette,
                          std::vector<uint8_t>& block, std::string& reason) {
  block = blockHeader(picture.width, picture.height);
  const size_t count = size_t(picture.width) * picture.height;
  // The indices are taken as they stand; neither `palette` nor the picture's own alpha has a say
  // here.
  if (picture.indexed) {
    std::copy(picture.pixels.begin(), picture.pixels.begin() + long(count), block.begin() + 4);
    return true;
  }
  ColourMatcher match(palette);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* rgba = &picture.pixels[i * 4];
    if (rgba[3] == 0) {
      block[4 + i] = 0;
      continue;
    }
    if (rgba[3] != 255) {
      reason = "has partly transparent pixels, which a sprite cannot hold (pixel " +
               std::to_string(i % picture.width) + "," + std::to_string(i / picture.width) + ")";
      // Earlier pixels are already filled in, so a refusal empties the block rather than leave
      // part of a sprite.
      block.clear();
      return false;
    }
    block[4 + i] = match(rgba[0], rgba[1], rgba[2]);
  }
  return true;
}

std::vector<uint8_t> pastedSpriteBlock(const PngPicture& picture, const Palette8& palette,
                                       uint32_t maxWidth, uint32_t maxHeight) {
  const uint32_t width = std::min(picture.width, maxWidth);
  const uint32_t height = std::min(picture.height, maxHeight);
  if (width == 0 || height == 0) return {};
  std::vector<uint8_t> block = blockHeader(width, height);
  ColourMatcher match(palette);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      // The strides differ once the picture is cropped: with 400 pixels cut to 320, the first
      // pixel of row 1 is read at 400 and written at 4 + 320.
      const size_t at = size_t(y) * picture.width + x;
      uint8_t& pixel = block[4 + size_t(y) * width + x];
      if (picture.indexed) {
        const uint8_t index = picture.pixels[at];
        const uint8_t* rgb = &picture.palette[size_t(index) * 3];
        if (picture.alpha[index] < 128) {
          pixel = 0;
        } else if (index != 0 && std::equal(rgb, rgb + 3, &palette[size_t(index) * 3])) {
          // An exact match keeps its index, where a search could land on a twin elsewhere. Index 0
          // goes to the matcher instead, as keeping it would empty an opaque pixel.
          pixel = index;
        } else {
          pixel = match(rgb[0], rgb[1], rgb[2]);
        }
      } else {
        const uint8_t* rgba = &picture.pixels[at * 4];
        pixel = rgba[3] < 128 ? 0 : match(rgba[0], rgba[1], rgba[2]);
      }
    }
  }
  return block;
}

}  // namespace quilbo
