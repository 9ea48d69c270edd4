// The icons of the nine tools, drawn as pixel art and shapes.
#include "assets/tool_icons.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace quilbo {

namespace {

using layout::ToolIcon;
using Rows = std::vector<std::string_view>;

// Colours of the icons, by the letters of their pixel art.
const ArtPicture::Legend kInks = {
    {'k', 0},    // black outline
    {'w', 255},  // white
    {'l', 254},  // light grey
    {'g', 253},  // grey
    {'d', 252},  // dark grey
    {'D', 251},  // darkest grey
    {'r', 5},    // red
    {'R', 3},    // dark red
    {'o', 23},   // orange
    {'y', 41},   // yellow
    {'Y', 35},   // gold
    {'n', 15},   // brown
    {'t', 71},   // light wood
    {'p', 155},  // pink
    {'P', 101},  // deep pink
    {'b', 210},  // blue
    {'B', 126},  // dark blue
    {'c', 222},  // light blue
    {'v', 224},  // blue-violet
};

const Rows kSpray = {
    "...............k...k....",  //
    "............k.....k...k.",  //
    "....kkk...k...k..k......",  //
    "....kdkk.k..k.....k..k..",  //
    "....kkk..k...k..k.......",  //
    "...kkkkk......k....k..k.",  //
    "..kwllldk...k...k.......",  //
    ".kwrrrrrRk.......k...k..",  //
    ".kwrrrrrRk..............",  //
    ".klrrrrrRk..............",  //
    ".kyyyyyyYk..............",  //
    ".kyRRRRRYk..............",  //
    ".kyyyyyyYk..............",  //
    ".klrrrrrRk..............",  //
    ".kwrrrrrRk..............",  //
    ".kwrrrrrRk..............",  //
    "..kRRRRRk...............",  //
    "...kkkkk................",  //
};

const Rows kScissors = {
    ".kk..............kk.",  //
    ".kwk............kdk.",  //
    "..kwk..........kldk.",  //
    "..kwlk........kldk..",  //
    "...kwlk......kldk...",  //
    "....kwlk....kldk....",  //
    ".....kwlk..kldk.....",  //
    "......kwlkkldk......",  //
    ".......kwlldk.......",  //
    "........kDDk........",  //
    ".......kdkkwk.......",  //
    "......krk..krk......",  //
    ".....krk....krk.....",  //
    "...kkrk......krkk...",  //
    "..krrrrk....krrrrk..",  //
    ".krk..krk..krk..krk.",  //
    ".krk..krk..krk..krk.",  //
    "..krrrrk....krrrrk..",  //
    "...kkkk......kkkk...",  //
};

const Rows kEraser = {
    ".......kkkkkkkkkkkkkkkk.",  //
    "......kpppppcccccccccckk",  //
    ".....kpppppcccccccccckBk",  //
    "....kpppppcccccccccckBBk",  //
    "...kkkkkkkkkkkkkkkkkBBBk",  //
    "...kPPPPPkbbbbbbbbbkBBBk",  //
    "...kPPPPPkbbbbbbbbbkBBk.",  //
    "...kPPPPPkbbbbbbbbbkBk..",  //
    "...kPPPPPkbbbbbbbbbkk...",  //
    "...kkkkkkkkkkkkkkkkk....",  //
};

// An outline of an ellipse filling w x h, two pixels thick.
void ellipseRing(ArtPicture& a, int x, int y, int w, int h, uint8_t colour) {
  const double cx = w / 2.0, cy = h / 2.0;
  const double ax = w / 2.0, ay = h / 2.0;
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      const double u = px + 0.5 - cx, v = py + 0.5 - cy;
      const double outer = (u * u) / (ax * ax) + (v * v) / (ay * ay);
      const double inner = (u * u) / ((ax - 2) * (ax - 2)) + (v * v) / ((ay - 2) * (ay - 2));
      if (outer <= 1.0 && inner > 1.0) a.set(x + px, y + py, colour);
    }
  }
}

// The small red square that marks an end point of a line.
void handle(ArtPicture& a, int x, int y) {
  a.fill(x - 1, y - 1, x + 1, y + 1, 5);
}

void thickLine(ArtPicture& a, int x1, int y1, int x2, int y2, uint8_t colour) {
  a.line(x1, y1, x2, y2, colour);
  a.line(x1 + 1, y1, x2 + 1, y2, colour);
}

