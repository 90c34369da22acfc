// The robot's assembly cut-scene: the assembly bay the parts fly into (backdrop, lift platform, guide beam,
// lock ring) in Image/Combine/, and the joint close-up's mechanism (socket block, arm plug, clamp jaw, bolt,
// seam glow) with the survival sky in Image/Joint_anim/. The three act skies of the close-up are drawn with
// the city (city.cpp). Pictures meant for tinting are white; the layouts colour and add them.
//
// Sizes are chosen for the layouts: the bay fills the 720 x 650 band left between the black bars (the
// assembly layout shows it at 1 / 1.3 to undo the code's scale of 1.3); the close-up is drawn at 1:1.
#include <cmath>

#include "art.h"

namespace artgen {
namespace {

const Rgb kInkC = Hex(kInk);
constexpr int kBandW = 720, kBandH = 650;

void LinearV(cairo_t* cr, double y0, double y1, const std::vector<std::pair<double, Rgb>>& stops,
             double a = 1) {
  std::vector<Stop> faded;
  for (auto& [t, c] : stops) faded.push_back({t, c, a});
  FillGradient(cr, 0, y0, 0, y1, faded);
}

// A small round rivet with a highlight.
void Rivet(cairo_t* cr, double x, double y, double r, Rgb base) {
  Ellipse(cr, x, y, r, r);
  FillRadial(cr, base, x - r * 0.4, y - r * 0.4, r * 1.6, 0.45, -0.3);
  Outline(cr, 1.0);
}

// Yellow and black hazard stripes filling a rectangle, leaning right.
void Hazard(cairo_t* cr, double x, double y, double w, double h, double alpha) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  SetColor(cr, Hex(0x1a1a20), alpha);
  cairo_paint(cr);
  for (double sx = x - h; sx < x + w + h; sx += 36) {
    Poly(cr, {{sx, y + h}, {sx + 18, y + h}, {sx + 18 + h, y}, {sx + h, y}});
    SetColor(cr, Hex(0xf2c230), alpha);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The assembly bay: a steel hangar wall with a blueprint grid, a targeting reticle where the robot is
// built, lattice gantries at the sides, overhead lamps and a floor with a hazard edge.
void Bay(Output& out) {
  Canvas c(kBandW, kBandH);
  cairo_t* cr = c.cr();
  const double cx = kBandW / 2.0, cy = 300;
  cairo_rectangle(cr, 0, 0, kBandW, kBandH);
  LinearV(cr, 0, kBandH,
          {{0, Hex(0x0d1422)}, {0.45, Hex(0x1a2b44)}, {0.8, Hex(0x132036)}, {1, Hex(0x0a0f18)}});
  // wall panels, each a little lighter at the top, with rivets along the seams
  for (int i = 0; i < 6; ++i) {
    const double x = 12 + i * 118;
    RoundRect(cr, x, 70, 110, 470, 6);
    LinearV(cr, 70, 540, {{0, Hex(0x22334f)}, {1, Hex(0x152238)}}, 0.85);
    for (double y = 86; y < 530; y += 64) {
      Rivet(cr, x + 8, y, 2.6, Hex(0x50607a));
      Rivet(cr, x + 102, y, 2.6, Hex(0x50607a));
    }
  }
  // blueprint grid over the wall
  cairo_set_line_width(cr, 1);
  for (int k = 0; k * 30 <= kBandW; ++k) {
    SetColor(cr, Hex(0x5fd8ff), k % 4 == 0 ? 0.16 : 0.06);
    cairo_move_to(cr, k * 30 + 0.5, 60);
    cairo_line_to(cr, k * 30 + 0.5, 548);
    cairo_stroke(cr);
  }
  for (int k = 0; 60 + k * 30 <= 548; ++k) {
    SetColor(cr, Hex(0x5fd8ff), k % 4 == 0 ? 0.16 : 0.06);
    cairo_move_to(cr, 0, 60 + k * 30 + 0.5);
    cairo_line_to(cr, kBandW, 60 + k * 30 + 0.5);
    cairo_stroke(cr);
  }
  // the reticle the robot is built in: glow, rings, ticks and corner brackets
  {
    Canvas glow(kBandW, kBandH);
    Ellipse(glow.cr(), cx, cy, 200, 200);
    SetColor(glow.cr(), Hex(0xffffff));
    cairo_fill(glow.cr());
    SoftPaint(c, glow, 70, Hex(0x2a8cff), 0.35);
  }
  Ellipse(cr, cx, cy, 236, 236);
  SetColor(cr, Hex(0x6fe2ff), 0.28);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  const double dash[2] = {18, 10};
  cairo_set_dash(cr, dash, 2, 0);
  Ellipse(cr, cx, cy, 196, 196);
  SetColor(cr, Hex(0x6fe2ff), 0.22);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  for (int k = 0; k < 36; ++k) {
    const double a = k * M_PI / 18, r0 = k % 9 == 0 ? 244 : 240, r1 = k % 9 == 0 ? 272 : 252;
    cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
    cairo_line_to(cr, cx + std::cos(a) * r1, cy + std::sin(a) * r1);
  }
  SetColor(cr, Hex(0x6fe2ff), 0.3);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (double sx : {-1.0, 1.0})
    for (double sy : {-1.0, 1.0}) {
      const double bx = cx + sx * 190, by = cy + sy * 210;
      cairo_move_to(cr, bx, by - sy * 40);
      cairo_line_to(cr, bx, by);
      cairo_line_to(cr, bx - sx * 40, by);
    }
  SetColor(cr, Hex(0xa8f0ff), 0.45);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // the top girder with hazard stripes under it, and its lamps
  cairo_rectangle(cr, 0, 0, kBandW, 62);
  LinearV(cr, 0, 62, {{0, Hex(0x2b3346)}, {1, Hex(0x181d2a)}});
  Hazard(cr, 0, 62, kBandW, 12, 0.9);
  cairo_rectangle(cr, 0, 61, kBandW, 14);
  Outline(cr, 2);
  for (double lx : {180.0, 540.0}) {
    Canvas cone(kBandW, kBandH);
    Poly(
        cone.cr(),
        {{lx - 22, 76}, {lx + 22, 76}, {cx + (lx - cx) * 0.2 + 150, 560}, {cx + (lx - cx) * 0.2 - 150, 560}});
    SetColor(cone.cr(), Hex(0xffffff));
    cairo_fill(cone.cr());
    SoftPaint(c, cone, 24, Hex(0xcfeaff), 0.09);
    RoundRect(cr, lx - 30, 64, 60, 18, 5);
    FillShaded(cr, Hex(0x55607a), 64, 82);
    Outline(cr, 2);
    RoundRect(cr, lx - 22, 76, 44, 6, 3);
    SetColor(cr, Hex(0xfff6d8));
    cairo_fill(cr);
  }
  // lattice gantries at both sides, with amber lights
  for (double gx : {34.0, kBandW - 34.0 - 56}) {
    cairo_rectangle(cr, gx, 75, 56, 480);
    SetColor(cr, Hex(0x0f1420), 0.6);
    cairo_fill(cr);
    for (double x : {gx, gx + 56}) {
      cairo_rectangle(cr, x - 4, 75, 8, 480);
      FillShadedX(cr, Hex(0x5a6478), x - 4, x + 4);
      Outline(cr, 1.5);
    }
    for (double y = 75; y < 540; y += 56) {
      cairo_move_to(cr, gx + 2, y);
      cairo_line_to(cr, gx + 54, y + 56);
      cairo_move_to(cr, gx + 54, y);
      cairo_line_to(cr, gx + 2, y + 56);
      cairo_move_to(cr, gx, y);
      cairo_line_to(cr, gx + 56, y);
    }
    SetColor(cr, Hex(0x4a5468));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double y = 120; y < 540; y += 112) {
      Canvas lamp(kBandW, kBandH);
      Ellipse(lamp.cr(), gx + 28, y, 9, 9);
      SetColor(lamp.cr(), Hex(0xffffff));
      cairo_fill(lamp.cr());
      SoftPaint(c, lamp, 10, Hex(0xffa531), 0.9);
      Ellipse(cr, gx + 28, y, 5, 5);
      SetColor(cr, Hex(0xffe0a0));
      cairo_fill(cr);
    }
  }
  // the floor: darker, with lines running to the back and a hazard edge
  cairo_rectangle(cr, 0, 548, kBandW, kBandH - 548);
  LinearV(cr, 548, kBandH, {{0, Hex(0x262d3c)}, {1, Hex(0x0e121a)}});
  for (int k = -8; k <= 8; ++k) {
    cairo_move_to(cr, cx + k * 44, 556);
    cairo_line_to(cr, cx + k * 110, kBandH);
  }
  SetColor(cr, Hex(0x7a8aa8), 0.18);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Hazard(cr, 0, 540, kBandW, 14, 1.0);
  cairo_rectangle(cr, -2, 540, kBandW + 4, 14);
  Outline(cr, 2);
  out.Save("Image/Combine/combine_bay.png", c);
}

// The lift platform the robot stands on: a round steel disc seen from slightly above, a glowing ring on its
// top and lights round its rim. The top surface's centre is 32 pixels below the picture's top edge.
void Platform(Output& out) {
  const int w = 440, h = 96;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const double cx = w / 2.0, top = 32;
  // rim
  cairo_move_to(cr, 10, top);
  cairo_line_to(cr, 10, top + 34);
  cairo_curve_to(cr, 10, top + 34 + 36, w - 10, top + 34 + 36, w - 10, top + 34);
  cairo_line_to(cr, w - 10, top);
  cairo_close_path(cr);
  FillShadedX(cr, Hex(0x4c5670), 10, w - 10, 0.2, -0.35);
  Outline(cr, 3);
  for (int k = 0; k < 9; ++k) {
    const double x = 40 + k * 45;
    const double sag = 18 * (1 - std::pow((x - cx) / (cx - 10), 2));
    Ellipse(cr, x, top + 26 + sag, 5, 3.5);
    SetColor(cr, Hex(0x7ff0ff));
    cairo_fill(cr);
  }
  // top surface
  Ellipse(cr, cx, top, cx - 10, 28);
  FillRadial(cr, Hex(0x39445c), cx - 60, top - 14, 260, 0.25, -0.3);
  Outline(cr, 3);
  Ellipse(cr, cx, top, cx - 52, 19);
  SetColor(cr, Hex(0x1d2436));
  cairo_fill(cr);
  RingGlow(c, cx, top, cx - 56, 17, 5, 6, Hex(0x3ee8ff), 0.9);
  Ellipse(cr, cx, top, cx - 56, 17);
  SetColor(cr, Hex(0xb8f8ff));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  out.Save("Image/Combine/combine_platform.png", c);
}

// A vertical column of light, white, soft at both sides and ends: the guide beam the parts fly along.
void Beam(Output& out) {
  const int w = 160, h = 512;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(across, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(across, 0.3, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(across, 0.5, 1, 1, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(across, 0.7, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(across, 1, 1, 1, 1, 0);
  cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(along, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(along, 0.12, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(along, 0.88, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(along, 1, 0, 0, 0, 0);
  cairo_set_source(cr, across);
  cairo_mask(cr, along);
  cairo_pattern_destroy(across);
  cairo_pattern_destroy(along);
  // rising streaks inside the column
  Rand rnd("combine_beam");
  for (int i = 0; i < 14; ++i) {
    const double x = rnd.Real(0.3, 0.7) * w, y = rnd.Real(0.15, 0.8) * h, len = rnd.Real(30, 80);
    RoundRect(cr, x - 1.5, y, 3, len, 1.5);
    SetColor(cr, Hex(0xffffff), rnd.Real(0.3, 0.7));
    cairo_fill(cr);
  }
  out.Save("Image/Combine/combine_beam.png", c);
}

// A target-lock ring: a thick ring broken into four arcs with inward notches, white for tinting.
void LockRing(Output& out) {
  const int s = 160;
  Canvas c(s, s);
  Canvas shape(s, s);
  auto draw = [](cairo_t* cr) {
    const double m = s / 2.0;
    for (int q = 0; q < 4; ++q) {
      const double a0 = q * M_PI / 2 + 0.18, a1 = (q + 1) * M_PI / 2 - 0.18;
      cairo_new_sub_path(cr);
      cairo_arc(cr, m, m, 62, a0, a1);
      cairo_set_line_width(cr, 9);
      cairo_stroke(cr);
      const double a = q * M_PI / 2 + M_PI / 4;
      Poly(cr, {{m + std::cos(a) * 50, m + std::sin(a) * 50},
                {m + std::cos(a - 0.12) * 74, m + std::sin(a - 0.12) * 74},
                {m + std::cos(a + 0.12) * 74, m + std::sin(a + 0.12) * 74}});
      cairo_fill(cr);
    }
    cairo_arc(cr, m, m, 40, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  };
  cairo_set_source_rgb(shape.cr(), 1, 1, 1);
  draw(shape.cr());
  SoftPaint(c, shape, 6, Hex(0xffffff), 0.8);
  cairo_set_source_rgb(c.cr(), 1, 1, 1);
  draw(c.cr());
  out.Save("Image/Combine/combine_lockring.png", c);
}

// ---- the joint close-up ----
// Side view of a shoulder joint, drawn large: the body's socket block (its collar opens to the right) and
// the arm's plug (a shaft with a flange, its tip pointing left) that slides into the collar behind the
// block. Gunmetal with the family's ink outlines and cyan light in the recesses.

const Rgb kSteel = Hex(0x6f7b93);
const Rgb kSteelDark = Hex(0x3c4559);
const Rgb kCore = Hex(0x3ee8ff);

void GlowSpot(Canvas& c, double x, double y, double r, Rgb col) {
  Canvas g(c.width(), c.height());
  Ellipse(g.cr(), x, y, r, r);
  SetColor(g.cr(), Hex(0xffffff));
  cairo_fill(g.cr());
  SoftPaint(c, g, static_cast<int>(r * 0.8) + 2, col, 0.9);
  Ellipse(c.cr(), x, y, r * 0.55, r * 0.55);
  SetColor(c.cr(), Mix(col, Hex(0xffffff), 0.6));
  cairo_fill(c.cr());
}

// 400 x 360; the collar's lip is the right edge, its axis the middle height.
void Socket(Output& out) {
  const int w = 400, h = 360;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  Canvas shadow(w, h);
  RoundRect(shadow.cr(), 6, 22, 300, 326, 34);
  SetColor(shadow.cr(), Hex(0x000000));
  cairo_fill(shadow.cr());
  SoftPaint(c, shadow, 12, Hex(0x000000), 0.5, 6, 8);
  // the block: a heavy armour plate with a bevelled edge
  RoundPoly(cr, {{4, 30}, {250, 14}, {306, 60}, {306, 300}, {250, 346}, {4, 330}}, 22);
  FillShaded(cr, kSteel, 14, 346, 0.3, -0.35);
  Outline(cr, 4);
  RoundPoly(cr, {{26, 52}, {236, 40}, {280, 76}, {280, 284}, {236, 320}, {26, 308}}, 16);
  FillShaded(cr, Shade(kSteel, -0.12), 40, 320, 0.18, -0.3);
  Outline(cr, 2.5);
  // vents and a status strip
  for (int k = 0; k < 5; ++k) {
    RoundRect(cr, 52, 86 + k * 20, 96, 9, 4);
    SetColor(cr, kSteelDark);
    cairo_fill(cr);
  }
  RoundRect(cr, 52, 252, 150, 16, 6);
  SetColor(cr, Hex(0x10141e));
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  for (int k = 0; k < 6; ++k) {
    RoundRect(cr, 58 + k * 24, 256, 18, 8, 3);
    SetColor(cr, k < 4 ? kCore : Hex(0xff4d5e), 0.9);
    cairo_fill(cr);
  }
  for (double y : {66.0, 294.0})
    for (double x : {44.0, 214.0}) Rivet(cr, x, y, 6, Hex(0x9aa6bd));
  GlowSpot(c, 196, 150, 26, kCore);
  Ellipse(cr, 196, 150, 30, 30);
  Outline(cr, 3);
  // the collar: a short cylinder with its opening facing right
  cairo_rectangle(cr, 280, 92, 104, 176);
  LinearV(cr, 92, 268, {{0, Shade(kSteel, 0.35)}, {0.35, kSteel}, {1, kSteelDark}});
  cairo_rectangle(cr, 280, 92, 104, 176);
  Outline(cr, 3.5);
  for (double x : {300.0, 322.0}) {
    cairo_move_to(cr, x, 94);
    cairo_line_to(cr, x, 266);
  }
  SetColor(cr, kInkC, 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // the lip, a ring seen edge-on, lit inside
  Ellipse(cr, 384, 180, 14, 92);
  FillShadedX(cr, Shade(kSteel, 0.2), 370, 398, 0.3, -0.3);
  Outline(cr, 3);
  Ellipse(cr, 386, 180, 6, 70);
  SetColor(cr, kCore, 0.85);
  cairo_fill(cr);
  out.Save("Image/Joint_anim/joint_socket.png", c);
}

// 520 x 240; the flange's face is at x = 300, the shaft's axis the middle height; the tip points left.
void Plug(Output& out) {
  const int w = 520, h = 240;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const double my = h / 2.0;
  // the arm's armour behind the flange: a heavy plate with a vent and a light strip
  RoundPoly(cr, {{318, 22}, {470, 4}, {516, 40}, {516, 200}, {470, 236}, {318, 218}}, 16);
  FillShaded(cr, Hex(0xd44a5a), 4, 236, 0.3, -0.35);
  Outline(cr, 4);
  RoundPoly(cr, {{340, 44}, {460, 30}, {492, 58}, {492, 182}, {460, 210}, {340, 196}}, 12);
  FillShaded(cr, Hex(0xb33a4b), 30, 210, 0.2, -0.3);
  Outline(cr, 2.5);
  for (int k = 0; k < 4; ++k) {
    RoundRect(cr, 372, 70 + k * 18, 70, 8, 4);
    SetColor(cr, Hex(0x6e1f2c));
    cairo_fill(cr);
  }
  RoundRect(cr, 366, 160, 96, 14, 6);
  SetColor(cr, Hex(0x10141e));
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  RoundRect(cr, 372, 164, 84, 6, 3);
  SetColor(cr, kCore, 0.9);
  cairo_fill(cr);
  for (double y : {48.0, 192.0}) Rivet(cr, 478, y, 5, Hex(0xe8a0a8));
  // the shaft and its tip with grooves
  cairo_rectangle(cr, 64, my - 64, 240, 128);
  LinearV(cr, my - 64, my + 64, {{0, Shade(kSteel, 0.4)}, {0.3, kSteel}, {1, kSteelDark}});
  cairo_rectangle(cr, 64, my - 64, 240, 128);
  Outline(cr, 3.5);
  RoundPoly(cr, {{6, my - 40}, {70, my - 54}, {70, my + 54}, {6, my + 40}}, 10);
  FillShaded(cr, Shade(kSteel, 0.1), my - 54, my + 54, 0.35, -0.3);
  Outline(cr, 3);
  for (double x = 96; x < 290; x += 30) {
    cairo_move_to(cr, x, my - 62);
    cairo_line_to(cr, x, my + 62);
  }
  SetColor(cr, kInkC, 0.45);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_rectangle(cr, 64, my - 8, 236, 16);
  SetColor(cr, kCore, 0.75);
  cairo_fill(cr);
  // the flange
  RoundRect(cr, 296, my - 108, 28, 216, 8);
  FillShadedX(cr, Shade(kSteel, 0.15), 296, 324, 0.35, -0.35);
  Outline(cr, 3.5);
  for (double y : {my - 84, my + 84}) Rivet(cr, 310, y, 6, Hex(0x9aa6bd));
  out.Save("Image/Joint_anim/joint_plug.png", c);
}

// 180 x 120: the upper jaw of a clamp, its mount at the top, the jaw's teeth along the bottom edge.
void Clamp(Output& out) {
  const int w = 180, h = 120;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  RoundRect(cr, 50, 2, 80, 40, 8);
  FillShaded(cr, kSteelDark, 2, 42, 0.3, -0.3);
  Outline(cr, 3);
  Hazard(cr, 56, 10, 68, 12, 0.95);
  RoundPoly(cr, {{8, 40}, {172, 40}, {172, 96}, {150, 96}, {150, 74}, {30, 74}, {30, 96}, {8, 96}}, 8);
  FillShaded(cr, kSteel, 40, 96, 0.35, -0.35);
  Outline(cr, 3.5);
  for (double x : {8.0, 150.0}) {
    Poly(cr, {{x, 96}, {x + 22, 96}, {x + 11, 116}});
    FillShaded(cr, Shade(kSteel, 0.2), 96, 116);
    Outline(cr, 2.5);
  }
  RoundRect(cr, 40, 50, 100, 10, 4);
  SetColor(cr, kCore, 0.85);
  cairo_fill(cr);
  out.Save("Image/Joint_anim/joint_clamp.png", c);
}

// 64 x 64: a hex bolt head seen from above with a slot, lit from the top left.
void Bolt(Output& out) {
  const int s = 64;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  std::vector<std::pair<double, double>> hex;
  for (int k = 0; k < 6; ++k) {
    const double a = k * M_PI / 3 + M_PI / 6;
    hex.push_back({s / 2.0 + std::cos(a) * 28, s / 2.0 + std::sin(a) * 28});
  }
  RoundPoly(cr, hex, 4);
  FillRadial(cr, Hex(0xaab5c9), 22, 20, 48, 0.4, -0.35);
  Outline(cr, 3);
  Ellipse(cr, s / 2.0, s / 2.0, 17, 17);
  FillRadial(cr, Hex(0x8893a8), 40, 40, 30, 0.3, -0.3);
  Outline(cr, 2);
  RoundRect(cr, s / 2.0 - 13, s / 2.0 - 3, 26, 6, 2);
  SetColor(cr, kInkC, 0.85);
  cairo_fill(cr);
  out.Save("Image/Joint_anim/joint_bolt.png", c);
}

// 80 x 240: the seam where plug and collar meet, a ring seen edge-on, as light; white for tinting.
void Seam(Output& out) {
  const int w = 80, h = 240;
  Canvas c(w, h);
  RingGlow(c, w / 2.0, h / 2.0, 14, 100, 8, 10, Hex(0xffffff), 1.0);
  Ellipse(c.cr(), w / 2.0, h / 2.0, 14, 100);
  cairo_set_source_rgb(c.cr(), 1, 1, 1);
  cairo_set_line_width(c.cr(), 4);
  cairo_stroke(c.cr());
  out.Save("Image/Joint_anim/joint_seam.png", c);
}

// The close-up's own sky, shown in survival mode: a crimson arena dusk with the same rays as the act skies.
void SurvivalSky(Output& out) {
  const int w = kBandW, h = kBandH;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, w, h);
  LinearV(cr, 0, h, {{0, Hex(0x1e0a1c)}, {0.55, Hex(0x6a1430)}, {1, Hex(0xd2553a)}});
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  RayFan(cr, 24, 900, 0.05);
  SetColor(cr, Hex(0xffc27a), 0.12);
  cairo_fill(cr);
  cairo_restore(cr);
  Canvas glow(w, h);
  Ellipse(glow.cr(), w / 2.0, h / 2.0, 160, 160);
  SetColor(glow.cr(), Hex(0xffffff));
  cairo_fill(glow.cr());
  SoftPaint(c, glow, 90, Hex(0xffa04a), 0.5);
  out.Save("Image/Joint_anim/sky_survival.png", c);
}

// A mock-up for the review sheets: the bay with the platform, and the close-up's parts locked over a sky.
void Preview(Output& out) {
  Canvas sheet(kBandW * 2 + 30, kBandH + 20);
  cairo_t* cr = sheet.cr();
  SetColor(cr, Hex(0x4a4f66));
  cairo_paint(cr);
  out.PaintSaved(cr, "Image/Combine/combine_bay.png", 10, 10);
  out.PaintSaved(cr, "Image/Combine/combine_platform.png", 10 + kBandW / 2.0 - 220, 10 + 560);
  const double jx = kBandW + 20, jy = 10;
  out.PaintSaved(cr, "Image/Joint_anim/sky_survival.png", jx, jy);
  out.PaintSaved(cr, "Image/Joint_anim/joint_plug.png", jx + 450 - 300, jy + 325 - 120);
  out.PaintSaved(cr, "Image/Joint_anim/joint_socket.png", jx + 450 - 400, jy + 325 - 180);
  out.PaintSaved(cr, "Image/Joint_anim/joint_clamp.png", jx + 450 - 90, jy + 325 - 244);
  out.AddPreview("combine", sheet);
}

}  // namespace

void PaintCombine(Output& out) {
  Bay(out);
  Platform(out);
  Beam(out);
  LockRing(out);
  Socket(out);
  Plug(out);
  Clamp(out);
  Bolt(out);
  Seam(out);
  SurvivalSky(out);
  Preview(out);
}

}  // namespace artgen
