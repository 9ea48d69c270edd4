// The main screen's picture drawn from the places in main_screen_layout.h.
#include "assets/main_screen_art.h"

#include <vector>

#include "assets/art_picture.h"
#include "assets/main_screen_layout.h"
#include "assets/tool_icons.h"

namespace quilbo {

namespace {

using namespace layout;

constexpr uint8_t kBackground = 0;
constexpr uint8_t kLabelStroke = 255;
constexpr uint8_t kLabelShadow = 0;

void fillRect(ArtPicture& a, const Rect& r, uint8_t colour) {
  a.fill(r.x1, r.y1, r.x2, r.y2, colour);
}

// The raised look of the size buttons: light top row up to the top-right corner, dark bottom row
// from the bottom-left corner, the same pixels the button redraws after a press.
void raisedBevel(ArtPicture& a, const Rect& r) {
  a.fill(r.x1, r.y1, r.x2, r.y1, kLightEdge);
  a.fill(r.x1, r.y1, r.x1, r.y2 - 1, kLightEdge);
  a.fill(r.x2, r.y1 + 1, r.x2, r.y2, kDarkEdge);
  a.fill(r.x1, r.y2, r.x2, r.y2, kDarkEdge);
}

// The top bar's look: dark top-right corner, light bottom-left corner.
void raisedBevelAlt(ArtPicture& a, const Rect& r) {
  a.fill(r.x1, r.y1, r.x2 - 1, r.y1, kLightEdge);
  a.fill(r.x1, r.y1, r.x1, r.y2, kLightEdge);
  a.fill(r.x2, r.y1, r.x2, r.y2, kDarkEdge);
  a.fill(r.x1 + 1, r.y2, r.x2, r.y2, kDarkEdge);
}

// A label centred on [x1, x2] (its drawn pixels, not its cells), kept inside [minX, maxX].
void centredLabel(ArtPicture& a, int x1, int x2, int minX, int maxX, int y, const char* text) {
  const int ink = ArtPicture::labelInkWidth(text);
  int left = (x1 + x2 + 1 - ink) / 2;
  if (left + ink - 1 > maxX) left = maxX - ink + 1;
  if (left < minX) left = minX;
  a.drawLabel(left - ArtPicture::labelInkLeft(text), y, text, kLabelStroke, kLabelShadow);
}

// A groove across the bar between two commands.
void separator(ArtPicture& a, int x) {
  a.fill(x, kTopBar.y1 + 2, x, kTopBar.y2 - 2, kDarkEdge);
  a.fill(x + 1, kTopBar.y1 + 2, x + 1, kTopBar.y2 - 2, kLightEdge);
}

void drawTopBar(ArtPicture& a) {
  fillRect(a, kTopBar, kFace);
  raisedBevelAlt(a, kTopBar);
  fillRect(a, kHelpButton, kFace);
  raisedBevelAlt(a, kHelpButton);
  // Glyph row 0 is background, so a glyph placed on the bar's top row puts its strokes on the
  // seven face rows.
  const int labelY = kTopBar.y1;
  for (const TopBarEntry& e : kTopBarEntries) {
    if (e.command == TopBarCommand::Help) {
      centredLabel(a, kHelpButton.x1 + 1, kHelpButton.x2 - 1, kHelpButton.x1 + 1,
                   kHelpButton.x2 - 1, labelY, e.label);
    } else {
      centredLabel(a, e.hitX1, e.hitX2, kTopBar.x1 + 3, kTopBar.x2 - 3, labelY, e.label);
    }
  }
  // Grooves where one command ends and the next begins, and where the bar's idle part starts.
  separator(a, kTopBarEntries[1].hitX1 - 1);
  separator(a, kTopBarEntries[2].hitX1 - 1);
  separator(a, kTopBarEntries[2].hitX2 + 1);
}

void drawToolColumn(ArtPicture& a) {
  const int16_t left = kToolGridColumns.front(), right = kToolGridColumns.back();
  const int16_t top = kToolGridRows.front(), bottom = kToolGridRows.back();
  a.fill(left, top, right, bottom, kFrameColour);
  for (const ToolCell& cell : kToolCells) {
    fillRect(a, cell.cell, kToolCellColour);
    drawToolIcon(a, cell);
  }
}

void drawSizeRow(ArtPicture& a, const SizeButton& less, const Rect& field, const SizeButton& more) {
  for (const SizeButton* b : {&less, &more}) {
    fillRect(a, b->bevel, kFace);
    raisedBevel(a, b->bevel);
    // The face is 11 rows high: glyph strokes on rows 2..7 of the glyph, centred.
    centredLabel(a, b->bevel.x1 + 1, b->bevel.x2 - 1, b->bevel.x1 + 2, b->bevel.x2 - 2,
                 b->bevel.y1 + 2, b->label);
  }
  fillRect(a, field, kFrameColour);
  a.fill(field.x1 + 1, field.y1 + 1, field.x2 - 1, field.y2 - 1, kFieldColour);
}

void drawPaletteStrip(ArtPicture& a) {
  a.frame(kPaletteFrame.x1, kPaletteFrame.y1, kPaletteFrame.x2, kPaletteFrame.y2, kFrameColour);
  for (int c = 0; c < 256; ++c) {
    const int x = kPaletteStrip.x1 + 4 * (c % 64), y = kPaletteStrip.y1 + 4 * (c / 64);
    a.fill(x, y, x + 3, y + 3, uint8_t(c));
  }
  // The message line hangs below the strip and shares its bottom row as a frame.
  a.fill(kMessageLine.x1 - 1, kMessageLine.y1, kMessageLine.x1 - 1, kMessageLine.y2, kFrameColour);
  a.fill(kMessageLine.x2 + 1, kMessageLine.y1, kMessageLine.x2 + 1, kMessageLine.y2, kFrameColour);
  fillRect(a, kMessageLine, kFieldColour);
}

std::vector<uint8_t> buildMainScreen() {
  ArtPicture a(320, 200, kBackground);
  drawTopBar(a);
  a.frame(kPreviewFrame.x1, kPreviewFrame.y1, kPreviewFrame.x2, kPreviewFrame.y2, kFrameColour);
  fillRect(a, kPreview, 0);
  drawToolColumn(a);
  a.frame(kZoomFrame.x1, kZoomFrame.y1, kZoomFrame.x2, kZoomFrame.y2, kFrameColour);
  fillRect(a, kZoomView, 0);
  drawSizeRow(a, kWidthLess, kWidthField, kWidthMore);
  drawSizeRow(a, kHeightLess, kHeightField, kHeightMore);
  drawPaletteStrip(a);
  return a.toImageBlock();
}

}  // namespace

const uint8_t* mainScreenPicture() {
  static const std::vector<uint8_t> picture = buildMainScreen();
  return picture.data();
}

}  // namespace quilbo
