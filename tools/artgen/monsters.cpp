// The kaiju: one picture per monster of the stage-and-monster table (about 500 x 500, alpha, standing on
// the bottom edge, facing right towards the robot), plus the stage list thumbnail and its greyed "CLEAR"
// copy. Five body plans (dinosaur, crab, robot, tentacled, horned beast) are varied by the monster index
// in colour, horns, spikes, eyes and size; index 39, the final form, is the largest and darkest.
#include <cmath>

#include "art.h"

namespace artgen {
namespace {

const Rgb kInkC = Hex(kInk);
constexpr double kLine = 5;

struct Look {
  int index;
  Rgb skin, belly, eye, accent;
  int horns, spikes, eyes;
  double scale;
  bool final_form;
};

Look MakeLook(int index) {
  Look l;
  l.index = index;
  l.final_form = index == 39;
  Rand r("monster" + std::to_string(index));
  // Neighbours of one body plan lie five indices apart; step their hue widely so they differ.
  double hue = std::fmod((index / 5) * 97.0 + (index % 5) * 53.0 + 20, 360.0);
  l.skin = Hsv(hue, 0.55, 0.72);
  l.belly = Hsv(hue + 40, 0.3, 0.95);
  l.accent = Hsv(hue + 180, 0.7, 0.95);
  l.eye = r.Chance(0.5) ? Hex(0xffe14a) : Hex(0xff4d3a);
  l.horns = r.Int(0, 3);
  l.spikes = r.Int(3, 7);
  l.eyes = r.Chance(0.2) ? 3 : r.Chance(0.2) ? 1 : 2;
  l.scale = 0.78 + 0.2 * std::min(1.0, index / 38.0);
  if (l.final_form) {
    l.skin = Hex(0x3a1f5a);
    l.belly = Hex(0x8a3a6a);
    l.accent = Hex(0xff3b6a);
    l.eye = Hex(0xff2a2a);
    l.horns = 4;
    l.spikes = 9;
    l.eyes = 3;
    l.scale = 1.0;
  }
  return l;
}

void Fill(cairo_t* cr, Rgb c, double y0, double y1) {
  FillShaded(cr, c, y0, y1, 0.25, -0.35);
  Outline(cr, kLine, kInkC);
}

void Eye(cairo_t* cr, double x, double y, double r, const Look& l) {
  Ellipse(cr, x, y, r, r * 0.8);
  SetColor(cr, l.eye);
  cairo_fill_preserve(cr);
  Outline(cr, 3.5, kInkC);
  Ellipse(cr, x + r * 0.2, y, r * 0.22, r * 0.62);
  SetColor(cr, kInkC);
  cairo_fill(cr);
  Ellipse(cr, x - r * 0.35, y - r * 0.3, r * 0.2, r * 0.16);
  SetColor(cr, Hex(0xffffff), 0.9);
  cairo_fill(cr);
  // angry brow
  cairo_move_to(cr, x - r * 1.2, y - r * 1.2);
  cairo_line_to(cr, x + r * 1.1, y - r * 0.6);
  Outline(cr, r * 0.45, kInkC);
}

void Horn(cairo_t* cr, double x, double y, double len, double angle, const Look& l) {
  double dx = std::cos(angle), dy = std::sin(angle);
  double nx = -dy, ny = dx, w = len * 0.28;
  cairo_new_path(cr);
  cairo_move_to(cr, x + nx * w, y + ny * w);
  cairo_curve_to(cr, x + dx * len * 0.5 + nx * w * 0.8, y + dy * len * 0.5 + ny * w * 0.8, x + dx * len * 0.9,
                 y + dy * len * 0.9 - len * 0.2, x + dx * len, y + dy * len - len * 0.25);
  cairo_curve_to(cr, x + dx * len * 0.6, y + dy * len * 0.6, x + dx * len * 0.3 - nx * w,
                 y + dy * len * 0.3 - ny * w, x - nx * w, y - ny * w);
  cairo_close_path(cr);
  FillShaded(cr, Mix(l.belly, Hex(0xfff4d8), 0.6), y - len, y, 0.3, -0.3);
  Outline(cr, 4, kInkC);
}

// A row of triangular spikes along a list of base points, pointing along (nx, ny).
void Spikes(cairo_t* cr, const std::vector<std::pair<double, double>>& base, double nx, double ny, double len,
            const Look& l) {
  for (size_t i = 0; i + 1 < base.size(); ++i) {
    auto [x0, y0] = base[i];
    auto [x1, y1] = base[i + 1];
    double mx = (x0 + x1) / 2 + nx * len, my = (y0 + y1) / 2 + ny * len;
    RoundPoly(cr, {{x0, y0}, {mx, my}, {x1, y1}}, 3);
    FillShaded(cr, l.accent, my, std::max(y0, y1), 0.3, -0.3);
    Outline(cr, 4, kInkC);
  }
}

void Teeth(cairo_t* cr, double x0, double x1, double y, double h, bool down) {
  int n = std::max(2, static_cast<int>((x1 - x0) / (h * 0.9)));
  double step = (x1 - x0) / n;
  for (int i = 0; i < n; ++i) {
    Poly(cr, {{x0 + i * step, y}, {x0 + (i + 0.5) * step, y + (down ? h : -h)}, {x0 + (i + 1) * step, y}});
    SetColor(cr, Hex(0xfffbef));
    cairo_fill_preserve(cr);
    Outline(cr, 2.5, kInkC);
  }
}

void Belly(cairo_t* cr, double cx, double cy, double rx, double ry, const Look& l) {
  Ellipse(cr, cx, cy, rx, ry);
  FillShaded(cr, l.belly, cy - ry, cy + ry, 0.3, -0.2);
  Outline(cr, 4, kInkC);
  cairo_save(cr);
  Ellipse(cr, cx, cy, rx, ry);
  cairo_clip(cr);
  for (double y = cy - ry + ry * 0.35; y < cy + ry; y += ry * 0.35) {
    cairo_move_to(cr, cx - rx, y);
    cairo_line_to(cr, cx + rx, y);
  }
  SetColor(cr, Shade(l.belly, -0.3));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---- body plans, drawn in a 500 x 500 box with the feet on y = 490 ----

void Dino(cairo_t* cr, const Look& l) {
  // tail
  cairo_new_path(cr);
  cairo_move_to(cr, 190, 330);
  cairo_curve_to(cr, 120, 360, 60, 420, 20, 470);
  cairo_curve_to(cr, 90, 460, 170, 430, 230, 400);
  cairo_close_path(cr);
  Fill(cr, l.skin, 330, 470);
  Spikes(cr, {{60, 430}, {95, 400}, {130, 375}, {165, 352}}, -0.4, -1, 26, l);
  // back spikes
  std::vector<std::pair<double, double>> back;
  for (int i = 0; i <= l.spikes; ++i) {
    double t = i / static_cast<double>(l.spikes);
    double a = M_PI * (1.05 + 0.55 * t);
    back.push_back({270 + 120 * std::cos(a), 300 + 170 * std::sin(a)});
  }
  Spikes(cr, back, -0.6, -0.8, 40, l);
  // legs
  for (int k = 0; k < 2; ++k) {
    double x = k ? 300 : 210;
    RoundRect(cr, x - 38, 380, 76, 110, 30);
    Fill(cr, Shade(l.skin, k ? 0 : -0.15), 380, 490);
    for (int c = 0; c < 3; ++c) {
      Poly(cr, {{x - 30 + c * 22, 488}, {x - 20 + c * 22, 470}, {x - 10 + c * 22, 488}});
      SetColor(cr, Hex(0xfffbef));
      cairo_fill_preserve(cr);
      Outline(cr, 2.5, kInkC);
    }
  }
  // body
  Ellipse(cr, 265, 310, 130, 150);
  Fill(cr, l.skin, 160, 460);
  Belly(cr, 300, 330, 70, 105, l);
  // head and jaw
  RoundPoly(cr, {{270, 150}, {330, 96}, {430, 100}, {470, 140}, {460, 176}, {340, 196}}, 26);
  Fill(cr, l.skin, 96, 196);
  RoundPoly(cr, {{320, 196}, {450, 186}, {440, 222}, {340, 226}}, 14);
  Fill(cr, Shade(l.skin, -0.1), 186, 226);
  Teeth(cr, 350, 455, 182, 14, true);
  Teeth(cr, 350, 440, 198, 12, false);
  for (int e = 0; e < l.eyes; ++e) Eye(cr, 380 + e * 28 - (l.eyes - 1) * 14, 132 - (e % 2) * 6, 14, l);
  for (int h = 0; h < l.horns; ++h) Horn(cr, 330 + h * 26, 104 - h * 2, 50 - h * 8, -1.9 + h * 0.25, l);
  // arm
  RoundPoly(cr, {{330, 250}, {410, 262}, {420, 290}, {350, 290}}, 18);
  Fill(cr, l.skin, 250, 290);
  Teeth(cr, 404, 430, 290, 14, true);
}

void Crab(cairo_t* cr, const Look& l) {
  // legs
  for (int k = 0; k < 3; ++k)
    for (int side = 0; side < 2; ++side) {
      double sx = side ? 300 + k * 30 : 200 - k * 30, dir = side ? 1 : -1;
      cairo_new_path(cr);
      cairo_move_to(cr, sx, 350);
      cairo_line_to(cr, sx + dir * 60, 380 - k * 10);
      cairo_line_to(cr, sx + dir * 80, 488);
      SetColor(cr, kInkC);
      cairo_set_line_width(cr, 26);
      cairo_stroke_preserve(cr);
      SetColor(cr, Shade(l.skin, -0.15));
      cairo_set_line_width(cr, 16);
      cairo_stroke(cr);
    }
  // claws
  for (int side = 0; side < 2; ++side) {
    double x = side ? 420 : 80, y = side ? 170 : 200, s = side ? 1.15 : 0.9;
    cairo_new_path(cr);
    cairo_move_to(cr, side ? 330 : 170, 300);
    cairo_line_to(cr, x, y + 60 * s);
    SetColor(cr, kInkC);
    cairo_set_line_width(cr, 34);
    cairo_stroke_preserve(cr);
    SetColor(cr, l.skin);
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    cairo_move_to(cr, -40, 50);
    cairo_curve_to(cr, -70, -10, -30, -70, 20, -60);
    cairo_line_to(cr, 0, -10);
    cairo_line_to(cr, 40, -20);
    cairo_curve_to(cr, 50, 20, 20, 60, -40, 50);
    cairo_close_path(cr);
    Fill(cr, l.accent, -70, 60);
    cairo_restore(cr);
  }
  // shell
  cairo_new_path(cr);
  cairo_move_to(cr, 90, 330);
  cairo_curve_to(cr, 90, 180, 410, 180, 410, 330);
  cairo_curve_to(cr, 380, 390, 120, 390, 90, 330);
  cairo_close_path(cr);
  Fill(cr, l.skin, 200, 390);
  std::vector<std::pair<double, double>> ridge;
  for (int i = 0; i <= l.spikes; ++i) {
    double t = i / static_cast<double>(l.spikes), a = M_PI * (1.1 + 0.8 * t);
    ridge.push_back({250 + 150 * std::cos(a), 320 + 115 * std::sin(a)});
  }
  Spikes(cr, ridge, 0, -1, 30, l);
  // spots
  for (int i = 0; i < 5; ++i) {
    Ellipse(cr, 160 + i * 45, 300 - (i % 2) * 30, 12, 9);
    SetColor(cr, Shade(l.skin, 0.3), 0.8);
    cairo_fill(cr);
  }
  // eye stalks
  for (int e = 0; e < std::max(2, l.eyes); ++e) {
    double x = 210 + e * 50;
    cairo_move_to(cr, x, 230);
    cairo_line_to(cr, x + 6, 180);
    Outline(cr, 12, kInkC);
    cairo_move_to(cr, x, 230);
    cairo_line_to(cr, x + 6, 180);
    Outline(cr, 6, l.skin);
    Eye(cr, x + 6, 172, 16, l);
  }
  // mouth
  RoundRect(cr, 220, 330, 80, 22, 10);
  SetColor(cr, Hex(0x3a1020));
  cairo_fill_preserve(cr);
  Outline(cr, 3, kInkC);
  Teeth(cr, 224, 296, 331, 10, true);
}

void Robot(cairo_t* cr, const Look& l) {
  Rgb metal = Mix(l.skin, Hex(0x9aa3b5), 0.5);
  // legs
  for (int k = 0; k < 2; ++k) {
    double x = k ? 310 : 190;
    RoundRect(cr, x - 30, 360, 60, 100, 10);
    Fill(cr, Shade(metal, -0.2), 360, 460);
    RoundRect(cr, x - 50, 450, 100, 40, 12);
    Fill(cr, l.accent, 450, 490);
  }
  // arms: a claw and a drill
  RoundRect(cr, 60, 190, 60, 150, 20);
  Fill(cr, metal, 190, 340);
  Poly(cr, {{50, 330}, {130, 330}, {110, 390}, {90, 360}, {70, 390}});
  Fill(cr, l.accent, 330, 390);
  RoundRect(cr, 380, 190, 60, 120, 20);
  Fill(cr, metal, 190, 310);
  Poly(cr, {{372, 300}, {448, 300}, {410, 400}});
  Fill(cr, Hex(0xd0d4de), 300, 400);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 380 + i * 6, 310 + i * 20);
    cairo_line_to(cr, 440 - i * 6, 300 + i * 20);
  }
  Outline(cr, 3, kInkC);
  // torso
  RoundRect(cr, 120, 170, 260, 210, 30);
  Fill(cr, metal, 170, 380);
  // core
  Ellipse(cr, 250, 280, 40, 40);
  FillRadial(cr, l.eye, 240, 270, 50, 0.6, -0.2);
  Outline(cr, 4, kInkC);
  for (int i = 0; i < 6; ++i) {
    Ellipse(cr, 140 + (i % 3) * 110, 190 + (i / 3) * 170, 6, 6);
    SetColor(cr, Shade(metal, -0.4));
    cairo_fill(cr);
  }
  // shoulder spikes
  Spikes(cr, {{120, 190}, {150, 172}, {180, 170}}, -0.3, -1, 34, l);
  Spikes(cr, {{320, 170}, {350, 172}, {380, 190}}, 0.3, -1, 34, l);
  // head with visor
  RoundRect(cr, 180, 70, 150, 110, 26);
  Fill(cr, metal, 70, 180);
  RoundRect(cr, 200, 100, 120, 36, 16);
  SetColor(cr, Hex(0x1a1030));
  cairo_fill_preserve(cr);
  Outline(cr, 3, kInkC);
  for (int e = 0; e < l.eyes; ++e) {
    double x = 260 + (e - (l.eyes - 1) / 2.0) * 34;
    Ellipse(cr, x, 118, 12, 9);
    SetColor(cr, l.eye);
    cairo_fill(cr);
  }
  RoundRect(cr, 220, 146, 70, 18, 4);
  SetColor(cr, Shade(metal, -0.4));
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, 228 + i * 14, 148);
    cairo_line_to(cr, 228 + i * 14, 162);
  }
  Outline(cr, 2, Hex(0xffffff));
  for (int h = 0; h < std::max(1, l.horns); ++h) {  // antennas
    double x = 210 + h * 45;
    cairo_move_to(cr, x, 72);
    cairo_line_to(cr, x - 8 + h * 8, 30);
    Outline(cr, 5, kInkC);
    Ellipse(cr, x - 8 + h * 8, 28, 8, 8);
    SetColor(cr, l.accent);
    cairo_fill_preserve(cr);
    Outline(cr, 3, kInkC);
  }
}

