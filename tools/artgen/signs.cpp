// The battle's signs and the pause screen, all lettering drawn as pictures in both languages (English for
// every device, "_ko" for Korean ones; the layouts pick one with their "language" field): READY / START!,
// ATTACK START, FINISH!, the four item words, WARNING with its hazard strips, COMBINE, and the pause
// screen's backdrop and title. The shared pieces (a dark band, a white ray burst and flash for tinting) sit
// beside them in Image/Effect/Sign/.
//
// Every word is built the same way, so both languages look equally strong: a wide soft glow, a hard ink
// drop and outline, a coloured rim, a two-colour face and a gloss over its upper half, all slanted forward.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art.h"

namespace artgen {
namespace {

const Rgb kInkC = Hex(kInk);
const std::string kSignDir = "Image/Effect/Sign/";

// One line of a word picture: its text, its font size and its centre's offset from the picture's centre
// (y down, as Cairo draws).
struct Line {
  std::string text;
  double size;
  double dy = 0;
};

// How a word is coloured: the face runs from `top` to `bottom`, inside a `rim` band, inside the ink.
struct WordStyle {
  Rgb top, bottom, rim, glow;
  double slant = 0.18;  // forward lean: x moves by slant per point of height
};

// The lines' glyphs (widened by `stroke` points each side when above 0) as a white mask on a canvas,
// centred at (cx, cy) and leaning forward about that centre.
Canvas WordMask(int w, int h, const std::vector<Line>& lines, double cx, double cy, double slant,
                double stroke) {
  Canvas m(w, h);
  cairo_t* cr = m.cr();
  cairo_matrix_t lean;
  cairo_matrix_init(&lean, 1, 0, -slant, 1, slant * cy, 0);
  cairo_transform(cr, &lean);
  for (const Line& line : lines) {
    TextStyle t;
    t.size = line.size;
    t.fill = Hex(0xffffff);
    t.outline = Hex(0xffffff);
    t.outline_width = stroke;
    Text(cr, line.text, cx, cy + line.dy, t);
  }
  return m;
}

// Paints `source` onto dst through a mask canvas, offset by (dx, dy).
void PaintThrough(Canvas& dst, cairo_pattern_t* source, const Canvas& mask, double dx = 0, double dy = 0) {
  cairo_save(dst.cr());
  cairo_set_source(dst.cr(), source);
  cairo_mask_surface(dst.cr(), mask.surface(), dx, dy);
  cairo_restore(dst.cr());
}

void PaintThrough(Canvas& dst, Rgb colour, double alpha, const Canvas& mask, double dx = 0, double dy = 0) {
  cairo_pattern_t* p = cairo_pattern_create_rgba(colour.r, colour.g, colour.b, alpha);
  PaintThrough(dst, p, mask, dx, dy);
  cairo_pattern_destroy(p);
}

// The lines shrunk together, if need be, so the widest fits `max_width` points.
std::vector<Line> Fitted(cairo_t* cr, std::vector<Line> lines, double max_width) {
  double widest = 0;
  for (const Line& line : lines) widest = std::max(widest, TextWidth(cr, line.text, line.size));
  if (widest <= max_width) return lines;
  const double k = max_width / widest;
  for (Line& line : lines) line.size *= k, line.dy *= k;
  return lines;
}

// Draws a word centred at (cx, cy) of the canvas, `height` being the span of its face gradient.
void Word(Canvas& c, std::vector<Line> lines, double cx, double cy, double height, const WordStyle& st) {
  const int w = c.width(), h = c.height();
  const double big = lines.front().size;
  // Leave room for the glow and the lean on both sides.
  lines = Fitted(c.cr(), lines, w - big * 0.5 - st.slant * height);
  const double ink = big * 0.11, rim = big * 0.065;
  Canvas outer = WordMask(w, h, lines, cx, cy, st.slant, ink + rim);
  Canvas band = WordMask(w, h, lines, cx, cy, st.slant, rim);
  Canvas face = WordMask(w, h, lines, cx, cy, st.slant, 0);

  SoftPaint(c, outer, static_cast<int>(big * 0.2), st.glow, 0.9);
  PaintThrough(c, kInkC, 0.95, outer, big * 0.02, big * 0.07);  // the hard drop
  PaintThrough(c, kInkC, 1.0, outer);

  cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - height / 2, 0, cy + height / 2);
  const Rgb rim_light = Shade(st.rim, 0.3), rim_dark = Shade(st.rim, -0.25);
  cairo_pattern_add_color_stop_rgb(g, 0, rim_light.r, rim_light.g, rim_light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, rim_dark.r, rim_dark.g, rim_dark.b);
  PaintThrough(c, g, band);
  cairo_pattern_destroy(g);

