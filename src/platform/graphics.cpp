// The graphics library: images, lines, bars, ellipses, viewports and text on video memory.
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/default_font.h"
#include "platform/image_block.h"

namespace quilbo {

bool Graphics::registerDriver(std::string_view name) {
  if (name != "SVGA256") return false;
  driverInstalled_ = true;
  return true;
}

bool Graphics::initGraph() {
  if (!driverInstalled_) return false;
  // Setting the mode clears the whole plane, hidden rows included.
  video_.fill(0);
  graphicsMode_ = true;
  colour_ = 15;
  fillColour_ = 15;
  viewport_ = ViewportSettings{};
  textX_ = textY_ = 0;
  if (onModeChange) onModeChange(true);
  return true;
}

void Graphics::closeGraph() {
  graphicsMode_ = false;
  if (onModeChange) onModeChange(false);
}

void Graphics::setViewPort(int16_t left, int16_t top, int16_t right, int16_t bottom, bool clip) {
  viewport_ = ViewportSettings{left, top, right, bottom, clip};
  textX_ = textY_ = 0;
}

void Graphics::clearDevice() {
  for (int offset = 0; offset < VideoMemory::kVisible; ++offset) video_.write(uint16_t(offset), 0);
  textX_ = textY_ = 0;
}

uint16_t Graphics::imageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) const {
  uint32_t width = uint32_t(std::abs(int32_t(x2) - x1)) + 1;
  uint32_t height = uint32_t(std::abs(int32_t(y2) - y1)) + 1;
  uint64_t size = 8ull * ((width + 7) / 8) * height + 6;
  return size > 0xFFFF ? 0 : uint16_t(size);
}

void Graphics::getImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* block) const {
  // The corners are ordered as unsigned 16-bit numbers, so a negative coordinate counts as large.
  uint16_t left = uint16_t(x1), right = uint16_t(x2), top = uint16_t(y1), bottom = uint16_t(y2);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  uint32_t width = uint32_t(right - left) + 1, height = uint32_t(bottom - top) + 1;
  block[0] = uint8_t(width - 1);
  block[1] = uint8_t((width - 1) >> 8);
  block[2] = uint8_t(height - 1);
  block[3] = uint8_t((height - 1) >> 8);
  uint8_t* out = imagePixels(block);
  // No clipping: rows below the screen read the hidden part of the plane, and offsets wrap.
  uint16_t rowStart =
      uint16_t(320 * uint32_t(uint16_t(viewport_.top + top)) + uint16_t(viewport_.left + left));
  for (uint32_t row = 0; row < height; ++row, rowStart = uint16_t(rowStart + 320)) {
    uint16_t offset = rowStart;
    for (uint32_t column = 0; column < width; ++column, ++offset) *out++ = video_.read(offset);
  }
}

void Graphics::putImage(int16_t x, int16_t y, const uint8_t* block, PutMode mode) {
  int width = imageWidth(block), height = imageHeight(block);
  int screenX = viewport_.left + x, screenY = viewport_.top + y;
  // An image that would start off the screen or pass its right edge is not drawn at all.
  if (screenX < 0 || screenY < 0 || screenX + width - 1 > 319) return;
  const uint8_t* in = imagePixels(block);
  int rows = std::min(height, 200 - screenY);
  for (int row = 0; row < rows; ++row) {
    uint16_t offset = uint16_t(320 * (screenY + row) + screenX);
    const uint8_t* source = in + size_t(row) * width;
    for (int column = 0; column < width; ++column, ++offset) {
      uint8_t value = source[column];
      switch (mode) {
        case PutMode::Xor:
          video_.write(offset, video_.read(offset) ^ value);
          break;
        case PutMode::Transparent:
          if (value != 0) video_.write(offset, value);
          break;
        default:
          video_.write(offset, value);
          break;
      }
    }
  }
}

void Graphics::putPixel(int16_t x, int16_t y, uint8_t colour) {
  plot(x, y, colour);
}

void Graphics::plot(int x, int y, uint8_t colour) {
  if (viewport_.clip && (x < 0 || y < 0 || x > viewport_.right - viewport_.left ||
                         y > viewport_.bottom - viewport_.top))
    return;
  int screenX = viewport_.left + x, screenY = viewport_.top + y;
  // Even with clipping off nothing is drawn outside the screen.
  if (screenX < 0 || screenX > 319 || screenY < 0 || screenY > 199) return;
  video_.setPixel(screenX, screenY, colour);
}