void Squid(cairo_t* cr, const Look& l) {
  Rand r("tentacles" + std::to_string(l.index));
  // tentacles
  int n = 6;
  for (int i = 0; i < n; ++i) {
    double x0 = 150 + i * 40, sway = r.Real(-80, 80);
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - 22, 290);
    cairo_curve_to(cr, x0 - 30 + sway, 360, x0 - sway, 420, x0 + sway * 0.6 - 30, 488);
    cairo_curve_to(cr, x0 + sway * 0.6, 470, x0 + 10 - sway * 0.5, 420, x0 + 22, 290);
    cairo_close_path(cr);
    Fill(cr, Shade(l.skin, i % 2 ? -0.1 : 0), 290, 488);
    for (int s = 0; s < 3; ++s) {
      double t = 0.3 + s * 0.2;
      Ellipse(cr, x0 + sway * t * 0.5 - 4, 300 + t * 170, 5, 4);
      SetColor(cr, l.belly);
      cairo_fill(cr);
    }
  }
  // mantle
  cairo_new_path(cr);
  cairo_move_to(cr, 110, 310);
  cairo_curve_to(cr, 80, 120, 170, 20, 250, 20);
  cairo_curve_to(cr, 330, 20, 420, 120, 390, 310);
  cairo_curve_to(cr, 320, 340, 180, 340, 110, 310);
  cairo_close_path(cr);
  Fill(cr, l.skin, 20, 340);
  for (int i = 0; i < 7; ++i) {  // spots
    Ellipse(cr, 150 + (i * 53) % 200, 80 + (i * 37) % 150, 14, 11);
    SetColor(cr, l.accent, 0.75);
    cairo_fill(cr);
  }
  std::vector<std::pair<double, double>> fin;
  for (int i = 0; i <= l.spikes; ++i) {
    double t = i / static_cast<double>(l.spikes), a = M_PI * (1.15 + 0.7 * t);
    fin.push_back({250 + 145 * std::cos(a), 200 + 175 * std::sin(a)});
  }
  Spikes(cr, fin, 0, -1, 26, l);
  for (int e = 0; e < l.eyes; ++e) Eye(cr, 250 + (e - (l.eyes - 1) / 2.0) * 70, 220, 24, l);
  // beak mouth
  Poly(cr, {{225, 280}, {275, 280}, {250, 312}});
  SetColor(cr, Hex(0x2a1020));
  cairo_fill_preserve(cr);
  Outline(cr, 3, kInkC);
}

