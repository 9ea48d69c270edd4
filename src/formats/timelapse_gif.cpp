// The timelapse GIF: frames made from the history's pictures and written with an LZW coder of
// the program's own.
#include "formats/timelapse_gif.h"

#include <algorithm>
#include <array>

namespace quilbo {

namespace {

using namespace history_layout;

using Frame = TimelapseFrame;

Frame frameOf(const HistoryPicture& work, int width, int height) {
  Frame f;
  f.width = width;
  f.height = height;
  f.pixels.assign(size_t(width) * size_t(height), 0);
  const int w = work[kWidthM1] + 1, h = work[kHeightM1] + 1;
  for (int y = 0; y < std::min(h, height); ++y)
    for (int x = 0; x < std::min(w, width); ++x)
      f.pixels[size_t(y * width + x)] = work[pixelAt(x, y)];
  // The DAC's 6-bit values, widened as the window shows them.
  for (size_t i = 0; i < 768; ++i)
    f.palette[i] = uint8_t(((work[kPalette + i] & 63) * 255 + 31) / 63);
  return f;
}

void put16(std::vector<uint8_t>& out, int value) {
  out.push_back(uint8_t(value & 0xFF));
  out.push_back(uint8_t((value >> 8) & 0xFF));
}

constexpr int kLargestCode = 4096;

// The coder's table: for each code and following pixel, the code of the longer string (0: none).
// It is kept from frame to frame, and only the entries made are cleared again.
struct LzwTable {
  std::vector<uint16_t> longer = std::vector<uint16_t>(size_t(kLargestCode) * 256, 0);
  std::vector<uint32_t> made;
  void clear() {
    for (uint32_t at : made) longer[at] = 0;
    made.clear();
  }
};

// GIF's LZW: 8-bit pixels, codes of 9 to 12 bits packed from the low bit, a clear code when the
// table is full, the data in sub-blocks of at most 255 bytes.
void putLzw(std::vector<uint8_t>& out, const std::vector<uint8_t>& pixels, LzwTable& table) {
  constexpr int kClear = 256, kEnd = 257, kLargest = kLargestCode;
  out.push_back(8);
  std::vector<uint8_t> data;
  uint32_t bits = 0;
  int bitCount = 0, width = 9, next = kEnd + 1;
  auto emit = [&](int code) {
    bits |= uint32_t(code) << bitCount;
    bitCount += width;
    while (bitCount >= 8) {
      data.push_back(uint8_t(bits & 0xFF));
      bits >>= 8;
      bitCount -= 8;
    }
  };
  table.clear();
  emit(kClear);
  int current = -1;
  for (uint8_t pixel : pixels) {
    if (current < 0) {
      current = pixel;
      continue;
    }
    const uint32_t at = uint32_t(current) * 256 + pixel;
    const uint16_t longer = table.longer[at];
    if (longer != 0) {
      current = longer;
      continue;
    }
    emit(current);
    table.longer[at] = uint16_t(next);
    table.made.push_back(at);
    // The decoder widens its codes once it has made the code that needs the new width.
    if (next == (1 << width)) ++width;
    if (next == kLargest - 1) {
      // The table is full: both sides start again.
      emit(kClear);
      table.clear();
      width = 9;
      next = kEnd + 1;
    } else {
      ++next;
    }
    current = pixel;
  }
  if (current >= 0) emit(current);
  emit(kEnd);
  if (bitCount > 0) data.push_back(uint8_t(bits & 0xFF));
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t length = std::min<size_t>(255, data.size() - at);
    out.push_back(uint8_t(length));
    out.insert(out.end(), data.begin() + long(at), data.begin() + long(at + length));
  }
  out.push_back(0);
}

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Where two frames on the same palette differ; empty when they do not.
Rect changedRect(const Frame& a, const Frame& b) {
  int left = a.width, top = a.height, right = -1, bottom = -1;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.pixels[size_t(y * a.width + x)] != b.pixels[size_t(y * a.width + x)]) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// A frame on the colours of the whole file needs no table of its own.
void putFrame(std::vector<uint8_t>& out, const Frame& f, const Rect& r, int scale, int hundredths,
              const std::array<uint8_t, 768>& fileColours, LzwTable& table) {
  // Graphic control: nothing disposed, so that a frame draws over the one before it.
  const uint8_t control[] = {0x21, 0xF9, 4, 1 << 2};
  out.insert(out.end(), std::begin(control), std::end(control));
  put16(out, hundredths);
  out.push_back(0);  // no transparent colour
  out.push_back(0);
  // The image, with a local colour table of 256 entries.
  out.push_back(0x2C);
  put16(out, r.x * scale);
  put16(out, r.y * scale);
  put16(out, r.width * scale);
  put16(out, r.height * scale);
  if (f.palette == fileColours) {
    out.push_back(0);
  } else {
    out.push_back(0x80 | 7);
    out.insert(out.end(), f.palette.begin(), f.palette.end());
  }
  std::vector<uint8_t> pixels;
  pixels.reserve(size_t(r.width * scale) * size_t(r.height * scale));
  for (int y = 0; y < r.height * scale; ++y)
    for (int x = 0; x < r.width * scale; ++x)
      pixels.push_back(f.pixels[size_t((r.y + y / scale) * f.width + r.x + x / scale)]);
  putLzw(out, pixels, table);
}

}  // namespace

