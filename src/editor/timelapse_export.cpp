// Writing the timelapse GIF of the sprite's own history through the DOS layer's safe save.
#include "editor/timelapse_export.h"

#include <cstdio>
#include <vector>

#include "formats/history_log.h"
#include "formats/timelapse_gif.h"
#include "platform/file_blocks.h"
#include "screen/pointer.h"
#include "text/bilingual.h"
#include "text/font.h"
#include "text/prompts.h"

namespace quilbo {

namespace {

// Writes the sprite's own history as a GIF when requests are pending, then reports the result on
// the message line. The request count is cleared first, and the host's callback runs last and only
// after a successful write.
constexpr Bilingual kTimelapseSaved{"TIMELAPSE GRABADO JUNTO AL TRABAJO  ",
                                    "TIMELAPSE SAVED BESIDE THE WORK     "};

}  // namespace

std::string timelapseFileName(const Program& p) {
  if (!p.spriteName.empty()) return p.spriteName + "-timelapse.gif";
  // Takes the lowest free number: with 001 and 002 present, the result is quilbo-003.gif.
  for (int number = 1; number <= 999; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "quilbo-%03d.gif", number);
    if (!p.m.files.exportExists(name)) return name;
  }
  return {};
}

void writeRequestedTimelapse(Program& p) {
  if (p.m.timelapseRequests == 0) return;
  // Cleared before the history test, so a request made with no history started is dropped and not
  // retried on every pass.
  p.m.timelapseRequests = 0;
  if (!p.history.started) return;
  const std::string name = timelapseFileName(p);
  // An empty name means all 999 numbers are taken, and it is reported as access denied without
  // trying to write.
  const uint8_t code =
      name.empty() ? dos::kAccessDenied
                   : writeExportBlock(p.m.files, name, timelapseGif(ownHistory(p.history), {}));
  erasePointer(p);
  if (code == dos::kOk) {
    showMessage(p, inLanguage(p, kTimelapseSaved));
  } else {
    reportIoError(p, code);
  }
  saveUnderPointer(p);
  drawPointer(p);
  if (code == dos::kOk && p.m.timelapseWritten) p.m.timelapseWritten(name);
}

}  // namespace quilbo