void Beast(cairo_t* cr, const Look& l) {
  // hind legs
  for (int k = 0; k < 2; ++k) {
    double x = k ? 320 : 170;
    RoundRect(cr, x - 45, 370, 90, 120, 36);
    Fill(cr, Shade(l.skin, k ? -0.05 : -0.2), 370, 490);
  }
  // hunched body
  cairo_new_path(cr);
  cairo_move_to(cr, 110, 420);
  cairo_curve_to(cr, 60, 250, 180, 120, 300, 140);
  cairo_curve_to(cr, 420, 160, 440, 300, 400, 420);
  cairo_close_path(cr);
  Fill(cr, l.skin, 120, 420);
  // mane spikes
  std::vector<std::pair<double, double>> mane;
  for (int i = 0; i <= l.spikes; ++i) {
    double t = i / static_cast<double>(l.spikes);
    mane.push_back({120 + t * 200, 300 - std::sin(t * M_PI) * 150 - t * 10});
  }
  Spikes(cr, mane, -0.3, -1, 38, l);
  Belly(cr, 290, 320, 70, 80, l);
  // big arms down to the ground
  for (int k = 0; k < 2; ++k) {
    double x = k ? 410 : 220;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 40, 220);
    cairo_curve_to(cr, x - 70, 330, x - 30, 440, x - 20, 488);
    cairo_line_to(cr, x + 50, 488);
    cairo_curve_to(cr, x + 40, 400, x + 40, 300, x + 30, 220);
    cairo_close_path(cr);
    Fill(cr, Shade(l.skin, k ? 0.05 : -0.15), 220, 488);
    Teeth(cr, x - 20, x + 50, 488, 16, false);
  }
  // head
  Ellipse(cr, 360, 190, 80, 66);
  Fill(cr, l.skin, 124, 256);
  RoundRect(cr, 330, 210, 100, 48, 20);
  Fill(cr, l.belly, 210, 258);
  cairo_move_to(cr, 340, 236);
  cairo_line_to(cr, 424, 236);
  Outline(cr, 4, kInkC);
  Teeth(cr, 344, 420, 236, 12, true);
  // tusks
  Poly(cr, {{346, 240}, {334, 204}, {360, 236}});
  Poly(cr, {{410, 240}, {428, 200}, {420, 240}});
  SetColor(cr, Hex(0xfffbef));
  cairo_fill_preserve(cr);
  Outline(cr, 3, kInkC);
  for (int e = 0; e < l.eyes; ++e) Eye(cr, 370 + (e - (l.eyes - 1) / 2.0) * 34, 176, 15, l);
  int horns = std::max(1, l.horns);
  for (int h = 0; h < horns; ++h) Horn(cr, 320 + h * 40, 140, 70 - h * 10, -2.2 + h * 0.5, l);
}

