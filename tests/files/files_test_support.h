#pragma once
// Helpers for the Files and Sprites panel scenarios: the whole program in a working directory of
// its own, sprites painted straight into the preview and sprite files built byte by byte.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/canvas.h"
#include "editor/editor_test_support.h"
#include "support/scenario_helpers.h"
#include "support/session.h"
#include "text/screen_text.h"

namespace quilbo::testing {

// The colour of sprite pixel (x, y) in the test pictures: never 0, different for neighbours.
inline uint8_t patternColour(int x, int y) {
  return uint8_t(1 + (x * 7 + y * 13) % 250);
}

// A .spr file's bytes: header, W*H pixels from `colour`, zero filler up to the image size.
inline std::string spriteFile(int width, int height,
                              const std::function<uint8_t(int, int)>& colour = patternColour,
                              int fileSize = -1) {
  std::string bytes;
  bytes += char((width - 1) & 0xFF);
  bytes += char((width - 1) >> 8);
  bytes += char((height - 1) & 0xFF);
  bytes += char((height - 1) >> 8);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bytes += char(colour(x, y));
  }
  const int size = fileSize >= 0 ? fileSize : 8 * ((width + 7) / 8) * height + 6;
  bytes.resize(size_t(size), '\0');
  return bytes;
}

// Empty when the two byte strings are the same, else where and how they first differ.
inline std::string firstDifference(const std::string& got, const std::string& expected) {
  if (got == expected) return {};
  size_t i = 0;
  while (i < got.size() && i < expected.size() && got[i] == expected[i]) ++i;
  auto at = [](const std::string& s, size_t i) {
    return i < s.size() ? std::to_string(uint8_t(s[i])) : std::string("end");
  };
  return "sizes " + std::to_string(got.size()) + " and " + std::to_string(expected.size()) +
         ", first difference at byte " + std::to_string(i) + ": " + at(got, i) + " instead of " +
         at(expected, i);
}

// Gives the running program a sprite of width x height painted with the pattern (sprite
// pixel (x, y) counted from 0), its zoom view drawn to match.
inline void paintSprite(ProgramSession& s, int width, int height,
                        const std::function<uint8_t(int, int)>& colour = patternColour) {
  Program& p = s.program();
  setSpriteSize(p, width - 1, height - 1);
  erasePointer(p);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) p.m.video.write(uint16_t(320 * (13 + y) + 1 + x), colour(x, y));
  }
  redrawZoom(p);
  takeSnapshot(p);
}

// True when the preview shows the pattern over width x height pixels.
inline bool previewShows(const Machine& m, int width, int height,
                         const std::function<uint8_t(int, int)>& colour = patternColour) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (m.video.pixel(1 + x, 13 + y) != colour(x, y)) return false;
    }
  }
  return true;
}

// Places on the screen where a press acts (the pointer's top-left corner, on its 4-pixel grid).
struct At {
  int x, y;
};
namespace files_buttons {
constexpr At kFiles{20, 0}, kSprites{80, 0}, kSave{32, 20}, kLoad{72, 20}, kEscape{116, 20},
    kQuit{32, 40}, kEspa{72, 40}, kDir{116, 40}, kHelp{312, 0};
}

// A fresh left click at a place, with time for what it does.
inline void pressAt(ProgramSession& s, At at, uint32_t ms = 300) {
  movePointerTo(s, at.x, at.y);
  s.click(kLeftButton);
  s.run(ms);
}

// A press on sprite pixel (x, y), dragged by (dx, dy) and released there.
inline void strokeOnSprite(ProgramSession& s, int x, int y, int dx, int dy) {
  movePointerToSprite(s, x, y);
  s.down(kLeftButton);
  s.run(20);
  movePointerToSprite(s, x + dx, y + dy);
  s.up(kLeftButton);
  s.run(50);
}

// Answers a name prompt: the offered name deleted, then the new one typed and confirmed. The
// keys go in two batches, as the keyboard buffer holds only 15 keys and each Backspace takes the
// prompt 50 ms.
inline void replaceName(ProgramSession& s, const std::string& name) {
  for (int i = 0; i < 9; ++i) s.key("backspace");
  s.run(600);
  s.type(name);
  s.key("enter");
  s.run(300);
}

inline std::string messageLine(const Machine& m) {
  return textAt(m, 60, 193, 36);
}

}  // namespace quilbo::testing
