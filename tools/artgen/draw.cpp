// Implementation of the shared drawing toolkit: colour arithmetic, the canvas, shaded fills, blur and text.
#include "draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace artgen {

// Takes 0xRRGGBB and scales each byte to 0..1, so 0xff8000 becomes about (1, 0.502, 0). Bits above
// the low 24 are ignored.
Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The sign of t picks the target: on a 0.5 grey, 0.2 moves a fifth of the way to white (0.6) and
// -0.3 moves towards black (0.35).
Rgb Shade(Rgb c, double t) {
  return t >= 0 ? Mix(c, Rgb{1, 1, 1}, t) : Mix(c, Rgb{0, 0, 0}, -t);
}

Rgb Grey(Rgb c) {
  double y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
  return {y, y, y};
}

Rgb Hsv(double hue, double sat, double val) {
  // The inner fmod can leave a negative hue; adding 360 and wrapping again brings it into range. A
  // hue of -30 becomes 330, then 5.5: sector 5, halfway through.
  hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
  int i = static_cast<int>(hue);
  double f = hue - i, p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
  switch (i) {
    case 0:
      return {val, t, p};
    case 1:
      return {q, val, p};
    case 2:
      return {p, val, t};
    case 3:
      return {p, q, val};
    case 4:
      return {t, p, val};
    default:
      return {val, p, q};
  }
}

uint64_t HashName(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  // Reading bytes as unsigned keeps UTF-8 bytes above 0x7f from sign-extending into the upper bits
  // of the hash.
  for (unsigned char ch : s) {
    h ^= ch;
    h *= 1099511628211ull;
  }
  return h;
}

// The name is the whole seed, so the same name gives the same sequence on every run.
Rand::Rand(const std::string& name) : state_(HashName(name)) {}

uint64_t Rand::Next() {
  // Only the additive step is stored; the scrambling below works on the copy in z. Unsigned
  // wrap-around is intended.
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

double Rand::Real(double lo, double hi) {
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the fraction
  // is at least 0 and below 1.
  return lo + (hi - lo) * (static_cast<double>(Next() >> 11) / 9007199254740992.0);
}

int Rand::Int(int lo, int hi) {
  // Both ends are included: Int(2, 5) takes a remainder of 0..3 and returns 2..5. hi must not be
  // less than lo.
  return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  // A moved-from canvas holds null handles, hence the tests.
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& o) noexcept : width_(o.width_), height_(o.height_), surface_(o.surface_), cr_(o.cr_) {
  o.surface_ = nullptr;
  o.cr_ = nullptr;
}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
  if (this != &o) {
    // Swapping hands this canvas's old handles to o, whose destructor then releases them.
    std::swap(width_, o.width_);
    std::swap(height_, o.height_);
    std::swap(surface_, o.surface_);
    std::swap(cr_, o.cr_);
  }
  return *this;
}

void SetColor(cairo_t* cr, Rgb c, double a) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, so a 40 x 20 box asked for 34 gets 10 and becomes
  // a capsule instead of crossing itself.
  r = std::max(0.0, std::min(r, std::min(w, h) / 2));
  // Without a new sub-path, the first arc would be joined by a line to whatever point the path
  // last ended on.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Poly(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
  if (pts.empty()) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, pts[0].first, pts[0].second);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
  cairo_close_path(cr);
}

// Cuts each corner back by r along both of its edges and bridges the gap with a curve. Fewer than
// three points add nothing to the path.
void RoundPoly(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double r) {
  size_t n = pts.size();
  if (n < 3) return;
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < n; ++i) {
    auto [px, py] = pts[i];
    auto [ax, ay] = pts[(i + n - 1) % n];
    auto [bx, by] = pts[(i + 1) % n];
    double la = std::hypot(ax - px, ay - py), lb = std::hypot(bx - px, by - py);
    // A cut takes at most half an edge, so cuts from neighbouring corners cannot overlap: r = 2 on
    // an edge of 10 gives 0.2, on an edge of 3 it stops at 0.5. Duplicate points give a
    // zero-length edge and no cut, avoiding a division by zero.
    double ta = la > 0 ? std::min(r / la, 0.5) : 0, tb = lb > 0 ? std::min(r / lb, 0.5) : 0;
    double x1 = px + (ax - px) * ta, y1 = py + (ay - py) * ta;
    double x2 = px + (bx - px) * tb, y2 = py + (by - py) * tb;
    if (i == 0)
      cairo_move_to(cr, x1, y1);
    else
      cairo_line_to(cr, x1, y1);
    // This is a quadratic curve with the corner as its control point, written as the cubic cairo
    // needs: each control point lies two thirds of the way to the corner.
    cairo_curve_to(cr, (x1 + 2 * px) / 3, (y1 + 2 * py) / 3, (x2 + 2 * px) / 3, (y2 + 2 * py) / 3, x2, y2);
  }
  cairo_close_path(cr);
}

