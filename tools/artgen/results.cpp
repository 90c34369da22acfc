// Pictures of the clear, fail and survival-end dialogs: a plate for each (gold for a win, scorched steel
// for a loss, violet for the survival run), the titles in both languages, the stars, the light burst,
// sparkle and confetti of a win, the level badge, the dead battery of a loss and the beaten monster of
// survival.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "art.h"

namespace artgen {
namespace {

const std::string kDir = "Image/UI/Result/";
constexpr double kPi = 3.14159265358979323846;

// How a title word is lettered: face gradient top to bottom, rim, glow.
struct Letters {
  Rgb faceTop, faceBottom, rim, glow;
  double slant = 0.12;  // forward lean
};

// The word drawn into a fresh canvas of dst's size, leaning forward, outlined `stroke` wide.
Canvas WordShape(const Canvas& dst, const std::string& word, double cx, double cy, double size, double slant,
                 double stroke) {
  Canvas c(dst.width(), dst.height());
  cairo_t* cr = c.cr();
  cairo_matrix_t lean;
  cairo_matrix_init(&lean, 1, 0, -slant, 1, slant * cy, 0);
  cairo_set_matrix(cr, &lean);
  TextStyle st;
  st.size = size;
  st.fill = Hex(0xffffff);
  st.outline = Hex(0xffffff);
  st.outline_width = stroke;
  Text(cr, word, cx, cy, st);
  return c;
}

// A title word: wide glow, hard ink drop and outline, coloured rim, two-colour face and a gloss on its top
// half. Shrunk to fit the canvas with a margin.
void Lettering(Canvas& dst, const std::string& word, double cx, double cy, double size, const Letters& st) {
  const double room = dst.width() - 70;
  const double width = TextWidth(dst.cr(), word, size) + size * st.slant;
  if (width > room) size *= room / width;
  const double ink = size * 0.07, rim = size * 0.06;
  const Canvas outer = WordShape(dst, word, cx, cy, size, st.slant, ink + rim);
  const Canvas band = WordShape(dst, word, cx, cy, size, st.slant, rim);
  const Canvas face = WordShape(dst, word, cx, cy, size, st.slant, 0);
  SoftPaint(dst, outer, 18, st.glow, 0.75);
  PaintMask(dst, outer, Hex(kInk), 0.9, 0, size * 0.09);
  PaintMask(dst, outer, Hex(kInk), 1.0);
  PaintMask(dst, band, st.rim, 1.0);
  cairo_t* cr = dst.cr();
  cairo_save(cr);
  cairo_pattern_t* grad = cairo_pattern_create_linear(0, cy - size * 0.5, 0, cy + size * 0.5);
  cairo_pattern_add_color_stop_rgb(grad, 0, st.faceTop.r, st.faceTop.g, st.faceTop.b);
  cairo_pattern_add_color_stop_rgb(grad, 0.45, st.faceTop.r, st.faceTop.g, st.faceTop.b);
  cairo_pattern_add_color_stop_rgb(grad, 1, st.faceBottom.r, st.faceBottom.g, st.faceBottom.b);
  cairo_set_source(cr, grad);
  cairo_mask_surface(cr, face.surface(), 0, 0);
  cairo_pattern_destroy(grad);
  // The gloss: the face's upper part a little lighter.
  cairo_rectangle(cr, 0, 0, dst.width(), cy - size * 0.08);
  cairo_clip(cr);
  SetColor(cr, Hex(0xffffff), 0.28);
  cairo_mask_surface(cr, face.surface(), 0, 0);
  cairo_restore(cr);
}

void SaveTitlePair(Output& out, const std::string& name, const std::string& en, const std::string& ko,
                   const Letters& st) {
  const int w = 660, h = 200;
  for (const bool korean : {false, true}) {
    Canvas c(w, h);
    Lettering(c, korean ? ko : en, w / 2.0, h / 2.0, korean ? 100 : 104, st);
    out.Save(kDir + name + (korean ? "_ko.png" : ".png"), c);
  }
}

// The plate of a result dialog: a drop shadow, a bevelled rim in the dialog's colour, a dark well with a
// soft light from the top, and rivets at the corners.
void Plate(Output& out, const std::string& name, int w, int h, Rgb rimColour, Rgb well, Rgb glow) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  {
    Canvas shadow(w, h);
    RoundRect(shadow.cr(), 18, 26, w - 36, h - 40, 44);
    SetColor(shadow.cr(), Hex(0x000000));
    cairo_fill(shadow.cr());
    SoftPaint(c, shadow, 12, Hex(0x05040c), 0.7);
  }
  // The rim, bevelled: light on top, dark below.
  RoundRect(cr, 12, 10, w - 24, h - 28, 42);
  FillShaded(cr, rimColour, 10, h - 18, 0.35, -0.45);
  Outline(cr, 5);
  RoundRect(cr, 24, 22, w - 48, h - 52, 32);
  FillShaded(cr, Shade(rimColour, -0.25), 22, h - 30, 0.2, -0.35);
  Outline(cr, 3);
  // The well.
  RoundRect(cr, 36, 34, w - 72, h - 76, 24);
  FillGradient(cr, 0, 34, 0, h - 42, {{0, Shade(well, 0.18)}, {0.35, well}, {1, Shade(well, -0.35)}});
  RoundRect(cr, 36, 34, w - 72, h - 76, 24);
  SetColor(cr, Hex(kInk));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // A soft light from the top of the well.
  cairo_save(cr);
  RoundRect(cr, 36, 34, w - 72, h - 76, 24);
  cairo_clip(cr);
  cairo_pattern_t* light = cairo_pattern_create_radial(w / 2.0, 30, 10, w / 2.0, 30, h * 0.55);
  cairo_pattern_add_color_stop_rgba(light, 0, glow.r, glow.g, glow.b, 0.45);
  cairo_pattern_add_color_stop_rgba(light, 1, glow.r, glow.g, glow.b, 0);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);
  cairo_restore(cr);
  // Inner edge line in the rim's colour.
  RoundRect(cr, 44, 42, w - 88, h - 92, 18);
  SetColor(cr, Shade(rimColour, 0.2), 0.45);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Rivets.
  for (const double x : {30.0, w - 30.0}) {
    for (const double y : {28.0, h - 46.0}) {
      Ellipse(cr, x, y, 7, 7);
      FillRadial(cr, Shade(rimColour, 0.1), x - 2, y - 2, 8);
      Outline(cr, 2);
    }
  }
  Gloss(cr, 24, 14, w - 48, 40, 20, 0.3);
  out.Save(kDir + name, c);
}

