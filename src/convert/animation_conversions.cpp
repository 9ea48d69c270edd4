// Animations to an animated GIF and to a sprite sheet with the JSON game engines read.
#include "convert/animation_conversions.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "convert/animation_reading.h"
#include "convert/gif_writer.h"
#include "convert/sheet_files.h"
#include "convert/whole_files.h"

namespace quilbo::convert {

namespace {

// A sprite copied onto a picture at its top-left corner, as the preview shows a frame.
void putSprite(const Sprite& sprite, uint32_t width, std::vector<uint8_t>& picture) {
  for (uint32_t y = 0; y < sprite.height; ++y)
    std::memcpy(picture.data() + size_t(y) * width, sprite.pixels.data() + size_t(y) * sprite.width,
                sprite.width);
}

uint16_t hundredthsOf(uint16_t milliseconds) {
  return uint16_t(std::max(1, (milliseconds + 5) / 10));
}

// A frame of the sheet: its sprite (none for a frame the editor shows empty) and its time.
struct SheetCell {
  const Sprite* sprite = nullptr;
  uint16_t time = 0;
};

// Whether any frame stays on screen for a time.
bool isTimed(const AnimationRecord& record) {
  return std::any_of(record.frameTimes.begin(), record.frameTimes.end(),
                     [](uint16_t time) { return time > 0; });
}

// The frames as the editor plays them: every frame that stays on screen for a time, one without
// a sprite as an empty frame. A frame of time 0 is drawn and at once replaced, so it has no
// place. An animation of no times at all is only a row of sprites, each frame that has one.
std::vector<SheetCell> cellsAsPlayed(const Animation& animation) {
  const AnimationRecord& record = animation.record;
  const bool timed = isTimed(record);
  std::vector<SheetCell> cells;
  for (size_t k = 0; k < size_t(kAnimationFrames); ++k) {
    const bool hasSprite = !record.frameNames[k].empty();
    if (timed ? record.frameTimes[k] == 0 : !hasSprite) continue;
    cells.push_back({hasSprite ? &animation.frames[k] : nullptr, record.frameTimes[k]});
  }
  return cells;
}

}  // namespace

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
    if (animation.record.frameNames[size_t(k)].empty())
      std::fill(preview.begin(), preview.end(), 0);
    else
      putSprite(sprite, width, preview);
    const uint16_t time = animation.record.frameTimes[size_t(k)];
    if (time > 0)
      frames.push_back({scaled(width, height, preview, request.scale), hundredthsOf(time)});
  }
  if (frames.empty()) frames.push_back({scaled(width, height, preview, request.scale), 0});
  std::vector<uint8_t> file;
  std::string reason;
  const uint32_t n = uint32_t(request.scale);
  if (!encodeAnimatedGif(width * n, height * n, frames, widenPalette(animation.palette),
                         request.opaque ? -1 : 0, file, reason))
    return fail(outcome, request.output, reason);
  return writeOutput(request, file, outcome);
}

bool animationToSheet(const ConvertRequest& request, Outcome& outcome) {
  Animation animation;
  if (!readAnimation(request, animation, outcome)) return false;
  const std::vector<SheetCell> cells = cellsAsPlayed(animation);
  // Cells of the largest frame's size, each frame at its cell's top-left corner.
  const uint32_t n = uint32_t(request.scale);
  const uint32_t cellWidth = animation.width, cellHeight = animation.height;
  const uint32_t count = uint32_t(cells.size());
  SheetLayout layout;
  if (!layOutSheet(request, count, cellWidth, cellHeight, layout, outcome)) return false;
  const uint32_t width = layout.width(), height = layout.height();
  std::vector<uint8_t> sheet(size_t(width) * height, 0);
  for (uint32_t c = 0; c < count; ++c) {
    const Sprite* sprite = cells[c].sprite;
    if (!sprite) continue;  // an empty frame is a transparent cell
    const size_t left = layout.left(c), top = layout.top(c);
    for (uint32_t y = 0; y < sprite->height; ++y)
      std::memcpy(sheet.data() + (top + y) * width + left,
                  sprite->pixels.data() + size_t(y) * sprite->width, sprite->width);
  }
  if (!request.json)
    return writePng(request, width, height, sheet, widenPalette(animation.palette),
                    request.opaque ? -1 : 0, outcome);
  std::vector<uint8_t> png;
  if (!encodePng(request, width, height, sheet, widenPalette(animation.palette),
                 request.opaque ? -1 : 0, png, outcome))
    return false;
  // Rectangles in the sheet's own pixels, so scaled with it. Each frame is named after the
  // animation and counted from 0, so that the frames of two sheets never share a name in an
  // engine's texture cache.
  const std::string stem = fs::path(request.input).stem().string();
  if (!isTimed(animation.record))
    outcome.notes.push_back(
        "no frame has a time, so each has a duration of 0 (the engine's own rate)");
  std::vector<SheetFrame> frames;
  for (uint32_t c = 0; c < count; ++c) {
    const Sprite* sprite = cells[c].sprite;
    const uint32_t frameWidth = sprite ? sprite->width : cellWidth;
    const uint32_t frameHeight = sprite ? sprite->height : cellHeight;
    frames.push_back({stem + " " + std::to_string(c), layout.left(c) * n, layout.top(c) * n,
                      frameWidth * n, frameHeight * n, cellWidth * n, cellHeight * n,
                      cells[c].time});
  }
  return writeSheetWithJson(request, png, frames, width, height, "I8", outcome);
}

}  // namespace quilbo::convert
