// Battle HUD pictures: the hint strip's plate, the time bar's trough with its grade ticks, the enemy's hit
// point badge and the rail under the monster icons (with the icons and their defeat stamp), the glass plates
// behind the battery and the gauge row, the battery and robot badges, the empty attack cells, the white gear,
// streak and edge glow that the HUD effects tint, and the finisher banner.
#include <cmath>

#include "art.h"

namespace artgen {
namespace {

const Rgb kInkC = Hex(kInk);
const Rgb kPlate = Hex(0x1f2a4d);
const Rgb kTeal = Hex(0x35c6d0);

// Dark blue glass: a shaded rounded box at opacity `a`, an ink outline and a thin teal light along the top.
void GlassBox(cairo_t* cr, double x, double y, double w, double h, double r, double a) {
  RoundRect(cr, x, y, w, h, r);
  cairo_push_group(cr);
  FillShaded(cr, kPlate, y, y + h, 0.15, -0.35);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, a);
  cairo_new_path(cr);
  RoundRect(cr, x, y, w, h, r);
  Outline(cr, 3);
  cairo_move_to(cr, x + r, y + 5);
  cairo_line_to(cr, x + w - r, y + 5);
  SetColor(cr, kTeal, 0.75);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void HintPanel(Output& out) {
  const int w = 720, h = 163;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // The plate hangs from the top edge of the screen: square at the top, rounded at the bottom corners.
  RoundRect(cr, -30, -40, w + 60, h + 36, 34);
  FillShaded(cr, kPlate, 0, h, 0.1, -0.35);
  Outline(cr, 4);
  // a faint grid of rivet lines, so the plate reads as metal rather than a flat fill
  for (int x = 30; x < w; x += 60) {
    cairo_move_to(cr, x + 0.5, 6);
    cairo_line_to(cr, x + 0.5, h - 12);
  }
  SetColor(cr, Hex(0xffffff), 0.035);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // the light line along the bottom edge and its glow
  Canvas glow(w, h);
  cairo_move_to(glow.cr(), 24, h - 9);
  cairo_line_to(glow.cr(), w - 24, h - 9);
  SetColor(glow.cr(), kTeal);
  cairo_set_line_width(glow.cr(), 4);
  cairo_stroke(glow.cr());
  SoftPaint(c, glow, 6, kTeal, 0.8);
  cairo_move_to(cr, 24, h - 9);
  cairo_line_to(cr, w - 24, h - 9);
  SetColor(cr, Hex(0xbff6ff));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // a darker well behind the hint cars (the top 66 points of the plate)
  RoundRect(cr, 70, 4, w - 140, 64, 18);
  SetColor(cr, Hex(0x0d0b1c), 0.45);
  cairo_fill(cr);
  out.Save("Image/UI/HUD/hint_panel.png", c);
}

// The trough the hint time bar runs in. Ticks mark where the bar turns yellow (75 %) and red (25 %): the
// bar is 620 points from x = 50, the trough starts 44 points from the HUD's left edge.
void TimeTrough(Output& out) {
  const int w = 640, h = 40;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  RoundRect(cr, 2, 2, w - 4, h - 4, h / 2.0 - 2);
  SetColor(cr, Hex(0x0a0916), 0.9);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  // inner shadow along the top edge
  RoundRect(cr, 6, 5, w - 12, 10, 5);
  SetColor(cr, Hex(0x000000), 0.35);
  cairo_fill(cr);
  for (double share : {0.25, 0.75}) {
    double x = 50 - 44 + share * 620;
    Poly(cr, {{x - 6, 0}, {x + 6, 0}, {x, 8}});
    Poly(cr, {{x - 6, h * 1.0}, {x + 6, h * 1.0}, {x, h - 8.0}});
    SetColor(cr, Hex(0xd8e2ff), 0.8);
    cairo_fill(cr);
  }
  out.Save("Image/UI/HUD/timebar_trough.png", c);
}

void Clock(Output& out) {
  Canvas c(40, 40);
  cairo_t* cr = c.cr();
  Ellipse(cr, 20, 21, 16, 16);
  FillRadial(cr, Hex(0xf2f5ff), 15, 15, 22, 0.2, -0.25);
  Outline(cr, 3);
  cairo_move_to(cr, 20, 21);
  cairo_line_to(cr, 20, 11);
  cairo_move_to(cr, 20, 21);
  cairo_line_to(cr, 27, 24);
  SetColor(cr, kInkC);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  RoundRect(cr, 16, 1, 8, 5, 2);
  SetColor(cr, Hex(0xff4256));
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  out.Save("Image/UI/HUD/hint_clock.png", c);
}

// A monster's head: horns, a round face and two glowing eyes. `big` draws the heavier, spikier one.
void MonsterHead(cairo_t* cr, double cx, double cy, double s, Rgb face, bool big) {
  for (int k : {-1, 1}) {
    Poly(cr, {{cx + k * s * 0.18, cy - s * 0.2},
              {cx + k * s * (big ? 0.5 : 0.38), cy - s * (big ? 0.56 : 0.48)},
              {cx + k * s * 0.36, cy - s * 0.06}});
    SetColor(cr, Hex(0xf0e6c8));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
  }
  Ellipse(cr, cx, cy + s * 0.04, s * (big ? 0.38 : 0.32), s * (big ? 0.34 : 0.3));
  FillRadial(cr, face, cx - s * 0.1, cy - s * 0.1, s * 0.5, 0.3, -0.3);
  Outline(cr, 2.5);
  for (int k : {-1, 1}) {
    Ellipse(cr, cx + k * s * 0.13, cy, s * 0.07, s * 0.055);
    SetColor(cr, Hex(0xfff06a));
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx - s * 0.14, cy + s * 0.17);
  cairo_line_to(cr, cx - s * 0.05, cy + s * 0.12);
  cairo_line_to(cr, cx + s * 0.05, cy + s * 0.17);
  cairo_line_to(cr, cx + s * 0.14, cy + s * 0.12);
  SetColor(cr, kInkC);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void EnemyPieces(Output& out) {
  {  // the badge left of the enemy's hit point bar
    Canvas c(44, 44);
    Ellipse(c.cr(), 22, 22, 20, 20);
    FillRadial(c.cr(), Hex(0x5a1a2a), 16, 14, 28, 0.3, -0.3);
    Outline(c.cr(), 3);
    MonsterHead(c.cr(), 22, 24, 36, Hex(0xe8323c), true);
    out.Save("Image/UI/HUD/enemy_head.png", c);
  }
  {  // the rail the monster icons sit on, below the strip's right end
    const int w = 228, h = 52;
    Canvas c(w, h);
    Canvas shape(w, h);
    RoundRect(shape.cr(), 6, 8, w - 12, h - 12, (h - 12) / 2.0);
    SetColor(shape.cr(), Hex(0x000000));
    cairo_fill(shape.cr());
    SoftPaint(c, shape, 5, Hex(0x000000), 0.45, 0, 3);
    GlassBox(c.cr(), 4, 4, w - 8, h - 10, (h - 10) / 2.0, 0.85);
    out.Save("Image/UI/HUD/enemy_rail.png", c);
  }
  for (int big = 0; big < 2; ++big) {  // the icons: a normal monster and a boss
    Canvas c(36, 36);
    Ellipse(c.cr(), 18, 18, 16, 16);
    FillRadial(c.cr(), big ? Hex(0x7a1a3a) : Hex(0x1f5a4a), 13, 11, 22, 0.35, -0.3);
    Outline(c.cr(), 2.5);
    MonsterHead(c.cr(), 18, 20, big ? 30 : 24, big ? Hex(0xff5a3a) : Hex(0x7ad84a), big);
    out.Save(big ? "Image/UI/HUD/monster_ico_big.png" : "Image/UI/HUD/monster_ico_small.png", c);
  }
  {  // the stamp over a defeated monster's icon
    Canvas c(40, 40);
    cairo_t* cr = c.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, 9, 9);
      cairo_line_to(cr, 31, 31);
      cairo_move_to(cr, 31, 9);
      cairo_line_to(cr, 9, 31);
      SetColor(cr, pass ? Hex(0xff3040) : kInkC);
      cairo_set_line_width(cr, pass ? 5 : 9);
      cairo_stroke(cr);
    }
    out.Save("Image/UI/HUD/monster_ico_defeat.png", c);
  }
}

void StatusPieces(Output& out) {
  {  // behind the pause button, the battery and its number
    Canvas c(396, 80);
    GlassBox(c.cr(), -20, 4, 410, 72, 30, 0.82);
    out.Save("Image/UI/HUD/battery_plate.png", c);
  }
  {  // behind the gauge row under it
    Canvas c(720, 62);
    GlassBox(c.cr(), -20, 4, 760, 54, 24, 0.78);
    out.Save("Image/UI/HUD/dash_row.png", c);
  }
  {  // battery badge: a cell with a bolt
    Canvas c(52, 52);
    cairo_t* cr = c.cr();
    RoundRect(cr, 9, 9, 34, 40, 7);
    FillShadedX(cr, Hex(0x4fd34a), 9, 43, 0.3, -0.3);
    Outline(cr, 3);
    RoundRect(cr, 19, 3, 14, 7, 2);
    SetColor(cr, Hex(0xb8bcc8));
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
    Poly(cr, {{29, 14}, {18, 31}, {25, 31}, {22, 44}, {34, 26}, {27, 26}, {31, 14}});
    SetColor(cr, Hex(0xfff06a));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    out.Save("Image/UI/HUD/battery_icon.png", c);
  }
  {  // robot badge at the start of the combine gauge
    Canvas c(56, 56);
    cairo_t* cr = c.cr();
    Ellipse(cr, 28, 28, 25, 25);
    FillRadial(cr, Hex(0x3a6fd8), 20, 18, 34, 0.35, -0.3);
    Outline(cr, 3);
    RoundRect(cr, 13, 17, 30, 24, 7);
    FillShaded(cr, Hex(0xe8eef8), 17, 41, 0.2, -0.25);
    Outline(cr, 2.5);
    RoundRect(cr, 17, 24, 22, 8, 4);
    SetColor(cr, kTeal);
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    cairo_move_to(cr, 28, 17);
    cairo_line_to(cr, 28, 9);
    Outline(cr, 2.5);
    Ellipse(cr, 28, 8, 3.5, 3.5);
    SetColor(cr, Hex(0xff4256));
    cairo_fill(cr);
    out.Save("Image/UI/HUD/robot_icon.png", c);
  }
  {  // three empty cells that the attack gauges light up, at 128-point spacing
    const int w = 384, h = 42;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    for (int k = 0; k < 3; ++k) {
      RoundRect(cr, 2 + k * 128.0, 2, 124, h - 4, (h - 4) / 2.0);
      SetColor(cr, Hex(0x0a0916), 0.85);
      cairo_fill_preserve(cr);
      Outline(cr, 2.5);
    }
    out.Save("Image/UI/HUD/attack_slots.png", c);
  }
}

// White pictures the effect layouts tint: a gear, a soft streak and the red edge glow of the damage flash.
void EffectPieces(Output& out) {
  {
    Canvas c(64, 64);
    Canvas shape(64, 64);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 40; ++i) {
      double a = i * M_PI / 20, r = (i / 2) % 2 ? 22 : 28;
      pts.push_back({32 + r * std::cos(a), 32 + r * std::sin(a)});
    }
    RoundPoly(shape.cr(), pts, 1.5);
    SetColor(shape.cr(), Hex(0xffffff));
    cairo_fill(shape.cr());
    SoftPaint(c, shape, 4, Hex(0xffffff), 0.6);
    RoundPoly(c.cr(), pts, 1.5);
    FillRadial(c.cr(), Hex(0xe8e8f0), 24, 22, 36, 0.2, -0.2);
    Outline(c.cr(), 2.5);
    Ellipse(c.cr(), 32, 32, 9, 9);
    SetColor(c.cr(), kInkC);
    cairo_fill(c.cr());
    out.Save("Image/UI/HUD/gear.png", c);
  }
  {
    Canvas c(256, 48);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 256, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.85, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    Ellipse(c.cr(), 128, 24, 126, 14);
    cairo_set_source(c.cr(), g);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
    Blur(c, 3);
    out.Save("Image/UI/HUD/flash_streak.png", c);
  }
  {  // drawn at half size and stretched over the screen by the layout
    const int w = 360, h = 640;
    Canvas c(w, h);
    Canvas shape(w, h);
    cairo_rectangle(shape.cr(), 0, 0, w, h);
    RoundRect(shape.cr(), 26, 26, w - 52, h - 52, 60);
    cairo_set_fill_rule(shape.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(shape.cr(), Hex(0xffffff));
    cairo_fill(shape.cr());
    SoftPaint(c, shape, 22, Hex(0xff2a2a), 1.0);
    SoftPaint(c, shape, 6, Hex(0xff5040), 0.8);
    out.Save("Image/UI/HUD/damage_edge.png", c);
  }
}

void FinisherPieces(Output& out) {
  {  // the banner that carries the finisher's own gauge
    const int w = 340, h = 96;
    Canvas c(w, h);
    Canvas shape(w, h);
    RoundPoly(
        shape.cr(),
        {{24, 10}, {w - 24.0, 10}, {w - 4.0, h / 2.0}, {w - 24.0, h - 10.0}, {24, h - 10.0}, {4, h / 2.0}},
        10);
    SetColor(shape.cr(), Hex(0xffffff));
    cairo_fill(shape.cr());
    SoftPaint(c, shape, 8, Hex(0xff7a1a), 0.9);
    cairo_t* cr = c.cr();
    RoundPoly(
        cr,
        {{24, 10}, {w - 24.0, 10}, {w - 4.0, h / 2.0}, {w - 24.0, h - 10.0}, {24, h - 10.0}, {4, h / 2.0}},
        10);
    FillShaded(cr, Hex(0x3a1a2a), 10, h - 10, 0.2, -0.3);
    Outline(cr, 4);
    RoundRect(cr, 26, 34, w - 52, 32, 16);
    SetColor(cr, Hex(0x0a0916), 0.9);
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
    out.Save("Image/UI/HUD/finish_banner.png", c);
  }
  {  // a bolt either side of the banner
    Canvas c(56, 80);
    cairo_t* cr = c.cr();
    Poly(cr, {{34, 4}, {8, 44}, {26, 44}, {16, 76}, {48, 30}, {30, 30}, {42, 4}});
    FillShaded(cr, Hex(0xffd23a), 4, 76, 0.4, -0.2);
    Outline(cr, 3);
    out.Save("Image/UI/HUD/finish_bolt.png", c);
  }
}

}  // namespace

void PaintHud(Output& out) {
  HintPanel(out);
  TimeTrough(out);
  Clock(out);
  EnemyPieces(out);
  StatusPieces(out);
  EffectPieces(out);
  FinisherPieces(out);
}

}  // namespace artgen
