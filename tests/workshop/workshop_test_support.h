#pragma once
// Driving the picture workshop in tests: input scripts in workshop pointer steps (one pixel per
// count), pictures as PCX files and the places of the panel's buttons.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "formats/pcx_picture.h"
#include "support/scenario_helpers.h"
#include "support/session.h"
#include "support/temporary_directory.h"
#include "workshop/picture_workshop.h"

namespace quilbo::testing {

// A picture with something in every row and column: diagonal bands, so that a shifted or
// wrapped row shows at once.
inline std::vector<uint8_t> bandedPicture(uint8_t offset = 0) {
  std::vector<uint8_t> pixels(pcx::kPixels);
  for (int y = 0; y < pcx::kHeight; ++y) {
    for (int x = 0; x < pcx::kWidth; ++x) {
      pixels[y * pcx::kWidth + x] = uint8_t(((x + 2 * y) / 5 + offset) % 200 + 1);
    }
  }
  return pixels;
}

inline std::array<uint8_t, 768> rampPalette() {
  std::array<uint8_t, 768> palette{};
  for (int i = 0; i < 768; ++i) palette[i] = uint8_t(255 - (i * 7) % 256);
  return palette;
}

inline std::string pcxFile(const std::vector<uint8_t>& pixels,
                           const std::array<uint8_t, 768>& palette = rampPalette()) {
  const std::vector<uint8_t> bytes = encodePcxPicture(pixels, palette);
  return std::string(bytes.begin(), bytes.end());
}

// A PCX file written by the tests' own encoder: each line holds `bytesPerLine` bytes (the
// pixels, then padding of colour 99), the whole data is one run-length stream whose runs cross
// line ends, and a pixel of 192 is written as itself. Xmin and Ymin may be moved; Xmax and Ymax
// follow so that the picture stays 320x200.
struct PcxWriter {
  uint16_t xmin = 0, ymin = 0, bytesPerLine = 320;
  uint8_t bitsPerPixel = 8, planes = 1;
  bool withPalette = true;

  std::string file(const std::vector<uint8_t>& pixels,
                   const std::array<uint8_t, 768>& palette = rampPalette()) const {
    std::string out(128, '\0');
    auto put16 = [&](size_t at, uint16_t v) {
      out[at] = char(v & 0xFF);
      out[at + 1] = char(v >> 8);
    };
    out[0] = 10;
    out[1] = 5;
    out[2] = 1;
    out[3] = char(bitsPerPixel);
    put16(4, xmin);
    put16(6, ymin);
    put16(8, uint16_t(xmin + 319));
    put16(10, uint16_t(ymin + 199));
    out[65] = char(planes);
    put16(66, bytesPerLine);
    std::vector<uint8_t> stream;
    for (int y = 0; y < 200; ++y) {
      stream.insert(stream.end(), pixels.begin() + y * 320, pixels.begin() + y * 320 + 320);
      stream.insert(stream.end(), size_t(bytesPerLine - 320), uint8_t(99));
    }
    for (size_t i = 0; i < stream.size();) {
      size_t run = 1;
      while (i + run < stream.size() && run < 63 && stream[i + run] == stream[i]) ++run;
      if (run > 1 || stream[i] > 192) {
        out += char(192 + run);
      }
      out += char(stream[i]);
      i += run;
    }
    if (withPalette) {
      out += char(0x0C);
      out.append(palette.begin(), palette.end());
    }
    return out;
  }
};

// A working directory with the banded picture as PIC.PCX.
inline SessionOptions withPicture() {
  SessionOptions options;
  options.files = {{"PIC.PCX", pcxFile(bandedPicture())}};
  return options;
}

// Input for the workshop, from its entry with the pointer at (150, 42).
constexpr int workshop_button_load_x = 26, workshop_button_load_y = 35;

class WorkshopScript {
 public:
  WorkshopScript& to(int x, int y) {
    if (x != x_ || y != y_) {
      text_ += "move " + std::to_string(x - x_) + " " + std::to_string(y - y_) + "\nwait 20\n";
    }
    x_ = x;
    y_ = y;
    return *this;
  }
  // Where the pointer is after input the script does not follow (the arrow keys).
  WorkshopScript& pointerAt(int x, int y) {
    x_ = x;
    y_ = y;
    return *this;
  }
  WorkshopScript& click(const std::string& button = "left") {
    text_ += "click " + button + "\nwait 100\n";
    return *this;
  }
  WorkshopScript& clickAt(int x, int y, const std::string& button = "left") {
    return to(x, y).click(button);
  }
  // Left button down at one corner, dragged in steps to the other, released there.
  WorkshopScript& drag(int fromX, int fromY, int toX, int toY) {
    to(fromX, fromY);
    text_ += "down left\nwait 20\n";
    to((fromX + toX) / 2, (fromY + toY) / 2);
    to(toX, toY);
    text_ += "up left\nwait 100\n";
    return *this;
  }
  WorkshopScript& wait(int ms) {
    text_ += "wait " + std::to_string(ms) + "\n";
    return *this;
  }
  WorkshopScript& key(const std::string& name) {
    text_ += "key " + name + "\nwait 100\n";
    return *this;
  }
  // Types a name into a prompt that is already waiting, in place of the name it offers, and
  // ends it with Enter.
  WorkshopScript& name(const std::string& text) {
    for (int i = 0; i < 8; ++i) text_ += "key backspace\nwait 60\n";
    if (!text.empty()) text_ += "type " + text + "\n";
    return key("enter").wait(200);
  }
  WorkshopScript& yes() { return key("y").wait(300); }
  WorkshopScript& no() { return key("n").wait(300); }
  WorkshopScript& raw(const std::string& line) {
    text_ += line + "\n";
    return *this;
  }

