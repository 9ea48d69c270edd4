// Draws the desktop icons from the title's logo: the largest step of the logo, in the logo's own
// palette, scaled down into a square with a transparent surround. Run at build time:
//   make_icons OUTPUT_DIRECTORY SIZE...   writes quilbo-SIZE.png for each size
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/logo.h"
#include "platform/image_block.h"

namespace {

using quilbo::imageHeight;
using quilbo::imagePixels;
using quilbo::imageWidth;

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;  // premultiplied, 0..1
};

// The logo as premultiplied colours; the black round its panel is the transparent surround.
std::vector<Rgba> logoColours(int& width, int& height) {
  const uint8_t* block = quilbo::logoStep(quilbo::kLogoSteps);
  width = imageWidth(block);
  height = imageHeight(block);
  const quilbo::Palette& palette = quilbo::logoPalette();
  std::vector<Rgba> colours(size_t(width * height));
  for (size_t i = 0; i < colours.size(); ++i) {
    const uint8_t index = imagePixels(block)[i];
    if (index == 0) continue;
    colours[i] = {palette[3 * index] / 63.0, palette[3 * index + 1] / 63.0,
                  palette[3 * index + 2] / 63.0, 1.0};
  }
  return colours;
}

// Each icon pixel averages the logo over the area it covers, so that thin strokes fade rather
// than vanish at the small sizes.
std::vector<uint8_t> drawIcon(int size) {
  int width = 0, height = 0;
  const std::vector<Rgba> logo = logoColours(width, height);
  const double margin = size / 32.0;
  const double scale = (size - 2 * margin) / width;  // the logo is wider than tall
  const double left = margin, top = (size - height * scale) / 2;
  constexpr int kSamples = 8;  // per icon pixel and axis
  std::vector<uint8_t> rgba(size_t(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgba sum;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double lx = (x + (sx + 0.5) / kSamples - left) / scale;
          const double ly = (y + (sy + 0.5) / kSamples - top) / scale;
          if (lx < 0 || ly < 0 || lx >= width || ly >= height) continue;
          const Rgba& c = logo[size_t(int(ly) * width + int(lx))];
          sum.r += c.r, sum.g += c.g, sum.b += c.b, sum.a += c.a;
        }
      }
      const double n = kSamples * kSamples;
      uint8_t* out = &rgba[size_t((y * size + x) * 4)];
      const double alpha = sum.a / n;
      auto channel = [&](double premultiplied) {
        return uint8_t(
            std::lround(alpha > 0 ? std::clamp(premultiplied / sum.a, 0.0, 1.0) * 255 : 0));
      };
      out[0] = channel(sum.r);
      out[1] = channel(sum.g);
      out[2] = channel(sum.b);
      out[3] = uint8_t(std::lround(alpha * 255));
    }
  }
  return rgba;
}

bool writePng(const std::filesystem::path& path, int size, const std::vector<uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(size);
  image.height = png_uint_32(size);
  image.format = PNG_FORMAT_RGBA;
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), size * 4, nullptr) != 0;
  if (!written) std::fprintf(stderr, "make_icons: %s: %s\n", path.c_str(), image.message);
  png_image_free(&image);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons OUTPUT_DIRECTORY SIZE...\n");
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "make_icons: a size of 16 to 1024 pixels, not '%s'\n", argv[i]);
      return 2;
    }
    if (!writePng(directory / ("quilbo-" + std::to_string(size) + ".png"), size, drawIcon(size)))
      return 1;
  }
  return 0;
}