void Graphics::line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Bresenham's walk from the first point to the second, both end points drawn.
  int x = x1, y = y1;
  int dx = std::abs(x2 - x), dy = -std::abs(y2 - y);
  int stepX = x < x2 ? 1 : -1, stepY = y < y2 ? 1 : -1;
  int error = dx + dy;
  while (true) {
    plot(x, y, colour_);
    if (x == x2 && y == y2) break;
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

void Graphics::rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  line(x1, y1, x2, y1);
  line(x2, y1, x2, y2);
  line(x2, y2, x1, y2);
  line(x1, y2, x1, y1);
}

void Graphics::bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) plot(x, y, fillColour_);
}

void Graphics::bar3d(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  bar(x1, y1, x2, y2);
  rectangle(x1, y1, x2, y2);
}

namespace {

// Angle of the point (dx, dy) seen from the centre, in degrees counter-clockwise from the right,
// with the screen's y axis pointing down.
double angleOf(int dx, int dy) {
  double degrees = std::atan2(-double(dy), double(dx)) * 180.0 / 3.14159265358979323846;
  return degrees < 0 ? degrees + 360.0 : degrees;
}

}  // namespace

void Graphics::ellipse(int16_t x, int16_t y, int16_t startAngle, int16_t endAngle, int16_t xRadius,
                       int16_t yRadius) {
  int rx = std::abs(int(xRadius)), ry = std::abs(int(yRadius));
  int start = ((startAngle % 360) + 360) % 360, end = ((endAngle % 360) + 360) % 360;
  bool whole = std::abs(int(endAngle) - int(startAngle)) >= 360;
  auto inArc = [&](int dx, int dy) {
    if (whole) return true;
    double a = angleOf(dx, dy);
    return start <= end ? (a >= start && a <= end) : (a >= start || a <= end);
  };
  auto plotAt = [&](int dx, int dy) {
    if (inArc(dx, dy)) plot(x + dx, y + dy, colour_);
  };
  // The four mirror images of a point of the first quadrant.
  auto plot4 = [&](int dx, int dy) {
    plotAt(dx, dy);
    if (dx != 0) plotAt(-dx, dy);
    if (dy != 0) plotAt(dx, -dy);
    if (dx != 0 && dy != 0) plotAt(-dx, -dy);
  };

  // A radius of 0 flattens the ellipse to a line along the other axis.
  if (ry == 0) {
    for (int dx = 0; dx <= rx; ++dx) plot4(dx, 0);
    return;
  }
  if (rx == 0) {
    for (int dy = 0; dy <= ry; ++dy) plot4(0, dy);
    return;
  }

  // Midpoint walk of the first quadrant, with the decision values scaled by 4 to stay integral.
  int64_t a2 = int64_t(rx) * rx, b2 = int64_t(ry) * ry;
  int64_t px = 0, py = ry;
  int64_t slopeX = 0, slopeY = 2 * a2 * py;
  int64_t decision = 4 * b2 - 4 * a2 * ry + a2;
  while (slopeX < slopeY) {  // where the curve is flatter than 45 degrees
    plot4(int(px), int(py));
    ++px;
    slopeX += 2 * b2;
    if (decision < 0) {
      decision += 4 * (slopeX + b2);
    } else {
      --py;
      slopeY -= 2 * a2;
      decision += 4 * (slopeX - slopeY + b2);
    }
  }
  decision = b2 * (2 * px + 1) * (2 * px + 1) + 4 * a2 * (py - 1) * (py - 1) - 4 * a2 * b2;
  int64_t lastOnAxis = 0;
  while (py >= 0) {  // where it is steeper
    plot4(int(px), int(py));
    if (py == 0) lastOnAxis = px;
    --py;
    slopeY -= 2 * a2;
    if (decision > 0) {
      decision += 4 * (a2 - slopeY);
    } else {
      ++px;
      slopeX += 2 * b2;
      decision += 4 * (slopeX - slopeY + a2);
    }
  }
  // A very flat ellipse reaches its axis before its end: the rest of the axis row closes it.
  for (int64_t dx = lastOnAxis + 1; dx <= rx; ++dx) plot4(int(dx), 0);
}

void Graphics::outText(std::string_view text) {
  for (char c : text) {
    // A character the font lacks leaves its cell empty but still takes its place.
    if (const uint8_t* rows = defaultFontRows(static_cast<unsigned char>(c))) {
      for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
          if (rows[row] & (0x80 >> column)) plot(textX_ + column, textY_ + row, colour_);
    }
    textX_ = int16_t(textX_ + 8);
  }
}

}  // namespace quilbo