// The final form: a winged, crowned titan with a burning core.
void Final(cairo_t* cr, const Look& l) {
  // wings
  for (int side = 0; side < 2; ++side) {
    double dir = side ? 1 : -1, cx = 250;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + dir * 60, 200);
    cairo_curve_to(cr, cx + dir * 180, 40, cx + dir * 240, 60, cx + dir * 245, 40);
    cairo_line_to(cr, cx + dir * 230, 180);
    cairo_line_to(cr, cx + dir * 200, 150);
    cairo_line_to(cr, cx + dir * 190, 250);
    cairo_line_to(cr, cx + dir * 150, 210);
    cairo_line_to(cr, cx + dir * 130, 300);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x5a1f4a), 40, 300, 0.2, -0.4);
    Outline(cr, kLine, kInkC);
  }
  Dino(cr, l);
  // burning core and crown
  Ellipse(cr, 300, 320, 26, 26);
  FillRadial(cr, Hex(0xffb03a), 294, 312, 30, 0.6, -0.1);
  Outline(cr, 4, kInkC);
  Poly(cr, {{330, 100}, {340, 50}, {360, 92}, {380, 38}, {396, 92}, {418, 50}, {424, 104}});
  FillShaded(cr, Hex(0xffc23a), 38, 104, 0.4, -0.2);
  Outline(cr, 4, kInkC);
}

