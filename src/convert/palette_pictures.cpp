// Pictures made to show a palette, as palette sites and paint programs hand them out: read one
// way that the picture shows without doubt, or refused, and the way it was read told.
#include "convert/palette_pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "convert/conversion_steps.h"

namespace quilbo::convert {

namespace {

// The picture as one colour a pixel, whatever its kind.
class Colouring {
 public:
  explicit Colouring(const PngPicture& picture) : width(picture.width), height(picture.height) {
    pixels.resize(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) {
      const uint8_t* rgb = picture.indexed ? &picture.palette[size_t(picture.pixels[i]) * 3]
                                           : &picture.pixels[i * 4];
      pixels[i] = rgbOf(rgb[0], rgb[1], rgb[2]);
    }
  }
  uint32_t at(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }

  const uint32_t width, height;
  std::vector<uint32_t> pixels;
};

// The places along x (or along y) where the colour changes in some row (or column).
std::vector<uint32_t> edgesAlong(const Colouring& picture, bool acrossX) {
  const uint32_t length = acrossX ? picture.width : picture.height;
  const uint32_t lines = acrossX ? picture.height : picture.width;
  std::vector<bool> edge(length, false);
  for (uint32_t line = 0; line < lines; ++line)
    for (uint32_t at = 1; at < length; ++at)
      if (!edge[at]) {
        const uint32_t here = acrossX ? picture.at(at, line) : picture.at(line, at);
        const uint32_t before = acrossX ? picture.at(at - 1, line) : picture.at(line, at - 1);
        edge[at] = here != before;
      }
  std::vector<uint32_t> edges;
  for (uint32_t at = 1; at < length; ++at)
    if (edge[at]) edges.push_back(at);
  return edges;
}

// The swatches' side along one direction, from where the colour changes: every stretch between
// two changes holds a whole number of swatches, and a stretch of one swatch is the commonest of
// all, since in a palette neighbours mostly differ. Margins of another width, grid lines and
// swatches of different sizes break one rule or the other; then 0.
uint32_t swatchSide(const std::vector<uint32_t>& edges, uint32_t length) {
  std::vector<uint32_t> stretches;
  uint32_t last = 0;
  for (uint32_t edge : edges) {
    stretches.push_back(edge - last);
    last = edge;
  }
  stretches.push_back(length - last);
  const uint32_t side = *std::min_element(stretches.begin(), stretches.end());
  std::map<uint32_t, int> counts;
  for (uint32_t stretch : stretches) {
    if (stretch % side != 0) return 0;
    ++counts[stretch];
  }
  for (const auto& [stretch, count] : counts)
    if (count > counts[side]) return 0;
  return side;
}

// Whether the picture is wholly made of width x height swatches, each of one colour.
bool isGridOf(const Colouring& picture, uint32_t width, uint32_t height) {
  if (picture.width % width != 0 || picture.height % height != 0) return false;
  for (uint32_t y = 0; y < picture.height; ++y)
    for (uint32_t x = 0; x < picture.width; ++x)
      if (picture.at(x, y) != picture.at(x - x % width, y - y % height)) return false;
  return true;
}

Colours gridColours(const Colouring& picture, uint32_t width, uint32_t height) {
  Colours colours;
  for (uint32_t y = 0; y < picture.height; y += height)
    for (uint32_t x = 0; x < picture.width; x += width) colours.push_back(picture.at(x, y));
  return colours;
}

std::string gridReading(const Colouring& picture, uint32_t width, uint32_t height) {
  return "swatches of " + sizeText(width, height) + " (" + std::to_string(picture.width / width) +
         " across, " + std::to_string(picture.height / height) + " down)";
}

// The program's own swatch sheet, an indexed picture of entry 16y+x at swatch (x, y), is read
// as such at any scale: a palette whose neighbouring entries are alike could pass for larger
// swatches.
bool isOwnSheet(const PngPicture& picture) {
  if (!picture.indexed || picture.width != picture.height || picture.width % 16 != 0) return false;
  const uint32_t side = picture.width / 16;
  for (uint32_t y = 0; y < picture.height; ++y)
    for (uint32_t x = 0; x < picture.width; ++x)
      if (picture.pixels[size_t(y) * picture.width + x] != (y / side) * 16 + x / side) return false;
  return true;
}

// A part of the picture of one colour that fills its rectangle.
struct Patch {
  uint32_t left = 0, top = 0, width = 0, height = 0;
  uint32_t colour = 0;
};

// Every filled rectangle of one colour, each as large as its colour reaches: swatches between
// margins and grid lines, never the margins and lines themselves, which wind round the swatches.
std::vector<Patch> filledRectangles(const Colouring& picture) {
  std::vector<Patch> patches;
  std::vector<bool> seen(picture.pixels.size(), false);
  std::vector<uint32_t> waiting;
  for (size_t start = 0; start < picture.pixels.size(); ++start) {
    if (seen[start]) continue;
    const uint32_t colour = picture.pixels[start];
    uint32_t left = picture.width, top = picture.height, right = 0, bottom = 0;
    size_t count = 0;
    seen[start] = true;
    waiting.assign(1, uint32_t(start));
    while (!waiting.empty()) {
      const uint32_t at = waiting.back();
      waiting.pop_back();
      ++count;
      const uint32_t x = at % picture.width, y = at / picture.width;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
      const auto visit = [&](uint32_t next) {
        if (!seen[next] && picture.pixels[next] == colour) {
          seen[next] = true;
          waiting.push_back(next);
        }
      };
      if (x > 0) visit(at - 1);
      if (x + 1 < picture.width) visit(at + 1);
      if (y > 0) visit(at - picture.width);
      if (y + 1 < picture.height) visit(at + picture.width);
    }
    const uint32_t width = right - left + 1, height = bottom - top + 1;
    if (count == size_t(width) * height) patches.push_back({left, top, width, height, colour});
  }
  return patches;
}

// The swatches of width x height among the patches, in reading order; a patch of several
// swatches' size is neighbouring swatches of one colour.
Colours swatchesAmong(const std::vector<Patch>& patches, uint32_t width, uint32_t height) {
  std::vector<Patch> swatches;
  for (const Patch& patch : patches) {
    if (patch.width % width != 0 || patch.height % height != 0) continue;
    for (uint32_t y = 0; y < patch.height; y += height)
      for (uint32_t x = 0; x < patch.width; x += width)
        swatches.push_back({patch.left + x, patch.top + y, width, height, patch.colour});
  }
  std::sort(swatches.begin(), swatches.end(), [](const Patch& a, const Patch& b) {
    return std::pair(a.top, a.left) < std::pair(b.top, b.left);
  });
  Colours colours;
  for (const Patch& swatch : swatches) colours.push_back(swatch.colour);
  return colours;
}

std::string foundReading(size_t count, uint32_t width, uint32_t height) {
  return std::to_string(count) + " swatches of " + sizeText(width, height) +
         " found between margins and grid lines";
}

// --swatch WxH: the picture's grid of such swatches, else those found between its margins and
// grid lines.
bool readBySwatch(const Colouring& picture, uint32_t width, uint32_t height, Colours& colours,
                  std::string& reading, std::string& reason) {
  if (isGridOf(picture, width, height)) {
    colours = gridColours(picture, width, height);
    reading = gridReading(picture, width, height);
    return true;
  }
  colours = swatchesAmong(filledRectangles(picture), width, height);
  if (colours.empty()) {
    reason = "has no swatches of " + sizeText(width, height) + " pixels";
    return false;
  }
  reading = foundReading(colours.size(), width, height);
  return true;
}

// --colours N: a grid of N equal swatches (the squarest where there are several), else N
// swatches of the commonest size found between margins and grid lines.
bool readByCount(const Colouring& picture, size_t count, Colours& colours, std::string& reading,
                 std::string& reason) {
  uint32_t bestWidth = 0, bestHeight = 0;
  for (size_t across = 1; across <= count; ++across) {
    if (count % across != 0 || picture.width % across != 0 ||
        picture.height % (count / across) != 0)
      continue;
    const uint32_t width = picture.width / uint32_t(across);
    const uint32_t height = picture.height / uint32_t(count / across);
    const auto squareness = [](uint32_t w, uint32_t h) {
      return std::abs(std::log(double(w) / h));
    };
    if (bestWidth && squareness(width, height) >= squareness(bestWidth, bestHeight)) continue;
    if (isGridOf(picture, width, height)) bestWidth = width, bestHeight = height;
  }
  if (bestWidth) {
    colours = gridColours(picture, bestWidth, bestHeight);
    reading = gridReading(picture, bestWidth, bestHeight);
    return true;
  }
  const std::vector<Patch> patches = filledRectangles(picture);
  std::map<std::pair<uint32_t, uint32_t>, int> sizes;
  for (const Patch& patch : patches) ++sizes[{patch.width, patch.height}];
  if (sizes.empty()) {
    reason = "has no swatches of one colour";
    return false;
  }
  const auto commonest = std::max_element(
      sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  const auto [width, height] = commonest->first;
  colours = swatchesAmong(patches, width, height);
  if (colours.size() != count) {
    reason = "has " + std::to_string(colours.size()) + " swatches of " + sizeText(width, height) +
             " between its margins and grid lines, not the " + std::to_string(count) +
             " asked (--swatch WxH says which to take)";
    return false;
  }
  reading = foundReading(colours.size(), width, height);
  return true;
}

}  // namespace

bool readPaletteImage(const PngPicture& picture, const SwatchHint& hint, Colours& colours,
                      std::string& reading, std::string& reason) {
  colours.clear();
  if (!picture.indexed)
    for (size_t i = 3; i < picture.pixels.size(); i += 4)
      if (picture.pixels[i] != 255) {
        reason = "has transparent pixels, which a palette picture cannot hold";
        return false;
      }
  const Colouring colouring(picture);
  const size_t pixels = colouring.pixels.size();
  if (hint.width > 0)
    return readBySwatch(colouring, uint32_t(hint.width), uint32_t(hint.height), colours, reading,
                        reason);
  if (hint.colours > 0 && size_t(hint.colours) != pixels)
    return readByCount(colouring, size_t(hint.colours), colours, reading, reason);
  if (isOwnSheet(picture)) {
    colours = gridColours(colouring, picture.width / 16, picture.height / 16);
    reading = "the program's own swatch sheet";
    return true;
  }
  if (pixels <= 256 || hint.colours > 0) {
    colours = colouring.pixels;
    reading = "one colour a pixel (" + sizeText(picture.width, picture.height) + ")";
    return true;
  }
  const uint32_t width = swatchSide(edgesAlong(colouring, true), picture.width);
  const uint32_t height = swatchSide(edgesAlong(colouring, false), picture.height);
  if (width == 0 || height == 0 || (width == 1 && height == 1)) {
    reason =
        "is not made of equal swatches (its swatches differ in size, or it has margins or grid "
        "lines): --swatch WxH or --colours N says what to take";
    return false;
  }
  colours = gridColours(colouring, width, height);
  reading = gridReading(colouring, width, height);
  return true;
}

}  // namespace quilbo::convert
