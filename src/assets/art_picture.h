#pragma once
// A small drawing surface for building the program's pictures before they become image blocks.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace quilbo {

class ArtPicture {
 public:
  ArtPicture(int width, int height, uint8_t background = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  uint8_t at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
  void set(int x, int y, uint8_t colour);  // ignores points outside the picture or the clip

  // Keeps all drawing inside the rectangle until the clip is lifted.
  void clipTo(int x1, int y1, int x2, int y2) { clip_ = {x1, y1, x2, y2}; }
  void unclip() { clip_ = {0, 0, width_ - 1, height_ - 1}; }

  void fill(int x1, int y1, int x2, int y2, uint8_t colour);   // inclusive corners
  void frame(int x1, int y1, int x2, int y2, uint8_t colour);  // one-pixel outline
  void line(int x1, int y1, int x2, int y2, uint8_t colour);   // both end points drawn

  // Pixel art given as rows of characters; each character is looked up in `legend` (pairs of a
  // character and a colour); characters not in it, such as '.', are left alone.
  using Legend = std::vector<std::pair<char, uint8_t>>;
  void drawArt(int x, int y, const std::vector<std::string_view>& rows, const Legend& legend);

  // A text in the program's own font, 7 pixels a character, with the glyph's stroke and shadow in
  // the given colours and its background left alone.
  void drawLabel(int x, int y, std::string_view text, uint8_t stroke, uint8_t shadow);
  // The width in pixels from the first to the last drawn pixel of a label, and the offset of its
  // first drawn pixel from the label's x.
  static int labelInkWidth(std::string_view text);
  static int labelInkLeft(std::string_view text);

  // The picture as an image block: width-1, height-1, then the rows.
  std::vector<uint8_t> toImageBlock() const;

 private:
  struct Clip {
    int x1, y1, x2, y2;
  };
  int width_, height_;
  std::vector<uint8_t> pixels_;
  Clip clip_;
};

}  // namespace quilbo