Canvas DrawMonster(const Look& l) {
  const int size = l.final_form ? 600 : 500;
  Canvas c(size, size);
  // Aura behind the final form.
  if (l.final_form) {
    Canvas glow(size, size);
    Ellipse(glow.cr(), size / 2.0, size * 0.55, size * 0.42, size * 0.42);
    SetColor(glow.cr(), Hex(0xffffff));
    cairo_fill(glow.cr());
    SoftPaint(c, glow, 60, Hex(0xff2a6a), 0.55);
  }
  Canvas body(size, size);
  cairo_t* cr = body.cr();
  double s = l.scale * size / 500.0;
  cairo_translate(cr, size / 2.0 - 250 * s, size - 6 - 490 * s);
  cairo_scale(cr, s, s);
  if (l.final_form)
    Final(cr, l);
  else {
    switch (l.index % 5) {
      case 0:
        Dino(cr, l);
        break;
      case 1:
        Crab(cr, l);
        break;
      case 2:
        Robot(cr, l);
        break;
      case 3:
        Squid(cr, l);
        break;
      default:
        Beast(cr, l);
        break;
    }
  }
  // ground shadow, then the body over it
  cairo_t* dc = c.cr();
  Canvas shadow(size, size);
  Ellipse(shadow.cr(), size / 2.0, size - 10, size * 0.36 * l.scale, 12);
  SetColor(shadow.cr(), Hex(0xffffff));
  cairo_fill(shadow.cr());
  SoftPaint(c, shadow, 10, Hex(0x0b0a18), 0.45);
  cairo_set_source_surface(dc, body.surface(), 0, 0);
  cairo_paint(dc);
  return c;
}

