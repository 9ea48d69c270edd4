#pragma once
// Drawing a panel's picture in screen coordinates, so that the numbers that place a button on
// the screen (and that its hit test uses) also draw it. Every panel and dialog builds its art
// with this, which gives them one look: a frame, a raised face, bevelled buttons with centred
// labels in the program's font, lamps and sunken name fields.
#include <cstdint>
#include <string_view>
#include <vector>

#include "assets/art_picture.h"

namespace quilbo {

// Inclusive screen rectangle.
struct ScreenRect {
  int16_t x1, y1, x2, y2;
  constexpr bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

namespace panel_colour {
constexpr uint8_t kFrame = 224, kField = 235, kPressed = 251, kDarkEdge = 252, kFace = 253,
                  kLightEdge = 254, kLabelStroke = 255, kLabelShadow = 224;
constexpr uint8_t kLampOn = 17, kLampOff = 2;
}  // namespace panel_colour

class PanelPicture {
 public:
  // The picture covers `area` on the screen; it starts as the button face.
  explicit PanelPicture(const ScreenRect& area);

  void fill(const ScreenRect& r, uint8_t colour);
  void frame(const ScreenRect& r, uint8_t colour);
  void row(int x1, int x2, int y, uint8_t colour);
  // The raised look: light top row up to the top-right corner, light left column, dark right
  // column and bottom row, face inside.
  void raised(const ScreenRect& r);
  // The raised look with the corners the other way round (dark top-right, light bottom-left),
  // the look a button is given again after a press.
  void raisedAlt(const ScreenRect& r);
  // A one-pixel groove (dark over light) from x1 to x2 at y.
  void groove(int x1, int x2, int y);
  // A label whose drawn pixels are centred between x1 and x2, glyph cells from y.
  void centredLabel(int x1, int x2, int y, std::string_view text,
                    uint8_t shadow = panel_colour::kLabelShadow);
  // A label with its glyph cells from (x, y).
  void label(int x, int y, std::string_view text, uint8_t shadow = panel_colour::kLabelShadow);
  // A raised button with its label centred on the face.
  void button(const ScreenRect& bevel, std::string_view text);
  // The same button drawn with the other corners (raisedAlt), so that raising it again after a
  // press changes nothing else.
  void buttonAlt(const ScreenRect& bevel, std::string_view text);
  // The 7x3 lamp, put out, with its top-left pixel at (x, y).
  void lamp(int x, int y);
  // A sunken field of the field colour inside a frame-coloured border.
  void field(const ScreenRect& r);
  // The panel's outer frame and the raised face inside it.
  void panelBody();

  // Raw access in picture coordinates, for art the helpers above do not cover.
  ArtPicture& art() { return art_; }
  std::vector<uint8_t> block() const { return art_.toImageBlock(); }

 private:
  ScreenRect area_;
  ArtPicture art_;
};

}  // namespace quilbo
