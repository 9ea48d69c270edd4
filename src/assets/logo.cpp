// The title logo drawn at each of its sizes, with its own colours.
#include "assets/logo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "assets/font_glyphs.h"
#include "platform/image_block.h"

namespace quilbo {

namespace {

// The title logo: QUILBO in bold gold letters with a dark outline and a drop shadow, on a deep
// blue bevelled panel. Every size is drawn afresh from the description below rather than scaled
// from another size: the letters' strokes, gaps and baseline are fitted to whole pixels at each
// size, so straight edges stay sharp and only curves are smoothed. All seven pictures share one
// palette, chosen from the colours they use.

struct StepPlace {
  int16_t x, y, width, height;
};
// Indexed by step - 1. Width and height are also the size render() draws at, so editing a row
// redraws that picture as well as moving it.
constexpr std::array<StepPlace, kLogoSteps> kPlaces{{
    {152, 94, 13, 6},
    {147, 92, 25, 11},
    {143, 90, 32, 15},
    {134, 87, 49, 21},
    {126, 83, 65, 29},
    {108, 76, 98, 43},
    {60, 56, 197, 85},
}};

// Channels are fractions so that samples can be averaged before they are rounded to whole palette
// levels.
struct Colour {
  double r = 0, g = 0, b = 0;  // 0..63
};
// t = 0 gives a and t = 1 gives b. It does not clamp, so callers keep t within 0..1.
Colour mix(const Colour& a, const Colour& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A rectangle with rounded corners: radii top-left, top-right, bottom-right, bottom-left.
struct RoundRect {
  double x0, y0, x1, y1;
  std::array<double, 4> r{};

  // A negative `by` shrinks the shape. Radii stop at 0, and a square corner grown by 2 gets radius
  // 2. Shrinking past the middle leaves x0 > x1, which contains() rejects for any point.
  RoundRect grown(double by) const {
    RoundRect g{x0 - by, y0 - by, x1 + by, y1 + by, r};
    for (double& radius : g.r) radius = std::max(0.0, radius + by);
    return g;
  }
  bool contains(double x, double y) const {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    auto corner = [&](double cx, double cy, double radius) {
      return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
    // Inside a corner's radius-sized square the point must also lie within the circle whose centre
    // is that square's inner corner. Elsewhere the plain rectangle test is enough.
    if (x < x0 + r[0] && y < y0 + r[0]) return corner(x0 + r[0], y0 + r[0], r[0]);
    if (x > x1 - r[1] && y < y0 + r[1]) return corner(x1 - r[1], y0 + r[1], r[1]);
    if (x > x1 - r[2] && y > y1 - r[2]) return corner(x1 - r[2], y1 - r[2], r[2]);
    if (x < x0 + r[3] && y > y1 - r[3]) return corner(x0 + r[3], y1 - r[3], r[3]);
    return true;
  }
};

// A thick straight stroke with round ends.
struct Capsule {
  double x0, y0, x1, y1, halfWidth;
  // Finds the nearest point of the centre line and compares squared distances, which needs no
  // root. Clamping t to the ends is what makes them round. The two ends must differ, because the
  // squared length is the divisor.
  bool contains(double x, double y, double grow) const {
    const double dx = x1 - x0, dy = y1 - y0;
    double t = ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    const double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
    const double w = halfWidth + grow;
    return ex * ex + ey * ey <= w * w;
  }
};

// One piece of a letter: a shape with holes cut out of it.
struct Piece {
  RoundRect outer;
  std::vector<RoundRect> holes;
};

// The union of its pieces and strokes. A hole cuts only the piece that owns it, so another piece
// or stroke can still cover that spot, as Q's tail does across the bowl.
struct Letter {
  std::vector<Piece> pieces;
  std::vector<Capsule> strokes;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds, for a quick test

  // Inside the letter grown by `grow` pixels (holes shrink by as much).
  bool contains(double x, double y, double grow) const {
    // The bounds are those of the ungrown letter, so the test widens them by `grow` and one spare
    // pixel. They must be filled in before the first call, which layoutName() does last.
    if (x < x0 - grow - 1 || x > x1 + grow + 1 || y < y0 - grow - 1 || y > y1 + grow + 1) {
      return false;
    }
    for (const Piece& piece : pieces) {
      if (!piece.outer.grown(grow).contains(x, y)) continue;
      bool inHole = false;
      for (const RoundRect& hole : piece.holes) {
        if (hole.grown(-grow).contains(x, y)) inHole = true;
      }
      if (!inHole) return true;
    }
    for (const Capsule& stroke : strokes) {
      if (stroke.contains(x, y, grow)) return true;
    }
    return false;
  }
};

// Corner radii left out are 0, which gives square corners.
RoundRect box(double x0, double y0, double x1, double y1, double tl = 0, double tr = 0,
              double br = 0, double bl = 0) {
  return RoundRect{x0, y0, x1, y1, {tl, tr, br, bl}};
}

// Whole-pixel metrics of the letters at one size.
struct Metrics {
  double height, width, stroke, gap, radius;
};

// Worked for 197x85 with a subtitle: height round(39.95) = 40, stroke 9, width 30, gap 6. That
// needs 189 of the 165.48 pixels available, so f = 0.876 and the result is width 26, gap 5, stroke
// 8, radius 11. The lower limits keep strokes and gaps at one pixel or more on the smallest
// panels.
Metrics metricsFor(int panelWidth, int panelHeight, bool subtitle) {
  Metrics m;
  m.height = std::max(2.0, std::round(panelHeight * (subtitle ? 0.47 : 0.5)));
  m.stroke = std::max(1.0, std::round(m.height * 0.23));
  m.width = std::max(2.0, std::round(m.height * 0.74));
  m.gap = std::max(1.0, std::round(m.height * 0.16));
  // Narrow panels cannot hold the proportions; squeeze the letters to fit.
  const double available = panelWidth * 0.84;
  const double total = 5 * m.width + m.stroke + 5 * m.gap;
  if (total > available) {
    const double f = available / total;
    m.width = std::max(1.0, std::round(m.width * f));
    // Rounded down, unlike the others, so that gaps give way before the letters do.
    m.gap = std::max(1.0, std::floor(m.gap * f));
    m.stroke = std::max(1.0, std::round(m.stroke * f));
  }
  m.radius = std::round(std::min(m.width, m.height) * 0.42);
  return m;
}

std::vector<Letter> layoutName(const Metrics& m, double left, double top) {
  const double h = m.height, w = m.width, s = m.stroke, R = m.radius;
  // The hole's radius is the outer one less the stroke, so both arcs share a centre and the stroke
  // keeps its thickness round the bend: 11 - 8 = 3 at the largest size.
  const double inner = std::max(0.0, R - s);
  std::vector<Letter> letters;
  double x = left;
  auto bowl = [&](double x0, double y0, double x1, double y1) {
    return Piece{box(x0, y0, x1, y1, R, R, R, R),
                 {box(x0 + s, y0 + s, x1 - s, y1 - s, inner, inner, inner, inner)}};
  };
  // Q
  {
    Letter q;
    q.pieces.push_back(bowl(x, top, x + w, top + h));
    // The tail starts inside the bowl and ends below the baseline. With height 40 and stroke 8 its
    // end is centred at top + 42.4 and reaches top + 46.4.
    q.strokes.push_back(
        {x + w * 0.55, top + h * 0.6, x + w + s * 0.25, top + h + s * 0.3, s * 0.5});
    letters.push_back(q);
    x += w + m.gap;
  }
  // U
  {
    Letter u;
    // The hole begins one pixel above the letter, so at grow 0 no bar closes the top of the U.
    u.pieces.push_back(Piece{box(x, top, x + w, top + h, 0, 0, R, R),
                             {box(x + s, top - 1, x + w - s, top + h - s, 0, 0, inner, inner)}});
    letters.push_back(u);
    x += w + m.gap;
  }
  // I
  {
    Letter i;
    i.pieces.push_back(Piece{box(x, top, x + s, top + h), {}});
    letters.push_back(i);
    x += s + m.gap;
  }
  // L
  {
    Letter l;
    l.pieces.push_back(Piece{box(x, top, x + s, top + h), {}});
    l.pieces.push_back(Piece{box(x, top + h - s, x + std::round(w * 0.86), top + h), {}});
    letters.push_back(l);
    // This narrower advance must match the L term in totalWidth(), or the name is no longer
    // centred.
    x += std::round(w * 0.86) + m.gap;
  }
  // B: a stem and two bowls that share the middle bar.
  {
    Letter b;
    // Top of the shared bar: with height 40 and stroke 8 it lies from top + 16 to top + 24. The
    // upper bowl ends where the bar ends and the lower one starts where it starts, so they overlap
    // by exactly one stroke.
    const double middle = top + std::round((h - s) / 2);
    const double upperRight = x + std::round(w * 0.9);
    b.pieces.push_back(Piece{box(x, top, upperRight, middle + s, 0, R, R, 0),
                             {box(x + s, top + s, upperRight - s, middle, 0, inner, inner, 0)}});
    b.pieces.push_back(Piece{box(x, middle, x + w, top + h, 0, R, R, 0),
                             {box(x + s, middle + s, x + w - s, top + h - s, 0, inner, inner, 0)}});
    b.pieces.push_back(Piece{box(x, top, x + s, top + h), {}});
    letters.push_back(b);
    x += w + m.gap;
  }
  // O
  {
    Letter o;
    o.pieces.push_back(bowl(x, top, x + w, top + h));
    letters.push_back(o);
  }
  // Bounds start inside out so that the first piece replaces them all.
  for (Letter& letter : letters) {
    letter.x0 = 1e9, letter.y0 = 1e9, letter.x1 = -1e9, letter.y1 = -1e9;
    for (const Piece& piece : letter.pieces) {
      letter.x0 = std::min(letter.x0, piece.outer.x0);
      letter.y0 = std::min(letter.y0, piece.outer.y0);
      letter.x1 = std::max(letter.x1, piece.outer.x1);
      letter.y1 = std::max(letter.y1, piece.outer.y1);
    }
    // Strokes extend only the right and bottom bounds. That suffices for Q's tail, which starts
    // inside the bowl; a stroke reaching further left or up would be clipped by the quick test.
    for (const Capsule& c : letter.strokes) {
      letter.x1 = std::max({letter.x1, c.x0 + c.halfWidth, c.x1 + c.halfWidth});
      letter.y1 = std::max({letter.y1, c.y0 + c.halfWidth, c.y1 + c.halfWidth});
    }
  }
  return letters;
}

// Must add up the same advances as layoutName(). For the largest size this is 104 + 22 + 8 + 25 =
// 159, which puts the left edge at (197 - 159) / 2 = 19.
double totalWidth(const Metrics& m) {
  return 4 * m.width + std::round(m.width * 0.86) + m.stroke + 5 * m.gap;
}

// The colours of the design.
const Colour kOutside{0, 0, 0};
const Colour kRim{1, 1, 6};
const Colour kBevelLight{22, 30, 60};
const Colour kBevelDark{2, 3, 16};
const Colour kFaceTop{9, 14, 44};
const Colour kFaceBottom{2, 3, 17};
const Colour kInlay{44, 34, 10};
const Colour kShadow{0, 0, 4};
const Colour kOutline{10, 4, 0};

// Gold with a bright sky above a dark horizon half way down, like polished metal.
Colour gold(double t, bool polished) {
  // t runs from 0 at the letter tops to 1 at the baseline. Q's tail goes below that, so without
  // the clamp its colours would overshoot.
  t = std::clamp(t, 0.0, 1.0);
  if (!polished) return mix(Colour{63, 58, 28}, Colour{56, 30, 2}, t);
  // The two halves do not meet at 0.5: the jump from light gold to brown there is the horizon.
  if (t < 0.5) return mix(Colour{63, 63, 44}, Colour{63, 44, 8}, t / 0.5);
  return mix(Colour{44, 20, 0}, Colour{63, 50, 14}, (t - 0.5) / 0.5);
}

// Pixels are stored row by row, (x, y) at y * width + x, with channels 0..63.
struct Rendered {
  int width, height;
  std::vector<std::array<uint8_t, 3>> pixels;
};

// The line under the name on the largest size, in the program's own font.
constexpr std::string_view kSubtitle = "SPRITE EDITOR";
const Colour kSubtitleStroke{44, 54, 63};
const Colour kSubtitleShadow{0, 0, 6};

// Puts the subtitle's glyphs, centred, with their top row at y, over the rendered panel.
void drawSubtitle(Rendered& out, int y) {
  const int cells = int(kSubtitle.size());
  // Glyphs stand 7 pixels apart, so 13 cells span 7 * 13 - 2 = 89 pixels. On a width of 197 that
  // starts at 54, and the first cell goes one pixel further left, at 53.
  const int x0 = (out.width - (7 * cells - 2)) / 2 - 1;
  for (int i = 0; i < cells; ++i) {
    const char c = kSubtitle[size_t(i)];
    // 'S' gives 83 - 48 = 35. A space lies below '0' and would give a negative index, hence the
    // separate blank. Other characters of the text must stay within '0'..'Z'.
    const uint8_t* glyph = fontGlyph(c == ' ' ? kBlankGlyph : c - '0');
    for (int gy = 0; gy < 8; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        const uint8_t g = imagePixels(glyph)[gy * 8 + gx];
        // Background pixels get no ink and are skipped. The panel shows through, and a cell's
        // first column does not wipe the last column of the 8-wide glyph before it.
        const Colour* ink = g == 255 ? &kSubtitleStroke : g == 224 ? &kSubtitleShadow : nullptr;
        const int x = x0 + 7 * i + gx, yy = y + gy;
        if (!ink || x < 0 || yy < 0 || x >= out.width || yy >= out.height) continue;
        out.pixels[size_t(yy) * out.width + x] = {uint8_t(std::lround(ink->r)),
                                                  uint8_t(std::lround(ink->g)),
                                                  uint8_t(std::lround(ink->b))};
      }
    }
  }
}

// Works out whole-pixel measures first, then colours each pixel as the average of a grid of
// samples tested against the panel and the letters.
Rendered render(int W, int H) {
  const double scale = W / 197.0;
  // Only the largest size has room for the subtitle; the name moves up to make space for it.
  const bool subtitle = W >= 150;
  const Metrics m = metricsFor(W, H, subtitle);
  const double raise = subtitle ? std::round(H * 0.065) : 0.0;
  // Rounded so that letter edges fall between pixels. For 197x85: 22.5 - 1.7 - 6 = 14.8, so 15.
  const double top = std::round((H - m.height) / 2.0 - H * 0.02 - raise);
  const double left = std::round((W - totalWidth(m)) / 2.0);
  const std::vector<Letter> letters = layoutName(m, left, top);
  const double panelRadius = std::max(1.0, std::round(H * 0.09));
  const RoundRect panel = box(0, 0, W, H, panelRadius, panelRadius, panelRadius, panelRadius);
  const double bevel = std::max(1.0, std::round(3 * scale));
  // Panels narrower than 60 get no outline, and the shadow then follows the bare letters.
  const double outline = W >= 60 ? std::max(1.0, std::round(1.4 * scale + 0.4)) : 0.0;
  const double shadow = std::max(1.0, std::round(3.5 * scale));
  const double inlay = std::round(7 * scale);
  const bool polished = m.height >= 14;
  const int samples = W >= 150 ? 5 : 8;

  auto inName = [&](double x, double y, double grow) {
    for (const Letter& letter : letters) {
      if (letter.contains(x, y, grow)) return true;
    }
    return false;
  };

  Rendered out{W, H, {}};
  out.pixels.resize(size_t(W) * H);
  for (int py = 0; py < H; ++py) {
    for (int px = 0; px < W; ++px) {
      Colour sum;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          // Samples sit at the centres of their sub-cells, for instance 0.1, 0.3, 0.5, 0.7 and 0.9
          // of a pixel. None lies on a whole-pixel edge, so straight edges come out unblended.
          const double x = px + (sx + 0.5) / samples, y = py + (sy + 0.5) / samples;
          Colour c = kOutside;
          if (panel.contains(x, y)) {
            const double toTopLeft = std::min(x, y), toBottomRight = std::min(W - x, H - y);
            const double edge = std::min(toTopLeft, toBottomRight);
            // Catches the rounded corners, where a point can be more than a pixel from the
            // straight sides and still belong to the rim.
            const double roundEdge = panel.grown(-1).contains(x, y) ? 1.0 : 0.0;
            if (roundEdge == 0.0 || edge < 1.0) {
              c = kRim;
            } else if (!panel.grown(-1 - bevel).contains(x, y)) {
              // The nearer pair of sides decides: light along the top and left, dark along the
              // bottom and right.
              c = toTopLeft < toBottomRight ? kBevelLight : kBevelDark;
            } else {
              c = mix(kFaceTop, kFaceBottom, y / H);
              // The inset is 7 at width 197 but round(3.48) = 3 at width 98, so only the largest
              // size gets this one-pixel ring.
              if (inlay >= 4) {
                const RoundRect ring = panel.grown(-inlay);
                if (ring.contains(x, y) && !ring.grown(-1).contains(x, y)) c = kInlay;
              }
            }
            // Order matters: shadow, outline and gold each paint over the one before. Testing the
            // point moved up and left makes the shadow fall down and right, and the partial mix
            // lets the panel show through it.
            if (inName(x - shadow, y - shadow, outline)) c = mix(c, kShadow, 0.8);
            if (outline > 0 && inName(x, y, outline)) c = kOutline;
            if (inName(x, y, 0)) c = gold((y - top) / m.height, polished);
          }
          sum.r += c.r, sum.g += c.g, sum.b += c.b;
        }
      }
      const double n = samples * samples;
      out.pixels[size_t(py) * W + px] = {uint8_t(std::lround(sum.r / n)),
                                         uint8_t(std::lround(sum.g / n)),
                                         uint8_t(std::lround(sum.b / n))};
    }
  }
  // Drawn after the averaging, so the glyphs stay unsmoothed. At the largest size the top row is
  // 15 + 40 + 4 + 4 = 63.
  if (subtitle) drawSubtitle(out, int(top + m.height + shadow + std::round(H * 0.05)));
  return out;
}

using Rgb = std::array<uint8_t, 3>;

// Median cut: splits the colours into at most `count` groups, each becoming one palette entry.
std::vector<Rgb> chooseColours(const std::map<Rgb, int>& histogram, size_t count) {
  struct Group {
    std::vector<std::pair<Rgb, int>> colours;
  };
  std::vector<Group> groups(1);
  for (const auto& entry : histogram) groups[0].colours.push_back(entry);
  // Returns the widest channel range in the group and sets `axis` to that channel; a tie goes to
  // the earlier channel.
  auto spread = [](const Group& g, int& axis) {
    int best = -1;
    for (int a = 0; a < 3; ++a) {
      int lo = 255, hi = 0;
      for (const auto& [c, n] : g.colours)
        lo = std::min<int>(lo, c[a]), hi = std::max<int>(hi, c[a]);
      if (hi - lo > best) best = hi - lo, axis = a;
    }
    return best;
  };
  while (groups.size() < count) {
    int chosen = -1, axis = 0;
    double bestScore = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
      if (groups[i].colours.size() < 2) continue;
      int a = 0;
      const int range = spread(groups[i], a);
      long pixels = 0;
      for (const auto& entry : groups[i].colours) pixels += entry.second;
      // The root keeps large flat areas from taking all the entries, yet size still counts: range
      // 10 over 900 pixels scores 300 and beats range 20 over 100 pixels, which scores 200.
      const double score = double(range) * std::sqrt(double(pixels));
      if (range > 0 && score > bestScore) bestScore = score, chosen = int(i), axis = a;
    }
    // No group holds two different colours any more, so the palette is shorter than `count` and
    // exact.
    if (chosen < 0) break;
    Group& g = groups[size_t(chosen)];
    std::sort(g.colours.begin(), g.colours.end(),
              [axis](const auto& a, const auto& b) { return a.first[axis] < b.first[axis]; });
    long total = 0, half = 0;
    for (const auto& entry : g.colours) total += entry.second;
    size_t cut = 1;
    // Cuts where half the pixels are reached. Stopping before the last colour leaves both parts
    // non-empty: counts 1, 1, 5 cut after the second colour.
    for (size_t i = 0; i + 1 < g.colours.size(); ++i) {
      half += g.colours[i].second;
      cut = i + 1;
      if (half * 2 >= total) break;
    }
    Group upper;
    upper.colours.assign(g.colours.begin() + long(cut), g.colours.end());
    g.colours.resize(cut);
    // `g` refers into `groups` and may dangle after this push, so it must not be used below.
    groups.push_back(std::move(upper));
  }
  std::vector<Rgb> palette;
  for (const Group& g : groups) {
    // Mean weighted by pixel count: levels 10 on three pixels and 14 on one give 11.
    double r = 0, gr = 0, b = 0, n = 0;
    for (const auto& [c, k] : g.colours) r += c[0] * k, gr += c[1] * k, b += c[2] * k, n += k;
    palette.push_back(
        {uint8_t(std::lround(r / n)), uint8_t(std::lround(gr / n)), uint8_t(std::lround(b / n))});
  }
  return palette;
}

