#include "editor/undo_history.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "editor/canvas.h"
#include "editor/main_screen.h"
#include "editor/tools.h"
#include "platform/image_block.h"
#include "screen/palette_hardware.h"
#include "screen/pointer.h"
#include "screen/screen_primitives.h"
#include "text/beeps.h"
#include "text/bilingual.h"
#include "text/font.h"

namespace quilbo {

namespace {

using namespace history_layout;

constexpr size_t kMessageLength = 36;

// A step's change is packed in one of two ways, told apart by its first byte. Runs: pairs of
// 16-bit little-endian counts (bytes left alone, then bytes changed) each followed by the changed
// bytes; this keeps a stroke to a few bytes. Whole: the XOR of every byte, which bounds the worst
// step (a new sprite and a new palette at once) to the size of the picture and one byte.
constexpr uint8_t kPackedRuns = 0, kPackedWhole = 1;
// Unchanged bytes shorter than a run's counts stay inside the run.
constexpr size_t kLongestGapInRun = 4;

size_t pictureOffset(int x, int y) {
  return size_t(y) * kPreviewWidth + size_t(x);
}

void put16(std::vector<uint8_t>& out, size_t value) {
  out.push_back(uint8_t(value & 0xFF));
  out.push_back(uint8_t(value >> 8));
}

size_t get16(const std::vector<uint8_t>& in, size_t at) {
  return size_t(in[at]) | size_t(in[at + 1]) << 8;
}

std::vector<uint8_t> packChange(const HistoryPicture& xorred) {
  std::vector<uint8_t> runs{kPackedRuns};
  size_t done = 0;
  for (size_t i = 0; i < kSize;) {
    if (xorred[i] == 0) {
      ++i;
      continue;
    }
    const size_t start = i;
    size_t last = i;
    for (size_t j = i + 1; j < kSize && j - last <= kLongestGapInRun; ++j) {
      if (xorred[j] != 0) last = j;
    }
    put16(runs, start - done);
    put16(runs, last + 1 - start);
    runs.insert(runs.end(), xorred.begin() + long(start), xorred.begin() + long(last) + 1);
    done = i = last + 1;
    if (runs.size() > kSize) break;
  }
  if (runs.size() <= kSize) {
    runs.shrink_to_fit();
    return runs;
  }
  std::vector<uint8_t> whole;
  whole.reserve(kSize + 1);
  whole.push_back(kPackedWhole);
  whole.insert(whole.end(), xorred.begin(), xorred.end());
  return whole;
}

// XORs a packed change into the picture: forwards or backwards alike.
void applyChange(HistoryPicture& picture, const std::vector<uint8_t>& change) {
  if (change.empty()) return;
  if (change[0] == kPackedWhole) {
    for (size_t i = 0; i < kSize; ++i) picture[i] ^= change[1 + i];
    return;
  }
  size_t at = 0;
  for (size_t in = 1; in + 4 <= change.size();) {
    at += get16(change, in);
    const size_t length = get16(change, in + 2);
    in += 4;
    for (size_t k = 0; k < length; ++k) picture[at + k] ^= change[in + k];
    at += length;
    in += length;
  }
}

size_t footprint(const HistoryStep& step) {
  return sizeof(HistoryStep) + step.change.capacity();
}

void dropStepsFrom(HistoryState& h, size_t first) {
  while (h.steps.size() > first) {
    h.bytesUsed -= footprint(h.steps.back());
    h.steps.pop_back();
  }
}

// The oldest steps go once the history would hold more than its ceiling; the newest stays.
void keepUnderCeiling(HistoryState& h) {
  while (h.steps.size() > 1 && h.bytesUsed + sizeof(HistoryState) > kHistoryCeilingBytes) {
    h.bytesUsed -= footprint(h.steps.front());
    h.steps.pop_front();
    --h.position;
  }
}

void recordStep(HistoryState& h, const HistoryPicture& now, HistoryAction action) {
  HistoryPicture xorred;
  bool changed = false;
  for (size_t i = 0; i < kSize; ++i) {
    xorred[i] = uint8_t(h.recorded[i] ^ now[i]);
    changed |= xorred[i] != 0;
  }
  if (!changed) return;
  dropStepsFrom(h, h.position);
  h.steps.push_back(HistoryStep{action, packChange(xorred)});
  h.bytesUsed += footprint(h.steps.back());
  h.position = h.steps.size();
  h.recorded = now;
  keepUnderCeiling(h);
}

HistoryAction strokeOf(char tool) {
  switch (tool) {
    case tool::kSpray:
      return HistoryAction::SprayStroke;
    case tool::kCut:
      return HistoryAction::CutStroke;
    case tool::kCircle:
      return HistoryAction::CircleStroke;
    case tool::kFill:
      return HistoryAction::FillStroke;
    case tool::kSquare:
      return HistoryAction::SquareStroke;
    case tool::kEraser:
      return HistoryAction::EraserStroke;
    case tool::kLine:
      return HistoryAction::LineStroke;
    case tool::kContinualLine:
      return HistoryAction::ContinualLineStroke;
    default:
      return HistoryAction::PencilStroke;
  }
}

// Spanish names of at most 14 characters and English ones of at most 18, so that every message
// fits the line with a four-digit count.
constexpr Bilingual kActionNames[] = {
    {"SPRAY", "SPRAY"},
    {"CORTE", "CUT"},
    {"ELIPSE", "ELLIPSE"},
    {"RELLENO", "FILL"},
    {"CUADRADO", "RECTANGLE"},
    {"BORRADOR", "ERASER"},
    {"LINEA", "LINE"},
    {"LAPIZ", "PENCIL"},
    {"LINEA CONTINUA", "CONTINUAL LINE"},
    {"TAMANO", "SIZE"},
    {"CLS", "CLS"},
    {"ZOOM", "ZOOM"},
    {"INVERSE", "INVERSE"},
    {"MERGE", "MERGE"},
    {"BACK", "BACK"},
    {"LOAD", "LOAD"},
    {"EDIT", "EDIT"},
    {"PCXSPR", "PCXSPR"},
    {"SET ANIMACION", "ANIMATION SET"},
    {"ANIMACION", "ANIMATION"},
    {"LOAD PALETA", "PALETTE LOAD"},
    {"INI PALETA", "PALETTE INI"},
    {"SET COLOR", "SET COLOUR"},
    {"RECUPERADO", "RECOVERED"},
};
static_assert(std::size(kActionNames) == size_t(HistoryAction::Recovered) + 1);

std::string_view inLanguage(Language language, const Bilingual& text) {
  return language == Language::English ? text.english : text.spanish;
}

std::string padded(std::string text) {
  text.resize(kMessageLength, ' ');
  return text;
}

// The picture goes onto the screen as the editor shows it: every preview pixel that differs with
// its zoom cell, the size with its numbers, the palette in the DAC.
void showHistoryPicture(Program& p, const HistoryPicture& picture) {
  EditorState& e = p.editor;
  // A cut's outline comes off first; a continual line is not continued from a line undone.
  if (e.cut.marked()) dropCutMarking(p);
  erasePointer(p);
  for (int y = 0; y < int(kPreviewHeight); ++y) {
    for (int x = 0; x < int(kPreviewWidth); ++x) {
      const uint8_t colour = picture[pictureOffset(x, y)];
      const int16_t sx = int16_t(1 + x), sy = int16_t(13 + y);
      if (readPixel(p, sx, sy) == colour) continue;
      writePixel(p, sx, sy, colour);
      paintZoomCell(p, zoomCellX(sx), zoomCellY(sy), colour);
    }
  }
  setSpriteSize(p, int16_t(picture[kWidthM1]), int16_t(picture[kHeightM1]));
  redrawZoom(p);
  showSizeNumbers(p);
  if (!std::equal(p.workPalette.begin(), p.workPalette.end(), picture.begin() + kPalette)) {
    std::copy(picture.begin() + kPalette, picture.end(), p.workPalette.begin());
    setDacBlock(p, p.workPalette);
  }
  // The cut's rectangles are drawn over the snapshot, which must be the picture shown.
  if (e.currentTool == tool::kCut) takeSnapshot(p);
  saveUnderPointer(p);
}

void sayOnMessageLine(Program& p, const std::string& text) {
  erasePointer(p);
  showMessage(p, text);
  saveUnderPointer(p);
}

}  // namespace

void readHistoryPicture(Program& p, HistoryPicture& picture) {
  const VideoMemory& v = p.m.video;
  for (int y = 0; y < int(kPreviewHeight); ++y) {
    for (int x = 0; x < int(kPreviewWidth); ++x) {
      picture[pictureOffset(x, y)] = v.pixel(1 + x, 13 + y);
    }
  }
  auto inPreview = [](int x, int y) {
    return x >= 1 && x <= int(kPreviewWidth) && y >= 13 && y <= 12 + int(kPreviewHeight);
  };

  // Where the pointer's image is drawn the sprite lies in the save-under.
  const PointerState& s = p.pointer;
  if (s.saveUnder) {
    const uint8_t* image = imagePixels(s.image.data());
    const uint8_t* under = imagePixels(s.saveUnder);
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 7; ++col) {
        const int x = s.x + col, y = s.y + row;
        if (image[row * 7 + col] != 0 && inPreview(x, y)) {
          picture[pictureOffset(x - 1, y - 13)] = under[row * 7 + col];
        }
      }
    }
  }

  // A marked cut's outline lies over the snapshot that the cut tool keeps clean.
  const EditorState& e = p.editor;
  if (e.currentTool == tool::kCut && e.cut.marked()) {
    const uint8_t* undo = p.canvas.undoBlock.data();
    const int undoWidth = imageWidth(undo), undoHeight = imageHeight(undo);
    auto clean = [&](int x, int y) {
      if (!inPreview(x, y) || x > undoWidth || y - 12 > undoHeight) return;
      picture[pictureOffset(x - 1, y - 13)] = imagePixels(undo)[(y - 13) * undoWidth + (x - 1)];
    };
    const CutRect& c = e.cut;
    for (int x = std::min(c.x1, c.x2); x <= std::max(c.x1, c.x2); ++x) {
      clean(x, c.y1);
      clean(x, c.y2);
    }
    for (int y = std::min(c.y1, c.y2); y <= std::max(c.y1, c.y2); ++y) {
      clean(c.x1, y);
      clean(c.x2, y);
    }
  }

  picture[kWidthM1] = uint8_t(e.spriteWidthM1);
  picture[kHeightM1] = uint8_t(e.spriteHeightM1);
  std::copy(p.workPalette.begin(), p.workPalette.end(), picture.begin() + kPalette);
}

