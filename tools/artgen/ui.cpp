// Menu and HUD pictures: buttons in English and Korean (normal, pressed, disabled), the hint-time and
// finisher bars, the act cards, the letterbox side covers, the tutorial close buttons, and the general
// pieces the layouts use (title logo and backdrop, dialog frame, gauges, icons, check boxes).
#include <cmath>
#include <functional>

#include "art.h"

namespace artgen {
namespace {

// Draws each picture on a canvas of its own with cairo and hands it to Output::Save under a fixed
// path. PaintUi is the entry point: it calls SaveButtonSet, or Button directly, for the buttons,
// then the painters for bars, gauges, act cards, covers, title art and panels. Button, Bar and
// Frame return a finished canvas, while the painters save what they draw. Later strokes cover
// earlier ones, and cairo's current path carries over from call to call, so the order of calls and
// the choice between plain and preserving fills both shape the result.
const Rgb kInkC = Hex(kInk);
// The values 0 to 2 index kStateName, and SaveButtonSet and PaintUi cast a loop counter to this
// type, so both lists must keep the same order and length.
enum class State { kNorm, kPress, kDis };
const char* kStateName[3] = {"norm", "press", "dis"};

using Icon = std::function<void(cairo_t*, double cx, double cy, double s, Rgb c)>;

// A chunky rounded button: drop shadow, shaded face, gloss, outlined label; pressed sinks and darkens,
// disabled turns grey.
Canvas Button(int w, int h, Rgb face, const std::string& label, State st, double text_size,
              const Icon& icon = {}) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // The radius reaches its cap of 28 at heights above about 67, so the buttons PaintUi makes, all
  // 80 or taller, share it. On the 64-wide shop button the face is 56 wide, and 28 is exactly half
  // of that.
  const double pad = 4, depth = 7, r = std::min(h * 0.42, 28.0);
  // A pressed face moves down 5 of the 7 pixels of depth, which leaves 2 pixels of the side
  // showing below it.
  double sink = st == State::kPress ? depth - 2 : 0;
  // The face colour is settled before anything is drawn, because the side takes its darker shade
  // from it.
  if (st == State::kDis) face = Mix(Grey(face), Hex(0x8a8d99), 0.4);
  if (st == State::kPress) face = Shade(face, -0.12);
  // The height leaves room for the side, which is drawn 7 lower than a raised face. For h = 104
  // the face is 89 high and the side ends at 4 + 7 + 89 = 100, one pad above the bottom edge.
  double bw = w - 2 * pad, bh = h - 2 * pad - depth;
  // base (the button's side)
  RoundRect(cr, pad, pad + depth, bw, bh, r);
  SetColor(cr, Shade(face, -0.45));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  RoundRect(cr, pad, pad + sink, bw, bh, r);
  FillShaded(cr, face, pad + sink, pad + sink + bh, 0.3, -0.2);
  Outline(cr, 3);
  Gloss(cr, pad + 8, pad + sink + 4, bw - 16, bh * 0.42, r * 0.7, st == State::kDis ? 0.15 : 0.4);
  double tx = w / 2.0;
  // An empty std::function tests false, so a button without an icon keeps its label centred. With
  // one, the label moves right by half the icon plus 4: a 136 x 80 button has a 35.75 icon, and
  // its label centre goes from 68 to about 90.
  if (icon) {
    double s = bh * 0.55;
    icon(cr, pad + 12 + s / 2, pad + sink + bh / 2, s, st == State::kDis ? Hex(0xd0d2da) : Hex(0xffffff));
    tx += s / 2 + 4;
  }
  TextStyle t;
  t.size = text_size;
  t.outline_width = text_size * 0.09;
  t.fill = st == State::kDis ? Hex(0xd0d2da) : Hex(0xffffff);
  t.shadow = st != State::kDis;
  Text(cr, label, tx, pad + sink + bh / 2, t);
  return c;
}

// Writes six files for an id, three states in two languages, such as bt_ok_norm.png and
// bt_ok_norm_ko.png. Both labels use the same text size and Button does not measure them, so the
// size has to suit the longer one.
void SaveButtonSet(Output& out, const std::string& id, int w, int h, Rgb face, const std::string& en,
                   const std::string& ko, double size, const Icon& icon = {}) {
  for (int s = 0; s < 3; ++s) {
    State st = static_cast<State>(s);
    out.Save("Image/UI/Button/bt_" + id + "_" + kStateName[s] + ".png",
             Button(w, h, face, en, st, size, icon));
    out.Save("Image/UI/Button/bt_" + id + "_" + kStateName[s] + "_ko.png",
             Button(w, h, face, ko, st, size, icon));
  }
}

// ---- small icons ----

void IconHead(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  // The icons are built from fractions of s around (cx, cy), with y growing downward, so they
  // scale with the button. The preserving fill keeps the path for the outline that follows.
  RoundRect(cr, cx - s * 0.4, cy - s * 0.35, s * 0.8, s * 0.7, s * 0.15);
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  RoundRect(cr, cx - s * 0.28, cy - s * 0.12, s * 0.56, s * 0.18, s * 0.08);
  SetColor(cr, Hex(0x3ab8ff));
  cairo_fill(cr);
  cairo_move_to(cr, cx, cy - s * 0.35);
  cairo_line_to(cr, cx, cy - s * 0.5);
  Outline(cr, 2.5);
}
void IconBody(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  RoundPoly(cr,
            {{cx - s * 0.45, cy - s * 0.4},
             {cx + s * 0.45, cy - s * 0.4},
             {cx + s * 0.3, cy + s * 0.42},
             {cx - s * 0.3, cy + s * 0.42}},
            s * 0.1);
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  Ellipse(cr, cx, cy - s * 0.05, s * 0.14, s * 0.14);
  SetColor(cr, Hex(0x3ab8ff));
  cairo_fill(cr);
}
void IconArm(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  RoundRect(cr, cx - s * 0.18, cy - s * 0.48, s * 0.36, s * 0.62, s * 0.12);
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  // The hand starts at 0.10 s, a little above the arm's end at 0.14 s, and being drawn later it
  // hides the arm's lower outline.
  RoundRect(cr, cx - s * 0.28, cy + s * 0.1, s * 0.56, s * 0.38, s * 0.12);
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
}
void IconLegs(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  for (int k : {-1, 1}) {
    RoundRect(cr, cx + k * s * 0.22 - s * 0.14, cy - s * 0.45, s * 0.28, s * 0.7, s * 0.1);
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
    RoundRect(cr, cx + k * s * 0.22 - s * 0.2, cy + s * 0.25, s * 0.4, s * 0.2, s * 0.08);
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
  }
}
void IconCross(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
  cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
  cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
  cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
  SetColor(cr, kInkC);
  cairo_set_line_width(cr, s * 0.28);
  // Both diagonals are stroked as one path, first wide in ink and then narrower in colour.
  // Finishing one diagonal before the other would lay the second one's ink across the first. The
  // ink shows 0.06 s on each side.
  cairo_stroke_preserve(cr);
  SetColor(cr, c);
  cairo_set_line_width(cr, s * 0.16);
  cairo_stroke(cr);
}
void IconPause(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  for (int k : {-1, 1}) {
    RoundRect(cr, cx + k * s * 0.2 - s * 0.11, cy - s * 0.36, s * 0.22, s * 0.72, s * 0.06);
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
  }
}
void IconGear(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 32; ++i) {
    // Points come in pairs, two on the inner radius and then two on the outer, since (i / 2) % 2
    // runs 0, 0, 1, 1. The 32 points therefore make 8 flat-topped teeth.
    double a = i * M_PI / 16, r = (i / 2) % 2 ? s * 0.5 : s * 0.38;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  RoundPoly(cr, pts, 1.5);
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  Ellipse(cr, cx, cy, s * 0.15, s * 0.15);
  SetColor(cr, kInkC);
  cairo_fill(cr);
}

// ---- bars ----

Canvas Bar(int w, int h, Rgb col, bool stripes) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // The radius is half the inset height, which makes the ends half circles: a 28-high bar is drawn
  // 26 high with radius 13.
  RoundRect(cr, 1, 1, w - 2, h - 2, h / 2.0 - 1);
  FillShaded(cr, col, 1, h - 1, 0.35, -0.3);
  if (stripes) {
    cairo_save(cr);
    // The clip uses the bar's outline, which has to be still the current path after FillShaded. It
    // keeps the slanted stripes inside the round ends until the restore lifts it.
    cairo_clip(cr);
    // Stripes are 10 wide, repeat every 24 and lean right by the bar's height, which gives 45
    // degrees. Starting at -h puts the top of the first one at the left edge, so that corner is
    // not left bare.
    for (int x = -h; x < w + h; x += 24) {
      cairo_move_to(cr, x, h);
      cairo_line_to(cr, x + 10, h);
      cairo_line_to(cr, x + 10 + h, 0);
      cairo_line_to(cr, x + h, 0);
      cairo_close_path(cr);
    }
    SetColor(cr, Hex(0xffffff), 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // Without stripes nothing has consumed the outline yet, so it is dropped here before the gloss
  // begins its own shape.
  cairo_new_path(cr);
  Gloss(cr, 6, 3, w - 12, h * 0.4, h * 0.2, 0.5);
  return c;
}

// A capsule with a dark hollow set in by 8 on each side. The hollow is painted at 85 percent over
// the rim and not cut out, so a bar has to be shown above its frame to be seen. Taking the smaller
// of w and h for the radius lets the frame lie down or stand.
Canvas Frame(int w, int h, Rgb rim) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  RoundRect(cr, 2, 2, w - 4, h - 4, std::min(w, h) / 2.0 - 2);
  FillShaded(cr, rim, 2, h - 2, 0.3, -0.3);
  Outline(cr, 3);
  RoundRect(cr, 8, 8, w - 16, h - 16, std::min(w, h) / 2.0 - 8);
  SetColor(cr, Hex(0x0d0b1c), 0.85);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  return c;
}

void Bars(Output& out) {
  const int w = 620, h = 28;
  out.Save("Image/UI/ProgressBar/progressbar_hinttime_red.png", Bar(w, h, Hex(0xff4256), false));
  out.Save("Image/UI/ProgressBar/progressbar_hinttime_yellow.png", Bar(w, h, Hex(0xffc928), false));
  out.Save("Image/UI/ProgressBar/progressbar_hinttime_green.png", Bar(w, h, Hex(0x4fd34a), false));
  out.Save("Image/UI/ProgressBar/progressbar_hinttime_slow.png", Bar(w, h, Hex(0x3ab8ff), true));
  // The finisher bar is turned 270 degrees by the code, so it is drawn lying down; the backing stands up.
  out.Save("Image/UI/ProgressBar/finish_progess_full_under.png", Bar(500, 44, Hex(0xff7a1a), true));
  // Once turned, the 500 x 44 bar is 44 wide and 500 high. The hollow of this frame is 48 x 504,
  // which leaves 2 pixels around the bar.
  out.Save("Image/UI/Image/finish_progess_under_empty.png", Frame(64, 520, Hex(0x8a93b0)));
  // Extra gauges for the layouts.
  out.Save("Image/UI/ProgressBar/progressbar_battery.png", Bar(180, 26, Hex(0x4fd34a), false));
  out.Save("Image/UI/ProgressBar/progressbar_combo.png", Bar(240, 22, Hex(0xff8a2a), false));
  out.Save("Image/UI/ProgressBar/progressbar_combo_bright.png", Bar(240, 22, Hex(0xfff0a0), true));
  out.Save("Image/UI/ProgressBar/progressbar_robotpercent.png", Bar(400, 30, Hex(0x35c6d0), true));
  out.Save("Image/UI/ProgressBar/progressbar_enemy_life.png", Bar(440, 22, Hex(0xe8323c), false));
  out.Save("Image/UI/ProgressBar/progressbar_exp.png", Bar(400, 24, Hex(0x9a5cff), false));
  // Each of these frames is 16 larger than its bar in both directions, so the bar fills the hollow
  // exactly: 180 x 26 goes with 196 x 42. Change the two sizes together.
  out.Save("Image/UI/Image/frame_battery.png", Frame(196, 42, Hex(0x8a93b0)));
  out.Save("Image/UI/Image/frame_combo.png", Frame(256, 38, Hex(0x8a93b0)));
  out.Save("Image/UI/Image/frame_robotpercent.png", Frame(416, 46, Hex(0x8a93b0)));
  out.Save("Image/UI/Image/frame_enemy_life.png", Frame(456, 38, Hex(0x8a93b0)));
  out.Save("Image/UI/Image/frame_exp.png", Frame(416, 40, Hex(0x8a93b0)));
}

// ---- gauge cells and special attack icons of the control HUD ----

void Gauges(Output& out) {
  for (int k = 1; k <= 3; ++k) {
    char name[64];
    // The two names are numbered differently, gauge_basic_attack_01.png but
    // gauge_skill_attack_1.png. The longest path takes 40 characters, and snprintf would cut one
    // that did not fit the buffer.
    std::snprintf(name, sizeof name, "Image/UI/Image/gauge_basic_attack_%02d.png", k);
    out.Save(name, Bar(120, 34, Hex(0x35c6d0), false));
    std::snprintf(name, sizeof name, "Image/UI/Image/gauge_skill_attack_%d.png", k);
    out.Save(name, Bar(120, 34, Hex(0xffb21a), true));
  }
  const char* kinds[3] = {"rocketpunch", "missile", "sword"};
  for (int k = 0; k < 3; ++k)
    for (int sp = 0; sp < 2; ++sp) {
      Canvas c(84, 84);
      cairo_t* cr = c.cr();
      Ellipse(cr, 42, 42, 38, 38);
      FillRadial(cr, sp ? Hex(0xff8a2a) : Hex(0x3a6fd8), 30, 28, 50, 0.4, -0.3);
      Outline(cr, 3.5);
      SetColor(cr, Hex(0xffffff));
      if (k == 0) {  // fist
        RoundRect(cr, 24, 28, 34, 28, 8);
        cairo_fill_preserve(cr);
        Outline(cr, 2.5);
        for (int f = 0; f < 3; ++f) {
          cairo_move_to(cr, 34 + f * 9, 29);
          cairo_line_to(cr, 34 + f * 9, 40);
        }
        Outline(cr, 2);
        Poly(cr, {{58, 36}, {70, 42}, {58, 48}});
        SetColor(cr, Hex(0xffe14a));
        cairo_fill(cr);
      } else if (k == 1) {  // missile
        // The missile is drawn around the origin pointing right, then moved to the disc's centre
        // and turned 45 degrees to point up and to the right. The restore keeps the turn away from
        // the label drawn later.
        cairo_save(cr);
        cairo_translate(cr, 42, 42);
        cairo_rotate(cr, -M_PI / 4);
        RoundPoly(cr, {{-22, -7}, {12, -7}, {24, 0}, {12, 7}, {-22, 7}}, 3);
        SetColor(cr, Hex(0xffffff));
        cairo_fill_preserve(cr);
        Outline(cr, 2.5);
        Poly(cr, {{-22, -7}, {-30, -14}, {-16, -7}});
        Poly(cr, {{-22, 7}, {-30, 14}, {-16, 7}});
        SetColor(cr, Hex(0xe8323c));
        cairo_fill(cr);
        cairo_restore(cr);
      } else {  // sword
        cairo_save(cr);
        cairo_translate(cr, 42, 42);
        // The sword is drawn pointing up, so it takes the opposite turn from the missile to lean
        // the same way.
        cairo_rotate(cr, M_PI / 4);
        RoundPoly(cr, {{-5, -30}, {0, -36}, {5, -30}, {5, 10}, {-5, 10}}, 2);
        SetColor(cr, Hex(0xe8f6ff));
        cairo_fill_preserve(cr);
        Outline(cr, 2.5);
        RoundRect(cr, -14, 10, 28, 6, 3);
        SetColor(cr, Hex(0xffe14a));
        cairo_fill_preserve(cr);
        Outline(cr, 2);
        RoundRect(cr, -3, 16, 6, 14, 2);
        SetColor(cr, Hex(0x8a5a30));
        cairo_fill_preserve(cr);
        Outline(cr, 2);
        cairo_restore(cr);
      }
      if (sp) {
        TextStyle t;
        t.size = 16;
        t.outline_width = 2;
        t.fill = Hex(0xffe14a);
        Text(cr, "SP", 62, 66, t);
      }
      out.Save(std::string("Image/UI/Image/ico_special_attack_") + kinds[k] + (sp ? "_sp" : "_norm") + ".png",
               c);
    }
  Canvas combo(72, 72);
  Ellipse(combo.cr(), 36, 36, 32, 32);
  FillRadial(combo.cr(), Hex(0xff8a2a), 26, 24, 44, 0.4, -0.3);
  Outline(combo.cr(), 3);
  TextStyle t;
  t.size = 26;
  t.outline_width = 2.5;
  Text(combo.cr(), "C", 36, 36, t);
  out.Save("Image/UI/Image/icon_combo.png", combo);
}

// ---- backdrops ----

// The act card shown on the act select page: a window onto the act's scenery under a metal frame.
void ActCard(Output& out, int act, bool locked) {
  // The scenery is painted inside a clipped window first, then the lock if there is one, and the
  // rim last. The act counts from 0.
  const int w = 560, h = 720;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  RoundRect(cr, 6, 6, w - 12, h - 12, 36);
  cairo_save(cr);
  // Preserving the path lets the same outline serve as the area for the sky fill. The restore
  // after the scenery ends the clip, without which the outer half of the rim would be cut off.
  cairo_clip_preserve(cr);
  // Acts 0 to 2 take their colours from a palette; a higher number gets the arena with its fixed
  // colours.
  if (act < 3) {
    const ActPalette& p = Palette(act);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, p.sky_top.r, p.sky_top.g, p.sky_top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, p.sky_mid.r, p.sky_mid.g, p.sky_mid.b);
    cairo_pattern_add_color_stop_rgb(g, 1, p.sky_low.r, p.sky_low.g, p.sky_low.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Rand rnd("actcard" + std::to_string(act));
    // far and near silhouettes
    for (int layer = 0; layer < 2; ++layer) {
      // The far layer goes first and reaches higher, 200 to 380 above the bottom against 120 to
      // 260 for the near one, so that it still shows over the buildings in front.
      Rgb col = layer ? p.near : p.far;
      double x = 0;
      while (x < w) {
        double bw = rnd.Real(40, 90), top = h - rnd.Real(layer ? 120 : 200, layer ? 260 : 380);
        // Act 1 gets sloping slabs in the far layer, and act 2 gets towers with rounded tops in
        // both. Those towers run 30 past the bottom, more than their radius of 20, so the lower
        // rounding stays out of sight. Everything else is a plain block.
        if (act == 1 && layer == 0)
          RoundPoly(cr, {{x - 20, 1.0 * h}, {x + 10, top}, {x + bw, top + 8}, {x + bw + 30, 1.0 * h}}, 10);
        else if (act == 2)
          RoundRect(cr, x, top, bw - 8, h - top + 30, 20);
        else
          cairo_rectangle(cr, x, top, bw - 6, h - top);
        SetColor(cr, col);
        cairo_fill(cr);
        for (double yy = top + 16; yy < h - 10; yy += 18)
          for (double xx = x + 8; xx < x + bw - 16; xx += 12)
            if (rnd.Chance(layer ? 0.3 : 0.15)) {
              cairo_rectangle(cr, xx, yy, 5, 7);
              SetColor(cr, p.glow, 0.9);
              cairo_fill(cr);
            }
        // The step is at least 40, so the loop ends after 14 buildings at most. The last one may
        // pass the right edge, where the clip cuts it.
        x += bw;
      }
    }
    cairo_new_path(cr);
  } else {  // survival arena: red sirens and a burning horizon
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.12, 0.03, 0.08);
    cairo_pattern_add_color_stop_rgb(g, 0.7, 0.55, 0.08, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.45, 0.15);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_translate(cr, w / 2.0, h * 0.42);
    RayFan(cr, 16, 900, 0.08);
    SetColor(cr, Hex(0xffffff), 0.08);
    cairo_fill(cr);
    // Undoes the move to the ray centre without cairo_restore, which would also end the window
    // clip that the shadow and eyes still need.
    cairo_identity_matrix(cr);
    // a horned shadow on the horizon
    RoundPoly(cr,
              {{140, 1.0 * h},
               {170, 470},
               {210, 420},
               {220, 350},
               {250, 400},
               {310, 400},
               {340, 350},
               {350, 420},
               {390, 470},
               {420, 1.0 * h}},
              14);
    SetColor(cr, Hex(0x1a0610));
    cairo_fill(cr);
    Ellipse(cr, 255, 440, 10, 6);
    Ellipse(cr, 305, 440, 10, 6);
    SetColor(cr, Hex(0xff3b3b));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  if (locked) {
    RoundRect(cr, 6, 6, w - 12, h - 12, 36);
    SetColor(cr, Hex(0x101018), 0.7);
    cairo_fill(cr);
    // padlock
    cairo_new_path(cr);
    // With y growing downward, the arc from pi to 2 pi passes over the top and ends on the right,
    // where the line continues down. The left leg is a separate piece of the same path, so both
    // strokes cover the whole shackle, and the body drawn afterwards hides the feet.
    cairo_arc(cr, w / 2.0, h / 2.0 - 40, 46, M_PI, 2 * M_PI);
    cairo_line_to(cr, w / 2.0 + 46, h / 2.0);
    cairo_move_to(cr, w / 2.0 - 46, h / 2.0);
    cairo_line_to(cr, w / 2.0 - 46, h / 2.0 - 40);
    SetColor(cr, kInkC);
    cairo_set_line_width(cr, 26);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xb8bcc8));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    RoundRect(cr, w / 2.0 - 80, h / 2.0 - 10, 160, 130, 18);
    FillShaded(cr, Hex(0xffc23a), h / 2.0 - 10, h / 2.0 + 120);
    Outline(cr, 5);
    Ellipse(cr, w / 2.0, h / 2.0 + 45, 14, 14);
    SetColor(cr, kInkC);
    cairo_fill(cr);
  }
  // The rim follows the same outline as the clip, so its 10-pixel stroke covers the scenery's
  // edge, and the thinner outline then runs along its middle.
  RoundRect(cr, 6, 6, w - 12, h - 12, 36);
  SetColor(cr, Hex(0xc8cfe0));
  cairo_set_line_width(cr, 10);
  cairo_stroke_preserve(cr);
  Outline(cr, 3);
  Gloss(cr, 20, 14, w - 40, 120, 28, 0.18);
  // File names count acts from 1, so act 3 is saved as bg_act4.png, or bg_act4_lock.png when
  // locked.
  std::string name = "Image/UI/Background/bg_act" + std::to_string(act + 1) + (locked ? "_lock.png" : ".png");
  out.Save(name, c);
}

