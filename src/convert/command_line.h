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
  bool json = false;                // --json, in the hash form unless jsonArray
  bool jsonArray = false;           // --json array: frames as a list
  int scale = 1;                    // --scale N
  bool scaleGiven = false;
  int maxSize = 4096;  // --max-size N: neither side of a sprite sheet beyond it
  bool maxSizeGiven = false;
  bool fillBlack = false;  // --fill black: a small palette's other entries black
  bool fillGiven = false;
  int first = 0;      // --first N: of a larger palette, keep the first N colours
  bool wide = false;  // --wide: a raw palette's bytes are 8-bit colours
  int colours = 0;    // --colours N: a palette picture holds N swatches
  int swatchWidth = 0, swatchHeight = 0;  // --swatch WxH: a palette picture's swatches
  bool force = false;                     // --force: --to may replace outputs that exist
  std::string timelapse;  // --timelapse OUT: the timelapse of IN's history, empty when not given
  int fps = 10;           // --fps N: the timelapse's frames a second
  bool fpsGiven = false;
  bool help = false;
  bool version = false;

  bool batch() const { return !to.empty(); }
};

constexpr int kLargestScale = 16;
constexpr int kFastestTimelapse = 50;
constexpr int kSmallestSheet = 1024, kLargestSheet = 16384;

// Reads the arguments after the program's name. On failure, a one-line reason.
bool parseCommandLine(const std::vector<std::string>& arguments, ConvertRequest& request,
                      std::string& reason);

// The text of --help, and the line of --version.
const char* usageText();
std::string versionText();

}  // namespace quilbo::convert
