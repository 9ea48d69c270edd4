// quilbo-convert: the editor's sprites, palettes, animations and pictures to and from the
// formats of today's tools.
#include <cstdio>
#include <string>
#include <vector>

#include "convert/command_line.h"
#include "convert/conversions.h"

int main(int argc, char** argv) {
  using namespace quilbo::convert;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  ConvertRequest request;
  std::string message;
  if (!parseCommandLine(arguments, request, message)) {
    std::fprintf(stderr, "quilbo-convert: %s\nTry 'quilbo-convert --help'.\n", message.c_str());
    return kBadUsage;
  }
  if (request.help) {
    std::fputs(usageText(), stdout);
    return std::fflush(stdout) == 0 ? kDone : kRefused;
  }
  const ExitCode code = runConversion(request, message);
  if (code != kDone) std::fprintf(stderr, "quilbo-convert: %s\n", message.c_str());
  if (code == kBadUsage) std::fputs("Try 'quilbo-convert --help'.\n", stderr);
  return code;
}