// The stage list picture: the monster's head-and-shoulders in a rounded window of its act's colours.
Canvas Thumb(const Canvas& monster, int act, bool cleared) {
  const int n = 180;
  Canvas c(n, n);
  cairo_t* cr = c.cr();
  const ActPalette& p = Palette(act);
  RoundRect(cr, 6, 6, n - 12, n - 12, 26);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, n);
  cairo_pattern_add_color_stop_rgb(g, 0, p.sky_top.r, p.sky_top.g, p.sky_top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, p.sky_low.r, p.sky_low.g, p.sky_low.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  double s = 200.0 / monster.width();
  cairo_translate(cr, (n - monster.width() * s) / 2, n - monster.height() * s + 6);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, monster.surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  RoundRect(cr, 6, 6, n - 12, n - 12, 26);
  SetColor(cr, Hex(0xe8ecf6));
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  Outline(cr, 3);
  if (!cleared) return c;
  // greyed copy with a stamp
  cairo_surface_flush(c.surface());
  unsigned char* d = cairo_image_surface_get_data(c.surface());
  int stride = cairo_image_surface_get_stride(c.surface());
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      unsigned char* px = d + y * stride + x * 4;
      int grey = (px[0] * 29 + px[1] * 150 + px[2] * 77) >> 8;
      grey = grey * 3 / 4;
      px[0] = px[1] = px[2] = static_cast<unsigned char>(std::min<int>(grey, px[3]));
    }
  cairo_surface_mark_dirty(c.surface());
  cairo_save(cr);
  cairo_translate(cr, n / 2.0, n / 2.0);
  cairo_rotate(cr, -0.3);
  RoundRect(cr, -74, -26, 148, 52, 10);
  SetColor(cr, Hex(0xffffff), 0.85);
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0xe8323c));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  TextStyle t;
  t.size = 36;
  t.fill = Hex(0xe8323c);
  Text(cr, "CLEAR", 0, 0, t);
  cairo_restore(cr);
  return c;
}

}  // namespace

