// The small drawing toolkit every artgen painter shares: colours, a canvas that owns a Cairo surface,
// path helpers (rounded rectangles, polygons), shaded fills with dark outlines, soft blurred shadows and
// glows, outlined text in the game's font, and a seeded random source so every build paints the same bytes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace artgen {

// An RGB colour with components in 0..1.
struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Colour from 0xRRGGBB.
Rgb Hex(uint32_t rgb);
// Linear blend: t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);
// Towards white (t > 0) or black (t < 0) by |t|.
Rgb Shade(Rgb c, double t);
// Luma-preserving grey of a colour.
Rgb Grey(Rgb c);
// Colour from hue (degrees), saturation and value, each 0..1 except hue.
Rgb Hsv(double hue, double sat, double val);

// The outline colour of the whole family: a deep ink, never pure black.
inline constexpr uint32_t kInk = 0x17142a;

// A deterministic random source (SplitMix64) seeded from a name, so a drawing depends only on what it is.
class Rand {
 public:
  explicit Rand(uint64_t seed) : state_(seed) {}
  explicit Rand(const std::string& name);
  // Next raw 64-bit value.
  uint64_t Next();
  // Uniform double in [lo, hi).
  double Real(double lo, double hi);
  // Uniform integer in [lo, hi], both ends included.
  int Int(int lo, int hi);
  // True with probability p.
  bool Chance(double p) { return Real(0, 1) < p; }

 private:
  uint64_t state_;
};

// FNV-1a hash of a string, the seed of everything derived from a name.
uint64_t HashName(const std::string& s);

// A transparent ARGB canvas of a fixed pixel size with its own Cairo context. Move-only; frees on
// destruction.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_ = 0, height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// Sets the source colour, with opacity a.
void SetColor(cairo_t* cr, Rgb c, double a = 1.0);
// Adds a rounded rectangle path (radius clamped to half the smaller side).
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Adds a closed polygon path through the given points.
void Poly(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);
// Adds a closed polygon path whose corners are rounded with radius r (clamped to half of each edge).
void RoundPoly(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double r);
// Adds a five-pointed star path centred at (cx, cy) with a point straight up: points `outer` and notches
// `inner` from the centre, every corner rounded with radius `corner`.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, double corner);
// Adds an ellipse path centred at (cx, cy).
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Adds `count` thin triangles from (0, 0) out to `length`, evenly spaced from `startAngle`
// (radians), each `halfWidth` radians either side of its direction: sun rays and speed lines.
void RayFan(cairo_t* cr, int count, double length, double halfWidth, double startAngle = 0);

// Fills the current path with a vertical gradient from light (top) to dark (bottom) around the base colour,
// keeping the path.
void FillShaded(cairo_t* cr, Rgb base, double y0, double y1, double light = 0.28, double dark = -0.25);
// Fills the current path with a horizontal gradient, keeping the path.
void FillShadedX(cairo_t* cr, Rgb base, double x0, double x1, double light = 0.25, double dark = -0.25);
// Fills the current path with a radial gradient lit from (lx, ly), keeping the path.
void FillRadial(cairo_t* cr, Rgb base, double lx, double ly, double radius, double light = 0.35,
                double dark = -0.35);
// A colour stop of a gradient: colour c at opacity a, `offset` of the way along it (0..1).
struct Stop {
  double offset;
  Rgb c;
  double a = 1;
};
// Fills the current path with a linear gradient from (x0, y0) to (x1, y1) through `stops`, clearing the path.
void FillGradient(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<Stop>& stops);
// Strokes the current path with the ink outline colour and clears the path.
void Outline(cairo_t* cr, double width, Rgb ink = Hex(kInk));
// Draws a soft glossy highlight stripe along the top of a rounded box.
void Gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha = 0.35);
// Ink hazard stripes across both ends (`end` wide) of the rounded band (bx, by, bw, bh) of corner r,
// as on the dialog headers.
void HazardEnds(cairo_t* cr, double bx, double by, double bw, double bh, double r, double end);

// Blurs a canvas in place (three box passes approximate a Gaussian of the given radius in pixels).
void Blur(Canvas& c, int radius);
// Paints colour c at opacity a onto dst through `mask`, offset by (dx, dy).
void PaintMask(Canvas& dst, const Canvas& mask, Rgb c, double a, double dx = 0, double dy = 0);
// Paints a blurred copy of `shape` onto `dst`, tinted with colour c at opacity a, offset by (dx, dy):
// the soft drop shadows and glows of the family.
void SoftPaint(Canvas& dst, const Canvas& shape, int radius, Rgb c, double a, double dx = 0, double dy = 0);
// Paints the soft glow of an elliptic ring centred at (cx, cy) onto `dst`: the ring stroked `lineWidth`
// pixels wide, blurred by `radius` pixels and tinted c at opacity a. The halo under shock and energy rings.
void RingGlow(Canvas& dst, double cx, double cy, double rx, double ry, double lineWidth, int radius, Rgb c,
              double a);

// Text placement: the anchor point (ax, ay) in 0..1 of the text's ink box is put at (x, y).
struct TextStyle {
  double size = 32;
  Rgb fill = Hex(0xffffff);
  Rgb outline = Hex(kInk);
  double outline_width = 0;  // 0: no outline
  double ax = 0.5, ay = 0.5;
  bool shadow = false;  // a hard drop shadow one tenth of the size below
};
// Loads the game's bold font from a TTF file; must be called once before any text. Returns false (with a
// message on stderr naming the file) when the font cannot be loaded.
bool LoadFont(const std::string& ttf_path);
// Draws UTF-8 text (Korean included) in the loaded font; returns the drawn width.
double Text(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style);
// Width of the ink box of UTF-8 text at a size.
double TextWidth(cairo_t* cr, const std::string& utf8, double size);

}  // namespace artgen
