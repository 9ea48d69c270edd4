#pragma once
// The texts of the help pages, in both languages.
#include <cstdint>
#include <span>

#include "state/editor_state.h"

namespace quilbo {

// The help pages, one text table per language (help_pages_es.cpp, help_pages_en.cpp).
enum class HelpPage : uint8_t {
  Spray,
  Cut,
  Circle,
  Fill,
  Square,
  Eraser,
  Line,
  Pencil,
  ContinualLine,
  FilesPanel,
  SpritesPanel,
  PalettePanel,
  SetColourPanel,
  AnimationPanel,        // the first of its two pages
  AnimationPanelSecond,  // shown after the first is dismissed
  TimePanel,
  DirectoryPanels,  // the editor's and the workshop's directory panels share a page
  PcxsprPanel,
  Count
};

// One line of a page: drawn at x = 69, y. The first line (y = 17) is the title.
struct HelpLine {
  int16_t y;
  const char* text;
};

std::span<const HelpLine> helpPageLines(Language language, HelpPage page);

}  // namespace quilbo
