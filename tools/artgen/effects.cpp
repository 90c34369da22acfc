// Effect pictures: white particles (tinted by the code) and the three car cursors that frame a board cell:
// white for a car in the pick chain, green for its head, blue for the clue that shows the solution.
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

void Cursor(Output& out, const std::string& name, Rgb col) {
  const int w = 180, h = 105;
  Canvas c(w, h);
  Canvas ring(w, h);
  RoundRect(ring.cr(), 7, 7, w - 14, h - 14, 16);
  SetColor(ring.cr(), Hex(0xffffff));
  cairo_set_line_width(ring.cr(), 6);
  cairo_stroke(ring.cr());
  SoftPaint(c, ring, 8, col, 0.9);
  cairo_t* cr = c.cr();
  RoundRect(cr, 7, 7, w - 14, h - 14, 16);
  SetColor(cr, Hex(kInk), 0.8);
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  SetColor(cr, col);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // corner brackets make the frame read at a glance even over a busy car
  const double L = 22;
  const double corners[4][4] = {
      {4, 4, 1, 1}, {w - 4.0, 4, -1, 1}, {4, h - 4.0, 1, -1}, {w - 4.0, h - 4.0, -1, -1}};
  for (auto& k : corners) {
    cairo_move_to(cr, k[0], k[1] + k[3] * L);
    cairo_line_to(cr, k[0], k[1]);
    cairo_line_to(cr, k[0] + k[2] * L, k[1]);
  }
  SetColor(cr, Hex(kInk));
  cairo_set_line_width(cr, 8);
  cairo_stroke_preserve(cr);
  SetColor(cr, Shade(col, 0.5));
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
  out.Save("Image/Effect/CursorEffect/" + name, c);
}

}  // namespace

void PaintEffects(Output& out) {
  Particles(out);
  Cursor(out, "cursor_white.png", Hex(0xffffff));
  Cursor(out, "cursor_green.png", Hex(0x5cff6a));
  Cursor(out, "cursor_blue.png", Hex(0x3ab8ff));
}

}  // namespace artgen