// The side strips that hide the widened screen's margins: riveted dark metal.
// One side strip of a letterbox cover, drawn from x = 0 with its inner edge at x = w.
void LetterboxStrip(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.07, 0.07, 0.13);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.13, 0.13, 0.22);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // A seam every 160 pixels gives 8 plates on a 1280-high strip, each with two rivets 16 below its
  // seam.
  for (int y = 0; y < h; y += 160) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, w, y + 0.5);
    SetColor(cr, Hex(0x000000), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double x : {w * 0.25, w * 0.75}) {
      Ellipse(cr, x, y + 16, 4, 4);
      SetColor(cr, Hex(0x3a3d55));
      cairo_fill(cr);
    }
  }
  // hazard chevrons down the inner edge, then the teal light line of the game frame
  for (int y = 0; y < h; y += 40) {
    // Chevrons are placed from the inner edge, so they look alike on strips of any width. They end
    // at w - 4, one pixel short of the light line, and their step of 40 divides 1280 evenly.
    Poly(cr, {{w - 14.0, y + 0.0}, {w - 4.0, y + 10.0}, {w - 4.0, y + 30.0}, {w - 14.0, y + 20.0}});
    SetColor(cr, Hex(0xffc23a), 0.35);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, w - 3, 0, 3, h);
  SetColor(cr, Hex(0x35c6d0));
  cairo_fill(cr);
}