void startHistory(Program& p) {
  HistoryState& h = p.history;
  h.steps.clear();
  h.position = 0;
  h.bytesUsed = 0;
  readHistoryPicture(p, h.recorded);
  h.started = true;
}

void commitHistoryStep(Program& p, HistoryAction action) {
  if (!p.history.started) return;
  HistoryPicture now;
  readHistoryPicture(p, now);
  recordStep(p.history, now, action);
}

void notePressForHistory(Program& p) {
  p.history.pressTool = p.editor.currentTool;
}

void commitPressHistoryStep(Program& p) {
  HistoryState& h = p.history;
  if (!h.started) return;
  HistoryPicture now;
  readHistoryPicture(p, now);
  const bool pixelsChanged =
      !std::equal(now.begin(), now.begin() + long(kWidthM1), h.recorded.begin());
  const char tool = h.pressTool != 0 ? h.pressTool : p.editor.currentTool;
  recordStep(h, now, pixelsChanged ? strokeOf(tool) : HistoryAction::SizeChange);
}

void undoHistoryStep(Program& p) {
  HistoryState& h = p.history;
  if (!h.started) return;
  // A change not recorded yet becomes a step of its own, so that it can be redone.
  commitPressHistoryStep(p);
  const Language language = p.editor.language;
  if (h.position == 0) {
    sayOnMessageLine(p, historyEndMessage(language, true));
    drawPointer(p);
    errorBeep(p);
    return;
  }
  --h.position;
  const HistoryStep& step = h.steps[h.position];
  applyChange(h.recorded, step.change);
  showHistoryPicture(p, h.recorded);
  sayOnMessageLine(p, historyMessage(language, true, step.action, h.position));
  drawPointer(p);
}

