// Listing the files of a mask for the directory panels, sorted as the program sorts them.
#include "text/directory_list.h"

#include <algorithm>

#include "screen/pointer.h"
#include "text/font.h"

namespace quilbo {

namespace {

constexpr size_t kStoredLength = 8;

// The byte at position i of a stored name; a shorter name reads as 0 there, so it sorts first.
uint8_t storedByte(const std::string& name, size_t i) {
  return i < name.size() ? uint8_t(name[i]) : 0;
}

bool comesAfter(const std::string& a, const std::string& b) {
  for (size_t i = 0; i < kStoredLength; ++i) {
    const uint8_t ca = storedByte(a, i), cb = storedByte(b, i);
    if (ca != cb) return ca > cb;
  }
  return false;
}

}  // namespace

std::string_view DirectoryList::entry(int n) const {
  if (n < 1 || n > count()) return {};
  return names[size_t(n - 1)];
}

DirectoryList collectDirectory(Program& p, std::string_view mask) {
  DirectoryList list;
  DosFindResult found;
  uint8_t code = p.m.files.findFirst(mask, dos::kArchive, found);
  // The list has room for 400 names; any further matches are left out.
  while (code == dos::kOk && list.count() < kDirectoryListRoom) {
    list.names.push_back(found.name.substr(0, kStoredLength));
    code = p.m.files.findNext(found);
  }
  sortDirectory(list);
  return list;
}

void sortDirectory(DirectoryList& list) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (size_t i = 1; i < list.names.size(); ++i) {
      if (comesAfter(list.names[i - 1], list.names[i])) {
        std::swap(list.names[i - 1], list.names[i]);
        swapped = true;
      }
    }
  }
}

void drawDirectoryRows(Program& p, const DirectoryList& list, int top, int16_t x, int16_t y) {
  // The rows lie under the pointer's save-under when it rests on the list.
  erasePointer(p);
  for (int row = 0; row < kDirectoryRows; ++row) {
    const int16_t rowY = int16_t(y + 8 * row);
    drawText(p, x, rowY, "        ");
    drawText(p, x, rowY, list.entry(top + row));
  }
  saveUnderPointer(p);
  drawPointer(p);
}

bool scrollDirectoryUp(const DirectoryList& list, int& top) {
  (void)list;
  if (top <= 1) return false;
  --top;
  return true;
}

bool scrollDirectoryDown(const DirectoryList& list, int& top) {
  if (top + kDirectoryRows - 1 >= list.count()) return false;
  ++top;
  return true;
}

std::string nameBeforeDot(std::string_view name) {
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return std::string(name);
  return std::string(name.substr(0, std::min(dot, kStoredLength)));
}

}  // namespace quilbo