void Burst(Output& out) {
  const int s = 720;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, s / 2.0, s / 2.0);
  RayFan(cr, 16, s / 2.0, 0.09);
  cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 20, 0, 0, s / 2.0);
  cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.95, 0.7, 0.85);
  cairo_pattern_add_color_stop_rgba(fade, 0.5, 1, 0.78, 0.25, 0.4);
  cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.6, 0.1, 0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
  // A second, thinner fan between the broad rays.
  RayFan(cr, 16, s * 0.42, 0.03, kPi / 16);
  cairo_pattern_t* thin = cairo_pattern_create_radial(0, 0, 10, 0, 0, s * 0.42);
  cairo_pattern_add_color_stop_rgba(thin, 0, 1, 1, 0.9, 0.9);
  cairo_pattern_add_color_stop_rgba(thin, 1, 1, 0.9, 0.5, 0);
  cairo_set_source(cr, thin);
  cairo_fill(cr);
  cairo_pattern_destroy(thin);
  // The hot centre.
  cairo_pattern_t* core = cairo_pattern_create_radial(0, 0, 0, 0, 0, s * 0.28);
  cairo_pattern_add_color_stop_rgba(core, 0, 1, 0.98, 0.85, 0.8);
  cairo_pattern_add_color_stop_rgba(core, 1, 1, 0.8, 0.3, 0);
  cairo_set_source(cr, core);
  cairo_arc(cr, 0, 0, s * 0.28, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(core);
  cairo_restore(cr);
  out.Save(kDir + "result_burst.png", c);
}