// A cover as wide as the widened design area: the side strips of width `strip`
// on both sides and a clear middle where the 720-point game area shows through.
void LetterboxCover(Output& out, const std::string& name, int strip) {
  // A strip of 120 gives a cover 960 wide, and one of 67 gives 854. The middle 720 is never
  // painted.
  const int h = 1280, w = 720 + 2 * strip;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  LetterboxStrip(cr, strip, h);
  cairo_save(cr);
  // Together with the flip, this maps x to w - x. On the 960-wide cover the strip's inner edge at
  // 120 lands on 840, so the light line faces the game area on both sides.
  cairo_translate(cr, w, 0);
  cairo_scale(cr, -1, 1);  // the right strip mirrors the left one
  LetterboxStrip(cr, strip, h);
  cairo_restore(cr);
  out.Save("Image/UI/Background/" + name, c);
}

void TitleArt(Output& out) {
  {  // logo
    const int w = 640, h = 240;
    Canvas c(w, h);
    // The plain word on its own canvas serves as the shape of the glow. The same text style is
    // then drawn with outline and shadow, and a third time plain again as a mask, so its settings
    // have to change in this order.
    Canvas shape(w, h);
    TextStyle t;
    t.size = 118;
    t.fill = Hex(0xffffff);
    Text(shape.cr(), "VOLTARIS", w / 2.0, h / 2.0, t);
    SoftPaint(c, shape, 24, Hex(0x35c6d0), 0.9);
    cairo_t* cr = c.cr();
    // a lightning bolt behind the word
    Poly(cr, {{350, 10}, {270, 130}, {330, 130}, {290, 232}, {400, 96}, {336, 96}, {380, 10}});
    FillShaded(cr, Hex(0xffd23a), 10, 232, 0.4, -0.2);
    Outline(cr, 4);
    t.outline_width = 9;
    t.shadow = true;
    t.fill = Hex(0xffffff);
    Text(cr, "VOLTARIS", w / 2.0, h / 2.0, t);
    // metallic face
    cairo_save(cr);
    // The mask must hold the bare letters only; with the outline left on, the gradient would paint
    // over the dark edge too.
    t.outline_width = 0;
    t.shadow = false;
    Canvas face(w, h);
    Text(face.cr(), "VOLTARIS", w / 2.0, h / 2.0, t);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 60, 0, 180);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    // The stops at 0.5 and 0.52 almost meet, which makes a hard horizon across the letters. On a
    // gradient from 60 to 180 they lie at y = 120 and 122.4, around the middle of the picture.
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.72, 0.93, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.52, 0.2, 0.62, 0.85);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.9, 1);
    cairo_set_source(cr, g);
    cairo_mask_surface(cr, face.surface(), 0, 0);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    out.Save("Image/UI/Image/title_logo.png", c);
  }
  {  // title backdrop
    const int w = 720, h = 1280;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const ActPalette& p = Palette(0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, p.sky_top.r * 0.6, p.sky_top.g * 0.6, p.sky_top.b * 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0.6, p.sky_mid.r, p.sky_mid.g, p.sky_mid.b);
    cairo_pattern_add_color_stop_rgb(g, 1, p.sky_low.r, p.sky_low.g, p.sky_low.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Rand rnd("title");
    for (int i = 0; i < 120; ++i) {
      // Stars keep to the upper half, and the two radii are drawn separately, so many come out
      // slightly oval.
      Ellipse(cr, rnd.Real(0, w), rnd.Real(0, h * 0.5), rnd.Real(0.6, 2), rnd.Real(0.6, 2));
      SetColor(cr, Hex(0xffffff), rnd.Real(0.3, 0.9));
      cairo_fill(cr);
    }
    cairo_save(cr);
    // The rays start at about y = 794, above the highest roof at 860, and the skyline painted next
    // covers their lower part.
    cairo_translate(cr, w / 2.0, h * 0.62);
    RayFan(cr, 20, 1500, 0.06);
    SetColor(cr, Hex(0x7fd0c8), 0.08);
    cairo_fill(cr);
    cairo_restore(cr);
    double x = 0;
    while (x < w) {
      double bw = rnd.Real(50, 110), top = h - rnd.Real(180, 420);
      cairo_rectangle(cr, x, top, bw - 5, h - top);
      SetColor(cr, p.near);
      cairo_fill(cr);
      for (double yy = top + 14; yy < h - 10; yy += 20)
        for (double xx = x + 8; xx < x + bw - 16; xx += 14)
          if (rnd.Chance(0.3)) {
            cairo_rectangle(cr, xx, yy, 6, 8);
            SetColor(cr, p.glow, 0.9);
            cairo_fill(cr);
          }
      x += bw;
    }
    out.Save("Image/UI/Background/bg_title.png", c);
  }
}

