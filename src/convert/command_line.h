#pragma once
// What the user asked for on the command line.
#include <string>
#include <vector>

namespace quilbo::convert {

struct ConvertRequest {
  std::string input, output;
  std::vector<std::string> inputs;  // --to: every file to convert
  std::string to;                   // --to FORMAT: the outputs' extension with its dot, or empty
  std::string directory;            // -o DIR: where --to puts its outputs, empty when not given
  std::string palette;              // --palette FILE, empty when not given
  bool opaque = false;              // --opaque
  bool picture = false;             // --picture
  bool json = false;                // --json
  int scale = 1;                    // --scale N
  bool scaleGiven = false;
  bool help = false;
  bool version = false;  // --version

  bool batch() const { return !to.empty(); }
};

constexpr int kLargestScale = 16;

// Reads the arguments after the program's name. On failure, a one-line reason.
bool parseCommandLine(const std::vector<std::string>& arguments, ConvertRequest& request,
                      std::string& reason);

// The text of --help.
const char* usageText();

}  // namespace quilbo::convert
