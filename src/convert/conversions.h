#pragma once
// The conversions between the program's own files and common formats.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "convert/command_line.h"

namespace quilbo::convert {

enum ExitCode { kDone = 0, kRefused = 1, kBadUsage = 2 };

// How a conversion went.
struct Outcome {
  std::string file, reason;        // on failure: the file at fault (none for bad usage) and why
  std::vector<std::string> notes;  // on success: remarks on how the input was read
};

// Runs the conversion the file names ask for. On failure, the output file is neither created
// nor touched.
ExitCode runConversion(const ConvertRequest& request, Outcome& outcome);

// One line of plain text for standard error: the parts that are not empty joined by ": ", with
// anything unprintable replaced.
std::string messageLine(std::initializer_list<std::string_view> parts);

}  // namespace quilbo::convert