void Panels(Output& out) {
  {  // dialog frame
    const int w = 600, h = 640;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The shadow is the panel's own shape moved down by 6, so only a thin edge of it shows below.
    RoundRect(cr, 6, 10, w - 12, h - 16, 40);
    SetColor(cr, Hex(0x0b0a18), 0.5);
    cairo_fill(cr);
    RoundRect(cr, 6, 4, w - 12, h - 16, 40);
    FillShaded(cr, Hex(0x2c3a66), 4, h - 12, 0.15, -0.3);
    Outline(cr, 4);
    RoundRect(cr, 24, 86, w - 48, h - 130, 24);
    SetColor(cr, Hex(0x111a33), 0.8);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x35c6d0), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundRect(cr, 60, 22, w - 120, 48, 24);
    FillShaded(cr, Hex(0x35c6d0), 22, 70);
    Outline(cr, 3);
    out.Save("Image/UI/Image/panel_dialog.png", c);
  }
  {  // HUD strip behind the hint and the gauges
    const int w = 720, h = 200;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The strip is 40 wider than the picture and starts at -20, which pushes its side outlines out
    // of view and lets it run from edge to edge.
    RoundRect(cr, -20, 4, w + 40, h - 4, 28);
    FillShaded(cr, Hex(0x1f2a4d), 4, h, 0.12, -0.3);
    Outline(cr, 4);
    cairo_move_to(cr, 0, 14);
    cairo_line_to(cr, w, 14);
    SetColor(cr, Hex(0x35c6d0), 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    out.Save("Image/UI/Image/panel_hud.png", c);
  }
  {  // stage select entry frame
    Canvas c(180, 180);
    cairo_t* cr = c.cr();
    RoundRect(cr, 4, 4, 172, 172, 26);
    SetColor(cr, Hex(0xc8cfe0));
    cairo_set_line_width(cr, 8);
    // Only the border is stroked, so the middle stays clear for the stage picture.
    cairo_stroke_preserve(cr);
    Outline(cr, 3);
    out.Save("Image/UI/Image/frame_stage.png", c);
  }
  for (int on = 0; on < 2; ++on)
    for (int kind = 0; kind < 2; ++kind) {  // sound and music check boxes
      Canvas c(96, 96);
      cairo_t* cr = c.cr();
      RoundRect(cr, 4, 4, 88, 88, 24);
      FillShaded(cr, on ? Hex(0x35c6d0) : Hex(0x6a6d7a), 4, 92);
      Outline(cr, 3.5);
      SetColor(cr, Hex(0xffffff));
      if (kind == 0) {  // speaker
        Poly(cr, {{26, 40}, {38, 40}, {54, 26}, {54, 70}, {38, 56}, {26, 56}});
        cairo_fill_preserve(cr);
        Outline(cr, 2.5);
        // Starts a fresh piece of path so that the arc is not joined by a line to an earlier
        // point. The sound wave spans 0.8 radians, about 46 degrees, above and below the
        // horizontal.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 56, 48, 16, -0.8, 0.8);
        Outline(cr, 4, Hex(0xffffff));
      } else {  // note
        Ellipse(cr, 38, 66, 11, 8);
        Ellipse(cr, 62, 60, 11, 8);
        cairo_fill(cr);
        Poly(cr, {{46, 66}, {46, 28}, {72, 22}, {72, 60}, {70, 60}, {70, 30}, {48, 35}, {48, 66}});
        cairo_fill(cr);
      }
      // The off state has a grey face and this red slash, drawn last so that it crosses the
      // symbol.
      if (!on) {
        cairo_move_to(cr, 22, 22);
        cairo_line_to(cr, 74, 74);
        SetColor(cr, Hex(0xff4256));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
      }
      out.Save(
          std::string("Image/UI/Button/cb_") + (kind ? "music" : "sound") + (on ? "_on.png" : "_off.png"), c);
    }
}

}  // namespace

