// Pictures of the act select and stage select screens: the two backdrops and their titles in both
// languages, the act page's name and count plates and swipe arrows, the select, back, robot setting,
// ranking and sign-in buttons, the player panel and level badge, the preview window's bezel and deck, the
// attack badge and skill slots, the stage list's well and an entry's plate, lock, stars, glow and number
// badge, the survival panel with its trophy, and the robot setting hint's hand, ring and bubbles.
#include <cmath>
#include <functional>

#include "art.h"

namespace artgen {
namespace {

const Rgb kInkC = Hex(kInk);
const Rgb kTeal = Hex(0x35c6d0);
const Rgb kGold = Hex(0xffc23a);
const char* kStateName[3] = {"norm", "press", "dis"};

using Icon = std::function<void(cairo_t*, double cx, double cy, double s, Rgb c)>;

// A chunky rounded button in the family's style: the side below the face, a shaded face, gloss, an icon
// and an outlined label. State 1 (pressed) sinks and darkens, state 2 (disabled) turns grey.
Canvas MenuButton(int w, int h, Rgb face, const std::string& label, int state, double textSize,
                  const Icon& icon = {}) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const double pad = 4, depth = 7, r = std::min(h * 0.42, 28.0);
  const double sink = state == 1 ? depth - 2 : 0;
  if (state == 2) face = Mix(Grey(face), Hex(0x8a8d99), 0.4);
  if (state == 1) face = Shade(face, -0.12);
  const double bw = w - 2 * pad, bh = h - 2 * pad - depth;
  RoundRect(cr, pad, pad + depth, bw, bh, r);
  SetColor(cr, Shade(face, -0.45));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  RoundRect(cr, pad, pad + sink, bw, bh, r);
  FillShaded(cr, face, pad + sink, pad + sink + bh, 0.3, -0.2);
  Outline(cr, 3);
  Gloss(cr, pad + 8, pad + sink + 4, bw - 16, bh * 0.42, r * 0.7, state == 2 ? 0.15 : 0.4);
  const Rgb ink = state == 2 ? Hex(0xd0d2da) : Hex(0xffffff);
  double tx = w / 2.0;
  if (icon) {
    const double s = bh * 0.6;
    const double ix = label.empty() ? w / 2.0 : pad + 14 + s / 2;
    icon(cr, ix, pad + sink + bh / 2, s, ink);
    tx += s / 2 + 6;
  }
  if (!label.empty()) {
    TextStyle t;
    t.size = textSize;
    // A label too wide for the face is shrunk to fit.
    const double room = (icon ? bw - bh * 0.6 - 30 : bw - 28);
    const double width = TextWidth(cr, label, textSize);
    if (width > room) t.size = textSize * room / width;
    t.outline_width = t.size * 0.09;
    t.fill = ink;
    t.shadow = state != 2;
    Text(cr, label, tx, pad + sink + bh / 2, t);
  }
  return c;
}

void SaveButtons(Output& out, const std::string& id, int w, int h, Rgb face, const std::string& en,
                 const std::string& ko, double size, const Icon& icon = {}) {
  for (int s = 0; s < 3; ++s) {
    out.Save("Image/UI/Button/bt_" + id + "_" + kStateName[s] + ".png",
             MenuButton(w, h, face, en, s, size, icon));
    if (!ko.empty()) {
      out.Save("Image/UI/Button/bt_" + id + "_" + kStateName[s] + "_ko.png",
               MenuButton(w, h, face, ko, s, size, icon));
    }
  }
}

// ---- icons, drawn around (cx, cy) within a box of side s ----

void IconBack(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  Poly(cr, {{cx - s * 0.45, cy},
            {cx - s * 0.02, cy - s * 0.4},
            {cx - s * 0.02, cy - s * 0.16},
            {cx + s * 0.42, cy - s * 0.16},
            {cx + s * 0.42, cy + s * 0.16},
            {cx - s * 0.02, cy + s * 0.16},
            {cx - s * 0.02, cy + s * 0.4}});
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
}

void IconWrench(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -M_PI / 4);
  RoundRect(cr, -s * 0.09, -s * 0.2, s * 0.18, s * 0.62, s * 0.08);
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  // the open jaw: a ring with a notch
  cairo_new_path(cr);
  cairo_arc(cr, 0, -s * 0.3, s * 0.2, 0, 2 * M_PI);
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  cairo_rectangle(cr, -s * 0.07, -s * 0.56, s * 0.14, s * 0.26);
  SetColor(cr, Hex(0x3a7fe0));
  cairo_fill(cr);
  cairo_restore(cr);
  // a small gear at the bottom right says "fit parts"
  std::vector<std::pair<double, double>> pts;
  const double gx = cx + s * 0.26, gy = cy + s * 0.26;
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8, r = (i / 2) % 2 ? s * 0.2 : s * 0.14;
    pts.push_back({gx + r * std::cos(a), gy + r * std::sin(a)});
  }
  RoundPoly(cr, pts, 1.2);
  SetColor(cr, kGold);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  Ellipse(cr, gx, gy, s * 0.06, s * 0.06);
  SetColor(cr, kInkC);
  cairo_fill(cr);
}