// A pencil lying from its point at the lower left to its end at the upper right, drawn across
// its axis in bands: lead, sharpened wood, three-tone body, metal band, pink end.
void pencil(ArtPicture& a, int x, int y, int length) {
  const double s = std::sqrt(0.5);
  for (int py = -2; py <= length + 2; ++py) {
    for (int px = -2; px <= length + 2; ++px) {
      // u along the pencil from its point, v across it.
      const double fx = px + 0.5, fy = (length - py) - 0.5;
      const double u = (fx + fy) * s, v = (fx - fy) * s;
      const double total = length * std::sqrt(2.0);
      const double halfWidth = 2.9;
      if (u < 0 || u > total) continue;
      const double allowed = u < 8.0 ? halfWidth * u / 8.0 : halfWidth;
      if (std::abs(v) > allowed + 0.35) continue;
      uint8_t colour;
      const bool edge = std::abs(v) > allowed - 0.75 || u > total - 0.9;
      if (u < 3.2) {
        colour = 0;
      } else if (u < 8.0) {
        colour = edge ? 0 : (v < 0 ? 71 : 15);
      } else if (edge) {
        colour = 0;
      } else if (u < total - 6.0) {
        colour = v < -0.9 ? 41 : (v < 0.9 ? 35 : 23);
      } else if (u < total - 3.5) {
        colour = v < 0 ? 254 : 252;
      } else {
        colour = v < 0 ? 155 : 101;
      }
      a.set(x + px, y + py, colour);
    }
  }
}

// Where a point lies against the edge a -> b of a polygon: > 0 on its left.
double side(double ax, double ay, double bx, double by, double px, double py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// A paint bucket tipped over to the right, pouring blue paint into a puddle below its mouth.
// Built on a small grid of its own, then outlined in black where it meets the cell.
void paintBucket(ArtPicture& a, int x0, int y0) {
  constexpr int W = 26, H = 20;
  constexpr uint8_t kNothing = 1;  // a colour no part of the bucket uses
  std::vector<uint8_t> colour(W * H, kNothing);
  auto put = [&](int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < W && y < H) colour[y * W + x] = c;
  };
  auto at = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < W && y < H ? colour[y * W + x] : kNothing;
  };
  // The body: a trapezoid with its narrow bottom up and to the left and its wide mouth down
  // and to the right, the corners given clockwise.
  const double bodyX[4] = {1.5, 8.5, 20.0, 7.0}, bodyY[4] = {8.0, 1.5, 8.5, 17.0};
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      bool inside = true;
      for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        if (side(bodyX[i], bodyY[i], bodyX[j], bodyY[j], px, py) < 0) inside = false;
      }
      if (!inside) continue;
      // Shaded across the body: light on the upper side, dark on the lower.
      const double across = side(bodyX[3], bodyY[3], bodyX[0], bodyY[0], px, py) /
                            side(bodyX[3], bodyY[3], bodyX[0], bodyY[0], bodyX[1], bodyY[1]);
      put(x, y, across > 0.7 ? 254 : across > 0.35 ? 253 : 252);
    }
  }
  // The mouth: an ellipse along the wide end, full of paint.
  const double mx = (bodyX[2] + bodyX[3]) / 2, my = (bodyY[2] + bodyY[3]) / 2;
  const double lx = bodyX[2] - bodyX[3], ly = bodyY[2] - bodyY[3];
  const double length = std::sqrt(lx * lx + ly * ly);
  const double ux = lx / length, uy = ly / length;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const double dx = x + 0.5 - mx, dy = y + 0.5 - my;
      const double along = dx * ux + dy * uy, across = -dx * uy + dy * ux;
      const double e = (along * along) / (length * length / 4) + (across * across) / (2.3 * 2.3);
      if (e <= 1.0) put(x, y, e < 0.3 && along > 0 ? 222 : 210);
    }
  }
  // Paint running off the lower lip into a puddle.
  for (int y = 15; y <= 18; ++y) put(10, y, 210), put(11, y, 210);
  for (int x = 7; x <= 21; ++x) put(x, 19, 210);
  for (int x = 9; x <= 18; ++x) put(x, 18, 210);
  put(10, 16, 222);
  put(10, 18, 222), put(11, 18, 222);
  // The handle: an arc over the bucket's back from one side of the mouth to the other.
  const int hx[] = {19, 18, 16, 13, 9, 5, 2, 1, 2}, hy[] = {5, 2, 0, -1, -1, 1, 4, 7, 10};
  for (int i = 0; i + 1 < 9; ++i) {
    ArtPicture handle(W, H, kNothing);
    handle.line(hx[i], hy[i] + 1, hx[i + 1], hy[i + 1] + 1, 0);
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        if (handle.at(x, y) == 0 && at(x, y) == kNothing) put(x, y, 0);
      }
    }
  }
  // A black outline round the coloured parts.
  std::vector<uint8_t> outlined = colour;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (at(x, y) != kNothing) continue;
      const int nx[] = {x - 1, x + 1, x, x}, ny[] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        const uint8_t n = at(nx[k], ny[k]);
        if (n != kNothing && n != 0) outlined[y * W + x] = 0;
      }
    }
  }
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (outlined[y * W + x] != kNothing) a.set(x0 + x, y0 + y, outlined[y * W + x]);
    }
  }
}

