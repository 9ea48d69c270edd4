// The timelapse GIF, decoded by giflib and played frame by frame: every picture of the history
// shows at its moment, in its own colours, sharp at the scale asked for.
#include "formats/timelapse_gif.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace quilbo::testing {
namespace {

using namespace history_layout;

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// What a viewer shows, a hundredth of a second at a time: the canvas after each frame, held
// for the frame's delay.
struct Played {
  int width = 0, height = 0;
  std::vector<std::vector<Rgb>> hundredths;
  std::vector<int> delays;
};

int readFromMemory(GifFileType* gif, GifByteType* into, int length) {
  auto* at = static_cast<std::pair<const std::vector<uint8_t>*, size_t>*>(gif->UserData);
  const int n = std::min<int>(length, int(at->first->size() - at->second));
  std::memcpy(into, at->first->data() + at->second, size_t(n));
  at->second += size_t(n);
  return n;
}

Played play(const std::vector<uint8_t>& file) {
  std::pair<const std::vector<uint8_t>*, size_t> at{&file, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&at, readFromMemory, &error);
  Played p;
  if (!gif) {
    ADD_FAILURE() << "giflib cannot open it: " << GifErrorString(error);
    return p;
  }
  EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
  p.width = gif->SWidth;
  p.height = gif->SHeight;
  std::vector<Rgb> canvas(size_t(p.width * p.height));
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
        canvas[size_t((d.Top + y) * p.width + d.Left + x)] = {c.Red, c.Green, c.Blue};
      }
    p.delays.push_back(control.DelayTime);
    for (int t = 0; t < control.DelayTime; ++t) p.hundredths.push_back(canvas);
  }
  DGifCloseFile(gif, &error);
  return p;
}

// The picture as the timelapse should show it at `scale` on a canvas of w x h sprite pixels.
std::vector<Rgb> expected(const HistoryPicture& work, int w, int h, int scale) {
  std::vector<Rgb> out;
  for (int y = 0; y < h * scale; ++y)
    for (int x = 0; x < w * scale; ++x) {
      const int sx = x / scale, sy = y / scale;
      const bool inSprite = sx <= work[kWidthM1] && sy <= work[kHeightM1];
      const size_t c = size_t(inSprite ? work[pixelAt(sx, sy)] : 0);
      auto widen = [](uint8_t v) { return uint8_t((v * 255 + 31) / 63); };
      out.push_back({widen(work[kPalette + 3 * c]), widen(work[kPalette + 3 * c + 1]),
                     widen(work[kPalette + 3 * c + 2])});
    }
  return out;
}

// A history of strokes, a step that changes nothing the timelapse shows (a pixel beyond the
// sprite), a palette step, a size change that shows nothing either (the new cells are colour 0,
// as the canvas around the sprite is) and a stroke in the new cells.
SavedHistory someHistory() {
  HistoryState log;
  HistoryPicture work{};
  work[kWidthM1] = 9;
  work[kHeightM1] = 5;
  for (size_t i = 0; i < 768; ++i) work[kPalette + i] = uint8_t((i * 7) % 64);
  startHistoryLog(log, work);
  for (int k = 0; k < 4; ++k) {
    work[pixelAt(k, 2)] = uint8_t(20 + k);
    recordHistoryStep(log, work, HistoryAction::PencilStroke);
  }
  work[pixelAt(40, 30)] = 5;  // beyond the sprite: nothing to see
  recordHistoryStep(log, work, HistoryAction::PencilStroke);
  work[kPalette + 3 * 21] = 63;  // colour 21 turns red
  recordHistoryStep(log, work, HistoryAction::SetColour);
  work[kWidthM1] = 11;
  work[kHeightM1] = 7;
  recordHistoryStep(log, work, HistoryAction::SizeChange);
  work[pixelAt(11, 7)] = 33;
  recordHistoryStep(log, work, HistoryAction::PencilStroke);
  return ownHistory(log);
}

TEST(TimelapseGif, EveryPictureShowsAtItsMomentInItsOwnColours) {
  const SavedHistory history = someHistory();
  const std::vector<HistoryPicture> pictures = historyPictures(history);
  ASSERT_EQ(pictures.size(), 9u);
  for (int scale : {1, 4}) {
    SCOPED_TRACE(scale);
    const Played p = play(timelapseGif(history, {.scale = scale}));
    EXPECT_EQ(p.width, 12 * scale);
    EXPECT_EQ(p.height, 8 * scale);
    // Ten a second, each step that shows nothing merged into the frame before it, the last held
    // two seconds.
    EXPECT_EQ(p.delays, (std::vector<int>{10, 10, 10, 10, 20, 20, 200}));
    ASSERT_EQ(p.hundredths.size(), size_t(8 * 10 + 200));
    for (size_t k = 0; k < pictures.size(); ++k)
      EXPECT_EQ(p.hundredths[k * 10], expected(pictures[k], 12, 8, scale)) << "state " << k;
    EXPECT_EQ(p.hundredths.back(), expected(pictures.back(), 12, 8, scale));
  }
}

TEST(TimelapseGif, AnotherRateKeepsItSteady) {
  const SavedHistory history = someHistory();
  const Played p = play(timelapseGif(history, {.scale = 1, .framesPerSecond = 3}));
  // A third of a second is 33 or 34 hundredths, so that three states take exactly one second.
  EXPECT_EQ(p.delays, (std::vector<int>{33, 34, 33, 33, 67, 67, 200}));
}

// Only the changed rectangle goes into a frame: a thousand strokes of the largest sprite stay
// well under a megabyte, and a table-filling picture still decodes.
TEST(TimelapseGif, AThousandStepsStaySmallAndBigFramesDecode) {
  HistoryState log;
  HistoryPicture work{};
  work[kWidthM1] = 61;
  work[kHeightM1] = 38;
  for (size_t i = 0; i < 768; ++i) work[kPalette + i] = uint8_t(i % 64);
  for (int i = 0; i < 62 * 39; ++i) work[size_t(i)] = uint8_t((i * 37) ^ (i >> 3));
  startHistoryLog(log, work);
  for (int k = 0; k < 1000; ++k) {
    for (int d = 0; d < 5; ++d) work[pixelAt((k * 7 + d) % 62, (k * 3) % 39)] = uint8_t(k + d);
    recordHistoryStep(log, work, HistoryAction::PencilStroke);
  }
  const SavedHistory history = ownHistory(log);
  const std::vector<uint8_t> gif = timelapseGif(history, {});
  EXPECT_LT(gif.size(), 200'000u);
  const Played p = play(gif);
  EXPECT_EQ(p.delays.size(), 1001u);
  const std::vector<HistoryPicture> pictures = historyPictures(history);
  for (size_t k : {size_t(0), size_t(1), size_t(500), size_t(1000)})
    EXPECT_EQ(p.hundredths[k * 10], expected(pictures[k], 62, 39, 4)) << "state " << k;
}

}  // namespace
}  // namespace quilbo::testing