void IconTrophy(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  (void)c;
  // handles
  for (int k : {-1, 1}) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + k * s * 0.3, cy - s * 0.18, s * 0.14, 0, 2 * M_PI);
    SetColor(cr, kInkC);
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke_preserve(cr);
    SetColor(cr, kGold);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
  }
  Poly(cr, {{cx - s * 0.34, cy - s * 0.42},
            {cx + s * 0.34, cy - s * 0.42},
            {cx + s * 0.22, cy + s * 0.02},
            {cx + s * 0.08, cy + s * 0.1},
            {cx + s * 0.08, cy + s * 0.26},
            {cx + s * 0.24, cy + s * 0.3},
            {cx + s * 0.24, cy + s * 0.44},
            {cx - s * 0.24, cy + s * 0.44},
            {cx - s * 0.24, cy + s * 0.3},
            {cx - s * 0.08, cy + s * 0.26},
            {cx - s * 0.08, cy + s * 0.1},
            {cx - s * 0.22, cy + s * 0.02}});
  FillShadedX(cr, kGold, cx - s * 0.34, cx + s * 0.34, 0.35, -0.3);
  Outline(cr, 2.5);
  // a star on the cup
  std::vector<std::pair<double, double>> star;
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? s * 0.06 : s * 0.14;
    star.push_back({cx + r * std::cos(a), cy - s * 0.2 + r * std::sin(a)});
  }
  Poly(cr, star);
  SetColor(cr, Hex(0xffffff));
  cairo_fill(cr);
}

void IconSignIn(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  Ellipse(cr, cx - s * 0.1, cy - s * 0.2, s * 0.17, s * 0.17);
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.42, cy + s * 0.42);
  cairo_curve_to(cr, cx - s * 0.42, cy + s * 0.02, cx + s * 0.22, cy + s * 0.02, cx + s * 0.22,
                 cy + s * 0.42);
  cairo_close_path(cr);
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  // the arrow going in
  Poly(cr, {{cx + s * 0.16, cy - s * 0.06},
            {cx + s * 0.34, cy - s * 0.06},
            {cx + s * 0.34, cy - s * 0.18},
            {cx + s * 0.5, cy},
            {cx + s * 0.34, cy + s * 0.18},
            {cx + s * 0.34, cy + s * 0.06},
            {cx + s * 0.16, cy + s * 0.06}});
  SetColor(cr, kGold);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
}

void IconSword(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, M_PI / 4);
  Poly(cr, {{-s * 0.08, s * 0.1},
            {-s * 0.08, -s * 0.38},
            {0, -s * 0.5},
            {s * 0.08, -s * 0.38},
            {s * 0.08, s * 0.1}});
  FillShadedX(cr, Hex(0xdfe6f5), -s * 0.08, s * 0.08, 0.3, -0.3);
  Outline(cr, 2);
  RoundRect(cr, -s * 0.24, s * 0.08, s * 0.48, s * 0.09, s * 0.04);
  SetColor(cr, kGold);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  RoundRect(cr, -s * 0.05, s * 0.17, s * 0.1, s * 0.28, s * 0.04);
  SetColor(cr, Hex(0x8a4b2a));
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  cairo_restore(cr);
}

void IconPadlock(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - s * 0.12, s * 0.22, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + s * 0.22, cy + s * 0.02);
  cairo_move_to(cr, cx - s * 0.22, cy + s * 0.02);
  cairo_line_to(cr, cx - s * 0.22, cy - s * 0.12);
  SetColor(cr, kInkC);
  cairo_set_line_width(cr, s * 0.16);
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0xb8bcc8));
  cairo_set_line_width(cr, s * 0.09);
  cairo_stroke(cr);
  RoundRect(cr, cx - s * 0.34, cy - s * 0.02, s * 0.68, s * 0.5, s * 0.08);
  FillShaded(cr, kGold, cy - s * 0.02, cy + s * 0.48, 0.35, -0.25);
  Outline(cr, 3);
  Ellipse(cr, cx, cy + s * 0.18, s * 0.07, s * 0.07);
  SetColor(cr, kInkC);
  cairo_fill(cr);
  cairo_rectangle(cr, cx - s * 0.025, cy + s * 0.2, s * 0.05, s * 0.14);
  cairo_fill(cr);
}

