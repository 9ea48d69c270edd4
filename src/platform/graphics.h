#pragma once
// The graphics library the program draws with, as the old one behaved.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/video_memory.h"

namespace quilbo {

enum class PutMode : uint8_t { Copy = 0, Xor = 1, Transparent = 8 };

struct ViewportSettings {
  int16_t left = 0, top = 0, right = 319, bottom = 199;
  bool clip = true;
};

// The 256-colour graphics library the program draws with (320x200, one byte a pixel).
// Coordinates are relative to the current viewport's top-left; Line, Rectangle, Bar, Bar3D,
// Ellipse and OutText are clipped to the viewport when its clipping is on. GetImage and PutImage
// follow their own rules below, which the program relies on.
class Graphics {
 public:
  explicit Graphics(VideoMemory& video) : video_(video) {}

  // Installs the built-in driver by name; only "SVGA256" is known. Returns false when refused.
  bool registerDriver(std::string_view name);
  // Enters the 320x200x256 mode 0: full-screen viewport, colour 15, solid fill 15, text position
  // (0, 0). Returns false when no driver was installed.
  bool initGraph();
  // Back to text mode (the screen is no longer the graphics plane).
  void closeGraph();
  bool inGraphicsMode() const { return graphicsMode_; }
  // Told when the mode changes (true: graphics); the machine wires it to its host.
  std::function<void(bool graphics)> onModeChange;

  int16_t getMaxX() const { return 319; }
  int16_t getMaxY() const { return 199; }

  void setColor(uint8_t colour) { colour_ = colour; }
  uint8_t getColor() const { return colour_; }
  // Only the solid pattern is used by the program; the colour is the fill colour.
  void setFillStyle(uint8_t colour) { fillColour_ = colour; }
  uint8_t getFillColor() const { return fillColour_; }

  // Screen coordinates of the new viewport; the text position moves to its top-left.
  void setViewPort(int16_t left, int16_t top, int16_t right, int16_t bottom, bool clip);
  ViewportSettings getViewSettings() const { return viewport_; }
  void setViewSettings(const ViewportSettings& v) {
    setViewPort(v.left, v.top, v.right, v.bottom, v.clip);
  }

  // Every pixel of the screen to colour 0; the text position to (0, 0).
  void clearDevice();

  // Bytes needed for a capture of the rectangle: 8*ceil(w/8)*h + 6, or 0 when that does not fit
  // in 16 bits. Never less than 4 + w*h when it fits.
  uint16_t imageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) const;
  // Orders each coordinate pair by unsigned 16-bit comparison, stores width-1 and height-1 and
  // copies the pixels from the smaller corner (moved by the viewport's origin). No clipping: rows
  // below 199 read hidden memory, and offsets wrap at 16 bits. The block must hold 4 + w*h bytes.
  void getImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* block) const;
  // Copies, XORs or (Transparent) copies all but colour 0. With (x, y) moved by the viewport's
  // origin onto the screen, skips the whole image when x < 0, y < 0 or x + width - 1 > 319, and
  // cuts the rows below 199.
  void putImage(int16_t x, int16_t y, const uint8_t* block, PutMode mode);

  void putPixel(int16_t x, int16_t y, uint8_t colour);        // clipped to the viewport
  void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);  // both end points drawn
  void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);  // fill colour, no outline
  // Depth 0, no top: the filled bar with an outline in the drawing colour.
  void bar3d(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  // Outline from startAngle to endAngle degrees (0..360 is the whole ellipse), clipped.
  void ellipse(int16_t x, int16_t y, int16_t startAngle, int16_t endAngle, int16_t xRadius,
               int16_t yRadius);

  // Text in the library's own 8x8 font at the current position, which moves right 8 pixels per
  // character.
  void moveTo(int16_t x, int16_t y) {
    textX_ = x;
    textY_ = y;
  }
  int16_t getX() const { return textX_; }
  int16_t getY() const { return textY_; }
  void outText(std::string_view text);

 private:
  // One pixel at viewport coordinates: clipped to the viewport when clipping is on, and always to
  // the screen.
  void plot(int x, int y, uint8_t colour);

  VideoMemory& video_;
  bool driverInstalled_ = false;
  bool graphicsMode_ = false;
  uint8_t colour_ = 15;
  uint8_t fillColour_ = 15;
  ViewportSettings viewport_{};
  int16_t textX_ = 0, textY_ = 0;
};

}  // namespace quilbo
