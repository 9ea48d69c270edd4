#pragma once
// --to: many inputs, one output each.
#include <string>

#include "convert/command_line.h"
#include "convert/conversions.h"

namespace quilbo::convert {

// Where --to puts the output of one input: the input's name with the format's extension, in
// -o's directory, else beside the input.
std::string batchOutputFor(const std::string& input, const ConvertRequest& request);

// Converts every input in turn; a refused input does not stop the others. Each line for
// standard error (notes, refusals) starts with the input it is about and goes to say() as soon
// as it is known. kRefused when any input was refused.
ExitCode runBatch(const ConvertRequest& request, void (*say)(const std::string& line));

}  // namespace quilbo::convert