void Shine(Output& out) {
  const int s = 160;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  const double m = s / 2.0;
  Canvas glow(s, s);
  Ellipse(glow.cr(), m, m, 26, 26);
  SetColor(glow.cr(), Hex(0xffffff));
  cairo_fill(glow.cr());
  SoftPaint(c, glow, 14, Hex(0xfff0b0), 0.9);
  // A four-pointed sparkle, long on the axes, short on the diagonals.
  for (const auto& [len, wid, turn] : {std::tuple{76.0, 9.0, 0.0}, std::tuple{40.0, 6.0, kPi / 4}}) {
    cairo_save(cr);
    cairo_translate(cr, m, m);
    cairo_rotate(cr, turn);
    Poly(cr, {{0, -len}, {wid, -wid}, {len, 0}, {wid, wid}, {0, len}, {-wid, wid}, {-len, 0}, {-wid, -wid}});
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  out.Save(kDir + "result_shine.png", c);
}

void Star(Output& out) {
  const int s = 150;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  const double m = s / 2.0;
  {
    Canvas shadow(s, s);
    StarPath(shadow.cr(), m, m + 6, 66, 30, 66 * 0.06);
    SetColor(shadow.cr(), Hex(0x000000));
    cairo_fill(shadow.cr());
    SoftPaint(c, shadow, 6, Hex(0x140a00), 0.6);
  }
  StarPath(cr, m, m + 2, 66, 30, 66 * 0.06);
  FillShaded(cr, Hex(0xffb21e), m - 64, m + 60, 0.4, -0.3);
  Outline(cr, 5);
  StarPath(cr, m, m + 4, 46, 21, 46 * 0.06);
  FillRadial(cr, Hex(0xffd84a), m - 10, m - 16, 50, 0.55, -0.15);
  SetColor(cr, Hex(0xb96a08), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A glint on the upper left arm.
  Ellipse(cr, m - 18, m - 14, 10, 5);
  SetColor(cr, Hex(0xffffff), 0.75);
  cairo_fill(cr);
  out.Save(kDir + "result_star.png", c);
}

void LevelBadge(Output& out) {
  const int s = 132;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  const double m = s / 2.0;
  auto hexagon = [&](double r) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 6; ++i)
      pts.emplace_back(m + r * std::cos(kPi / 6 + i * kPi / 3), m + r * std::sin(kPi / 6 + i * kPi / 3));
    RoundPoly(cr, pts, 10);
  };
  hexagon(62);
  FillShaded(cr, Hex(0x2bb6d8), 4, s - 4, 0.35, -0.4);
  Outline(cr, 4);
  hexagon(48);
  FillGradient(cr, 0, m - 48, 0, m + 48, {{0, Hex(0x17305a)}, {1, Hex(0x0c1630)}});
  hexagon(48);
  SetColor(cr, Hex(0x7ff0ff), 0.7);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  TextStyle lv;
  lv.size = 22;
  lv.fill = Hex(0x7ff0ff);
  Text(cr, "LV", m, m - 28, lv);
  out.Save(kDir + "result_badge_level.png", c);
}

void DeadBattery(Output& out) {
  const int w = 200, h = 120;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  {
    Canvas shadow(w, h);
    RoundRect(shadow.cr(), 14, 20, 160, 84, 16);
    SetColor(shadow.cr(), Hex(0x000000));
    cairo_fill(shadow.cr());
    SoftPaint(c, shadow, 6, Hex(0x000000), 0.55);
  }
  RoundRect(cr, 172, 42, 18, 36, 6);
  FillShaded(cr, Hex(0x7a8194), 42, 78);
  Outline(cr, 3);
  RoundRect(cr, 12, 14, 162, 88, 16);
  FillShaded(cr, Hex(0x5a6072), 14, 102, 0.3, -0.4);
  Outline(cr, 4);
  RoundRect(cr, 24, 26, 138, 64, 9);
  SetColor(cr, Hex(0x14101e));
  cairo_fill(cr);
  // The last cell, red and nearly out.
  RoundRect(cr, 30, 32, 26, 52, 5);
  FillShaded(cr, Hex(0xff3040), 32, 84, 0.4, -0.3);
  Outline(cr, 2);
  // A crack across the case.
  cairo_move_to(cr, 104, 14);
  cairo_line_to(cr, 96, 40);
  cairo_line_to(cr, 112, 56);
  cairo_line_to(cr, 100, 78);
  cairo_line_to(cr, 110, 102);
  SetColor(cr, Hex(kInk));
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0xc8ccd8), 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Gloss(cr, 12, 16, 162, 30, 14, 0.25);
  out.Save(kDir + "result_battery_dead.png", c);
}

void BeatenMonster(Output& out) {
  const int s = 170;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  const double m = s / 2.0;
  // Horns.
  for (const double side : {-1.0, 1.0}) {
    Poly(cr, {{m + side * 36, 58}, {m + side * 70, 10}, {m + side * 58, 66}});
    FillShaded(cr, Hex(0xe8dcc0), 10, 66);
    Outline(cr, 3);
  }
  // Head.
  RoundPoly(cr, {{m - 62, 60}, {m + 62, 60}, {m + 70, 120}, {m + 40, 160}, {m - 40, 160}, {m - 70, 120}}, 22);
  FillShaded(cr, Hex(0x8a4fd8), 56, 160, 0.3, -0.4);
  Outline(cr, 5);
  // Crossed-out eyes: beaten.
  for (const double side : {-1.0, 1.0}) {
    const double ex = m + side * 28, ey = 96;
    cairo_move_to(cr, ex - 12, ey - 12);
    cairo_line_to(cr, ex + 12, ey + 12);
    cairo_move_to(cr, ex + 12, ey - 12);
    cairo_line_to(cr, ex - 12, ey + 12);
    SetColor(cr, Hex(kInk));
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // A jaw of teeth, hanging open.
  RoundRect(cr, m - 38, 124, 76, 22, 8);
  SetColor(cr, Hex(0x2a0f3c));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    const double x = m - 30 + i * 20;
    Poly(cr, {{x, 124}, {x + 12, 124}, {x + 6, 136}});
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
  }
  Gloss(cr, m - 56, 64, 112, 26, 12, 0.3);
  out.Save(kDir + "result_monster_beaten.png", c);
}

