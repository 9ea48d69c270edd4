// The converter's command line: its options, their values, and the text of --help.
#include "convert/command_line.h"

#ifndef QUILBO_VERSION
// Turns the argument list into a filled ConvertRequest, or into false with a one-line reason, and
// holds the help and version texts. One pass in parseCommandLine sorts the arguments into options
// and file names and checks each numeric or listed value as it is met. Checks that involve several
// options wait until the pass is over, because options may come in any order. No file is touched
// here, and whether an option suits the conversion asked for is decided later, in runConversion.
#define QUILBO_VERSION "0"
#endif

namespace quilbo::convert {

namespace {

// A whole number from low to high, in decimal digits only.
bool readNumber(const std::string& text, int low, int high, int& number) {
  // Six digits at most keep value at 999999 or less, so the sum below cannot overflow a 32-bit
  // int. Leading zeros count towards the six: "000016" reads as 16, "0000016" is refused.
  if (text.empty() || text.size() > 6) return false;
  int value = 0;
  for (char c : text) {
    // Signs, spaces and trailing letters are refused as well, so "+4", "4 " and "4x" are not
    // numbers.
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return false;
  // Written only on success, so a refused text leaves the caller's field at its earlier value.
  number = value;
  return true;
}

// "WxH", each side from 1 to 4096.
bool readSwatch(const std::string& text, int& width, int& height) {
  // The first x splits the text: "8x4" gives "8" and "4", while "8x4x2" leaves "4x2", which
  // readNumber refuses. The npos test must come first, since x + 1 would wrap round to 0 without
  // it. The width may already be written when the height is refused.
  const size_t x = text.find('x');
  return x != std::string::npos && readNumber(text.substr(0, x), 1, 4096, width) &&
         readNumber(text.substr(x + 1), 1, 4096, height);
}

// The formats --to writes, by the extension their files take.
bool readFormat(const std::string& text, std::string& extension) {
  static const char* const kFormats[] = {"png", "gif", "spr", "pal", "gpl", "pcx", "hex"};
  // rfind with position 0 only asks whether the text starts with a dot, so "png" and ".png" mean
  // the same. Letter case is not folded here: "PNG" is refused.
  const std::string name = text.rfind('.', 0) == 0 ? text.substr(1) : text;
  for (const char* format : kFormats) {
    if (name == format) {
      // The dot is stored too, ready to be used as an extension. A value that is not empty is also
      // what makes batch() true.
      extension = "." + name;
      return true;
    }
  }
  return false;
}

}  // namespace

// Repeating an option is allowed, and the last value given wins. On false the request may be
// partly filled, so it is only to be used after true.
bool parseCommandLine(const std::vector<std::string>& arguments, ConvertRequest& request,
                      std::string& reason) {
  request = ConvertRequest{};
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    // A lone "-" and an empty argument are shorter than two characters and so count as files, as
    // does everything after "--".
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      files.push_back(argument);
      continue;
    }
    // Only the first "--" is swallowed; a second one is already past the end of the options and is
    // taken as a file.
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // --name=value is the same as --name value.
    std::string value;
    // Kept apart from value because "--palette=" gives a value that is empty. Testing value alone
    // would make such an option take the next argument instead of being refused.
    bool valueGiven = false;
    // The first equals sign splits, so "--palette=a=b.pal" gives "a=b.pal". Short options are not
    // split: "-o=out" stays whole and ends as an unknown option.
    const size_t equals = argument.find('=');
    if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
      valueGiven = true;
    }
    // An option that needs a value must be listed here as well as in the chain below. Left out,
    // "--name value" would leave its value among the files, and "--name=value" would be refused.
    const bool takesValue = argument == "--palette" || argument == "--scale" ||
                            argument == "--to" || argument == "-o" || argument == "--max-size" ||
                            argument == "--fill" || argument == "--first" ||
                            argument == "--colours" || argument == "--swatch" ||
                            argument == "--timelapse" || argument == "--fps";
    // --json takes its form from the next argument only when that is one; a file is never
    // called "hash" or "array", which has no extension to convert by.
    if (argument == "--json" && !valueGiven && i + 1 < arguments.size() &&
        (arguments[i + 1] == "hash" || arguments[i + 1] == "array")) {
      // Stepping i past the form keeps the loop from seeing it again as a file. In "--json
      // out.png" nothing is taken, and out.png stays a file.
      value = arguments[++i];
      valueGiven = true;
    }
    if (takesValue && !valueGiven) {
      if (i + 1 == arguments.size()) {
        reason = "option " + argument + " needs a value";
        return false;
      }
      // The next argument is the value whatever it looks like, even when it starts with a dash.
      value = arguments[++i];
    } else if (!takesValue && valueGiven && argument != "--json") {
      reason = "option " + argument + " takes no value";
      return false;
    }
    if (argument == "--help" || argument == "-h") {
      request.help = true;
    } else if (argument == "--version") {
      request.version = true;
    } else if (argument == "--force") {
      request.force = true;
    } else if (argument == "--wide") {
      request.wide = true;
    } else if (argument == "--opaque") {
      request.opaque = true;
    } else if (argument == "--picture") {
      request.picture = true;
    } else if (argument == "--json") {
      // A bare --json has an empty value but valueGiven is false, so it passes and means hash;
      // "--json=" is refused.
      if (valueGiven && value != "hash" && value != "array") {
        reason = "--json takes hash or array (hash when not given)";
        return false;
      }
      request.json = true;
      // Assigned either way, not just set for array, so that a later --json or "--json hash"
      // undoes an earlier "--json array".
      request.jsonArray = value == "array";
    } else if (argument == "--max-size") {
      if (!readNumber(value, kSmallestSheet, kLargestSheet, request.maxSize)) {
        reason = "--max-size takes a number of pixels from " + std::to_string(kSmallestSheet) +
                 " to " + std::to_string(kLargestSheet);
        return false;
      }
      // The number alone cannot show that the option was given, since "--max-size 4096" equals the
      // default. runConversion needs to know, to refuse the option where it does not apply;
      // scaleGiven serves the same end.
      request.maxSizeGiven = true;
    } else if (argument == "--fill") {
      if (value != "black" && value != "builtin") {
        reason = "--fill takes black or builtin";
        return false;
      }
      request.fillBlack = value == "black";
      // Set for builtin too, although that is the default, so that the option is still refused for
      // a conversion that reads no palette.
      request.fillGiven = true;
    } else if (argument == "--first") {
      // No separate flag is needed here: the least number accepted is 1, so 0 keeps meaning "not
      // given". The same holds for --colours and --swatch.
      if (!readNumber(value, 1, 256, request.first)) {
        reason = "--first takes a number of colours from 1 to 256";
        return false;
      }
    } else if (argument == "--colours") {
      if (!readNumber(value, 1, 65536, request.colours)) {
        reason = "--colours takes a number of colours from 1 to 65536";
        return false;
      }
    } else if (argument == "--swatch") {
      if (!readSwatch(value, request.swatchWidth, request.swatchHeight)) {
        reason = "--swatch takes WxH, each from 1 to 4096 pixels, such as 8x4";
        return false;
      }
    } else if (argument == "--to") {
      if (!readFormat(value, request.to)) {
        reason = "--to takes one of png, gif, spr, pal, gpl, pcx, hex";
        return false;
      }
    } else if (argument == "-o") {
      // An empty directory stands for "not given" in the request, so it is refused here instead of
      // being silently ignored.
      if (value.empty()) {
        reason = "option -o needs a directory";
        return false;
      }
      request.directory = value;
    } else if (argument == "--palette") {
      if (value.empty()) {
        reason = "option --palette needs a file name";
        return false;
      }
      request.palette = value;
    } else if (argument == "--timelapse") {
      request.timelapse = value;
    } else if (argument == "--fps") {
      if (!readNumber(value, 1, kFastestTimelapse, request.fps)) {
        reason = "--fps takes a whole number from 1 to " + std::to_string(kFastestTimelapse);
        return false;
      }
      // Lets the check after the loop object to --fps without --timelapse, even when the number is
      // the default 10.
      request.fpsGiven = true;
    } else if (argument == "--scale") {
      if (!readNumber(value, 1, kLargestScale, request.scale)) {
        reason = "--scale takes a whole number from 1 to " + std::to_string(kLargestScale);
        return false;
      }
      request.scaleGiven = true;
    } else {
      // A file whose name starts with a dash ends here too, unless it comes after "--".
      reason = "unknown option " + argument;
      return false;
    }
  }
  // Help and version need no files and outrank the checks below, but not an error already found in
  // the pass above.
  if (request.help || request.version) return true;
  // Nonzero means given. The width is enough to test, because readSwatch succeeds only with both
  // sides at least 1.
  if (request.colours && request.swatchWidth) {
    reason = "--colours and --swatch are two ways to say the same; give one";
    return false;
  }
  if (request.batch()) {
    if (files.empty()) {
      reason = "--to needs at least one file to convert";
      return false;
    }
    // A batch fills inputs only; input and output stay empty in this request.
    request.inputs = files;
    return true;
  }
  if (request.fpsGiven && request.timelapse.empty()) {
    reason = "--fps goes with --timelapse OUT";
    return false;
  }
  if (!request.timelapse.empty()) {
    // NAME.spr --timelapse OUT: the output is the option's.
    if (files.size() != 1) {
      reason = "--timelapse OUT takes one sprite file, whose history lies beside it";
      return false;
    }
    // With the option's file as the second one, the checks and assignments below serve the
    // timelapse as well: "cat.spr --timelapse cat.gif" leaves cat.spr and cat.gif, just as if both
    // had been named.
    files.push_back(request.timelapse);
  }
  // Reached only without --to, since a batch has returned by now.
  if (!request.directory.empty()) {
    reason = "-o DIR goes with --to FORMAT; with IN OUT, OUT says where the output goes";
    return false;
  }
  if (files.size() != 2) {
    reason = files.size() < 2 ? "an input and an output file are needed"
                              : "only one input and one output file may be given";
    return false;
  }
  request.input = files[0];
  request.output = files[1];
  return true;
}

