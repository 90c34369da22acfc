// Puzzle board effect pictures, all under Image/Effect/Board/: the radar floor, sweep and ring under a
// picked car, the item crate with its "?" and shine frames, the take-off dust and ring of a car leaving
// the board, the energy ring and bolts of a car feeding the robot, the orb, and the sparks and star
// flash of the react burst. The layouts in content/layouts/UserNode animate them; pictures meant to be
// tinted there (ring, flash, dust ring) are drawn white.
#include <cmath>

#include "art.h"

namespace artgen {
namespace {

const Rgb kInkC = Hex(kInk);
const Rgb kRadarGold = Hex(0xffd23a);
const Rgb kEnergyCyan = Hex(0x5ce8ff);

// Adds a four-pointed star path centred at (cx, cy): points at radius r, waist at radius r * waist.
void StarPath(cairo_t* cr, double cx, double cy, double r, double waist) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4 - M_PI / 2;
    const double d = i % 2 == 0 ? r : r * waist;
    pts.push_back({cx + d * std::cos(a), cy + d * std::sin(a)});
  }
  Poly(cr, pts);
}

// Strokes the current path as a dark ink line with a coloured line on top, then clears it.
void InkedStroke(cairo_t* cr, Rgb col, double width, double ink_alpha = 0.85) {
  SetColor(cr, kInkC, ink_alpha);
  cairo_set_line_width(cr, width + 3.5);
  cairo_stroke_preserve(cr);
  SetColor(cr, col);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// ---- radar: the floor under a car of the pick chain ----

void RadarPlate(Output& out) {
  const int w = 180, h = 105;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // A glowing floor tile: brighter at the rim, so it shows around the car standing on it.
  Canvas rim(w, h);
  RoundRect(rim.cr(), 8, 8, w - 16, h - 16, 18);
  SetColor(rim.cr(), Hex(0xffffff));
  cairo_set_line_width(rim.cr(), 6);
  cairo_stroke(rim.cr());
  SoftPaint(c, rim, 8, kRadarGold, 0.9);
  RoundRect(cr, 8, 8, w - 16, h - 16, 18);
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, 10, w / 2.0, h / 2.0, w / 2.0);
  cairo_pattern_add_color_stop_rgba(g, 0, kRadarGold.r, kRadarGold.g, kRadarGold.b, 0.08);
  cairo_pattern_add_color_stop_rgba(g, 1, kRadarGold.r, kRadarGold.g, kRadarGold.b, 0.42);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // a faint scope grid inside the tile
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  for (double x = 30; x < w; x += 30) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, h);
  }
  for (double y = 22.5; y < h; y += 30) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  SetColor(cr, Shade(kRadarGold, 0.5), 0.22);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  RoundRect(cr, 8, 8, w - 16, h - 16, 18);
  InkedStroke(cr, Shade(kRadarGold, 0.3), 2, 0.5);
  out.Save("Image/Effect/Board/radar_plate.png", c);
}