void GoldStar(cairo_t* cr, double cx, double cy, double r) {
  StarPath(cr, cx, cy, r, r * 0.45, r * 0.08);
  FillShaded(cr, kGold, cy - r, cy + r, 0.45, -0.25);
  Outline(cr, 3);
  const double inner = r * 0.45;
  StarPath(cr, cx - r * 0.08, cy - r * 0.1, inner, inner * 0.45, inner * 0.08);
  SetColor(cr, Hex(0xffffff), 0.45);
  cairo_fill(cr);
}

// ---- shared backgrounds and plates ----

// A soft drop shadow for a rounded box, painted first.
void BoxShadow(Canvas& c, double x, double y, double w, double h, double r, int blur, double alpha) {
  Canvas shape(c.width(), c.height());
  RoundRect(shape.cr(), x, y, w, h, r);
  SetColor(shape.cr(), Hex(0x000000));
  cairo_fill(shape.cr());
  SoftPaint(c, shape, blur, Hex(0x000000), alpha, 0, blur * 0.5);
}

// A dark rounded plate of the canvas's size over its soft shadow: a vertical gradient from `top` to
// `bottom`, the ink outline, and a thin inner rim of `rim` at opacity `rimAlpha`; `r` is the corner radius.
void DarkPlate(Canvas& c, int w, int h, double r, Rgb top, Rgb bottom, Rgb rim, double rimAlpha) {
  cairo_t* cr = c.cr();
  BoxShadow(c, 6, 8, w - 12, h - 18, r, 6, 0.6);
  RoundRect(cr, 6, 6, w - 12, h - 18, r);
  FillGradient(cr, 0, 6, 0, h - 12, {{0, top, 0.95}, {1, bottom, 0.95}});
  RoundRect(cr, 6, 6, w - 12, h - 18, r);
  Outline(cr, 4);
  RoundRect(cr, 10, 10, w - 20, h - 26, r - 4);
  SetColor(cr, rim, rimAlpha);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// A dark glass plate with a bright rim line and a gloss: the panels of both screens.
void GlassPlate(Canvas& c, double x, double y, double w, double h, double r, Rgb rim, double fill = 0.86) {
  cairo_t* cr = c.cr();
  BoxShadow(c, x, y, w, h, r, 10, 0.55);
  RoundRect(cr, x, y, w, h, r);
  FillGradient(cr, 0, y, 0, y + h,
               {{0, Hex(0x2a3766), fill}, {0.5, Hex(0x18204a), fill}, {1, Hex(0x0e1433), fill}});
  RoundRect(cr, x, y, w, h, r);
  Outline(cr, 6);
  RoundRect(cr, x + 4, y + 4, w - 8, h - 8, std::max(r - 4, 2.0));
  SetColor(cr, rim, 0.85);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  Gloss(cr, x + 10, y + 8, w - 20, std::min(h * 0.3, 60.0), std::max(r - 6, 2.0), 0.12);
}

// The menu backdrop: a deep gradient, a faint hexagon grid, diagonal light beams and a vignette.
void Backdrop(Canvas& c, Rgb top, Rgb bottom, Rgb glow) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  cairo_rectangle(cr, 0, 0, w, h);
  FillGradient(cr, 0, 0, 0, h, {{0, top}, {0.55, Mix(top, bottom, 0.6)}, {1, bottom}});
  // hexagon grid
  const double hr = 34, hx = hr * std::sqrt(3.0);
  for (int row = 0; row * hr * 1.5 < h + hr; ++row) {
    for (int col = -1; col * hx < w + hx; ++col) {
      const double cx = col * hx + (row % 2 ? hx / 2 : 0), cy = row * hr * 1.5;
      std::vector<std::pair<double, double>> pts;
      for (int i = 0; i < 6; ++i) {
        const double a = M_PI / 6 + i * M_PI / 3;
        pts.push_back({cx + (hr - 3) * std::cos(a), cy + (hr - 3) * std::sin(a)});
      }
      Poly(cr, pts);
      SetColor(cr, glow, 0.035 + 0.05 * (cy / h));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  }
  // light beams from the top left
  for (int i = 0; i < 4; ++i) {
    const double x0 = -200 + i * 230;
    Poly(cr, {{x0, 0}, {x0 + 90 + i * 20, 0}, {x0 + 520 + i * 20, h}, {x0 + 430, h}});
    FillGradient(cr, 0, 0, 0, h, {{0, glow, 0.09}, {1, glow, 0}});
  }
  // vignette
  cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h * 0.45, h * 0.2, w / 2, h * 0.45, h * 0.75);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.6);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, v);
  cairo_fill(cr);
  cairo_pattern_destroy(v);
}

