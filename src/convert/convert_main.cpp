// quilbo-convert: the editor's sprites, palettes, animations and pictures to and from the
// formats of today's tools.
#include <cstdio>
#include <string>
#include <vector>

#include "convert/batch.h"
#include "convert/command_line.h"
#include "convert/conversions.h"
#include "convert/timelapse_conversion.h"

namespace {

// Runs the program: parses the arguments, answers --help or --version on standard output, or hands
// the request to the batch, the timelapse or the single conversion, whose result becomes the exit
// code. Messages go to standard error; say prefixes the program's name and also serves runBatch as
// its callback.
void say(const std::string& line) {
  std::fprintf(stderr, "quilbo-convert: %s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quilbo::convert;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  ConvertRequest request;
  std::string reason;
  if (!parseCommandLine(arguments, request, reason)) {
    std::fprintf(stderr, "quilbo-convert: %s\nTry 'quilbo-convert --help'.\n", reason.c_str());
    return kBadUsage;
  }
  if (request.help || request.version) {
    // The temporary from versionText lives until the end of this statement, so its c_str stays
    // valid for fputs.
    std::fputs(request.help ? usageText() : versionText().c_str(), stdout);
    // Output may still be buffered; flushing here lets a failed write, such as on a full disk,
    // show in the exit code.
    return std::fflush(stdout) == 0 ? kDone : kRefused;
  }
  if (request.batch()) {
    return runBatch(request, say);
  }
  Outcome outcome;
  const ExitCode code =
      request.timelapse.empty() ? runConversion(request, outcome) : runTimelapse(request, outcome);
  if (code == kDone)
    for (const std::string& note : outcome.notes) say(messageLine({request.input, note}));
  // For bad usage outcome.file is empty, and messageLine leaves it out.
  if (code != kDone) say(messageLine({outcome.file, outcome.reason}));
  if (code == kBadUsage) std::fputs("Try 'quilbo-convert --help'.\n", stderr);
  return code;
}