// A radar sweep: a bright leading edge pointing up and a fading trail behind it (counter-clockwise),
// so the turning layout sweeps clockwise. Scope circles sit under it.
void RadarSweep(Output& out) {
  const int s = 200;
  const double cx = s / 2.0, cy = s / 2.0, r = 94;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  for (double rr : {r * 0.36, r * 0.68, r}) {
    Ellipse(cr, cx, cy, rr, rr);
    SetColor(cr, Shade(kRadarGold, 0.4), 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  const int steps = 48;
  const double lead = -M_PI / 2, trail = M_PI * 0.6;
  for (int i = 0; i < steps; ++i) {
    const double t = (i + 1.0) / steps;  // 1 at the leading edge
    const double a0 = lead - trail * (1 - (i + 0.0) / steps);
    const double a1 = lead - trail * (1 - t) + 0.002;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_close_path(cr);
    SetColor(cr, Shade(kRadarGold, 0.2), 0.5 * t * t);
    cairo_fill(cr);
  }
  Canvas edge(s, s);
  cairo_move_to(edge.cr(), cx, cy);
  cairo_line_to(edge.cr(), cx, cy - r);
  SetColor(edge.cr(), Hex(0xffffff));
  cairo_set_line_width(edge.cr(), 6);
  cairo_stroke(edge.cr());
  SoftPaint(c, edge, 6, kRadarGold, 1.0);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - r);
  SetColor(cr, Hex(0xfff6c8));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  out.Save("Image/Effect/Board/radar_sweep.png", c);
}

// The ring the radar sends out; inked so it shows over the light road as well.
void RadarRing(Output& out) {
  const int s = 200;
  Canvas c(s, s);
  RingGlow(c, s / 2.0, s / 2.0, 88, 88, 8, 10, kRadarGold, 0.9);
  Ellipse(c.cr(), s / 2.0, s / 2.0, 88, 88);
  InkedStroke(c.cr(), Shade(kRadarGold, 0.35), 4, 0.6);
  out.Save("Image/Effect/Board/radar_ring.png", c);
}

// ---- the item crate, shown on the board in place of the item car ----

// The crate's outline inside its 150 x 90 picture. It is kept inside the cursor frames (the layout's
// picture is drawn over the car's cursors).
void CratePath(cairo_t* cr) {
  RoundRect(cr, 5, 6, 140, 78, 22);
}

void ItemCrate(Output& out) {
  const int w = 150, h = 90;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  Canvas glow(w, h);
  CratePath(glow.cr());
  SetColor(glow.cr(), Hex(0xffffff));
  cairo_fill(glow.cr());
  SoftPaint(c, glow, 10, Hex(0xc9a0ff), 0.8);
  CratePath(cr);
  FillShaded(cr, Hex(0x7a46e8), 6, 84, 0.3, -0.3);
  cairo_save(cr);
  cairo_clip(cr);
  // gold end caps and a band, like a capsule
  const double cap = 24, seams[2] = {5 + cap, w - 5 - cap};
  for (double seam : seams) {
    cairo_rectangle(cr, seam < w / 2.0 ? 0 : seam, 0, cap + 5, h);
    FillShaded(cr, Hex(0xffc21a), 6, 84, 0.4, -0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, seam, 0);
    cairo_line_to(cr, seam, h);
    Outline(cr, 3, kInkC);
  }
  for (int i = 0; i < 3; ++i) {
    for (double x : {17.0, 133.0}) {
      Ellipse(cr, x, 24 + i * 21, 3, 3);
      SetColor(cr, Shade(Hex(0xffc21a), -0.45));
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  CratePath(cr);
  Outline(cr, 4, kInkC);
  // the badge the "?" sits on
  Ellipse(cr, w / 2.0, h / 2.0, 28, 28);
  FillRadial(cr, Hex(0x3a1f8a), w / 2.0 - 6, h / 2.0 - 8, 30, 0.25, -0.2);
  Outline(cr, 3, kInkC);
  Ellipse(cr, w / 2.0, h / 2.0, 24, 24);
  SetColor(cr, Hex(0xffe14a), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Gloss(cr, 32, 10, 86, 20, 10, 0.45);
  out.Save("Image/Effect/Board/itembox_crate.png", c);
}

void ItemMark(Output& out) {
  Canvas c(56, 64);
  TextStyle t;
  t.size = 50;
  t.fill = Hex(0xffe14a);
  t.outline_width = 4;
  t.shadow = true;
  Text(c.cr(), "?", 28, 30, t);
  out.Save("Image/Effect/Board/itembox_mark.png", c);
}

// A slanted light streak crossing the crate, one picture per step, clipped to the crate's shape.
void ItemShine(Output& out) {
  const int w = 150, h = 90, frames = 6;
  for (int f = 0; f < frames; ++f) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    CratePath(cr);
    cairo_clip(cr);
    const double x = 8 + f * (w - 16) / (frames - 1.0);
    Poly(cr, {{x - 6, 0}, {x + 26, 0}, {x + 6, h}, {x - 26, h}});
    FillGradient(cr, x - 16, 0, x + 16, 0, {{0, {1, 1, 1}, 0}, {0.5, {1, 1, 1}, 0.6}, {1, {1, 1, 1}, 0}});
    out.Save("Image/Effect/Board/itembox_shine_" + std::to_string(f) + ".png", c);
  }
}

// ---- sparkles shared by several layouts ----

// A white four-pointed star with a soft halo, tinted by the layouts.
void StarFlash(Output& out) {
  const int s = 64;
  Canvas c(s, s);
  Canvas shape(s, s);
  StarPath(shape.cr(), s / 2.0, s / 2.0, 26, 0.22);
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  SoftPaint(c, shape, 8, Hex(0xffffff), 0.8);
  StarPath(c.cr(), s / 2.0, s / 2.0, 24, 0.2);
  SetColor(c.cr(), Hex(0xffffff));
  cairo_fill(c.cr());
  out.Save("Image/Effect/Board/star_flash.png", c);
}

// A spark streak pointing up: a hot white head, an orange tail, a thin ink edge.
void Spark(Output& out) {
  const int w = 20, h = 64;
  Canvas c(w, h);
  Canvas shape(w, h);
  auto path = [](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 4);
    cairo_curve_to(cr, 16, 12, 15, 20, 10, 60);
    cairo_curve_to(cr, 5, 20, 4, 12, 10, 4);
    cairo_close_path(cr);
  };
  path(shape.cr());
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  SoftPaint(c, shape, 4, Hex(0xffa23a), 0.9);
  cairo_t* cr = c.cr();
  path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 4, 0, 60);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.95, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.86, 0.3, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.45, 0.1, 0.2);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Outline(cr, 1.2, kInkC);
  out.Save("Image/Effect/Board/spark.png", c);
}

