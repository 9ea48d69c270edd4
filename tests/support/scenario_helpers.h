#pragma once
// Helpers for scenario tests that drive the whole program.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/image_block.h"
#include "support/session.h"

namespace quilbo::testing {

// A working directory holding the files (name -> bytes), the program in English unless told.
inline SessionOptions withFiles(std::vector<std::pair<std::string, std::string>> files,
                                bool english = true) {
  SessionOptions options;
  if (english) options.arguments = {"/0"};
  options.files = std::move(files);
  return options;
}

// The bytes of a file ("" when it cannot be read).
inline std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
  const std::string bytes = readWholeFile(path);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Moves the pointer of a running session to (x, y) (multiples of 4) in one motion and lets the
// main loop see it.
inline void pointTo(ProgramSession& s, int x, int y) {
  const PointerState& pointer = s.program().pointer;
  s.move((x - pointer.x) / 4, (y - pointer.y) / 4);
  s.run(20);
}

// The 64,000 visible bytes.
inline std::vector<uint8_t> visibleScreen(const Machine& m) {
  const auto& bytes = m.video.bytes();
  return std::vector<uint8_t>(bytes.begin(), bytes.begin() + 64000);
}

inline int countDifferences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

// True when the screen holds the image block with its top-left at (x, y).
inline bool showsImage(const Machine& m, int x, int y, const uint8_t* block) {
  const int w = imageWidth(block), h = imageHeight(block);
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      if (m.video.pixel(x + col, y + row) != imagePixels(block)[row * w + col]) return false;
    }
  }
  return true;
}

inline bool allBlack(const Palette& palette) {
  for (uint8_t v : palette) {
    if (v != 0) return false;
  }
  return true;
}

}  // namespace quilbo::testing
