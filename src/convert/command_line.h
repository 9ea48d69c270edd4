#pragma once
// What the user asked for on the command line.
#include <string>
#include <vector>

namespace quilbo::convert {

struct ConvertRequest {
  std::string input, output;
  std::string palette;   // --palette FILE, empty when not given
  bool opaque = false;   // --opaque
  bool picture = false;  // --picture
  int scale = 1;         // --scale N
  bool scaleGiven = false;
  bool help = false;
};

constexpr int kLargestScale = 16;

// Reads the arguments after the program's name. On failure, a one-line reason.
bool parseCommandLine(const std::vector<std::string>& arguments, ConvertRequest& request,
                      std::string& reason);

// The text of --help.
const char* usageText();

}  // namespace quilbo::convert