  g = cairo_pattern_create_linear(0, cy - height / 2, 0, cy + height / 2);
  cairo_pattern_add_color_stop_rgb(g, 0, st.top.r, st.top.g, st.top.b);
  cairo_pattern_add_color_stop_rgb(g, 0.48, Mix(st.top, st.bottom, 0.35).r, Mix(st.top, st.bottom, 0.35).g,
                                   Mix(st.top, st.bottom, 0.35).b);
  cairo_pattern_add_color_stop_rgb(g, 0.52, st.bottom.r, st.bottom.g, st.bottom.b);
  const Rgb deep = Shade(st.bottom, -0.2);
  cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
  PaintThrough(c, g, face);
  cairo_pattern_destroy(g);

  // gloss over the upper half of the face
  g = cairo_pattern_create_linear(0, cy - height / 2, 0, cy);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
  cairo_save(c.cr());
  cairo_rectangle(c.cr(), 0, 0, w, cy - height * 0.04);
  cairo_clip(c.cr());
  PaintThrough(c, g, face);
  cairo_restore(c.cr());
  cairo_pattern_destroy(g);
}

// A word picture of w x h with the lines centred.
Canvas WordPicture(int w, int h, const std::vector<Line>& lines, double height, const WordStyle& st) {
  Canvas c(w, h);
  Word(c, lines, w / 2.0, h / 2.0, height, st);
  return c;
}

// Saves the English and the Korean picture of one word under kSignDir.
void SaveWordPair(Output& out, const std::string& name, int w, int h, const std::vector<Line>& en,
                  const std::vector<Line>& ko, double height, const WordStyle& st) {
  out.Save(kSignDir + name + ".png", WordPicture(w, h, en, height, st));
  out.Save(kSignDir + name + "_ko.png", WordPicture(w, h, ko, height, st));
}

// ---- shared pieces ----

// A dark band across the screen with white edge lines and speed streaks, for tinting by the layouts: the
// body stays dark under any tint, the lines take its colour.
void Band(Output& out) {
  const int w = 720, h = 200;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const Rgb night = {0.06, 0.07, 0.14};
  cairo_rectangle(cr, 0, 0, w, h);
  FillGradient(cr, 0, 0, 0, h,
               {{0, night, 0.0},
                {0.12, night, 0.82},
                {0.5, {0.1, 0.11, 0.2}, 0.88},
                {0.88, night, 0.82},
                {1, night, 0.0}});
  Rand rnd("sign_band");
  for (int i = 0; i < 26; ++i) {  // speed streaks
    const double y = rnd.Real(34, h - 34), x = rnd.Real(-80, w), len = rnd.Real(60, 220);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len, y);
    SetColor(cr, Hex(0xffffff), rnd.Real(0.06, 0.2));
    cairo_set_line_width(cr, rnd.Real(1.5, 4));
    cairo_stroke(cr);
  }
  Canvas lines(w, h);
  for (double y : {22.0, h - 22.0}) {
    cairo_move_to(lines.cr(), 0, y);
    cairo_line_to(lines.cr(), w, y);
  }
  SetColor(lines.cr(), Hex(0xffffff));
  cairo_set_line_width(lines.cr(), 5);
  cairo_stroke(lines.cr());
  SoftPaint(c, lines, 10, Hex(0xffffff), 0.8);
  cairo_set_source_surface(cr, lines.surface(), 0, 0);
  cairo_paint(cr);
  out.Save(kSignDir + "sign_band.png", c);
}