// ---- a car leaving the board ----

void JumpDust(Output& out) {
  const int w = 72, h = 52;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const double puffs[4][3] = {{24, 32, 15}, {44, 28, 18}, {58, 36, 11}, {34, 40, 12}};
  for (auto& p : puffs) {
    Ellipse(cr, p[0], p[1], p[2], p[2]);
    SetColor(cr, kInkC, 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  for (auto& p : puffs) {
    Ellipse(cr, p[0], p[1], p[2], p[2]);
    FillRadial(cr, Hex(0xe9dfcc), p[0] - p[2] * 0.3, p[1] - p[2] * 0.4, p[2] * 1.3, 0.2, -0.2);
    cairo_new_path(cr);
  }
  out.Save("Image/Effect/Board/jump_dust.png", c);
}

// A flat white shock ring, seen from the side: the push of the take-off on the road.
void JumpRing(Output& out) {
  const int w = 220, h = 70;
  Canvas c(w, h);
  RingGlow(c, w / 2.0, h / 2.0, 100, 26, 7, 8, Hex(0xffffff), 0.8);
  Ellipse(c.cr(), w / 2.0, h / 2.0, 100, 26);
  SetColor(c.cr(), Hex(0xffffff));
  cairo_set_line_width(c.cr(), 3);
  cairo_stroke(c.cr());
  out.Save("Image/Effect/Board/jump_ring.png", c);
}

// ---- a car turning into energy ----

// An electric ring with an ink edge and a white-hot core line; light enough to take the code's tint.
void EnergyRing(Output& out) {
  const int s = 180;
  Canvas c(s, s);
  RingGlow(c, s / 2.0, s / 2.0, 76, 76, 12, 12, kEnergyCyan, 0.9);
  cairo_t* cr = c.cr();
  Ellipse(cr, s / 2.0, s / 2.0, 76, 76);
  InkedStroke(cr, kEnergyCyan, 7, 0.7);
  Ellipse(cr, s / 2.0, s / 2.0, 76, 76);
  SetColor(cr, Hex(0xffffff));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  out.Save("Image/Effect/Board/energy_ring.png", c);
}

// A lightning bolt, wide at the top and striking down to a point; white core in a cyan glow.
void EnergyBolt(Output& out) {
  const int w = 40, h = 90;
  Canvas c(w, h);
  const std::vector<std::pair<double, double>> pts = {{22, 2},  {8, 50},  {20, 50}, {14, 88},
                                                      {34, 36}, {22, 36}, {32, 2}};
  Canvas shape(w, h);
  Poly(shape.cr(), pts);
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  SoftPaint(c, shape, 6, kEnergyCyan, 1.0);
  Poly(c.cr(), pts);
  SetColor(c.cr(), Hex(0xf2fdff));
  cairo_fill_preserve(c.cr());
  Outline(c.cr(), 1.5, kInkC);
  out.Save("Image/Effect/Board/energy_bolt.png", c);
}

void Orb(Output& out) {
  const int s = 128;
  const double cx = s / 2.0, cy = s / 2.0, r = 40;
  Canvas c(s, s);
  Canvas shape(s, s);
  Ellipse(shape.cr(), cx, cy, r + 4, r + 4);
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  SoftPaint(c, shape, 18, kEnergyCyan, 0.95);
  cairo_t* cr = c.cr();
  Ellipse(cr, cx, cy, r, r);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 10, cy - 12, 4, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 0.45, 0.55, 0.93, 1);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.13, 0.42, 0.95);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Outline(cr, 3, kInkC);
  // an inner swirl of charge
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.62, M_PI * 0.15, M_PI * 0.95);
  SetColor(cr, Hex(0xffffff), 0.7);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.8, M_PI * 1.15, M_PI * 1.6);
  cairo_stroke(cr);
  Ellipse(cr, cx - 13, cy - 15, 10, 6);
  SetColor(cr, Hex(0xffffff), 0.85);
  cairo_fill(cr);
  out.Save("Image/Effect/Board/orb.png", c);
}

