#pragma once
// The list of file names that the directory panels show: found with the directory search,
// stored as the first 8 characters of each name (dot and extension as far as they fit), sorted
// by character code with an exchange sort, and drawn eleven rows at a time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/program.h"

namespace quilbo {

constexpr int kDirectoryListRoom = 400;

struct DirectoryList {
  std::vector<std::string> names;  // entry n (from 1) is names[n - 1]; at most 400
  int count() const { return int(names.size()); }
  // Entry n, from 1; empty beyond the count (the end marker and everything after it).
  std::string_view entry(int n) const;
};

// Lists the ordinary files matching the mask (archive attribute only), at most 400 names, and
// sorts them. A search that fails at once gives an empty list; one that fails later ends it.
DirectoryList collectDirectory(Program& p, std::string_view mask);
// Ascending by character code over the first 8 characters, passes of neighbour exchanges until a
// pass swaps nothing.
void sortDirectory(DirectoryList& list);

}  // namespace quilbo