void Confetti(Output& out) {
  const int w = 28, h = 16;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // White, so each layout sprite tints it its own colour; the ink edge stays dark.
  RoundRect(cr, 2, 2, w - 4, h - 4, 3);
  FillShaded(cr, Hex(0xffffff), 2, h - 2, 0.0, -0.25);
  Outline(cr, 1.5);
  cairo_move_to(cr, 5, 5);
  cairo_line_to(cr, w - 8, 5);
  SetColor(cr, Hex(0xffffff), 0.9);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  out.Save(kDir + "result_confetti.png", c);
}

// The three dialogs put together as the layouts place them, over a dimmed sky.
void Preview(Output& out) {
  const int w = 720, h = 1280;
  Canvas sheet(w * 3 + 40, h);
  cairo_t* cr = sheet.cr();
  for (int i = 0; i < 3; ++i) {
    const double x0 = i * (w + 20);
    cairo_rectangle(cr, x0, 0, w, h);
    FillGradient(cr, x0, 0, x0, h, {{0, Hex(0x1c2a4e)}, {1, Hex(0x0a0f1e)}});
  }
  // Layout positions are y-up; pictures are placed by their top-left corner here.
  auto place = [&](int panel, const std::string& picture, double cx, double cy, double pw, double ph) {
    out.PaintSaved(cr, kDir + picture, panel * (w + 20) + cx - pw / 2, h - cy - ph / 2);
  };
  place(0, "result_burst.png", 360, 990, 720, 720);
  place(0, "result_panel_clear.png", 360, 590, 620, 640);
  place(0, "title_clear.png", 360, 990, 660, 200);
  for (const auto& [x, y] : {std::pair{220.0, 790.0}, std::pair{360.0, 815.0}, std::pair{500.0, 790.0}})
    place(0, "result_star.png", x, y, 150, 150);
  place(0, "result_badge_level.png", 150, 560, 132, 132);
  place(1, "result_panel_fail.png", 360, 590, 620, 640);
  place(1, "title_failed.png", 360, 990, 660, 200);
  place(1, "result_battery_dead.png", 360, 790, 200, 120);
  place(1, "result_badge_level.png", 150, 560, 132, 132);
  place(2, "result_panel_survival.png", 360, 600, 620, 700);
  place(2, "title_survival.png", 360, 1020, 660, 200);
  place(2, "result_monster_beaten.png", 360, 830, 170, 170);
  out.AddPreview("results", sheet);
}

}  // namespace

void PaintResults(Output& out) {
  Plate(out, "result_panel_clear.png", 620, 640, Hex(0xf0a81e), Hex(0x16224a), Hex(0xffd870));
  Plate(out, "result_panel_fail.png", 620, 640, Hex(0x6d7388), Hex(0x1a1420), Hex(0xff3a3a));
  Plate(out, "result_panel_survival.png", 620, 700, Hex(0x8a4fd8), Hex(0x140f34), Hex(0x48d8ff));
  SaveTitlePair(out, "title_clear", "STAGE CLEAR!", "스테이지 클리어!",
                {Hex(0xfffbe0), Hex(0xffa81e), Hex(0xd2321e), Hex(0xffc940)});
  SaveTitlePair(out, "title_failed", "MISSION FAILED", "미션 실패",
                {Hex(0xe4e8f0), Hex(0x7b8296), Hex(0xa8141e), Hex(0xff2030), 0.06});
  SaveTitlePair(out, "title_survival", "SURVIVAL OVER", "서바이벌 종료",
                {Hex(0xffffff), Hex(0x48d8ff), Hex(0x5a1ec8), Hex(0x9a5aff)});
  Burst(out);
  Shine(out);
  Confetti(out);
  Star(out);
  LevelBadge(out);
  DeadBattery(out);
  BeatenMonster(out);
  Preview(out);
}

}  // namespace artgen