void PaintUi(Output& out) {
  const Rgb green = Hex(0x34c46a), blue = Hex(0x3a7fe0), red = Hex(0xe8424e), teal = Hex(0x21b3b8),
            orange = Hex(0xff9a2a), violet = Hex(0x8a5cd8);
  // The number after the two labels is the text size; the robot part buttons also pass an icon.
  SaveButtonSet(out, "start", 320, 104, green, "START", "시작", 44);
  SaveButtonSet(out, "option", 320, 104, blue, "OPTION", "옵션", 44);
  SaveButtonSet(out, "exit", 320, 104, red, "EXIT", "종료", 44);
  SaveButtonSet(out, "ok", 240, 96, teal, "OK", "확인", 40);
  SaveButtonSet(out, "yes", 240, 96, green, "YES", "예", 40);
  SaveButtonSet(out, "no", 240, 96, red, "NO", "아니오", 40);
  SaveButtonSet(out, "resume", 300, 100, green, "RESUME", "계속하기", 40);
  SaveButtonSet(out, "next", 240, 96, orange, "NEXT", "다음", 40);
  SaveButtonSet(out, "retry", 240, 96, violet, "RETRY", "다시", 40);
  SaveButtonSet(out, "ps_head", 136, 80, blue, "HEAD", "머리", 22, IconHead);
  SaveButtonSet(out, "ps_body", 136, 80, blue, "BODY", "몸통", 22, IconBody);
  SaveButtonSet(out, "ps_arm1", 136, 80, blue, "ARM 1", "팔 1", 22, IconArm);
  SaveButtonSet(out, "ps_arm2", 136, 80, blue, "ARM 2", "팔 2", 22, IconArm);
  SaveButtonSet(out, "ps_legs", 136, 80, blue, "LEGS", "다리", 22, IconLegs);
  // The shop button doubles as the robot's invisible touch area (scaled 3 x 5 by the code): 64 x 80.
  for (int s = 0; s < 3; ++s)
    out.Save(std::string("Image/UI/Button/bt_shop_") + kStateName[s] + ".png",
             Button(64, 80, orange, "", static_cast<State>(s), 10, IconGear));
  // Buttons without words look the same in both languages, so they are saved once per state with
  // no "_ko" file.
  for (int s = 0; s < 3; ++s)
    out.Save(std::string("Image/UI/Button/bt_pause_") + kStateName[s] + ".png",
             Button(88, 88, teal, "", static_cast<State>(s), 10, IconPause));
  out.Save("Image/UI/Image/button_tutorialclose.png",
           Button(220, 84, red, "CLOSE", State::kNorm, 32, IconCross));
  out.Save("Image/UI/Image/button_tutorialclose_ko.png",
           Button(220, 84, red, "닫기", State::kNorm, 32, IconCross));
  Bars(out);
  Gauges(out);
  for (int act = 0; act < 4; ++act) ActCard(out, act, false);
  // Only the fourth act has a locked card as well as an open one.
  ActCard(out, 3, true);
  LetterboxCover(out, "ipad_letterboxcover.png", 120);
  LetterboxCover(out, "3gs_letterboxcover.png", 67);
  TitleArt(out);
  Panels(out);
}

}  // namespace artgen
