// The assist bots called by the assist item: a little flying support drone in the player's colours (white
// hull, the assist item's teal, a visor and a red-tipped antenna like the robot heads) with an under-slung
// blaster and two thrusters, and the pictures of its attack: the beam (a white core in a glow, tinted by the
// layout), the star flash of the muzzle and the impact, the shock ring, sparks and a smoke puff.
// The drone faces left, towards the monster; its layout (UserNode/Assistbot.csb) flies it and fires.
#include <cmath>

#include "art.h"

namespace artgen {
namespace {

const std::string kDir = "Image/Effect/AssistBot/";
const Rgb kInkC = Hex(kInk);
const Rgb kHull = Hex(0xe6ecf4);
const Rgb kTeal = Hex(0x35c6d0);  // the assist item's colour
const Rgb kSteel = Hex(0x5d6a86);
const Rgb kEye = Hex(0x5ce8ff);

// The drone's hull picture size; the layout's muzzle and nozzle offsets are measured from its centre.
constexpr int kBodyW = 150, kBodyH = 120;

// The hull's rounded pod, as a path.
void HullPath(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 30);
  cairo_curve_to(cr, 58, 16, 104, 14, 120, 30);
  cairo_curve_to(cr, 132, 42, 130, 74, 118, 86);
  cairo_curve_to(cr, 104, 96, 56, 98, 40, 88);
  cairo_curve_to(cr, 26, 78, 24, 42, 40, 30);
  cairo_close_path(cr);
}

// Everything of the drone but its glows, drawn into cr (Cairo y down).
void DroneShape(cairo_t* cr) {
  // far thruster pod, darker behind the hull
  RoundRect(cr, 104, 76, 22, 26, 7);
  FillShaded(cr, Shade(kSteel, -0.25), 76, 102);
  Outline(cr, 2.8);
  // tail fin sweeping back and up
  RoundPoly(cr, {{112, 40}, {146, 18}, {144, 34}, {124, 66}}, 4);
  FillShaded(cr, kTeal, 18, 66, 0.3, -0.3);
  Outline(cr, 3);
  // blaster: a bracket under the hull and a barrel pointing left
  RoundRect(cr, 56, 82, 26, 16, 4);
  FillShaded(cr, kSteel, 82, 98);
  Outline(cr, 2.8);
  RoundRect(cr, 16, 86, 62, 15, 6);
  FillShaded(cr, kSteel, 86, 101, 0.35, -0.35);
  Outline(cr, 3);
  RoundRect(cr, 8, 84, 14, 19, 4);  // the muzzle ring
  FillShaded(cr, Shade(kSteel, -0.2), 84, 103, 0.4, -0.3);
  Outline(cr, 3);
  RoundRect(cr, 28, 89, 40, 3.5, 1.7);  // a light along the barrel
  SetColor(cr, kEye, 0.9);
  cairo_fill(cr);

  // the hull: white, shaded, with the teal band low across it
  HullPath(cr);
  FillShaded(cr, kHull, 16, 96, 0.2, -0.32);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 68, kBodyW, 12);
  FillShaded(cr, kTeal, 68, 80, 0.25, -0.2);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 80, kBodyW, 3);
  SetColor(cr, Shade(kTeal, -0.45));
  cairo_fill(cr);
  cairo_restore(cr);
  HullPath(cr);
  Outline(cr, 3.4);
  Gloss(cr, 52, 20, 58, 16, 8, 0.55);

  // visor on the front (left) with the two eyes of the assist item's robot head
  RoundRect(cr, 30, 38, 54, 26, 12);
  FillShaded(cr, Hex(0x232a4a), 38, 64, 0.15, -0.3);
  Outline(cr, 3);
  for (double ex : {44.0, 64.0}) {
    Ellipse(cr, ex, 51, 6.5, 6.5);
    SetColor(cr, kEye);
    cairo_fill_preserve(cr);
    Outline(cr, 1.6);
    Ellipse(cr, ex - 2, 49, 2.2, 2.2);
    SetColor(cr, Hex(0xffffff), 0.95);
    cairo_fill(cr);
  }
  Gloss(cr, 36, 40, 40, 7, 3.5, 0.35);

  // a gold bolt on the flank: the badge of the player's robot
  Poly(cr, {{104, 40}, {94, 56}, {101, 56}, {96, 68}, {110, 50}, {103, 50}});
  FillShaded(cr, Hex(0xffd23a), 40, 68, 0.3, -0.2);
  Outline(cr, 2);

  // antenna with a red tip
  cairo_move_to(cr, 88, 20);
  cairo_line_to(cr, 96, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, kInkC);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0xb8c2d6));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Ellipse(cr, 96, 6, 4.5, 4.5);
  SetColor(cr, Hex(0xff4256));
  cairo_fill_preserve(cr);
  Outline(cr, 2);

  // near thruster pod, nozzle pointing down
  RoundRect(cr, 82, 80, 24, 26, 7);
  FillShaded(cr, kSteel, 80, 106, 0.35, -0.3);
  Outline(cr, 2.8);
  RoundRect(cr, 84, 100, 20, 9, 3);
  FillShaded(cr, Hex(0x2c3348), 100, 109);
  Outline(cr, 2.4);
}