// A bar of yellow and black hazard stripes across the width at y (top), h tall.
void HazardBar(cairo_t* cr, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, y, w, h);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, y, w, h);
  SetColor(cr, Hex(0x1a1a24));
  cairo_fill(cr);
  for (double x = -h; x < w + h; x += 40) {
    Poly(cr, {{x, y + h}, {x + 20, y + h}, {x + 20 + h, y}, {x + h, y}});
    SetColor(cr, kGold, 0.85);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_rectangle(cr, 0, y, w, h);
  Outline(cr, 3);
}

// A title word on a glowing plate: the header of a screen, in one language.
Canvas TitlePlate(int w, int h, const std::string& word, Rgb glow) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const double skew = h * 0.35;
  Canvas shape(w, h);
  Poly(shape.cr(), {{skew + 6, 8}, {w - 6.0, 8}, {w - skew - 6, h - 8.0}, {6, h - 8.0}});
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  SoftPaint(c, shape, 8, glow, 0.6);
  Poly(cr, {{skew + 10, 12}, {w - 10.0, 12}, {w - skew - 10, h - 12.0}, {10, h - 12.0}});
  FillGradient(cr, 0, 12, 0, h - 12, {{0, Hex(0x2c3a74)}, {1, Hex(0x111735)}});
  Poly(cr, {{skew + 10, 12}, {w - 10.0, 12}, {w - skew - 10, h - 12.0}, {10, h - 12.0}});
  Outline(cr, 4);
  cairo_move_to(cr, skew + 16, 17);
  cairo_line_to(cr, w - 18.0, 17);
  SetColor(cr, glow, 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  TextStyle t;
  t.size = h * 0.5;
  const double room = w - 2 * skew - 30;
  const double width = TextWidth(cr, word, t.size);
  if (width > room) t.size *= room / width;
  t.outline_width = t.size * 0.1;
  t.shadow = true;
  t.fill = Hex(0xffffff);
  Text(cr, word, w / 2.0, h / 2.0, t);
  return c;
}

void SaveTitle(Output& out, const std::string& name, int w, int h, const std::string& en,
               const std::string& ko, Rgb glow) {
  out.Save("Image/UI/Image/" + name + ".png", TitlePlate(w, h, en, glow));
  out.Save("Image/UI/Image/" + name + "_ko.png", TitlePlate(w, h, ko, glow));
}

// ---- the act select screen ----

