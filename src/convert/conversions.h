#pragma once
// The conversions between the program's own files and common formats.
#include <string>

#include "convert/command_line.h"

namespace quilbo::convert {

enum ExitCode { kDone = 0, kRefused = 1, kBadUsage = 2 };

// Runs the conversion the file names ask for. On failure, a one-line message naming the file
// at fault and the reason, and the output file is neither created nor touched.
ExitCode runConversion(const ConvertRequest& request, std::string& message);

}  // namespace quilbo::convert
