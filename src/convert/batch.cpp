#include "convert/batch.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "convert/whole_files.h"

namespace quilbo::convert {

namespace fs = std::filesystem;

std::string batchOutputFor(const std::string& input, const ConvertRequest& request) {
  const fs::path name = fs::path(input).filename().replace_extension(request.to);
  const fs::path directory =
      request.directory.empty() ? fs::path(input).parent_path() : fs::path(request.directory);
  return (directory / name).string();
}

namespace {

// Why an input's output may not be written, or empty: it must not replace any input, nor the
// output of an earlier input.
std::string clash(const ConvertRequest& one, const ConvertRequest& request,
                  const std::vector<std::pair<std::string, std::string>>& claimed) {
  for (const std::string& other : request.inputs) {
    if (!sameFile(one.output, other)) continue;
    if (sameFile(other, one.input))
      return "is also its own output, which would overwrite it (-o DIR writes elsewhere)";
    return "its output " + one.output + " would overwrite the input " + other;
  }
  for (const auto& [output, input] : claimed)
    if (sameFile(one.output, output))
      return "its output " + one.output + " is also that of " + input;
  return {};
}

}  // namespace

ExitCode runBatch(const ConvertRequest& request, void (*say)(const std::string& line)) {
  // A mistyped directory is told once, not once for every input.
  std::error_code error;
  if (!request.directory.empty() && !fs::is_directory(request.directory, error)) {
    say(messageLine({request.directory, fs::exists(request.directory, error)
                                            ? "not a directory"
                                            : "no such directory"}));
    return kRefused;
  }
  bool refusedAny = false;
  std::vector<std::pair<std::string, std::string>> claimed;  // (output, input) so far
  for (const std::string& input : request.inputs) {
    ConvertRequest one = request;
    one.inputs.clear();
    one.to.clear();
    one.directory.clear();
    one.input = input;
    one.output = batchOutputFor(input, request);
    const std::string why = clash(one, request, claimed);
    claimed.emplace_back(one.output, input);
    if (!why.empty()) {
      say(messageLine({input, why}));
      refusedAny = true;
      continue;
    }
    Outcome outcome;
    if (runConversion(one, outcome) == kDone) {
      if (!outcome.note.empty()) say(messageLine({input, outcome.note}));
      continue;
    }
    // The line names the input first, then the file at fault when that is another one.
    const bool sameAsInput = outcome.file.empty() || outcome.file == input;
    say(messageLine({input, sameAsInput ? "" : outcome.file, outcome.reason}));
    refusedAny = true;
  }
  return refusedAny ? kRefused : kDone;
}

}  // namespace quilbo::convert