void PaintMonsters(Output& out, const std::vector<MonsterArt>& monsters) {
  // A line-up of every monster at a readable size for review.
  const int cell = 250, cols = 6;
  int rows = static_cast<int>((monsters.size() + cols - 1) / cols);
  Canvas lineup(cols * cell, std::max(1, rows) * cell);
  SetColor(lineup.cr(), Hex(0x5a6078));
  cairo_paint(lineup.cr());
  size_t k = 0;
  for (const MonsterArt& m : monsters) {
    Look look = MakeLook(m.index);
    Canvas pic = DrawMonster(look);
    out.Save(m.path, pic);
    cairo_save(lineup.cr());
    cairo_translate(lineup.cr(), (k % cols) * cell, (k / cols) * cell);
    cairo_scale(lineup.cr(), 250.0 / pic.width(), 250.0 / pic.height());
    cairo_set_source_surface(lineup.cr(), pic.surface(), 0, 0);
    cairo_paint(lineup.cr());
    cairo_restore(lineup.cr());
    ++k;
    // Thumbnails take the colours of the act the monster most likely belongs to (13 per act).
    int act = m.index == 39 ? 2 : std::min(2, std::max(0, m.index / 13));
    out.Save(m.thumb_path, Thumb(pic, act, false));
    out.Save(m.clear_thumb_path, Thumb(pic, act, true));
  }
  if (!monsters.empty()) out.AddPreview("monsters", lineup);
}

}  // namespace artgen