void redoHistoryStep(Program& p) {
  HistoryState& h = p.history;
  if (!h.started) return;
  commitPressHistoryStep(p);
  const Language language = p.editor.language;
  if (h.position == h.steps.size()) {
    sayOnMessageLine(p, historyEndMessage(language, false));
    drawPointer(p);
    errorBeep(p);
    return;
  }
  const HistoryStep& step = h.steps[h.position];
  ++h.position;
  applyChange(h.recorded, step.change);
  showHistoryPicture(p, h.recorded);
  sayOnMessageLine(p, historyMessage(language, false, step.action, h.steps.size() - h.position));
  drawPointer(p);
}

std::string historyMessage(Language language, bool undo, HistoryAction action, size_t remaining) {
  const std::string name(inLanguage(language, kActionNames[size_t(action)]));
  const std::string count = std::to_string(remaining);
  if (language == Language::English) {
    return padded((undo ? "UNDONE " : "REDONE ") + name + ": " + count + " LEFT");
  }
  return padded((undo ? "DESHECHO " : "REHECHO ") + name + ": QUEDAN " + count);
}

std::string historyEndMessage(Language language, bool undo) {
  constexpr Bilingual kNothingToUndo{"    NO HAY NADA MAS QUE DESHACER    ",
                                     "        NOTHING MORE TO UNDO        "};
  constexpr Bilingual kNothingToRedo{"    NO HAY NADA MAS QUE REHACER     ",
                                     "        NOTHING MORE TO REDO        "};
  return std::string(inLanguage(language, undo ? kNothingToUndo : kNothingToRedo));
}

}  // namespace quilbo