void drawColourCell(ArtPicture& a, const layout::Rect& cell) {
  // "COLOR" across the top of the cell in 6-pixel steps (five glyphs do not fit in 7-pixel steps
  // on a 30-pixel cell), strokes only; the swatch sits below it in a thin dark frame.
  const char* text = "COLOR";
  const int ink = ArtPicture::labelInkWidth("C") + 4 * 6;
  int x = cell.x1 + (cell.x2 - cell.x1 + 1 - ink) / 2 - ArtPicture::labelInkLeft(text);
  for (const char* c = text; *c; ++c) {
    a.drawLabel(x, cell.y1 - 1, std::string_view(c, 1), 126, 246);
    x += 6;
  }
  // Its bottom edge is the grid line below the cell.
  const layout::Rect& s = layout::kColourSwatch;
  a.fill(s.x1 - 1, s.y1 - 1, s.x2 + 1, s.y1 - 1, 126);
  a.fill(s.x1 - 1, s.y1, s.x1 - 1, s.y2, 126);
  a.fill(s.x2 + 1, s.y1, s.x2 + 1, s.y2, 126);
}

}  // namespace

void drawToolIcon(ArtPicture& a, const layout::ToolCell& tool) {
  const layout::Rect& c = tool.cell;
  const int w = c.x2 - c.x1 + 1, h = c.y2 - c.y1 + 1;
  // An icon never reaches the grid round its cell.
  a.clipTo(c.x1, c.y1, c.x2, c.y2);
  auto art = [&](const Rows& rows) {
    const int aw = int(rows.front().size()), ah = int(rows.size());
    a.drawArt(c.x1 + (w - aw) / 2, c.y1 + (h - ah + 1) / 2, rows, kInks);
  };
  switch (tool.icon) {
    case ToolIcon::Spray:
      art(kSpray);
      break;
    case ToolIcon::Cut:
      art(kScissors);
      break;
    case ToolIcon::Fill:
      paintBucket(a, c.x1 + 2, c.y1 + 1);
      break;
    case ToolIcon::Eraser:
      art(kEraser);
      break;
    case ToolIcon::Circle:
      ellipseRing(a, c.x1 + 2, c.y1 + 3, w - 4, h - 6, 0);
      break;
    case ToolIcon::Square:
      a.frame(c.x1 + 3, c.y1 + 4, c.x2 - 3, c.y2 - 4, 0);
      a.frame(c.x1 + 4, c.y1 + 5, c.x2 - 4, c.y2 - 5, 0);
      break;
    case ToolIcon::Line:
      thickLine(a, c.x1 + 4, c.y2 - 4, c.x2 - 5, c.y1 + 3, 0);
      handle(a, c.x1 + 4, c.y2 - 4);
      handle(a, c.x2 - 4, c.y1 + 3);
      break;
    case ToolIcon::Pencil:
      pencil(a, c.x1 + 6, c.y1 + 2, 18);
      break;
    case ToolIcon::ContinualLine: {
      const int px[] = {3, 9, 15, 21, 26}, py[] = {16, 4, 14, 3, 11};
      for (int i = 0; i + 1 < 5; ++i) {
        thickLine(a, c.x1 + px[i], c.y1 + py[i], c.x1 + px[i + 1], c.y1 + py[i + 1], 0);
      }
      for (int i = 0; i < 5; ++i) handle(a, c.x1 + px[i], c.y1 + py[i]);
      break;
    }
    case ToolIcon::Colour:
      drawColourCell(a, c);
      break;
  }
  a.unclip();
}

}  // namespace quilbo