// Adds triangles with their tips at the origin, so the caller translates to the centre first and
// fills afterwards. Angles, including halfWidth, are in radians.
void RayFan(cairo_t* cr, int count, double length, double halfWidth, double startAngle) {
  for (int i = 0; i < count; ++i) {
    double a = i * 2 * M_PI / count + startAngle;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, length * std::cos(a - halfWidth), length * std::sin(a - halfWidth));
    cairo_line_to(cr, length * std::cos(a + halfWidth), length * std::sin(a + halfWidth));
    cairo_close_path(cr);
  }
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero radius would give a matrix that cannot be inverted, which puts the cairo context into
  // an error state.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path survives the restore but the scaling does not, so a later Outline has an even width
  // all round.
  cairo_restore(cr);
}

// Takes ownership of p; the context keeps its own reference while p is the source. The path stays
// for a following Outline, so a caller that wants none must clear it before adding the next shape.
static void FillWith(cairo_t* cr, cairo_pattern_t* p) {
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

// The plain base colour sits at 45% of the way from y0 to y1; for rows 0..44 that is row 19.8.
void FillShaded(cairo_t* cr, Rgb base, double y0, double y1, double light, double dark) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  Rgb a = Shade(base, light), m = base, b = Shade(base, dark);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, m.r, m.g, m.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  FillWith(cr, p);
}

void FillShadedX(cairo_t* cr, Rgb base, double x0, double x1, double light, double dark) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  Rgb a = Shade(base, light), m = base, b = Shade(base, dark);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.4, m.r, m.g, m.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  FillWith(cr, p);
}

// (lx, ly) is the centre of the light, not of the shape; moving it off centre makes the shape look
// round. Beyond radius the dark colour carries on.
void FillRadial(cairo_t* cr, Rgb base, double lx, double ly, double radius, double light, double dark) {
  cairo_pattern_t* p = cairo_pattern_create_radial(lx, ly, radius * 0.05, lx, ly, radius);
  Rgb a = Shade(base, light), b = Shade(base, dark);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  FillWith(cr, p);
}

// Unlike the shaded fills, this one uses up the path and allows transparent stops.
void FillGradient(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<Stop>& stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const Stop& stop : stops)
    cairo_pattern_add_color_stop_rgba(g, stop.offset, stop.c.r, stop.c.g, stop.c.b, stop.a);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Uses up the path. The stroke is centred on it, so half the width covers the edge of the fill.
void Outline(cairo_t* cr, double width, Rgb ink) {
  SetColor(cr, ink);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
  // Save and restore bring back the source but not the path, so a path left over from before would
  // be filled with the gloss as well.
  cairo_save(cr);
  RoundRect(cr, x, y, w, h, r);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, double corner) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up, since y runs down, and alternates outer and inner points every 36
    // degrees.
    const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? inner : outer;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  RoundPoly(cr, pts, corner);
}