void ActSelectArt(Output& out) {
  {
    Canvas c(720, 1280);
    Backdrop(c, Hex(0x0d1230), Hex(0x1d2c5c), kTeal);
    cairo_t* cr = c.cr();
    HazardBar(cr, 0, 720, 22);
    HazardBar(cr, 1280 - 22, 720, 22);
    // a stage platform under the cards: a lit floor ring
    Canvas ring(720, 1280);
    Ellipse(ring.cr(), 360, 1000, 320, 60);
    SetColor(ring.cr(), Hex(0xffffff));
    cairo_set_line_width(ring.cr(), 10);
    cairo_stroke(ring.cr());
    SoftPaint(c, ring, 16, kTeal, 0.6);
    Ellipse(cr, 360, 1000, 300, 50);
    SetColor(cr, kTeal, 0.12);
    cairo_fill(cr);
    // the button deck at the bottom
    GlassPlate(c, 20, 1280 - 260, 680, 200, 30, kTeal, 0.7);
    out.Save("Image/UI/Background/bg_actselect.png", c);
  }
  SaveTitle(out, "title_actselect", 560, 110, "SELECT ACT", "액트 선택", kTeal);
  // The page arrow, pointing right (the layout mirrors it for the left); a
  // button: pressed, it glows brighter and its face darkens a little.
  for (const bool pressed : {false, true}) {
    Canvas c(64, 110);
    cairo_t* cr = c.cr();
    Canvas shape(64, 110);
    Poly(shape.cr(), {{14, 12}, {52, 55}, {14, 98}});
    SetColor(shape.cr(), Hex(0xffffff));
    cairo_fill(shape.cr());
    SoftPaint(c, shape, pressed ? 11 : 8, kTeal, pressed ? 1.0 : 0.9);
    RoundPoly(cr, {{14, 14}, {50, 55}, {14, 96}, {10, 80}, {30, 55}, {10, 30}}, 4);
    FillShaded(cr, pressed ? Hex(0xa8e4f0) : Hex(0xe8fbff), 14, 96, 0.2, -0.3);
    Outline(cr, 3);
    out.Save(pressed ? "Image/UI/Image/act_arrow_press.png" : "Image/UI/Image/act_arrow.png", c);
  }
  {  // the ribbon behind an act's name
    const int w = 520, h = 130;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    BoxShadow(c, 30, 20, w - 60, h - 44, 20, 8, 0.6);
    for (int k : {-1, 1}) {  // ribbon tails
      const double x = k < 0 ? 6 : w - 6;
      Poly(cr, {{x, 40}, {x - k * 60.0, 40}, {x - k * 60.0, 104}, {x, 104}, {x - k * 18.0, 72}});
      FillShaded(cr, Shade(kTeal, -0.45), 40, 104);
      Outline(cr, 3);
    }
    RoundRect(cr, 40, 18, w - 80, h - 44, 18);
    FillGradient(cr, 0, 18, 0, h - 26, {{0, Hex(0x3556a8), 0.95}, {1, Hex(0x16204a), 0.95}});
    RoundRect(cr, 40, 18, w - 80, h - 44, 18);
    Outline(cr, 4);
    RoundRect(cr, 46, 24, w - 92, h - 56, 14);
    SetColor(cr, kTeal, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Gloss(cr, 52, 26, w - 104, 30, 12, 0.2);
    out.Save("Image/UI/Image/act_name_plate.png", c);
  }
  {  // the plate behind the cleared-stage count, with a flag
    const int w = 300, h = 84;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    DarkPlate(c, w, h, 30, Hex(0x22284e), Hex(0x0c1030), kGold, 0.8);
    // checkered flag on a pole at the left
    cairo_rectangle(cr, 38, 16, 5, 50);
    SetColor(cr, Hex(0xd8dbe6));
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 3; ++j) {
        cairo_rectangle(cr, 43 + i * 8, 16 + j * 8, 8, 8);
        SetColor(cr, (i + j) % 2 ? Hex(0x17142a) : Hex(0xffffff));
        cairo_fill(cr);
      }
    }
    cairo_rectangle(cr, 43, 16, 32, 24);
    Outline(cr, 2);
    out.Save("Image/UI/Image/act_count_plate.png", c);
  }
  SaveButtons(out, "select", 320, 104, Hex(0x34c46a), "SELECT", "선택", 44);
  SaveButtons(out, "back", 120, 104, Hex(0x3a7fe0), "", "", 0, IconBack);
}

// ---- the stage select screen ----

