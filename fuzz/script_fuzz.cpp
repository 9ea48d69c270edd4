// Feeds arbitrary bytes to the script reader and, split at NUL bytes, to the host options: both
// must answer with a result or a one-line message naming the problem, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/script/host_options.h"
#include "hosts/script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  quilbo::Script script;
  std::string error;
  if (!quilbo::parseScript(text, "fuzz.txt", script, error)) {
    // A refusal names the script and the line, on one line.
    if (error.rfind("fuzz.txt:", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
  }

  std::vector<std::string> arguments;
  size_t start = 0;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == 0) {
      arguments.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  quilbo::HostOptions options;
  std::string optionError;
  if (!quilbo::parseHostOptions(arguments, options, optionError)) {
    if (optionError.empty() || optionError.find('\n') != std::string::npos) std::abort();
  }
  return 0;
}
