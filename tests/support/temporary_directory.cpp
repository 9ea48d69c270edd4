// Fresh temporary directories with given files, removed again.
#include "support/temporary_directory.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quilbo::testing {

TemporaryDirectory::TemporaryDirectory(
    const std::vector<std::pair<std::string, std::string>>& files) {
  // mkdtemp replaces the six X's in place, so it needs a writable string, which then holds the
  // real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "quilbo-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
  for (const auto& [name, bytes] : files) {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Flushed here so that a failed write shows as an error before the test starts, not silently
    // when the stream closes.
    if (!out.flush()) throw std::runtime_error("cannot write test file " + name);
  }
}

TemporaryDirectory::~TemporaryDirectory() {
  // The overload with an error code does not throw on a failed removal, which a destructor must
  // not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Read in binary, so the bytes come back unchanged.
std::string TemporaryDirectory::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace quilbo::testing