// White rays from the centre, soft at their tips, and a round white flash: tinted and added by the layouts.
void BurstAndFlash(Output& out) {
  {
    const int s = 600;
    Canvas shape(s, s);
    cairo_translate(shape.cr(), s / 2.0, s / 2.0);
    RayFan(shape.cr(), 16, s * 0.5, 0.07, 0.1);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 20, 0, 0, s * 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(shape.cr(), g);
    cairo_fill(shape.cr());
    cairo_pattern_destroy(g);
    Canvas c(s, s);
    SoftPaint(c, shape, 6, Hex(0xffffff), 1.0);
    out.Save(kSignDir + "sign_burst.png", c);
  }
  {
    const int s = 256;
    Canvas c(s, s);
    cairo_pattern_t* g = cairo_pattern_create_radial(s / 2.0, s / 2.0, 0, s / 2.0, s / 2.0, s / 2.0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.25, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    cairo_pattern_destroy(g);
    out.Save(kSignDir + "sign_flash.png", c);
  }
}

// ---- the item words: a glowing capsule with the item's icon and its name ----

struct Item {
  const char* name;  // file name part
  const char* en;
  const char* ko;
  uint32_t colour;
  int icon;  // 0 assist bot, 1 change car, 2 recover, 3 time slow
};
constexpr Item kItems[] = {
    {"assist", "ASSIST BOT", "어시스트 봇", 0x35c6d0, 0},
    {"change", "CHANGE CAR", "차량 체인지", 0xb07cff, 1},
    {"recover", "RECOVER", "배터리 회복", 0x4fd34a, 2},
    {"timeslow", "TIME SLOW", "타임 슬로우", 0x3ab8ff, 3},
};

// The item's icon in white with an ink edge, centred at (cx, cy), about s points across.
void ItemIcon(cairo_t* cr, int icon, double cx, double cy, double s) {
  const Rgb white = Hex(0xffffff);
  auto inked = [&](double width) {
    SetColor(cr, kInkC);
    cairo_set_line_width(cr, width + 5);
    cairo_stroke_preserve(cr);
    SetColor(cr, white);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  };
  switch (icon) {
    case 0: {  // a robot head with a visor and an antenna
      RoundRect(cr, cx - s * 0.38, cy - s * 0.26, s * 0.76, s * 0.6, s * 0.14);
      SetColor(cr, white);
      cairo_fill_preserve(cr);
      Outline(cr, 3.5);
      RoundRect(cr, cx - s * 0.27, cy - s * 0.1, s * 0.54, s * 0.2, s * 0.08);
      SetColor(cr, kInkC);
      cairo_fill(cr);
      for (int k : {-1, 1}) {
        Ellipse(cr, cx + k * s * 0.12, cy, s * 0.05, s * 0.05);
        SetColor(cr, Hex(0x5ce8ff));
        cairo_fill(cr);
      }
      cairo_move_to(cr, cx, cy - s * 0.26);
      cairo_line_to(cr, cx, cy - s * 0.42);
      inked(4);
      Ellipse(cr, cx, cy - s * 0.45, s * 0.07, s * 0.07);
      SetColor(cr, Hex(0xff4256));
      cairo_fill_preserve(cr);
      Outline(cr, 2.5);
      break;
    }
    case 1: {  // two arrows chasing each other round
      for (int k = 0; k < 2; ++k) {
        const double a0 = k * M_PI + 0.35, a1 = a0 + M_PI - 0.7;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, s * 0.32, a0, a1);
        inked(7);
        const double hx = cx + s * 0.32 * std::cos(a1), hy = cy + s * 0.32 * std::sin(a1);
        const double tx = -std::sin(a1), ty = std::cos(a1);  // along the turn
        const double nx = std::cos(a1), ny = std::sin(a1);
        Poly(cr, {{hx + tx * s * 0.2, hy + ty * s * 0.2},
                  {hx + nx * s * 0.15, hy + ny * s * 0.15},
                  {hx - nx * s * 0.15, hy - ny * s * 0.15}});
        SetColor(cr, white);
        cairo_fill_preserve(cr);
        Outline(cr, 2.5);
      }
      break;
    }
    case 2: {  // a battery with a plus
      RoundRect(cr, cx - s * 0.22, cy - s * 0.36, s * 0.44, s * 0.74, s * 0.08);
      SetColor(cr, white);
      cairo_fill_preserve(cr);
      Outline(cr, 3.5);
      RoundRect(cr, cx - s * 0.1, cy - s * 0.45, s * 0.2, s * 0.1, s * 0.03);
      SetColor(cr, white);
      cairo_fill_preserve(cr);
      Outline(cr, 2.5);
      cairo_move_to(cr, cx - s * 0.13, cy + s * 0.02);
      cairo_line_to(cr, cx + s * 0.13, cy + s * 0.02);
      cairo_move_to(cr, cx, cy - s * 0.11);
      cairo_line_to(cr, cx, cy + s * 0.15);
      SetColor(cr, Hex(0x2e9e3a));
      cairo_set_line_width(cr, s * 0.09);
      cairo_stroke(cr);
      break;
    }
    default: {  // a clock, its hands at ten to two
      Ellipse(cr, cx, cy, s * 0.38, s * 0.38);
      SetColor(cr, white);
      cairo_fill_preserve(cr);
      Outline(cr, 3.5);
      for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, cx + s * 0.3 * std::cos(a), cy + s * 0.3 * std::sin(a));
        cairo_line_to(cr, cx + s * 0.34 * std::cos(a), cy + s * 0.34 * std::sin(a));
      }
      SetColor(cr, kInkC);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      cairo_move_to(cr, cx - s * 0.16, cy - s * 0.1);
      cairo_line_to(cr, cx, cy);
      cairo_line_to(cr, cx + s * 0.2, cy - s * 0.16);
      SetColor(cr, kInkC);
      cairo_set_line_width(cr, 5);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      break;
    }
  }
}