// The palette starts zeroed, so entry 0 and any entries left unfilled are black.
struct Logo {
  Palette palette{};
  std::array<std::vector<uint8_t>, kLogoSteps> steps;
};

Logo buildLogo() {
  std::array<Rendered, kLogoSteps> rendered;
  std::map<Rgb, int> histogram;
  // All sizes are drawn before any colour is chosen, because the shared palette depends on the
  // pixel counts of them all.
  for (int i = 0; i < kLogoSteps; ++i) {
    rendered[size_t(i)] = render(kPlaces[size_t(i)].width, kPlaces[size_t(i)].height);
    for (const Rgb& c : rendered[size_t(i)].pixels) {
      // Black is left out because entry 0 already supplies it, which leaves 255 entries to choose.
      if (c != Rgb{0, 0, 0}) ++histogram[c];
    }
  }
  // Entry 0 stays black for the screen round the logo; the others come from the pictures.
  const std::vector<Rgb> colours = chooseColours(histogram, 255);
  Logo logo;
  for (size_t i = 0; i < colours.size(); ++i) {
    for (int k = 0; k < 3; ++k) logo.palette[3 * (i + 1) + k] = colours[i][size_t(k)];
  }
  // Remembers answers, so the search through the palette runs once per distinct colour instead of
  // once per pixel.
  std::map<Rgb, uint8_t> nearest;
  auto lookup = [&](const Rgb& c) -> uint8_t {
    if (c == Rgb{0, 0, 0}) return 0;
    auto found = nearest.find(c);
    if (found != nearest.end()) return found->second;
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < colours.size(); ++i) {
      long d = 0;
      for (int k = 0; k < 3; ++k) {
        const long e = long(c[size_t(k)]) - colours[i][size_t(k)];
        d += e * e;
      }
      // The negative start makes the first entry win at once; later ones must be strictly closer.
      // The index is i + 1 because entry 0 is reserved.
      if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = int(i + 1);
    }
    nearest[c] = uint8_t(best);
    return uint8_t(best);
  };
  for (int i = 0; i < kLogoSteps; ++i) {
    const Rendered& r = rendered[size_t(i)];
    std::vector<uint8_t>& block = logo.steps[size_t(i)];
    // Four bytes of size come before the pixels: 197 * 85 + 4 = 16749 bytes for the largest step.
    block.resize(4 + r.pixels.size());
    setImageSize(block.data(), uint16_t(r.width), uint16_t(r.height));
    for (size_t p = 0; p < r.pixels.size(); ++p) block[4 + p] = lookup(r.pixels[p]);
  }
  return logo;
}

// The first call draws all the sizes and later calls reuse them. The static keeps the blocks and
// palette in place, so pointers handed out stay valid while the program runs.
const Logo& logo() {
  static const Logo built = buildLogo();
  return built;
}

// Out-of-range steps go to the nearest end: 0 gives index 0 and 9 gives index 6.
size_t stepIndex(int step) {
  return size_t(std::clamp(step, 1, kLogoSteps) - 1);
}

}  // namespace

// The block belongs to the static logo, so the caller must not free it.
const uint8_t* logoStep(int step) {
  return logo().steps[stepIndex(step)].data();
}
// Read straight from the table, so asking for a position does not trigger the drawing.
int16_t logoStepX(int step) {
  return kPlaces[stepIndex(step)].x;
}
int16_t logoStepY(int step) {
  return kPlaces[stepIndex(step)].y;
}
const Palette& logoPalette() {
  return logo().palette;
}

}  // namespace quilbo