// ---- review: the marks over cars, in colour and in grey ----

// One board cell of the mock-up: what a player sees for a car in some state of the pick.
struct MockCell {
  std::string car;  // car picture; empty: the item crate
  bool radar, pick, head, clue;
  const char* label;
};

void PaintMockCell(const Output& out, cairo_t* cr, const MockCell& m, double x, double y) {
  const std::string board = "Image/Effect/Board/";
  if (m.radar) {
    out.PaintSaved(cr, board + "radar_plate.png", x, y);
    cairo_save(cr);
    cairo_translate(cr, x + 90, y + 52.5);
    cairo_scale(cr, 0.92, 0.54);
    cairo_rotate(cr, M_PI * 0.35);
    out.PaintSaved(cr, board + "radar_sweep.png", -100, -100);
    cairo_restore(cr);
  }
  if (!m.car.empty()) out.PaintSaved(cr, "Image/Car/" + m.car + ".png", x, y);
  const std::string cursors = "Image/Effect/CursorEffect/";
  if (m.pick) out.PaintSaved(cr, cursors + "cursor_white.png", x, y);
  if (m.head) out.PaintSaved(cr, cursors + "cursor_green.png", x, y);
  if (m.clue) out.PaintSaved(cr, cursors + "cursor_blue.png", x, y);
  if (m.car.empty()) {
    out.PaintSaved(cr, board + "itembox_crate.png", x + 15, y + 7.5);
    out.PaintSaved(cr, board + "itembox_mark.png", x + 62, y + 20.5);
  }
}

// Turns a canvas grey in place, to check that the marks read without colour.
void ToGrey(Canvas& c) {
  cairo_surface_flush(c.surface());
  unsigned char* data = cairo_image_surface_get_data(c.surface());
  const int stride = cairo_image_surface_get_stride(c.surface());
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      unsigned char* p = data + y * stride + x * 4;  // B, G, R, A
      const auto luma = static_cast<unsigned char>(0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2]);
      p[0] = p[1] = p[2] = luma;
    }
  cairo_surface_mark_dirty(c.surface());
}

void BoardMarksPreview(Output& out) {
  const MockCell cells[8] = {
      {"object_car0", true, true, false, false, "picked"},
      {"object_car1", true, false, true, false, "head"},
      {"object_car3", false, false, false, true, "clue"},
      {"object_car5", true, true, false, true, "picked + clue"},
      {"object_car8", true, false, true, true, "head + clue"},
      {"", false, false, false, false, "item"},
      {"", true, true, false, false, "item picked"},
      {"", true, false, true, true, "item head + clue"},
  };
  const int w = 720, strip = 2 * 105 + 40;
  Canvas c(w, 2 * strip);
  cairo_t* cr = c.cr();
  for (int half = 0; half < 2; ++half) {
    Canvas part(w, strip);
    out.PaintSaved(part.cr(), "Image/Road/object_road_city.png", 0, 0);
    for (int i = 0; i < 8; ++i) {
      const double x = (i % 4) * 180.0, y = (i / 4) * 125.0;
      PaintMockCell(out, part.cr(), cells[i], x, y);
      TextStyle t;
      t.size = 15;
      t.outline_width = 2.5;
      Text(part.cr(), cells[i].label, x + 90, y + 114, t);
    }
    if (half == 1) ToGrey(part);
    cairo_set_source_surface(cr, part.surface(), 0, half * strip);
    cairo_paint(cr);
  }
  out.AddPreview("board_marks", c);
}

}  // namespace

void PaintBoardEffects(Output& out) {
  RadarPlate(out);
  RadarSweep(out);
  RadarRing(out);
  ItemCrate(out);
  ItemMark(out);
  ItemShine(out);
  StarFlash(out);
  Spark(out);
  JumpDust(out);
  JumpRing(out);
  EnergyRing(out);
  EnergyBolt(out);
  Orb(out);
  BoardMarksPreview(out);
}

}  // namespace artgen