  // The top bar's FILES button opens the panel; its buttons by their middle.
  WorkshopScript& openPanel() { return clickAt(30, 5).wait(200); }
  // Presses a panel button and waits for what it opens (a name prompt, a question).
  WorkshopScript& press(int x, int y) { return clickAt(x, y).wait(700); }
  // LOAD PCX with a name; `answer` is the key that answers the palette question or acknowledges
  // a refusal.
  // `screenDump`, when given, takes the screen while the question or the refusal is shown.
  WorkshopScript& load(const std::string& file, const std::string& answer = "y",
                       const std::string& screenDump = "") {
    openPanel().press(workshop_button_load_x, workshop_button_load_y).name(file).wait(400);
    if (!screenDump.empty()) dump("screen", screenDump);
    return key(answer).wait(600);
  }
  // Hides the top bar and puts the pointer on the rows where it is not drawn, so that the screen
  // shows the picture alone.
  WorkshopScript& clearView() { return to(0, 199).key("space"); }
  WorkshopScript& dump(const std::string& what, const std::string& path) {
    return raw("dump " + what + " " + path);
  }
  WorkshopScript& quit() { return openPanel().press(172, 81).yes().wait(500); }

  const std::string& text() const { return text_; }
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  int x_ = 150, y_ = 42;
  std::string text_;
};

namespace workshop_button {
constexpr int kLoadX = 26, kLoadY = 35;
constexpr int kPcxDirX = 62, kPcxDirY = 35;
constexpr int kSavePalX = 100, kSavePalY = 35;
constexpr int kPalDirX = 136, kPalDirY = 35;
constexpr int kSaveSpriteX = 26, kSaveSpriteY = 66;
constexpr int kMergeX = 66, kMergeY = 66;
constexpr int kClsX = 104, kClsY = 66;
constexpr int kSpriteDirX = 133, kSpriteDirY = 66;
constexpr int kEscX = 172, kEscY = 25;
constexpr int kEditX = 172, kEditY = 45;
constexpr int kBackX = 172, kBackY = 63;
constexpr int kQuitX = 172, kQuitY = 81;
}  // namespace workshop_button

// A file name for a dump taken during a visit, in a folder of this test process's own that is
// removed when the process ends.
inline std::string scratchPath(const std::string& name) {
  static const TemporaryDirectory scratch;
  return (scratch.path() / name).string();
}

// The 6-bit palette the DAC shows for an 8-bit file palette.
inline std::vector<uint8_t> dacOf(const std::array<uint8_t, 768>& palette) {
  std::vector<uint8_t> dac;
  for (uint8_t v : palette) dac.push_back(uint8_t(v >> 2));
  return dac;
}

// The sprite file of the picture's rectangle between two corners given in either order: the
// header, the pixels, zero filler up to the reserved size.
inline std::string spriteOf(const std::vector<uint8_t>& pixels, int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
  std::string out;
  out += char((w - 1) & 0xFF);
  out += char((w - 1) >> 8);
  out += char((h - 1) & 0xFF);
  out += char((h - 1) >> 8);
  for (int y = top; y < top + h; ++y) {
    for (int x = left; x < left + w; ++x) out += char(pixels[size_t(y * 320 + x)]);
  }
  out.resize(size_t(8 * ((w + 7) / 8) * h + 6), '\0');
  return out;
}

inline bool sounded(const std::vector<ToneChange>& tones, uint16_t hz) {
  for (const ToneChange& t : tones) {
    if (t.hz == hz) return true;
  }
  return false;
}

// What a workshop visit left: the picture alone on the screen and the DAC, taken just before
// QUIT, and the program's state and files afterwards.
struct WorkshopRun {
  std::vector<uint8_t> screen, dac;
  std::string paletteName;
  std::vector<ToneChange> tones;
};

// Runs one visit in English: the script, then the picture alone is taken and the workshop left
// with QUIT. `inspect` sees the program afterwards.
template <typename Inspect>
WorkshopRun runWorkshop(SessionOptions options, WorkshopScript script, Inspect inspect) {
  options.arguments = {"/0"};
  ProgramFixture f(options);
  const std::filesystem::path dir = f.directory();
  script.clearView().dump("screen", (dir / "screen.bin").string());
  script.dump("dac", (dir / "dac.bin").string());
  script.key("space").quit();
  f.script(script.text());
  runPictureWorkshop(f.p, nullptr);
  inspect(f);
  return WorkshopRun{fileBytes(dir / "screen.bin"), fileBytes(dir / "dac.bin"),
                     f.p.editor.paletteName, f.m.speaker.log()};
}

inline WorkshopRun runWorkshop(SessionOptions options, WorkshopScript script) {
  return runWorkshop(std::move(options), std::move(script), [](ProgramFixture&) {});
}

}  // namespace quilbo::testing
