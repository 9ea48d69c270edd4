// Reading a sprite with the history beside it and writing its timelapse, as a GIF or a sheet.
#include "convert/timelapse_conversion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "convert/conversion_steps.h"
#include "convert/sheet_files.h"
#include "convert/whole_files.h"
#include "formats/history_file.h"
#include "formats/timelapse_gif.h"
#include "platform/dos_files.h"

namespace quilbo::convert {

namespace {

// The hidden file the editor saves beside NAME.spr: .NAME.sph, by the name as DOS kept it.
std::string historyPathOf(const std::string& spritePath) {
  const fs::path path(spritePath);
  std::string name = DosFiles::companionName(path.filename().string(), kHistoryFileExtension);
  // With no companion name, the sprite's own name serves, minus its extension: art/hero.spr then
  // looks for art/.hero.sph.
  if (name.empty()) name = "." + path.stem().string() + "." + kHistoryFileExtension;
  return (directoryOf(spritePath) / name).string();
}

// Each phrase is worded to follow the history file's name in the message. Read gives an empty
// string, and runTimelapse asks only about the other results.
std::string whyNot(HistoryFileRead read) {
  switch (read) {
    case HistoryFileRead::Damaged:
      return "is damaged";
    case HistoryFileRead::OtherVersion:
      return "was written by another version of the editor";
    case HistoryFileRead::TooBig:
      return "is too big";
    case HistoryFileRead::OtherSprite:
      return "is not this sprite's: the sprite has changed since";
    case HistoryFileRead::Read:
      break;
  }
  return {};
}

// The frames the GIF shows, side by side in rows as an animation's sheet is, at the GIF's scale.
// Each frame has its own colours, so the sheet is RGBA; colour 0 is opaque, as in the GIF.
bool timelapseSheet(const ConvertRequest& given, const SavedHistory& history,
                    const TimelapseOptions& options, Outcome& outcome) {
  // The copy carries the scale of the timelapse options into the layout and writing steps, since
  // the caller's own scale counts only when it was given.
  ConvertRequest request = given;
  request.scale = options.scale;
  const std::vector<TimelapseFrame> frames = timelapseFrames(history, options);
  // Needs at least one frame, and every frame as large as the first: the cell size taken here is
  // also the row length used to index each frame's pixels.
  const uint32_t count = uint32_t(frames.size());
  const uint32_t cellWidth = uint32_t(frames.front().width);
  const uint32_t cellHeight = uint32_t(frames.front().height);
  SheetLayout layout;
  if (!layOutSheet(request, count, cellWidth, cellHeight, layout, outcome)) return false;
  // The layout counts unscaled pixels, so positions and sizes are multiplied by n here. Widening
  // to size_t first keeps the products for the buffer out of 32-bit arithmetic.
  const uint32_t n = uint32_t(request.scale);
  const size_t sheetWidth = size_t(layout.width()) * n;
  // Zero bytes are fully transparent, so places in the grid that no frame covers stay see-through.
  std::vector<uint8_t> rgba(sheetWidth * layout.height() * n * 4, 0);
  for (uint32_t c = 0; c < count; ++c) {
    const TimelapseFrame& frame = frames[c];
    const size_t left = size_t(layout.left(c)) * n, top = size_t(layout.top(c)) * n;
    for (size_t y = 0; y < cellHeight * n; ++y)
      for (size_t x = 0; x < cellWidth * n; ++x) {
        // Dividing by n repeats each sprite pixel n times both ways: at scale 4, sheet columns 8
        // to 11 of a cell all read column 2 of the frame.
        const uint8_t index = frame.pixels[(y / n) * cellWidth + x / n];
        uint8_t* out = rgba.data() + ((top + y) * sheetWidth + left + x) * 4;
        // Palettes hold three bytes a colour, so index 5 copies bytes 15 to 17 of this frame's own
        // palette.
        std::copy_n(frame.palette.begin() + index * 3, 3, out);
        out[3] = 255;
      }
  }
  std::vector<uint8_t> png;
  std::string reason;
  if (!encodeRgbaPng(uint32_t(sheetWidth), layout.height() * n, rgba, png, reason))
    return fail(outcome, request.output, reason);
  if (!request.json) return writeOutput(request, png, outcome);
  // Named as an animation's frames are, each shown as long as in the GIF.
  const std::string stem = fs::path(request.input).stem().string();
  std::vector<SheetFrame> sheetFrames;
  // Positions and sizes are given in scaled pixels, matching the PNG. Times go from hundredths to
  // thousandths of a second: 25 becomes 250.
  for (uint32_t c = 0; c < count; ++c)
    sheetFrames.push_back({stem + " " + std::to_string(c), layout.left(c) * n, layout.top(c) * n,
                           cellWidth * n, cellHeight * n, cellWidth * n, cellHeight * n,
                           uint32_t(frames[c].hundredths) * 10});
  return writeSheetWithJson(request, png, sheetFrames, layout.width(), layout.height(), "RGBA8888",
                            outcome);
}

}  // namespace

// Checks what was asked before it opens any input, so kBadUsage means a wrong combination of
// arguments, while kRefused means that the files themselves stood in the way.
ExitCode runTimelapse(const ConvertRequest& request, Outcome& outcome) {
  outcome = Outcome{};
  if (kindOf(request.input) != Kind::kSprite) {
    outcome.reason = "--timelapse takes a .spr file, whose history lies beside it";
    return kBadUsage;
  }
  // The output's kind alone chooses between sheet and GIF, and the later option checks depend on
  // it.
  const bool sheet = kindOf(request.output) == Kind::kPng;
  if (!sheet && kindOf(request.output) != Kind::kGif) {
    outcome.reason = "a timelapse is written as a .gif, or as a sprite sheet .png";
    return kBadUsage;
  }
  if (!request.palette.empty() || request.opaque || request.picture) {
    outcome.reason =
        "--timelapse takes no --palette, --opaque or --picture: each picture has "
        "its own colours, all shown";
    return kBadUsage;
  }
  if (!sheet && (request.json || request.maxSizeGiven)) {
    outcome.reason = "--json and --max-size go with a timelapse sheet (OUT.png)";
    return kBadUsage;
  }
  // Must come before the output is written, as that would replace the sprite. Files are compared
  // by identity, so another spelling of the path or a link is caught too.
  if (sameFile(request.input, request.output)) {
    fail(outcome, request.input, "is also the output, which would overwrite it");
    return kRefused;
  }
  std::vector<uint8_t> sprite, file;
  // The sprite's bytes are needed as well as the history, because the history is checked against
  // them below.
  if (!readInput(request, kLargestFrameFile, sprite, outcome)) return kRefused;
  const std::string historyPath = historyPathOf(request.input);
  std::string reason;
  if (!readWholeFile(historyPath, kHistoryFileLimit, file, reason)) {
    fail(outcome, request.input, "no history beside it (" + historyPath + ": " + reason + ")");
    return kRefused;
  }
  SavedHistory history;
  HistoryFileRead read = readHistoryFile(file, sprite, history);
  // A history that reads well must also end at the sprite as it now is; otherwise it is reported
  // as damaged.
  if (read == HistoryFileRead::Read && !historyEndsAtSprite(history, sprite))
    read = HistoryFileRead::Damaged;
  if (read != HistoryFileRead::Read) {
    fail(outcome, historyPath, whyNot(read));
    return kRefused;
  }
  TimelapseOptions options;
  // Without a given scale the default of TimelapseOptions stands, whereas the frame rate is taken
  // from the request in every case.
  if (request.scaleGiven) options.scale = request.scale;
  options.framesPerSecond = request.fps;
  if (sheet) return timelapseSheet(request, history, options, outcome) ? kDone : kRefused;
  return writeOutput(request, timelapseGif(history, options), outcome) ? kDone : kRefused;
}

}  // namespace quilbo::convert
