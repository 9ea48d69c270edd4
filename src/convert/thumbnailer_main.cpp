// quilbo-thumbnailer: the pictures that file managers show for the editor's sprites, palettes and
// animations, made the way desktops ask for them (quilbo.thumbnailer):
//   quilbo-thumbnailer [-s SIZE] [--] INPUT OUTPUT
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversions.h"
#include "convert/thumbnail.h"
#include "formats/png_codec.h"

namespace {

using namespace quilbo::convert;

constexpr int kDefaultSize = 128;  // the size of desktops' normal thumbnails

const char* const kUsage =
    "Usage: quilbo-thumbnailer [-s SIZE] [--] INPUT OUTPUT\n"
    "\n"
    "Writes OUTPUT, a PNG of at most SIZE x SIZE pixels (default 128, at most 1024), of INPUT: a\n"
    "sprite on the editor's built-in palette, a palette as 16 x 16 swatches, or an animation as\n"
    "its first frame. Pixels are enlarged a whole number of times, so they stay sharp.\n"
    "Exit codes: 0 written; 1 INPUT is not a file the editor shows, or OUTPUT could not be\n"
    "written; 2 bad usage.\n";

struct Request {
  int size = kDefaultSize;
  std::string input, output;
  bool help = false, version = false;
};

bool readSize(std::string_view text, int& size) {
  // Digits only: a sign, a blank or a suffix is refused. Numbers too large for an int are taken
  // as the largest thumbnail.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  if (text.size() > 9) {
    size = kLargestThumbnail;
    return true;
  }
  std::from_chars(text.data(), text.data() + text.size(), size);
  return size >= 1;
}

// Options come before the two file names only, so that a name that begins with '-' is never
// taken for one; after "--" or the first name, everything is a name.
bool parseArguments(const std::vector<std::string>& arguments, Request& request,
                    std::string& reason) {
  std::vector<std::string> names;
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || !names.empty() || argument.size() < 2 || argument[0] != '-') {
      names.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      request.help = true;
    } else if (argument == "--version") {
      request.version = true;
    } else if (argument == "-s" || argument == "--size") {
      if (i + 1 == arguments.size() || !readSize(arguments[i + 1], request.size)) {
        reason = "-s needs a size in pixels, a whole number from 1";
        return false;
      }
      ++i;
    } else {
      reason = "unknown option " + messageLine({argument});
      return false;
    }
  }
  if (request.help || request.version) return true;
  if (names.size() != 2) {
    reason = "needs an INPUT and an OUTPUT file";
    return false;
  }
  request.input = names[0];
  request.output = names[1];
  return true;
}

void say(std::initializer_list<std::string_view> parts) {
  std::fprintf(stderr, "quilbo-thumbnailer: %s\n", messageLine(parts).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  Request request;
  std::string reason;
  if (!parseArguments(arguments, request, reason)) {
    say({reason});
    std::fputs(kUsage, stderr);
    return kBadUsage;
  }
  if (request.help || request.version) {
    std::fputs(request.help ? kUsage : "quilbo-thumbnailer " QUILBO_VERSION "\n", stdout);
    return std::fflush(stdout) == 0 ? kDone : kRefused;
  }
  Thumbnail thumbnail;
  if (!makeThumbnail(request.input, request.size, thumbnail, reason)) {
    say({request.input, reason});
    return kRefused;
  }
  std::vector<uint8_t> png;
  if (!quilbo::encodeIndexedPng(thumbnail.width, thumbnail.height, thumbnail.pixels,
                                thumbnail.palette, thumbnail.transparentIndex, png, reason) ||
      !writeThumbnailFile(request.output, png, reason)) {
    say({request.output, reason});
    return kRefused;
  }
  return kDone;
}