void Drone(Output& out) {
  Canvas c(kBodyW, kBodyH);
  Canvas shape(kBodyW, kBodyH);
  DroneShape(shape.cr());
  SoftPaint(c, shape, 6, kInkC, 0.35, 0, 3);  // a soft shadow under the outline
  DroneShape(c.cr());
  // the eyes and the barrel light glow a little past their edges
  Canvas glow(kBodyW, kBodyH);
  for (double ex : {44.0, 64.0}) Ellipse(glow.cr(), ex, 51, 7, 7);
  RoundRect(glow.cr(), 28, 89, 40, 3.5, 1.7);
  SetColor(glow.cr(), Hex(0xffffff));
  cairo_fill(glow.cr());
  cairo_save(c.cr());
  cairo_set_operator(c.cr(), CAIRO_OPERATOR_ADD);
  SoftPaint(c, glow, 6, kEye, 0.55);
  cairo_restore(c.cr());
  out.Save(kDir + "assistbot_body.png", c);
}

// A thruster flame pointing down from the nozzle (the picture's top edge): white-hot at the root, cyan,
// fading to nothing at the tip.
void Thrust(Output& out) {
  const int w = 32, h = 72;
  Canvas c(w, h);
  Canvas shape(w, h);
  cairo_t* s = shape.cr();
  cairo_move_to(s, 6, 4);
  cairo_curve_to(s, 4, 30, 14, 52, 16, 68);
  cairo_curve_to(s, 18, 52, 28, 30, 26, 4);
  cairo_close_path(s);
  SetColor(s, Hex(0xffffff));
  cairo_fill(s);
  SoftPaint(c, shape, 6, Hex(0x3ab8ff), 0.9);
  auto flame = [&](double half, double length, Rgb col) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 16 - half, 3);
    cairo_curve_to(cr, 16 - half, length * 0.45, 16, length * 0.8, 16, length);
    cairo_curve_to(cr, 16, length * 0.8, 16 + half, length * 0.45, 16 + half, 3);
    cairo_close_path(cr);
    FillGradient(cr, 0, 3, 0, length, {{0, col, 1}, {0.55, col, 0.8}, {1, col, 0}});
  };
  flame(10, 64, Hex(0x4fd8ff));
  flame(6, 44, Hex(0xc8f6ff));
  flame(3, 26, Hex(0xffffff));
  out.Save(kDir + "assistbot_thrust.png", c);
}

// The beam, lying along x: its right edge is the muzzle end (full strength), its left end rounded off.
// White, so the layout tints a wide copy for the glow and a narrow one for the core.
void Beam(Output& out) {
  const int w = 256, h = 56;
  Canvas c(w, h);
  Canvas shape(w, h);
  RoundRect(shape.cr(), 14, 20, w + 20, 16, 8);
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  SoftPaint(c, shape, 14, Hex(0xffffff), 0.85);
  RoundRect(c.cr(), 10, 21, w + 20, 14, 7);
  FillGradient(c.cr(), 0, 21, 0, 35, {{0, {1, 1, 1}, 0.75}, {0.5, {1, 1, 1}, 1}, {1, {1, 1, 1}, 0.75}});
  out.Save(kDir + "assistbot_beam.png", c);
}

// A white star flash: a round glow with eight rays, the horizontal pair longest (muzzle, charge, impact).
void Flash(Output& out) {
  const int s = 128;
  Canvas c(s, s);
  Canvas rays(s, s);
  cairo_t* r = rays.cr();
  cairo_translate(r, s / 2.0, s / 2.0);
  cairo_save(r);
  cairo_scale(r, 1.0, 0.55);
  RayFan(r, 2, 64, 0.12);
  cairo_restore(r);
  RayFan(r, 4, 40, 0.12, M_PI / 2);
  RayFan(r, 4, 30, 0.1, M_PI / 4);
  SetColor(r, Hex(0xffffff));
  cairo_fill(r);
  SoftPaint(c, rays, 6, Hex(0xffffff), 0.9);
  cairo_set_source_surface(c.cr(), rays.surface(), 0, 0);
  cairo_paint_with_alpha(c.cr(), 0.8);
  cairo_pattern_t* g = cairo_pattern_create_radial(s / 2.0, s / 2.0, 0, s / 2.0, s / 2.0, s * 0.3);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(c.cr(), g);
  cairo_paint(c.cr());
  cairo_pattern_destroy(g);
  out.Save(kDir + "assistbot_flash.png", c);
}

// A white shock ring, soft on both sides, for the impact.
void Ring(Output& out) {
  const int s = 128;
  Canvas c(s, s);
  RingGlow(c, s / 2.0, s / 2.0, 52, 52, 6, 8, Hex(0xffffff), 0.9);
  Ellipse(c.cr(), s / 2.0, s / 2.0, 52, 52);
  SetColor(c.cr(), Hex(0xffffff));
  cairo_set_line_width(c.cr(), 3);
  cairo_stroke(c.cr());
  out.Save(kDir + "assistbot_ring.png", c);
}

