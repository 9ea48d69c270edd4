// Draws the desktop icons from the title's logo: the largest step of the logo, in the logo's own
// palette, scaled down into a square with a transparent surround (the small icons take its first
// letter only), and the whole logo as a scalable picture. Run at build time:
//   make_icons OUTPUT_DIRECTORY SIZE...   writes quilbo-SIZE.png for each size, quilbo.svg for
//                                         the word svg among the sizes, and quilbo-maskable.png
//                                         (512 pixels) for the word maskable
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

// The part of the logo an icon shows, in logo pixels.
struct LogoArea {
  double x, y, width, height;
};

// At menu and panel sizes the whole word would be a smear a few pixels high, so those icons show
// its first letter, centred on the panel's blue, which fills the square.
constexpr int kLargestLetterIcon = 32;
constexpr LogoArea kFirstLetter = {15.5, 12, 34, 51};
constexpr int kPanelX = 12, kPanelY = 40;  // a pixel of the panel's blue beside the letter

// Each icon pixel averages the logo over the area it covers, so that thin strokes fade rather
// than vanish at the small sizes.
// A maskable icon is cut to any shape by the system, which keeps only the circle of 80 % of its
// side: the whole logo lies inside that circle, on the panel's blue filling the square.
std::vector<uint8_t> drawIcon(int size, bool maskable = false) {
  int width = 0, height = 0;
  const std::vector<Rgba> logo = logoColours(width, height);
  const bool letter = !maskable && size <= kLargestLetterIcon;
  const LogoArea area = letter ? kFirstLetter : LogoArea{0, 0, double(width), double(height)};
  // Around the letter lies the panel; around the whole logo, nothing.
  const Rgba panel = logo[size_t(kPanelY * width + kPanelX)];
  const Rgba surround = letter || maskable ? panel : Rgba{};
  const double margin = letter ? 0 : size / 32.0;
  const double scale = maskable ? 0.8 * size / std::hypot(area.width, area.height)
                                : (size - 2 * margin) / std::max(area.width, area.height);
  const double left = (size - area.width * scale) / 2 - area.x * scale,
               top = (size - area.height * scale) / 2 - area.y * scale;
  constexpr int kSamples = 8;  // per icon pixel and axis
  std::vector<uint8_t> rgba(size_t(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgba sum;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double lx = (x + (sx + 0.5) / kSamples - left) / scale;
          const double ly = (y + (sy + 0.5) / kSamples - top) / scale;
          const bool inside =
              lx >= area.x && ly >= area.y && lx < area.x + area.width && ly < area.y + area.height;
          const Rgba& drawn = inside ? logo[size_t(int(ly) * width + int(lx))] : surround;
          const Rgba& c = maskable && drawn.a == 0 ? surround : drawn;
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

// The logo as squares of its pixels: one path for each colour, made of one rectangle for each run
// of that colour in a row, drawn with crisp edges so that the pixels stay pixels at any size.
bool writeSvg(const std::filesystem::path& path) {
  const uint8_t* block = quilbo::logoStep(quilbo::kLogoSteps);
  const int width = imageWidth(block), height = imageHeight(block);
  const uint8_t* pixels = imagePixels(block);
  const quilbo::Palette& palette = quilbo::logoPalette();
  std::map<int, std::string> runsOfColour;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width;) {
      const uint8_t index = pixels[y * width + x];
      int end = x + 1;
      while (end < width && pixels[y * width + end] == index) ++end;
      if (index != 0) {
        runsOfColour[index] += "M" + std::to_string(x) + " " + std::to_string(y) + "h" +
                               std::to_string(end - x) + "v1h-" + std::to_string(end - x) + "z";
      }
      x = end;
    }
  }
  // A square with the same margin as the PNG icons, the logo in its middle.
  const double side = width * 32.0 / 30.0;
  const double left = (side - width) / 2, top = (side - height) / 2;
  std::ofstream out(path);
  char header[256];
  std::snprintf(header, sizeof header,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                "viewBox=\"%.3f %.3f %.3f %.3f\" shape-rendering=\"crispEdges\">\n",
                -left, -top, side, side);
  out << header << "<title>Quilbo</title>\n";
  for (const auto& [index, runs] : runsOfColour) {
    auto channel = [&](int c) { return (palette[3 * index + c] * 255 + 31) / 63; };
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", channel(0), channel(1), channel(2));
    out << "<path fill=\"" << colour << "\" d=\"" << runs << "\"/>\n";
  }
  out << "</svg>\n";
  out.close();
  if (!out) std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons OUTPUT_DIRECTORY SIZE... [svg] [maskable]\n");
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "maskable") {
      if (!writePng(directory / "quilbo-maskable.png", 512, drawIcon(512, true))) return 1;
      continue;
    }
    if (std::string(argv[i]) == "svg") {
      if (!writeSvg(directory / "quilbo.svg")) return 1;
      continue;
    }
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