// The limits and formats are spelled out by hand in this text. A change to kLargestScale,
// kFastestTimelapse, kSmallestSheet, kLargestSheet, the default values or the list in readFormat
// must be repeated here.
const char* usageText() {
  return "Usage: quilbo-convert IN OUT [options]\n"
         "       quilbo-convert --to FORMAT [-o DIR] [options] FILE...\n"
         "Converts the sprite editor's files to and from common formats; the formats are\n"
         "taken from the file names' extensions. With --to, every FILE becomes a file of\n"
         "the same name with the FORMAT's extension (png, gif, spr, pal, gpl, pcx or hex),\n"
         "beside it or in DIR.\n"
         "\n"
         "  .spr -> .png   sprite to indexed PNG, colour 0 transparent\n"
         "  .png -> .spr   indexed PNG (indices kept) or RGB PNG (nearest palette colour)\n"
         "  .pal -> .gpl   palette to GIMP palette;  .gpl -> .pal  back\n"
         "  .pal -> .png   16x16 swatch sheet of the palette\n"
         "  .pal -> .hex   palette to RRGGBB lines\n"
         "  .hex .act .png .pal -> .pal\n"
         "                 hex list, Adobe colour table, palette picture or JASC-PAL\n"
         "                 text (a .pal whose first line is JASC-PAL) to a palette\n"
         "  .ani -> .gif   animated GIF of the animation's sprites\n"
         "  .ani -> .png   sprite sheet of the frames as the editor plays them, in rows\n"
         "                 of at most 4096 pixels (--json: NAME.json beside it, with\n"
         "                 each frame by name, its place and time, and the animation)\n"
         "  .pcx -> .png   320x200 picture with its own palette;  .png -> .pcx  back\n"
         "\n"
         "Options:\n"
         "  --palette FILE  palette for sprites and animations, in any form read above;\n"
         "                  default pal1.pal beside the input (for an animation, its\n"
         "                  own palette), else the built-in palette; a note on\n"
         "                  standard error says which was taken\n"
         "  --opaque        colour 0 is an ordinary colour in the PNG or GIF written,\n"
         "                  not transparent\n"
         "  --picture       a PNG may become a sprite of up to 320x200, not 62x39\n"
         "  --scale N       enlarge PNG and GIF output N times (1..16), pixels kept sharp\n"
         "  --timelapse OUT.gif|OUT.png\n"
         "                  with NAME.spr: every picture of the history the editor saved\n"
         "                  beside it (.NAME.sph), from its start, as an animated GIF,\n"
         "                  each on its own colours, the last held 2 s (scale 4 unless\n"
         "                  --scale says otherwise); a .png is a sprite sheet of the\n"
         "                  GIF's frames in RGBA, in rows as for animations (--json and\n"
         "                  --max-size as there)\n"
         "  --fps N         the timelapse's pictures a second (1..50, default 10)\n"
         "  --json [FORM]   with a sprite sheet, its frames as JSON for game engines:\n"
         "                  hash (the default: frames keyed by name) or array (a list)\n"
         "  --max-size N    neither side of a sprite sheet past N pixels (1024..16384,\n"
         "                  default 4096)\n"
         "  --fill black    a palette of fewer than 256 colours is filled with black,\n"
         "                  not with the built-in palette's colours (--fill builtin)\n"
         "  --first N       of a palette of more than 256 colours, keep the first N\n"
         "  --wide          the bytes of a raw .pal are 8-bit colours, not 6-bit ones\n"
         "  --colours N     a palette picture holds N swatches\n"
         "  --swatch WxH    a palette picture's swatches are W x H pixels\n"
         "  --to FORMAT     convert every FILE to FORMAT\n"
         "  -o DIR          put the outputs of --to in DIR, not beside each FILE\n"
         "  --force         with --to, replace outputs that are there already\n"
         "  --              every argument after it is a file, even one starting with -\n"
         "  --help          show this text\n"
         "  --version       show the version\n"
         "\n"
         "Exit codes: 0 done; 1 input refused or unreadable, or output not writable\n"
         "(nothing is written for it; with --to, the other files are still converted);\n"
         "2 bad usage.\n";
}

// The line break is part of the text, so the caller prints it as it stands.
std::string versionText() {
  return std::string("quilbo-convert ") + QUILBO_VERSION + "\n";
}

}  // namespace quilbo::convert
