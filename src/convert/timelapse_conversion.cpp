// Reading a sprite with the history beside it and writing its timelapse.
#include "convert/timelapse_conversion.h"

#include <string>
#include <vector>

#include "convert/conversion_steps.h"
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
  if (name.empty()) name = "." + path.stem().string() + "." + kHistoryFileExtension;
  return (directoryOf(spritePath) / name).string();
}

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

}  // namespace

ExitCode runTimelapse(const ConvertRequest& request, Outcome& outcome) {
  outcome = Outcome{};
  if (kindOf(request.input) != Kind::kSprite) {
    outcome.reason = "--timelapse takes a .spr file, whose history lies beside it";
    return kBadUsage;
  }
  if (kindOf(request.output) != Kind::kGif) {
    outcome.reason = "a timelapse is written as a .gif";
    return kBadUsage;
  }
  if (!request.palette.empty() || request.opaque || request.picture || request.json ||
      request.maxSizeGiven) {
    outcome.reason = "--timelapse takes only --scale and --fps: each picture has its own colours";
    return kBadUsage;
  }
  if (sameFile(request.input, request.output)) {
    fail(outcome, request.input, "is also the output, which would overwrite it");
    return kRefused;
  }
  std::vector<uint8_t> sprite, file;
  if (!readInput(request, kLargestFrameFile, sprite, outcome)) return kRefused;
  const std::string historyPath = historyPathOf(request.input);
  std::string reason;
  if (!readWholeFile(historyPath, kHistoryFileLimit, file, reason)) {
    fail(outcome, request.input, "no history beside it (" + historyPath + ": " + reason + ")");
    return kRefused;
  }
  SavedHistory history;
  HistoryFileRead read = readHistoryFile(file, sprite, history);
  if (read == HistoryFileRead::Read && !historyEndsAtSprite(history, sprite))
    read = HistoryFileRead::Damaged;
  if (read != HistoryFileRead::Read) {
    fail(outcome, historyPath, whyNot(read));
    return kRefused;
  }
  TimelapseOptions options;
  if (request.scaleGiven) options.scale = request.scale;
  options.framesPerSecond = request.fps;
  return writeOutput(request, timelapseGif(history, options), outcome) ? kDone : kRefused;
}

}  // namespace quilbo::convert
