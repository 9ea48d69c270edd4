// Converting many inputs at once with --to: each input's output name, refusals before anything is
// written.
#include "convert/batch.h"

#include <filesystem>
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

struct Claim {
  std::string input;
  FileIdentity output;
};

// Why the output of input k may not be written, or empty: an input named twice is converted
// once; an output must not replace any input, nor the output of an earlier input, nor without
// --force a file that was there before the run.
std::string clash(const ConvertRequest& request, size_t k, const std::string& outputName,
                  const FileIdentity& output, const std::vector<FileIdentity>& inputs,
                  const std::vector<Claim>& claimed) {
  for (size_t i = 0; i < k; ++i)
    if (sameFile(inputs[i], inputs[k])) return "is named twice; it is converted once";
  for (size_t i = 0; i < inputs.size(); ++i) {
    if (!sameFile(output, inputs[i])) continue;
    if (sameFile(inputs[i], inputs[k]))
      return "is also its own output, which would overwrite it (-o DIR writes elsewhere)";
    return "its output " + outputName + " would overwrite the input " + request.inputs[i];
  }
  for (const Claim& claim : claimed)
    if (sameFile(output, claim.output))
      return "its output " + outputName + " is also that of " + claim.input;
  if (output.exists && !request.force)
    return "its output " + outputName + " is there already (--force replaces it)";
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
  // Every file as it stands before anything is written.
  std::vector<FileIdentity> inputs, outputs;
  for (const std::string& input : request.inputs) {
    inputs.push_back(identityOf(input));
    outputs.push_back(identityOf(batchOutputFor(input, request)));
  }
  // Each input is converted as IN OUT would convert it, with the same options.
  ConvertRequest one = request;
  one.inputs.clear();
  one.to.clear();
  one.directory.clear();
  std::vector<Claim> claimed;  // the outputs so far
  bool refusedAny = false;
  for (size_t k = 0; k < request.inputs.size(); ++k) {
    one.input = request.inputs[k];
    one.output = batchOutputFor(one.input, request);
    const FileIdentity& output = outputs[k];
    const std::string why = clash(request, k, one.output, output, inputs, claimed);
    claimed.push_back({one.input, output});
    Outcome outcome;
    if (!why.empty()) {
      outcome.reason = why;
    } else if (runConversion(one, outcome) == kDone) {
      for (const std::string& note : outcome.notes) say(messageLine({one.input, note}));
      continue;
    }
    // The line names the input first, then the file at fault when that is another one.
    const bool atFault = outcome.file.empty() || outcome.file == one.input;
    say(messageLine({one.input, atFault ? "" : outcome.file, outcome.reason}));
    refusedAny = true;
  }
  return refusedAny ? kRefused : kDone;
}

}  // namespace quilbo::convert