// A spark flying up: hot white head at the top, a tail fading down; white, tinted by the layout.
void Spark(Output& out) {
  const int w = 16, h = 48;
  Canvas c(w, h);
  Canvas shape(w, h);
  Poly(shape.cr(), {{8, 3}, {12, 10}, {8.5, 44}, {7.5, 44}, {4, 10}});
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  SoftPaint(c, shape, 4, Hex(0xffffff), 0.7);
  Poly(c.cr(), {{8, 4}, {11, 10}, {8.3, 42}, {7.7, 42}, {5, 10}});
  FillGradient(c.cr(), 0, 4, 0, 42, {{0, {1, 1, 1}, 1}, {1, {1, 1, 1}, 0.1}});
  out.Save(kDir + "assistbot_spark.png", c);
}

// A smoke puff left at the impact: grey lumps with a lit top and an ink edge, soft shadowed.
void Smoke(Output& out) {
  const int s = 72;
  Canvas c(s, s);
  Canvas shape(s, s);
  Rand rnd("assistbot:smoke");
  struct Lump {
    double x, y, r;
  };
  std::vector<Lump> lumps = {{36, 40, 20}, {22, 44, 13}, {50, 44, 14}, {30, 28, 13}, {45, 27, 12}};
  for (Lump& l : lumps) {
    l.x += rnd.Real(-1.5, 1.5);
    l.y += rnd.Real(-1.5, 1.5);
  }
  for (const Lump& l : lumps) Ellipse(shape.cr(), l.x, l.y, l.r, l.r);
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  SoftPaint(c, shape, 4, kInkC, 0.3, 0, 2);
  for (const Lump& l : lumps) Ellipse(c.cr(), l.x, l.y, l.r + 1.6, l.r + 1.6);
  SetColor(c.cr(), kInkC, 0.6);
  cairo_fill(c.cr());
  for (const Lump& l : lumps) {
    Ellipse(c.cr(), l.x, l.y, l.r, l.r);
    FillRadial(c.cr(), Hex(0xb7b3c4), l.x - l.r * 0.35, l.y - l.r * 0.45, l.r * 1.5, 0.35, -0.3);
    cairo_new_path(c.cr());
  }
  out.Save(kDir + "assistbot_smoke.png", c);
}

// Review mock-up: the drone at rest and firing over a dusk sky, with the beam's glow and core tinted as the
// layout tints them.
void Preview(Output& out) {
  const int w = 640, h = 220;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.12, 0.16, 0.33);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.28, 0.36, 0.55);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  out.PaintSaved(cr, kDir + "assistbot_thrust.png", 470 + 78, 30 + 104);
  out.PaintSaved(cr, kDir + "assistbot_body.png", 470, 30);
  // firing: the beam leaves the muzzle (drone at 250, 40) to the left, flash at both ends
  const double mx = 250 + 10, my = 40 + 93;
  auto tinted = [&](const std::string& file, double x, double y, double sx, double sy, Rgb tint, double a) {
    Canvas t(static_cast<int>(256 * sx) + 2, static_cast<int>(128 * sy) + 2);
    cairo_scale(t.cr(), sx, sy);
    out.PaintSaved(t.cr(), file, 0, 0);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    SetColor(cr, tint, a);
    cairo_mask_surface(cr, t.surface(), x, y);
    cairo_restore(cr);
  };
  out.PaintSaved(cr, kDir + "assistbot_thrust.png", 250 + 78, 40 + 104);
  out.PaintSaved(cr, kDir + "assistbot_body.png", 250, 40);
  tinted(kDir + "assistbot_beam.png", mx - 230, my - 28 * 1.6, 0.9, 1.6, Hex(0x3cdcff), 1.0);
  tinted(kDir + "assistbot_beam.png", mx - 230, my - 28 * 0.6, 0.9, 0.6, Hex(0xe6ffff), 1.0);
  tinted(kDir + "assistbot_flash.png", mx - 36, my - 36, 0.56, 0.56, Hex(0xbff6ff), 1.0);
  tinted(kDir + "assistbot_ring.png", mx - 230 - 50, my - 50, 0.8, 0.8, Hex(0xaef0ff), 0.9);
  tinted(kDir + "assistbot_flash.png", mx - 230 - 56, my - 56, 0.9, 0.9, Hex(0xfff2c0), 1.0);
  out.PaintSaved(cr, kDir + "assistbot_smoke.png", 10, 120);
  out.AddPreview("assistbot", c);
}

}  // namespace

void PaintAssistBot(Output& out) {
  Drone(out);
  Thrust(out);
  Beam(out);
  Flash(out);
  Ring(out);
  Spark(out);
  Smoke(out);
  Preview(out);
}

}  // namespace artgen