void StageSelectArt(Output& out) {
  {
    Canvas c(720, 1280);
    Backdrop(c, Hex(0x0b1030), Hex(0x18234e), kTeal);
    cairo_t* cr = c.cr();
    // riveted bulkhead around the preview window and a hazard bar under it
    cairo_rectangle(cr, 0, 132, 720, 466);
    FillGradient(cr, 0, 132, 0, 598, {{0, Hex(0x3b4470)}, {1, Hex(0x1c2247)}});
    for (double x = 18; x < 720; x += 58) {
      for (double y : {146.0, 584.0}) {
        Ellipse(cr, x, y, 4, 4);
        SetColor(cr, Hex(0x8a93bd));
        cairo_fill_preserve(cr);
        Outline(cr, 1.5);
      }
    }
    HazardBar(cr, 598, 720, 18);
    HazardBar(cr, 1280 - 18, 720, 18);
    out.Save("Image/UI/Background/bg_stageselect.png", c);
  }
  SaveTitle(out, "title_stageselect", 440, 76, "SELECT STAGE", "스테이지 선택", kGold);
  {  // the player panel across the top
    const int w = 720, h = 132;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h - 10);
    FillGradient(cr, 0, 0, 0, h - 10, {{0, Hex(0x26306a)}, {1, Hex(0x121a40)}});
    cairo_move_to(cr, 0, h - 11.5);
    cairo_line_to(cr, w, h - 11.5);
    SetColor(cr, kTeal);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, h - 10, w, 10);
    FillGradient(cr, 0, h - 10, 0, h, {{0, Hex(0x000000), 0.45}, {1, Hex(0x000000), 0}});
    Gloss(cr, 10, 6, w - 20, 40, 16, 0.1);
    out.Save("Image/UI/Image/panel_userinfo.png", c);
  }
  {  // the level badge: a gold-rimmed hexagon
    const int s = 124;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    std::vector<std::pair<double, double>> hex;
    for (int i = 0; i < 6; ++i) {
      const double a = M_PI / 2 + i * M_PI / 3;
      hex.push_back({s / 2.0 + 56 * std::cos(a), s / 2.0 + 56 * std::sin(a)});
    }
    Canvas shape(s, s);
    Poly(shape.cr(), hex);
    SetColor(shape.cr(), Hex(0xffffff));
    cairo_fill(shape.cr());
    SoftPaint(c, shape, 6, kGold, 0.5);
    RoundPoly(cr, hex, 10);
    FillShaded(cr, kGold, 6, s - 6.0, 0.4, -0.3);
    Outline(cr, 4);
    std::vector<std::pair<double, double>> inner;
    for (auto [x, y] : hex) inner.push_back({s / 2.0 + (x - s / 2.0) * 0.8, s / 2.0 + (y - s / 2.0) * 0.8});
    RoundPoly(cr, inner, 8);
    FillGradient(cr, 0, 14, 0, s - 14, {{0, Hex(0x34408a)}, {1, Hex(0x151a44)}});
    RoundPoly(cr, inner, 8);
    Outline(cr, 2.5);
    out.Save("Image/UI/Image/lv_badge.png", c);
  }
  {  // the bezel around the preview window: metal frame, clear middle
    const int w = 720, h = 460;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, w, h);
    RoundRect(cr, 16, 16, w - 32, h - 32, 26);
    FillGradient(cr, 0, 0, 0, h, {{0, Hex(0x56608e)}, {0.5, Hex(0x2c345e)}, {1, Hex(0x1a1f42)}});
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    RoundRect(cr, 16, 16, w - 32, h - 32, 26);
    Outline(cr, 5);
    RoundRect(cr, 22, 22, w - 44, h - 44, 22);
    SetColor(cr, kTeal, 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // glass shine across the window
    Poly(cr, {{90, 22}, {190, 22}, {90, h - 22.0}, {-10, h - 22.0}});
    SetColor(cr, Hex(0xffffff), 0.05);
    cairo_fill(cr);
    for (double x : {8.0, w - 8.0}) {
      for (double y : {8.0, h - 8.0}) {
        Ellipse(cr, x, y, 5, 5);
        SetColor(cr, Hex(0xa8b0d8));
        cairo_fill_preserve(cr);
        Outline(cr, 1.5);
      }
    }
    out.Save("Image/UI/Image/frame_preview.png", c);
  }
  {  // the deck the robot stands on: a lit hangar platform
    const int w = 720, h = 90;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Poly(cr, {{0, 22}, {w * 1.0, 22}, {w * 1.0, h * 1.0}, {0, h * 1.0}});
    FillGradient(cr, 0, 22, 0, h, {{0, Hex(0x4a5278)}, {1, Hex(0x1a1e3a)}});
    cairo_move_to(cr, 0, 23);
    cairo_line_to(cr, w, 23);
    SetColor(cr, kTeal);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double x = 0; x < w; x += 60) {
      cairo_move_to(cr, x, 30);
      cairo_line_to(cr, x - 30, h);
      SetColor(cr, Hex(0x000000), 0.25);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    // the spot under the robot
    Ellipse(cr, w / 2.0, 30, 150, 14);
    FillGradient(cr, 0, 16, 0, 44, {{0, kTeal, 0.5}, {1, kTeal, 0.1}});
    out.Save("Image/UI/Image/preview_deck.png", c);
  }
  {  // the attack badge: a sword and a slot for the number
    const int w = 220, h = 76;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    DarkPlate(c, w, h, 26, Hex(0x5a1f2a), Hex(0x2a0c18), Hex(0xff7a4a), 0.85);
    Ellipse(cr, 40, (h - 12) / 2.0 + 3, 26, 26);
    FillShaded(cr, Hex(0xe8424e), 8, h - 16.0);
    Outline(cr, 3);
    IconSword(cr, 40, (h - 12) / 2.0 + 3, 40);
    TextStyle t;
    t.size = 20;
    t.outline_width = 2;
    t.fill = Hex(0xffd2b8);
    t.ax = 0;
    Text(cr, "ATK", 74, 22, t);
    out.Save("Image/UI/Image/attack_badge.png", c);
  }
  {  // an empty special attack slot
    const int s = 96;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    RoundRect(cr, 4, 4, s - 8, s - 8, 18);
    FillGradient(cr, 0, 4, 0, s - 4, {{0, Hex(0x0c1030), 0.9}, {1, Hex(0x222a58), 0.9}});
    RoundRect(cr, 4, 4, s - 8, s - 8, 18);
    Outline(cr, 3);
    RoundRect(cr, 8, 8, s - 16, s - 16, 14);
    SetColor(cr, Hex(0x8a93bd), 0.6);
    cairo_set_dash(cr, std::vector<double>{6, 5}.data(), 2, 0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    TextStyle t;
    t.size = 34;
    t.fill = Hex(0x4a5384);
    Text(cr, "?", s / 2.0, s / 2.0, t);
    out.Save("Image/UI/Image/skill_slot.png", c);
  }
  {  // the well behind the stage list
    const int w = 720, h = 560;
    Canvas c(w, h);
    GlassPlate(c, 12, 30, w - 24, h - 40, 30, kTeal, 0.8);
    out.Save("Image/UI/Image/panel_stagelist.png", c);
  }
  {  // one entry's plate: a bevelled tile behind the monster picture
    const int s = 204;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    BoxShadow(c, 10, 10, s - 20, s - 20, 30, 6, 0.7);
    RoundRect(cr, 6, 6, s - 12, s - 12, 32);
    FillGradient(cr, 0, 6, 0, s - 6, {{0, Hex(0x5a6aa8)}, {0.5, Hex(0x2e3a78)}, {1, Hex(0x1a2250)}});
    RoundRect(cr, 6, 6, s - 12, s - 12, 32);
    Outline(cr, 4);
    Gloss(cr, 16, 10, s - 32, 44, 22, 0.25);
    out.Save("Image/UI/Image/stage_plate.png", c);
  }
  {  // the lock over a stage not open yet: smoked glass, bars and a padlock
    const int s = 184;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    RoundRect(cr, 2, 2, s - 4, s - 4, 26);
    SetColor(cr, Hex(0x080a1c), 0.72);
    cairo_fill(cr);
    cairo_save(cr);
    RoundRect(cr, 2, 2, s - 4, s - 4, 26);
    cairo_clip(cr);
    for (double x = -s; x < s * 2; x += 26) {
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x + s, s);
      SetColor(cr, Hex(0xffffff), 0.05);
      cairo_set_line_width(cr, 8);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    IconPadlock(cr, s / 2.0, s / 2.0 - 6, 90);
    out.Save("Image/UI/Image/stage_lock.png", c);
  }
  {  // three stars on a ribbon: the mark of a cleared stage
    const int w = 190, h = 70;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    RoundRect(cr, 14, 30, w - 28, 30, 12);
    FillShaded(cr, Hex(0xe8424e), 30, 60);
    Outline(cr, 3);
    GoldStar(cr, 50, 40, 22);
    GoldStar(cr, w - 50.0, 40, 22);
    GoldStar(cr, w / 2.0, 32, 28);
    out.Save("Image/UI/Image/stage_clear.png", c);
  }
  {  // the glow round the focused entry (added, so it lights what is under it)
    const int s = 240;
    Canvas c(s, s);
    Canvas shape(s, s);
    RoundRect(shape.cr(), 26, 26, s - 52, s - 52, 34);
    SetColor(shape.cr(), Hex(0xffffff));
    cairo_set_line_width(shape.cr(), 12);
    cairo_stroke(shape.cr());
    SoftPaint(c, shape, 12, Hex(0x7ff6ff), 1.0);
    SoftPaint(c, shape, 4, Hex(0xffffff), 0.6);
    out.Save("Image/UI/Image/stage_glow.png", c);
  }
  {  // the stage number's badge
    const int s = 60;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    Ellipse(cr, s / 2.0, s / 2.0, 25, 25);
    FillShaded(cr, kGold, 5, s - 5.0, 0.4, -0.3);
    Outline(cr, 3.5);
    Ellipse(cr, s / 2.0, s / 2.0, 19, 19);
    SetColor(cr, Hex(0x1d2550));
    cairo_fill(cr);
    out.Save("Image/UI/Image/stage_badge.png", c);
  }
  {  // the survival panel over the list and its title; the record's slot in the middle
    const int w = 680, h = 572;
    Canvas c(w, h);
    GlassPlate(c, 10, 10, w - 20, h - 20, 34, Hex(0xe8424e), 1.0);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    RoundRect(cr, 10, 10, w - 20, h - 20, 34);
    cairo_clip(cr);
    HazardBar(cr, 12, w, 14);
    cairo_restore(cr);
    RoundRect(cr, 140, 276, w - 280, 100, 24);
    FillGradient(cr, 0, 276, 0, 376, {{0, Hex(0x05071a), 0.9}, {1, Hex(0x1a1f48), 0.9}});
    RoundRect(cr, 140, 276, w - 280, 100, 24);
    Outline(cr, 3);
    RoundRect(cr, 144, 280, w - 288, 92, 20);
    SetColor(cr, kGold, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    out.Save("Image/UI/Image/panel_survival.png", c);
  }
  {  // the trophy over the best record
    const int s = 150;
    Canvas c(s, s);
    Canvas shape(s, s);
    Ellipse(shape.cr(), s / 2.0, s / 2.0, 52, 52);
    SetColor(shape.cr(), Hex(0xffffff));
    cairo_fill(shape.cr());
    SoftPaint(c, shape, 18, kGold, 0.7);
    IconTrophy(c.cr(), s / 2.0, s / 2.0, 110, kGold);
    out.Save("Image/UI/Image/survival_trophy.png", c);
  }
  SaveButtons(out, "robotsetting", 124, 124, Hex(0xff9a2a), "", "", 0, IconWrench);
  SaveButtons(out, "rank", 320, 100, Hex(0x8a5cd8), "RANKING", "랭킹", 36, IconTrophy);
  SaveButtons(out, "signin", 320, 100, Hex(0x3a7fe0), "SIGN IN", "로그인", 36, IconSignIn);
}

// ---- the robot setting hint ----

void HintArt(Output& out) {
  {  // a pointing hand, fingertip at the top left
    const int w = 120, h = 150;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Canvas shape(w, h);
    RoundRect(shape.cr(), 20, 6, 34, 90, 17);
    RoundRect(shape.cr(), 20, 60, 90, 84, 30);
    SetColor(shape.cr(), Hex(0x000000));
    cairo_fill(shape.cr());
    SoftPaint(c, shape, 6, Hex(0x000000), 0.5, 4, 6);
    RoundRect(cr, 40, 58, 28, 44, 14);
    RoundRect(cr, 64, 62, 28, 42, 14);
    RoundRect(cr, 86, 70, 24, 38, 12);
    FillShaded(cr, Hex(0xfff1e0), 58, 110);
    Outline(cr, 3);
    RoundRect(cr, 20, 6, 32, 96, 16);
    FillShaded(cr, Hex(0xfff1e0), 6, 102);
    Outline(cr, 3);
    RoundRect(cr, 20, 84, 90, 60, 26);
    FillShaded(cr, Hex(0xfff1e0), 84, 144);
    Outline(cr, 3);
    RoundRect(cr, 26, 12, 18, 16, 6);
    SetColor(cr, Hex(0xffd2c8));
    cairo_fill(cr);
    out.Save("Image/UI/Image/hint_hand.png", c);
  }
  {  // the ring that pulses round what to touch
    const int s = 200;
    Canvas c(s, s);
    RingGlow(c, s / 2.0, s / 2.0, 80, 80, 10, 10, kGold, 1.0);
    cairo_t* cr = c.cr();
    Ellipse(cr, s / 2.0, s / 2.0, 80, 80);
    SetColor(cr, Hex(0xfff3c0));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    out.Save("Image/UI/Image/hint_ring.png", c);
  }
  const struct {
    const char* name;
    const char* en;
    const char* ko;
  } bubbles[] = {
      {"hint_bubble_setting", "NEW PARTS! TAP HERE", "새 파츠! 여기를 터치"},
      {"hint_bubble_head", "OPEN THE HEAD PARTS", "머리 파츠를 열어요"},
      {"hint_bubble_part", "TAP TO EQUIP IT", "터치해서 장착!"},
  };
  for (const auto& b : bubbles) {
    for (bool ko : {false, true}) {
      const int w = 460, h = 110;
      Canvas c(w, h);
      cairo_t* cr = c.cr();
      BoxShadow(c, 8, 8, w - 16, h - 30, 30, 6, 0.5);
      RoundRect(cr, 8, 8, w - 16, h - 30, 30);
      FillShaded(cr, Hex(0xfff6dc), 8, h - 22.0, 0.2, -0.12);
      Outline(cr, 4);
      Poly(cr, {{w / 2.0 - 18, h - 24.0}, {w / 2.0 + 18, h - 24.0}, {w / 2.0, h - 4.0}});
      SetColor(cr, Hex(0xfff0d0));
      cairo_fill_preserve(cr);
      Outline(cr, 4);
      cairo_rectangle(cr, w / 2.0 - 16, h - 30.0, 32, 8);
      SetColor(cr, Hex(0xfff0d0));
      cairo_fill(cr);
      TextStyle t;
      t.size = 34;
      const std::string word = ko ? b.ko : b.en;
      const double width = TextWidth(cr, word, t.size);
      if (width > w - 60) t.size *= (w - 60) / width;
      t.fill = Hex(0x2a2450);
      Text(cr, word, w / 2.0, (h - 22) / 2.0 + 4, t);
      out.Save(std::string("Image/UI/Image/") + b.name + (ko ? "_ko.png" : ".png"), c);
    }
  }
}

}  // namespace

void PaintSelectMenus(Output& out) {
  ActSelectArt(out);
  StageSelectArt(out);
  HintArt(out);
}

}  // namespace artgen