Canvas ItemPlate(const Item& item, const std::string& word) {
  const int w = 600, h = 150;
  const Rgb col = Hex(item.colour);
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const double px = 22, py = 24, pw = w - 44, ph = h - 48;
  Canvas halo(w, h);
  RoundRect(halo.cr(), px, py, pw, ph, ph / 2);
  SetColor(halo.cr(), Hex(0xffffff));
  cairo_fill(halo.cr());
  SoftPaint(c, halo, 18, col, 0.85);
  RoundRect(cr, px, py, pw, ph, ph / 2);
  FillShaded(cr, Mix(Hex(0x141a33), col, 0.18), py, py + ph, 0.12, -0.3);
  Outline(cr, 5);
  RoundRect(cr, px + 7, py + 7, pw - 14, ph - 14, (ph - 14) / 2);
  SetColor(cr, col);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // the icon in a lit disc at the left end
  const double ix = px + ph / 2 + 6, iy = h / 2.0;
  Ellipse(cr, ix, iy, ph * 0.42, ph * 0.42);
  FillRadial(cr, col, ix - 10, iy - 12, ph * 0.5, 0.35, -0.3);
  Outline(cr, 3.5);
  ItemIcon(cr, item.icon, ix, iy + 2, ph * 0.62);
  // the word in the rest of the plate
  WordStyle st{Hex(0xffffff), Mix(Hex(0xffffff), col, 0.75), Shade(col, -0.35), col, 0.14};
  Canvas words(w, h);
  const double left = ix + ph * 0.5, right = px + pw - 26;
  Word(words, Fitted(cr, {{word, 64}}, right - left - 30), (left + right) / 2, h / 2.0, 52, st);
  cairo_set_source_surface(cr, words.surface(), 0, 0);
  cairo_paint(cr);
  return c;
}

// ---- warning: the hazard strip and the red band ----

// Yellow and black diagonal stripes with steel edges; 1080 wide so the layout can slide it a whole number of
// stripe periods (60 points) across the 720-point screen.
void HazardStrip(Output& out) {
  const int w = 1080, h = 56;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 6, w, h - 12);
  SetColor(cr, Hex(0xffc928));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 6, w, h - 12);
  cairo_clip(cr);
  for (int x = -h; x < w + h; x += 60) {
    Poly(cr, {{double(x), h - 6.0}, {x + 30.0, h - 6.0}, {x + 30.0 + (h - 12), 6}, {double(x + h - 12), 6}});
  }
  SetColor(cr, kInkC);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 6, w, h - 12);
  FillGradient(cr, 0, 6, 0, h - 6, {{0, {1, 1, 1}, 0.35}, {0.5, {1, 1, 1}, 0}, {1, {0, 0, 0}, 0.3}});
  cairo_restore(cr);
  for (double y : {0.0, h - 6.0}) {
    cairo_rectangle(cr, 0, y, w, 6);
    FillShaded(cr, Hex(0x8a93b0), y, y + 6, 0.3, -0.3);
    cairo_new_path(cr);
  }
  out.Save(kSignDir + "hazard_strip.png", c);
}

void WarningBand(Output& out) {
  const int w = 720, h = 240;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const Rgb blood = {0.35, 0.02, 0.04};
  cairo_rectangle(cr, 0, 0, w, h);
  FillGradient(cr, 0, 0, 0, h,
               {{0, blood, 0.0},
                {0.15, blood, 0.78},
                {0.5, {0.55, 0.04, 0.06}, 0.85},
                {0.85, blood, 0.78},
                {1, blood, 0.0}});
  // scan lines
  for (int y = 40; y < h - 40; y += 6) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  SetColor(cr, Hex(0x000000), 0.18);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // a warning triangle at each end
  for (double cx : {78.0, w - 78.0}) {
    RoundPoly(cr, {{cx, h / 2.0 - 52}, {cx + 56, h / 2.0 + 44}, {cx - 56, h / 2.0 + 44}}, 10);
    FillShaded(cr, Hex(0xffc928), h / 2.0 - 52, h / 2.0 + 44);
    Outline(cr, 5);
    RoundRect(cr, cx - 7, h / 2.0 - 22, 14, 40, 6);
    SetColor(cr, kInkC);
    cairo_fill(cr);
    Ellipse(cr, cx, h / 2.0 + 30, 8, 8);
    cairo_fill(cr);
  }
  out.Save(kSignDir + "sign_warning_band.png", c);
}

