#pragma once
// Paints the 320x200 screen into a window's 32-bit pixels: 4:3 aspect (each pixel 1.2 times as
// tall as wide), letterboxed, with sharp pixels at any size, and only where the screen changed.
//
// Everything here is plain arithmetic on memory, so the window code stays thin and the painting
// can be checked without a display.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/video_memory.h"

namespace quilbo {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The largest 4:3 rectangle that fits the window, centred (the bars around it stay black).
inline PixelRect letterbox(int windowWidth, int windowHeight) {
  PixelRect r;
  if (windowWidth <= 0 || windowHeight <= 0) return r;
  if (int64_t(windowWidth) * 3 >= int64_t(windowHeight) * 4) {
    r.h = windowHeight;
    r.w = std::max(1, int((int64_t(windowHeight) * 4 + 1) / 3));
  } else {
    r.w = windowWidth;
    r.h = std::max(1, int((int64_t(windowWidth) * 3 + 2) / 4));
  }
  r.w = std::min(r.w, windowWidth);
  r.h = std::min(r.h, windowHeight);
  r.x = (windowWidth - r.w) / 2;
  r.y = (windowHeight - r.h) / 2;
  return r;
}

// The screen pixel that the window's place (windowX, windowY) shows in the picture `image` (the
// letterbox), kept to the screen; false when the place is not on the picture (on a bar, or
// outside the window while a button is held).
inline bool screenPixelAt(const PixelRect& image, int windowX, int windowY, int& x, int& y) {
  auto axis = [](int place, int start, int size, int screenSize, int& pixel) {
    const double at = (double(place - start) + 0.5) * screenSize / std::max(size, 1);
    pixel = std::clamp(int(std::floor(at)), 0, screenSize - 1);
    return place >= start && place < start + size;
  };
  const bool inX = axis(windowX, image.x, image.w, VideoMemory::kWidth, x);
  const bool inY = axis(windowY, image.y, image.h, VideoMemory::kHeight, y);
  return inX && inY;
}

// How one axis of the screen is stretched onto `destSize` window pixels. The screen is first
// blown up by a whole factor (each pixel a block of k identical pixels, at least destSize in
// all), then shrunk to destSize with linear filtering. A window pixel is then either one screen
// pixel exactly or, only where two screen pixels meet, a mix of the two: sharp, with no uneven
// rows. When destSize is a whole multiple of the screen size no pixel is mixed at all.
struct AxisMap {
  std::vector<int> first;        // per window pixel: the screen pixel it shows
  std::vector<int> second;       // and the one it is mixed with (equal to first when none)
  std::vector<uint16_t> weight;  // of `second`, 0..256
  std::vector<int> spanBegin;    // per screen pixel: the first window pixel that shows it
  std::vector<int> spanEnd;      // and one past the last
  std::vector<int> pureBegin;    // per screen pixel: the window pixels that show it unmixed
  std::vector<int> pureEnd;
  std::vector<int> mixed;  // the window pixels that mix two, in order
};

inline AxisMap mapAxis(int sourceSize, int destSize) {
  AxisMap map;
  map.first.resize(size_t(destSize));
  map.second.resize(size_t(destSize));
  map.weight.resize(size_t(destSize));
  map.spanBegin.assign(size_t(sourceSize), destSize);
  map.spanEnd.assign(size_t(sourceSize), 0);
  map.pureBegin.assign(size_t(sourceSize), destSize);
  map.pureEnd.assign(size_t(sourceSize), 0);
  const int k = std::max(1, (destSize + sourceSize - 1) / sourceSize);
  const int64_t blown = int64_t(sourceSize) * k;
  for (int d = 0; d < destSize; ++d) {
    // Centre of window pixel d in blown-up pixels, in 1/256ths: (d + 0.5) * blown / destSize - 0.5.
    int64_t u = ((2 * int64_t(d) + 1) * blown * 256) / (2 * int64_t(destSize)) - 128;
    u = std::clamp<int64_t>(u, 0, (blown - 1) * 256);
    int64_t i0 = u / 256;
    int64_t i1 = std::min<int64_t>(i0 + 1, blown - 1);
    int s0 = int(i0 / k), s1 = int(i1 / k);
    uint16_t w = s0 == s1 ? 0 : uint16_t(u % 256);
    if (w == 0) s1 = s0;
    map.first[size_t(d)] = s0;
    map.second[size_t(d)] = s1;
    map.weight[size_t(d)] = w;
    if (w == 0) {
      map.pureBegin[size_t(s0)] = std::min(map.pureBegin[size_t(s0)], d);
      map.pureEnd[size_t(s0)] = d + 1;
    } else {
      map.mixed.push_back(d);
    }
    for (int s : {s0, s1}) {
      map.spanBegin[size_t(s)] = std::min(map.spanBegin[size_t(s)], d);
      map.spanEnd[size_t(s)] = std::max(map.spanEnd[size_t(s)], d + 1);
    }
  }
  // A screen pixel that no window pixel shows (a window smaller than the screen) gets an empty
  // span between its neighbours', so that the span of a run of screen pixels stays right.
  for (int s = 0; s < sourceSize; ++s) {
    if (map.spanBegin[size_t(s)] < map.spanEnd[size_t(s)]) continue;
    map.spanEnd[size_t(s)] = s > 0 ? map.spanEnd[size_t(s - 1)] : 0;
  }
  for (int s = sourceSize - 1; s >= 0; --s) {
    if (map.spanBegin[size_t(s)] < map.spanEnd[size_t(s)]) continue;
    map.spanBegin[size_t(s)] = s + 1 < sourceSize ? map.spanBegin[size_t(s + 1)] : destSize;
  }
  return map;
}

// Mixes two 32-bit pixels channel by channel; `w` (0..256) is the share of b. Works for any
// layout of four 8-bit channels.
inline uint32_t mixPixels(uint32_t a, uint32_t b, uint32_t w) {
  if (w == 0) return a;
  uint32_t rb = ((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8;
  uint32_t ga = (((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w) >> 8;
  return (rb & 0x00FF00FFu) | ((ga & 0x00FF00FFu) << 8);
}

// The same for whole rows. Each channel is mixed on its own as a byte, which gives exactly what
// mixPixels gives and lets the compiler work on many bytes at a time in 16-bit lanes.
inline void mixRows(const uint32_t* a, const uint32_t* b, uint32_t w, uint32_t* out, size_t n) {
  const auto* x = reinterpret_cast<const uint8_t*>(a);
  const auto* y = reinterpret_cast<const uint8_t*>(b);
  auto* z = reinterpret_cast<uint8_t*>(out);
  const uint16_t wb = uint16_t(w), wa = uint16_t(256 - w);
  for (size_t i = 0; i < n * 4; ++i) z[i] = uint8_t(uint16_t(x[i] * wa + y[i] * wb) >> 8);
}

// Keeps the last screen it painted and repaints only the window pixels of what changed since.
class ScreenPainter {
 public:
  static constexpr int kWidth = VideoMemory::kWidth;
  static constexpr int kHeight = VideoMemory::kHeight;
  static constexpr int kBandRows = 8;  // changes are gathered per band of screen rows

  using Colours = std::array<uint32_t, 256>;

  // The window's pixels: 32-bit, `pitch` pixels from one row to the next.
  struct Target {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    uint32_t black = 0;  // for the bars around the picture
  };

  // Makes the next paint repaint the whole window, bars included (after a resize, an expose,
  // or a new window surface).
  void invalidate() { valid_ = false; }

  // Paints `screen` (the 64,000 visible bytes) in `colours` and returns the window rectangles
  // it changed, none when nothing changed.
  std::vector<PixelRect> paint(const uint8_t* screen, const Colours& colours,
                               const Target& target) {
    std::vector<PixelRect> changed;
    if (!target.pixels || target.width <= 0 || target.height <= 0) return changed;
    if (!valid_ || target.width != windowWidth_ || target.height != windowHeight_) {
      relayout(target.width, target.height);
      for (int y = 0; y < target.height; ++y) {
        std::fill_n(target.pixels + size_t(y) * size_t(target.pitch), target.width, target.black);
      }
      std::memcpy(shown_.data(), screen, shown_.size());
      colours_ = colours;
      paintSource(0, 0, kWidth - 1, kHeight - 1, target);
      valid_ = true;
      changed.push_back({0, 0, target.width, target.height});
      return changed;
    }
    if (colours != colours_) {
      colours_ = colours;
      std::memcpy(shown_.data(), screen, shown_.size());
      if (PixelRect r = paintSource(0, 0, kWidth - 1, kHeight - 1, target); r.w > 0) {
        changed.push_back(r);
      }
      return changed;
    }
    for (int band = 0; band < kHeight; band += kBandRows) {
      int left = kWidth, right = -1, top = -1, bottom = -1;
      for (int y = band; y < std::min(band + kBandRows, kHeight); ++y) {
        const uint8_t* now = screen + y * kWidth;
        uint8_t* before = shown_.data() + y * kWidth;
        if (std::memcmp(now, before, kWidth) == 0) continue;
        int a = 0, b = kWidth - 1;
        while (now[a] == before[a]) ++a;
        while (now[b] == before[b]) --b;
        std::memcpy(before + a, now + a, size_t(b - a + 1));
        left = std::min(left, a);
        right = std::max(right, b);
        if (top < 0) top = y;
        bottom = y;
      }
      if (right < 0) continue;
      if (PixelRect r = paintSource(left, top, right, bottom, target); r.w > 0) {
        addRect(changed, r);
      }
    }
    return changed;
  }

  const PixelRect& image() const { return image_; }

 private:
  // Bands that touch and change much the same columns (a panel, a whole new screen) become one
  // rectangle, so that the window system is asked to show one large rectangle rather than
  // many strips; changes far apart stay apart.
  static void addRect(std::vector<PixelRect>& rects, const PixelRect& r) {
    if (!rects.empty()) {
      PixelRect& last = rects.back();
      if (r.y <= last.y + last.h) {
        int x = std::min(last.x, r.x), y = std::min(last.y, r.y);
        int w = std::max(last.x + last.w, r.x + r.w) - x;
        int h = std::max(last.y + last.h, r.y + r.h) - y;
        int64_t both = int64_t(last.w) * last.h + int64_t(r.w) * r.h;
        if (int64_t(w) * h * 4 <= both * 5) {
          last = PixelRect{x, y, w, h};
          return;
        }
      }
    }
    rects.push_back(r);
  }

  void relayout(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
    image_ = letterbox(width, height);
    columns_ = mapAxis(kWidth, image_.w);
    rows_ = mapAxis(kHeight, image_.h);
    rowA_.resize(size_t(image_.w));
    rowB_.resize(size_t(image_.w));
  }

  // Screen row `sourceRow` stretched across the window columns [x0, x1): every window column
  // takes the colour of its screen pixel, with no branch on the way, and the few mixed columns
  // are mixed afterwards.
  void stretchRow(int sourceRow, int x0, int x1, uint32_t* out) const {
    const uint8_t* row = shown_.data() + sourceRow * kWidth;
    const int* first = columns_.first.data();
    for (int x = x0; x < x1; ++x) out[x] = colours_[row[first[x]]];
    auto d = std::lower_bound(columns_.mixed.begin(), columns_.mixed.end(), x0);
    for (; d != columns_.mixed.end() && *d < x1; ++d) {
      size_t x = size_t(*d);
      out[x] = mixPixels(colours_[row[columns_.first[x]]], colours_[row[columns_.second[x]]],
                         columns_.weight[x]);
    }
  }

  // Repaints the window pixels that show screen pixels (left..right, top..bottom), from shown_.
  PixelRect paintSource(int left, int top, int right, int bottom, const Target& target) {
    int x0 = columns_.spanBegin[size_t(left)], x1 = columns_.spanEnd[size_t(right)];
    int y0 = rows_.spanBegin[size_t(top)], y1 = rows_.spanEnd[size_t(bottom)];
    if (x0 >= x1 || y0 >= y1) return {};
    int rowInA = -1, rowInB = -1;
    for (int y = y0; y < y1; ++y) {
      int s0 = rows_.first[size_t(y)], s1 = rows_.second[size_t(y)];
      uint16_t w = rows_.weight[size_t(y)];
      // Stretched rows are cached: most window rows repeat the one above.
      if (rowInA != s0) {
        if (rowInB == s0) {
          std::swap(rowA_, rowB_);
          std::swap(rowInA, rowInB);
        } else {
          stretchRow(s0, x0, x1, rowA_.data());
          rowInA = s0;
        }
      }
      uint32_t* out = target.pixels + size_t(image_.y + y) * size_t(target.pitch) + image_.x;
      if (w == 0) {
        std::memcpy(out + x0, rowA_.data() + x0, size_t(x1 - x0) * sizeof(uint32_t));
        continue;
      }
      if (rowInB != s1) {
        stretchRow(s1, x0, x1, rowB_.data());
        rowInB = s1;
      }
      mixRows(rowA_.data() + x0, rowB_.data() + x0, w, out + x0, size_t(x1 - x0));
    }
    return {image_.x + x0, image_.y + y0, x1 - x0, y1 - y0};
  }

  bool valid_ = false;
  int windowWidth_ = 0, windowHeight_ = 0;
  PixelRect image_;
  AxisMap columns_, rows_;
  std::array<uint8_t, size_t(kWidth) * kHeight> shown_{};
  Colours colours_{};
  std::vector<uint32_t> rowA_, rowB_;
};

}  // namespace quilbo
