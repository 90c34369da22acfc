// Effect pictures: white particles (tinted by the code) and the three car cursors that frame a board cell:
// white for a car in the pick chain, green for its head, blue for the clue that shows the solution. The
// cursors differ in shape as well as colour, so they read with any colour vision.
#include <cmath>

#include "art.h"

namespace artgen {
namespace {

void Particles(Output& out) {
  {
    Canvas c(32, 32);
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    cairo_pattern_destroy(g);
    out.Save("Image/Effect/ParticleEffect/particle_circle.png", c);
  }
  {
    Canvas c(12, 64);
    Canvas shape(12, 64);
    RoundRect(shape.cr(), 3, 6, 6, 52, 3);
    SetColor(shape.cr(), Hex(0xffffff));
    cairo_fill(shape.cr());
    SoftPaint(c, shape, 4, Hex(0xffffff), 0.8);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 58);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    RoundRect(c.cr(), 4, 6, 4, 52, 2);
    cairo_set_source(c.cr(), g);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
    out.Save("Image/Effect/ParticleEffect/particle_line.png", c);
  }
  {
    Canvas c(64, 64);
    Canvas shape(64, 64);
    Ellipse(shape.cr(), 32, 32, 26, 26);
    cairo_set_source_rgb(shape.cr(), 1, 1, 1);
    cairo_set_line_width(shape.cr(), 5);
    cairo_stroke(shape.cr());
    SoftPaint(c, shape, 6, Hex(0xffffff), 0.9);
    Ellipse(c.cr(), 32, 32, 26, 26);
    cairo_set_source_rgb(c.cr(), 1, 1, 1);
    cairo_set_line_width(c.cr(), 3);
    cairo_stroke(c.cr());
    out.Save("Image/Effect/ParticleEffect/particle_circleoutline.png", c);
  }
}

// ---- the car cursors ----
// The three must tell apart without colour: the pick is a solid frame with bold corners, the head a
// double frame with a chevron and corner dots, the clue a dashed outer frame with diamonds on its sides.
// The clue can show together with either of the others, so its frame runs outside theirs.

constexpr int kCursorW = 180, kCursorH = 105;

// Strokes the current path as a dark ink line with a coloured line on top, then clears it.
void InkedStroke(cairo_t* cr, Rgb col, double width) {
  SetColor(cr, Hex(kInk), 0.85);
  cairo_set_line_width(cr, width + 3.5);
  cairo_stroke_preserve(cr);
  SetColor(cr, col);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Fills the current path with the colour, outlines it in ink, then clears it.
void InkedFill(cairo_t* cr, Rgb col) {
  SetColor(cr, col);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
}

void PickMarks(cairo_t* cr, Rgb col) {
  const double in = 10, w = kCursorW - 2 * in, h = kCursorH - 2 * in, L = 26;
  RoundRect(cr, in, in, w, h, 14);
  InkedStroke(cr, col, 3.5);
  // bold corners make the frame read at a glance even over a busy car: the top-left one, mirrored
  for (double sx : {1.0, -1.0})
    for (double sy : {1.0, -1.0}) {
      cairo_save(cr);
      cairo_translate(cr, kCursorW / 2.0, kCursorH / 2.0);
      cairo_scale(cr, sx, sy);
      cairo_translate(cr, -kCursorW / 2.0, -kCursorH / 2.0);
      cairo_move_to(cr, in, in + L);
      cairo_arc(cr, in + 14, in + 14, 14, M_PI, 1.5 * M_PI);
      cairo_line_to(cr, in + L, in);
      cairo_restore(cr);
    }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  InkedStroke(cr, col, 7);
}

void HeadMarks(cairo_t* cr, Rgb col) {
  RoundRect(cr, 5, 5, kCursorW - 10, kCursorH - 10, 18);
  InkedStroke(cr, col, 5);
  RoundRect(cr, 14, 14, kCursorW - 28, kCursorH - 28, 10);
  InkedStroke(cr, col, 2.5);
  // the chevron on the top edge points into the head cell
  const double cx = kCursorW / 2.0;
  Poly(cr, {{cx - 20, 1.5}, {cx + 20, 1.5}, {cx, 22}});
  InkedFill(cr, col);
  Poly(cr, {{cx - 8, 6}, {cx + 8, 6}, {cx, 14}});
  SetColor(cr, Hex(kInk), 0.7);
  cairo_fill(cr);
  for (double x : {21.0, kCursorW - 21.0})
    for (double y : {21.0, kCursorH - 21.0}) {
      Ellipse(cr, x, y, 5.5, 5.5);
      InkedFill(cr, col);
    }
}

void ClueMarks(cairo_t* cr, Rgb col) {
  const double in = 3.5, w = kCursorW - 2 * in, h = kCursorH - 2 * in, r = 16;
  // dash period chosen so the dashes close up evenly around the frame
  const double perimeter = 2 * (w + h) - 8 * r + 2 * M_PI * r;
  const double period = perimeter / 16;
  const double dash[2] = {period * 0.6, period * 0.4};
  RoundRect(cr, in, in, w, h, r);
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  InkedStroke(cr, col, 4);
  cairo_set_dash(cr, nullptr, 0, 0);
  for (double x : {13.0, kCursorW - 13.0}) {
    Poly(cr, {{x, kCursorH / 2.0 - 13},
              {x + 9, kCursorH / 2.0},
              {x, kCursorH / 2.0 + 13},
              {x - 9, kCursorH / 2.0}});
    InkedFill(cr, col);
  }
}

using CursorMarks = void (*)(cairo_t*, Rgb);

void Cursor(Output& out, const std::string& name, Rgb col, CursorMarks marks) {
  Canvas c(kCursorW, kCursorH);
  Canvas glow(kCursorW, kCursorH);
  marks(glow.cr(), Hex(0xffffff));
  SoftPaint(c, glow, 8, col, 0.7);
  marks(c.cr(), col);
  out.Save("Image/Effect/CursorEffect/" + name, c);
}

}  // namespace

void PaintEffects(Output& out) {
  Particles(out);
  Cursor(out, "cursor_white.png", Hex(0xffffff), PickMarks);
  Cursor(out, "cursor_green.png", Hex(0x5cff6a), HeadMarks);
  Cursor(out, "cursor_blue.png", Hex(0x3ab8ff), ClueMarks);
}

}  // namespace artgen
