#pragma once
// The timelapse of a history: every picture from its first to its last as an animated GIF, each
// frame on that picture's own palette (the first picture's is the file's, a frame on others
// brings its own), sharp when scaled, and only the changed rectangle stored per frame. The window's
// hotkey, the page's button and the converter all write it with this, so the same history gives the
// same bytes.
#include <array>
#include <cstdint>
#include <vector>

#include "formats/history_log.h"

namespace quilbo {

struct TimelapseOptions {
  int scale = 4;             // 1..16
  int framesPerSecond = 10;  // 1..50
  int lastHeldHundredths = 200;
};

constexpr int kTimelapseLargestScale = 16;
constexpr int kTimelapseFastest = 50;

// A frame of the timelapse as it shows: the whole canvas, unscaled, on its own colours (the DAC's
// 6-bit values widened to 8), and how long it stays up.
struct TimelapseFrame {
  int width = 0, height = 0;    // in sprite pixels, unscaled
  std::vector<uint8_t> pixels;  // width * height, the canvas
  std::array<uint8_t, 768> palette{};
  int hundredths = 0;
};

// Every picture of the history in order: the first, then the one after each step.
std::vector<HistoryPicture> historyPictures(const SavedHistory& history);

// The GIF of those pictures. Each shows its sprite (its own width and height) at the top left of
// a canvas as large as the largest sprite of them all; the rest of the canvas is colour 0.
// The frames the GIF shows, in order: one for each picture that shows something new.
std::vector<TimelapseFrame> timelapseFrames(const SavedHistory& history,
                                            const TimelapseOptions& options);

std::vector<uint8_t> timelapseGif(const SavedHistory& history, const TimelapseOptions& options);

}  // namespace quilbo