// ---- the pause screen ----

void PauseBackdrop(Output& out) {
  const int w = 720, h = 1280;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, w, h);
  FillGradient(cr, 0, 0, 0, h, {{0, {0.08, 0.1, 0.2}}, {1, {0.03, 0.04, 0.09}}});
  // a faint hexagon grid, the robot's armour plates
  const double r = 46, dx = r * std::sqrt(3.0);
  for (int row = 0; row * r * 1.5 < h + r; ++row)
    for (int col = -1; col * dx < w + dx; ++col) {
      const double cx = col * dx + (row % 2 ? dx / 2 : 0), cy = row * r * 1.5;
      std::vector<std::pair<double, double>> pts;
      for (int i = 0; i < 6; ++i) {
        const double a = M_PI / 6 + i * M_PI / 3;
        pts.push_back({cx + (r - 3) * std::cos(a), cy + (r - 3) * std::sin(a)});
      }
      Poly(cr, pts);
    }
  SetColor(cr, Hex(0x35c6d0), 0.07);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // hazard bars across the top and the bottom
  for (double y : {70.0, h - 110.0}) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, y, w, 40);
    cairo_clip(cr);
    SetColor(cr, Hex(0xffc928), 0.85);
    cairo_paint(cr);
    for (int x = -40; x < w + 40; x += 60)
      Poly(cr, {{double(x), y + 40}, {x + 30.0, y + 40}, {x + 70.0, y}, {x + 40.0, y}});
    SetColor(cr, kInkC);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, 0, y, w, 40);
    Outline(cr, 4);
  }
  // the frame the buttons and boxes sit in (layout: centre (360, 620), 560 x 640)
  const double fx = 80, fy = h - 620 - 320, fw = 560, fh = 640;
  Canvas shadow(w, h);
  RoundRect(shadow.cr(), fx, fy, fw, fh, 40);
  SetColor(shadow.cr(), Hex(0x000000));
  cairo_fill(shadow.cr());
  SoftPaint(c, shadow, 24, Hex(0x000000), 0.7, 0, 14);
  RoundRect(cr, fx, fy, fw, fh, 40);
  FillShaded(cr, Hex(0x2c3a66), fy, fy + fh, 0.15, -0.3);
  Outline(cr, 5);
  RoundRect(cr, fx + 18, fy + 18, fw - 36, fh - 36, 28);
  SetColor(cr, Hex(0x111a33), 0.85);
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0x35c6d0), 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // a divider above the two sound boxes
  cairo_move_to(cr, fx + 60, fy + 360);
  cairo_line_to(cr, fx + fw - 60, fy + 360);
  SetColor(cr, Hex(0x35c6d0), 0.45);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  out.Save("Image/UI/Background/bg_pause.png", c);
}

// ---- mock-ups for the contact sheet ----

// Each sign at its held frame over a dark sheet, English on the left, Korean on the right.
void SignPreview(Output& out) {
  const int w = 1440, h = 1620;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  SetColor(cr, Hex(0x1f2a4d));
  cairo_paint(cr);
  struct Row {
    const char* band;  // drawn behind, or null
    const char* word;
    double y;  // centre, Cairo y
  };
  const Row rows[] = {
      {"sign_band.png", "sign_ready", 130},
      {"sign_band.png", "sign_start", 380},
      {"sign_band.png", "sign_attack", 660},
      {nullptr, "sign_finish", 950},
      {"sign_warning_band.png", "sign_warning", 1220},
      {nullptr, "sign_combine", 1470},
  };
  const int sizes[][2] = {{640, 240}, {640, 240}, {680, 300}, {680, 260}, {460, 200}, {680, 260}};
  for (int lang = 0; lang < 2; ++lang) {
    const double x0 = lang * 720.0;
    for (int i = 0; i < 6; ++i) {
      const Row& row = rows[i];
      if (row.band) {
        const double bh = std::string(row.band) == "sign_band.png" ? 200 : 240;
        out.PaintSaved(cr, kSignDir + row.band, x0, row.y - bh / 2);
      }
      out.PaintSaved(cr, kSignDir + row.word + (lang ? "_ko.png" : ".png"), x0 + 360 - sizes[i][0] / 2.0,
                     row.y - sizes[i][1] / 2.0);
    }
  }
  out.AddPreview("signs", c);

  Canvas items(1200, 640);
  SetColor(items.cr(), Hex(0x1f2a4d));
  cairo_paint(items.cr());
  for (int lang = 0; lang < 2; ++lang)
    for (int i = 0; i < 4; ++i)
      out.PaintSaved(items.cr(), kSignDir + "item_" + kItems[i].name + (lang ? "_ko.png" : ".png"),
                     lang * 600, i * 160);
  out.AddPreview("item_letters", items);
}

