#pragma once
// A fresh temporary directory holding given files, for the tests that touch the disk.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quilbo::testing {

// A fresh directory under the system's temporary directory, holding the given files
// (name -> bytes), removed with everything in it when this goes away.
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(const std::vector<std::pair<std::string, std::string>>& files = {});
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The bytes of a file in the directory ("" when it cannot be read).
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace quilbo::testing