void HazardEnds(cairo_t* cr, double bx, double by, double bw, double bh, double r, double end) {
  for (double x0 : {bx, bx + bw - end}) {
    cairo_save(cr);
    // The two clips intersect, leaving the end strip with the band's rounded corners. The current
    // path must be empty on entry, or it would join the first clip.
    RoundRect(cr, bx, by, bw, bh, r);
    cairo_clip(cr);
    cairo_rectangle(cr, x0, by, end, bh);
    cairo_clip(cr);
    // Stripes lean right by bh on their way up, so they start bh early to fill the top left
    // corner. Each period of 24 has 12 of ink.
    for (double x = x0 - bh; x < x0 + end; x += 24) {
      Poly(cr, {{x, by + bh}, {x + 12, by + bh}, {x + 12 + bh, by}, {x + bh, by}});
    }
    SetColor(cr, Hex(kInk), 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// One horizontal running-sum box blur pass over 4-byte pixels; `stride` in bytes.
static void BoxPass(unsigned char* data, int w, int h, int stride, int r, bool horizontal) {
  int n = horizontal ? w : h, lines = horizontal ? h : w;
  // The line is copied first because results overwrite the pixels while the running sum still
  // needs the old values.
  std::vector<int> buf(static_cast<size_t>(n) * 4);
  for (int line = 0; line < lines; ++line) {
    auto px = [&](int i) -> unsigned char* {
      return horizontal ? data + line * stride + i * 4 : data + i * stride + line * 4;
    };
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < 4; ++c) buf[static_cast<size_t>(i) * 4 + c] = px(i)[c];
    int sum[4] = {0, 0, 0, 0};
    int win = 2 * r + 1;
    // Window over [i - r, i + r], edge pixels treated as transparent.
    for (int i = 0; i <= r && i < n; ++i)
      for (int c = 0; c < 4; ++c) sum[c] += buf[static_cast<size_t>(i) * 4 + c];
    for (int i = 0; i < n; ++i) {
      unsigned char* p = px(i);
      // Dividing by the full window even at the ends makes edges fade: with r = 2, the first pixel
      // of an opaque line sums three 255s and gets 765 / 5 = 153.
      for (int c = 0; c < 4; ++c) p[c] = static_cast<unsigned char>(sum[c] / win);
      // Slides the window on for the next pixel: i + r + 1 enters and i - r leaves.
      int add = i + r + 1, sub = i - r;
      for (int c = 0; c < 4; ++c) {
        if (add < n) sum[c] += buf[static_cast<size_t>(add) * 4 + c];
        if (sub >= 0) sum[c] -= buf[static_cast<size_t>(sub) * 4 + c];
      }
    }
  }
}

void Blur(Canvas& c, int radius) {
  if (radius <= 0) return;
  // Cairo must finish pending drawing before the bytes are touched directly, and be told of the
  // change afterwards by the mark_dirty call.
  cairo_surface_flush(c.surface());
  unsigned char* data = cairo_image_surface_get_data(c.surface());
  int stride = cairo_image_surface_get_stride(c.surface());
  // Three box blurs in each direction come close to a Gaussian. Radius 10 gives r = 5 and spreads
  // up to 15 pixels.
  int r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(data, c.width(), c.height(), stride, r, true);
    BoxPass(data, c.width(), c.height(), stride, r, false);
  }
  cairo_surface_mark_dirty(c.surface());
}

void PaintMask(Canvas& dst, const Canvas& mask, Rgb c, double a, double dx, double dy) {
  cairo_save(dst.cr());
  SetColor(dst.cr(), c, a);
  // Only the mask's alpha counts; its own colours are replaced by c.
  cairo_mask_surface(dst.cr(), mask.surface(), dx, dy);
  cairo_restore(dst.cr());
}

void SoftPaint(Canvas& dst, const Canvas& shape, int radius, Rgb c, double a, double dx, double dy) {
  // Blurring a copy leaves shape untouched. The copy has the same size, so a blur reaching past
  // its border is cut off there.
  Canvas tmp(shape.width(), shape.height());
  cairo_set_source_surface(tmp.cr(), shape.surface(), 0, 0);
  cairo_paint(tmp.cr());
  Blur(tmp, radius);
  PaintMask(dst, tmp, c, a, dx, dy);
}

void RingGlow(Canvas& dst, double cx, double cy, double rx, double ry, double lineWidth, int radius, Rgb c,
              double a) {
  Canvas shape(dst.width(), dst.height());
  Ellipse(shape.cr(), cx, cy, rx, ry);
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_set_line_width(shape.cr(), lineWidth);
  cairo_stroke(shape.cr());
  SoftPaint(dst, shape, radius, c, a);
}

namespace {
// Kept for the whole run, because the cairo font goes on using the FreeType face.
FT_Library g_ft = nullptr;
FT_Face g_face = nullptr;
cairo_font_face_t* g_font = nullptr;
}  // namespace

bool LoadFont(const std::string& ttf_path) {
  // The first font loaded stays; later calls succeed without looking at their path.
  if (g_font) return true;
  if (FT_Init_FreeType(&g_ft) != 0 || FT_New_Face(g_ft, ttf_path.c_str(), 0, &g_face) != 0) {
    std::fprintf(stderr, "artgen: %s: cannot load the font\n", ttf_path.c_str());
    return false;
  }
  g_font = cairo_ft_font_face_create_for_ft_face(g_face, 0);
  return true;
}

static void UseFont(cairo_t* cr, double size) {
  cairo_set_font_face(cr, g_font);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* fo = cairo_font_options_create();
  // With hinting off, glyph shapes and spacing scale evenly with size; grey antialiasing avoids
  // coloured fringes in the pictures.
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
}

double TextWidth(cairo_t* cr, const std::string& utf8, double size) {
  cairo_save(cr);
  UseFont(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  cairo_restore(cr);
  // This is the width of the inked box, not the advance, and leaves out any outline.
  return ext.width;
}

double Text(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& s) {
  cairo_save(cr);
  UseFont(cr, s.size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  // ax and ay say which part of the inked box lands on (x, y): 0 is left or top, 0.5 the middle.
  // With x = 360, bearing 4, width 100 and ax = 0.5, the origin is 306 and the ink spans 310..410.
  double ox = x - ext.x_bearing - ext.width * s.ax;
  double oy = y - ext.y_bearing - ext.height * s.ay;
  auto path = [&](double dx, double dy) {
    cairo_new_path(cr);
    cairo_move_to(cr, ox + dx, oy + dy);
    cairo_text_path(cr, utf8.c_str());
  };
  if (s.shadow) {
    path(0, s.size * 0.09);
    SetColor(cr, s.outline, 0.9);
    cairo_fill_preserve(cr);
    if (s.outline_width > 0) {
      cairo_set_line_width(cr, s.outline_width * 2);
      cairo_stroke(cr);
    }
  }
  path(0, 0);
  if (s.outline_width > 0) {
    SetColor(cr, s.outline);
    // Half of a stroke falls inside the glyph, where the fill painted next covers it, so doubling
    // leaves outline_width visible outside.
    cairo_set_line_width(cr, s.outline_width * 2);
    cairo_stroke_preserve(cr);
  }
  SetColor(cr, s.fill);
  cairo_fill(cr);
  cairo_restore(cr);
  return ext.width;
}

}  // namespace artgen
