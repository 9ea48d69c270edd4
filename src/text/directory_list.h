#pragma once
// The list of file names that the directory panels show: found with the directory search,
// stored as the first 8 characters of each name (dot and extension as far as they fit), sorted
// by character code with an exchange sort, and drawn eleven rows at a time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/program.h"
#include "text/bilingual.h"

namespace quilbo {

constexpr int kDirectoryListRoom = 400;
constexpr int kDirectoryRows = 11;  // names shown at once

// What the directory panels say.
constexpr Bilingual kDirectoryHint{"BOTON IZQ PARA LENTO DERECHO RAPIDO",
                                   "BUTTON LEFT FOR SLOLY:RIGHT FOR FAST"};
constexpr Bilingual kFilesNotFound{"FICHEROS NO ENCONTRADOS             ",
                                   "FILES NOT FOUND                     "};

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

// The eleven rows from entry `top`, row r at (x, y + 8r): 8 blanks, then the name (shown up to
// its dot). The pointer is kept whole over them.
void drawDirectoryRows(Program& p, const DirectoryList& list, int top, int16_t x, int16_t y);
// One name up or down; false at the ends (the first row never shows less than entry 1, the
// last position shows the last eleven names).
bool scrollDirectoryUp(const DirectoryList& list, int& top);
bool scrollDirectoryDown(const DirectoryList& list, int& top);
// A picked name as it is left once a directory panel closes: the part before its first dot.
std::string nameBeforeDot(std::string_view name);

}  // namespace quilbo
