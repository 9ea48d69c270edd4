// Animations to an animated GIF and to a sprite sheet with the JSON game engines read.
#include "convert/animation_conversions.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "convert/animation_reading.h"
#include "convert/gif_writer.h"
#include "convert/sheet_json.h"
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

bool writeSheetWithJson(const ConvertRequest& request, const std::vector<uint8_t>& png,
                        const std::vector<SheetFrame>& frames, uint32_t width, uint32_t height,
                        Outcome& outcome) {
  const std::string image = fs::path(request.output).filename().string();
  const std::string jsonPath = fs::path(request.output).replace_extension(".json").string();
  if (!fitsJsonString(image) || !fitsJsonString(frames.front().name))
    return fail(outcome, request.output, "its name is not UTF-8 text, which JSON cannot hold");
  const uint32_t n = uint32_t(request.scale);
  const std::string text = sheetJson(frames, {image, width * n, height * n, request.scale});
  const std::span json(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // The sheet and its JSON appear together or not at all.
  PendingFile sheetFile, jsonFile;
  std::string reason;
  if (!sheetFile.write(request.output, png, reason)) return fail(outcome, request.output, reason);
  if (!jsonFile.write(jsonPath, json, reason)) return fail(outcome, jsonPath, reason);
  if (!sheetFile.keep(reason)) return fail(outcome, request.output, reason);
  if (!jsonFile.keep(reason)) return fail(outcome, jsonPath, reason);
  return true;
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
  std::vector<const Sprite*> cells;
  std::vector<uint16_t> times;
  for (int k = 0; k < kAnimationFrames; ++k) {
    if (animation.record.frameNames[size_t(k)].empty()) continue;
    cells.push_back(&animation.frames[size_t(k)]);
    times.push_back(animation.record.frameTimes[size_t(k)]);
  }
  // One row of cells of the largest frame's size, each frame at its cell's top-left corner.
  const uint32_t cellWidth = animation.width, height = animation.height;
  const uint32_t width = cellWidth * uint32_t(cells.size());
  std::vector<uint8_t> sheet(size_t(width) * height, 0);
  for (size_t c = 0; c < cells.size(); ++c)
    for (uint32_t y = 0; y < cells[c]->height; ++y)
      std::memcpy(sheet.data() + size_t(y) * width + c * cellWidth,
                  cells[c]->pixels.data() + size_t(y) * cells[c]->width, cells[c]->width);
  if (!request.json)
    return writePng(request, width, height, sheet, widenPalette(animation.palette),
                    request.opaque ? -1 : 0, outcome);
  std::vector<uint8_t> png;
  if (!encodePng(request, width, height, sheet, widenPalette(animation.palette),
                 request.opaque ? -1 : 0, png, outcome))
    return false;
  // Rectangles in the sheet's own pixels, so scaled with it; each frame is named after the
  // animation and counted from 0, as sprite-sheet tools name them.
  const uint32_t n = uint32_t(request.scale);
  const std::string stem = fs::path(request.input).stem().string();
  std::vector<SheetFrame> frames;
  for (size_t c = 0; c < cells.size(); ++c)
    frames.push_back({stem + " " + std::to_string(c), uint32_t(c) * cellWidth * n, 0,
                      cells[c]->width * n, cells[c]->height * n, cellWidth * n, height * n,
                      times[c]});
  return writeSheetWithJson(request, png, frames, width, height, outcome);
}

}  // namespace quilbo::convert