// The pause screen as the layout places it (Cairo y = 1280 - layout y), English and Korean.
void PausePreview(Output& out) {
  Canvas c(1440, 1280);
  cairo_t* cr = c.cr();
  for (int lang = 0; lang < 2; ++lang) {
    const double x0 = lang * 720.0;
    const std::string ko = lang ? "_ko" : "";
    out.PaintSaved(cr, "Image/UI/Background/bg_pause.png", x0, 0);
    out.PaintSaved(cr, kSignDir + "pause_title" + ko + ".png", x0 + 360 - 280, 1280 - 1060 - 80);
    out.PaintSaved(cr, "Image/UI/Button/bt_resume_norm" + ko + ".png", x0 + 360 - 150, 1280 - 820 - 50);
    out.PaintSaved(cr, "Image/UI/Button/bt_exit_norm" + ko + ".png", x0 + 360 - 160, 1280 - 680 - 52);
    out.PaintSaved(cr, "Image/UI/Button/cb_option_sound.png", x0 + 250 - 90, 1280 - 440 - 90);
    out.PaintSaved(cr, "Image/UI/Button/cb_option_music_off.png", x0 + 470 - 90, 1280 - 440 - 90);
  }
  out.AddPreview("pause_scene", c);
}

}  // namespace

void PaintSigns(Output& out) {
  Band(out);
  BurstAndFlash(out);

  const WordStyle gold{Hex(0xfffbe0), Hex(0xffa81e), Hex(0xd2321e), Hex(0xff9a2a)};
  const WordStyle cyan{Hex(0xffffff), Hex(0x48d8ff), Hex(0x1d4fc8), Hex(0x3ab8ff)};
  const WordStyle fire{Hex(0xfff3c4), Hex(0xff5a1a), Hex(0x8c0e14), Hex(0xff3a1a)};
  const WordStyle finish{Hex(0xffffff), Hex(0xffc928), Hex(0x7a2ad0), Hex(0xffe14a)};
  const WordStyle alarm{Hex(0xffffff), Hex(0xff2a36), Hex(0x5a0008), Hex(0xff2030), 0.1};
  const WordStyle electric{Hex(0xffffff), Hex(0x6af0ff), Hex(0x2438c8), Hex(0x5ce8ff)};

  SaveWordPair(out, "sign_ready", 640, 240, {{"READY", 150}}, {{"준비", 150}}, 120, gold);
  SaveWordPair(out, "sign_start", 640, 240, {{"START!", 150}}, {{"시작!", 150}}, 120, cyan);
  SaveWordPair(out, "sign_attack", 680, 300, {{"ATTACK", 124, -58}, {"START!", 100, 66}},
               {{"공격 개시!", 128}}, 220, fire);
  SaveWordPair(out, "sign_finish", 680, 260, {{"FINISH!", 170}}, {{"피니시!", 170}}, 136, finish);
  SaveWordPair(out, "sign_warning", 460, 200, {{"WARNING", 128}}, {{"경고", 136}}, 104, alarm);
  SaveWordPair(out, "sign_combine", 680, 260, {{"COMBINE", 150}}, {{"합체", 170}}, 124, electric);
  for (const Item& item : kItems) {
    out.Save(kSignDir + "item_" + item.name + ".png", ItemPlate(item, item.en));
    out.Save(kSignDir + "item_" + item.name + "_ko.png", ItemPlate(item, item.ko));
  }
  HazardStrip(out);
  WarningBand(out);

  PauseBackdrop(out);
  SaveWordPair(out, "pause_title", 560, 160, {{"PAUSE", 120}}, {{"일시정지", 110}}, 96, cyan);

  SignPreview(out);
  PausePreview(out);
}

}  // namespace artgen