std::vector<HistoryPicture> historyPictures(const SavedHistory& history) {
  std::vector<HistoryPicture> pictures{history.start};
  HistoryPicture walked = history.start;
  for (const HistoryStep& step : history.steps) {
    applyHistoryChange(walked, step.change);
    pictures.push_back(walked);
  }
  return pictures;
}

std::vector<TimelapseFrame> timelapseFrames(const SavedHistory& history,
                                            const TimelapseOptions& options) {
  const int fps = std::clamp(options.framesPerSecond, 1, kTimelapseFastest);
  const std::vector<HistoryPicture> pictures = historyPictures(history);
  int width = 1, height = 1;
  for (const HistoryPicture& work : pictures) {
    width = std::max(width, work[kWidthM1] + 1);
    height = std::max(height, work[kHeightM1] + 1);
  }
  // Frames at a steady rate: the k-th state shows from k/fps seconds, in whole hundredths. A
  // state that shows nothing new makes no frame; the frame before it stays up for longer.
  auto startOf = [fps](size_t k) { return int((k * 100 + size_t(fps) / 2) / size_t(fps)); };
  std::vector<Frame> frames;
  size_t shownSince = 0;
  for (size_t k = 0; k < pictures.size(); ++k) {
    Frame f = frameOf(pictures[k], width, height);
    if (!frames.empty() && f.palette == frames.back().palette && f.pixels == frames.back().pixels)
      continue;
    if (!frames.empty()) frames.back().hundredths = startOf(k) - startOf(shownSince);
    frames.push_back(std::move(f));
    shownSince = k;
  }
  frames.back().hundredths =
      startOf(pictures.size() - 1) - startOf(shownSince) + options.lastHeldHundredths;
  return frames;
}

std::vector<uint8_t> timelapseGif(const SavedHistory& history, const TimelapseOptions& options) {
  const int scale = std::clamp(options.scale, 1, kTimelapseLargestScale);
  const std::vector<Frame> frames = timelapseFrames(history, options);
  const int width = frames.front().width, height = frames.front().height;

  std::vector<uint8_t> out{'G', 'I', 'F', '8', '9', 'a'};
  put16(out, width * scale);
  put16(out, height * scale);
  // The first picture's colours are the file's; a frame on other colours brings its own.
  const std::array<uint8_t, 768>& fileColours = frames.front().palette;
  out.push_back(0x80 | 7);
  out.push_back(0);
  out.push_back(0);
  out.insert(out.end(), fileColours.begin(), fileColours.end());
  // Played over and over.
  constexpr uint8_t kLoop[] = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
                               'E',  '2',  '.', '0', 3,   1,   0,   0,   0};
  out.insert(out.end(), std::begin(kLoop), std::end(kLoop));
  // Only what changed is stored of a frame on the colours of the one before; a frame on other
  // colours is stored whole.
  LzwTable table;
  for (size_t k = 0; k < frames.size(); ++k) {
    Rect r{0, 0, width, height};
    if (k > 0 && frames[k].palette == frames[k - 1].palette)
      r = changedRect(frames[k - 1], frames[k]);
    putFrame(out, frames[k], r, scale, frames[k].hundredths, fileColours, table);
  }
  out.push_back(0x3B);
  return out;
}

}  // namespace quilbo
