// Pictures of the logo and title screens: the logo screen's backdrop and studio mark, the title's
// steel deck that the buttons stand on (the running city shows above it), the halo behind the title
// lettering, and the three round service buttons (sign in, achievements, the social page) in their
// normal, pressed and disabled looks.
#include <cmath>
#include <functional>

#include "art.h"

namespace artgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kTeal = Hex(0x35c6d0);
const Rgb kGold = Hex(0xffc23a);

// A lightning bolt filling a box of w x h with its top-left corner at (x, y).
void BoltPath(cairo_t* cr, double x, double y, double w, double h) {
  Poly(cr, {{x + w * 0.62, y},
            {x + w * 0.05, y + h * 0.56},
            {x + w * 0.44, y + h * 0.56},
            {x + w * 0.30, y + h},
            {x + w * 0.95, y + h * 0.38},
            {x + w * 0.55, y + h * 0.38},
            {x + w * 0.82, y}});
}

// A regular hexagon path of radius r centred at (cx, cy), flat side up.
void HexPath(cairo_t* cr, double cx, double cy, double r) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 6; ++i) {
    const double a = kPi / 3 * i;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  Poly(cr, pts);
}

// The logo screen: a deep night backdrop with a soft teal bloom, and the studio mark on its own.
void LogoArt(Output& out) {
  {
    const int w = 720, h = 1280;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    FillGradient(cr, 0, 0, 0, h, {{0, Hex(0x060914)}, {0.5, Hex(0x101a33)}, {1, Hex(0x060914)}});
    cairo_pattern_t* bloom = cairo_pattern_create_radial(w / 2.0, h * 0.47, 20, w / 2.0, h * 0.47, 520);
    cairo_pattern_add_color_stop_rgba(bloom, 0, kTeal.r, kTeal.g, kTeal.b, 0.28);
    cairo_pattern_add_color_stop_rgba(bloom, 1, kTeal.r, kTeal.g, kTeal.b, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, bloom);
    cairo_fill(cr);
    cairo_pattern_destroy(bloom);
    // faint circuit traces running out from the middle
    Rand rnd("logo backdrop");
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 26; ++i) {
      double x = rnd.Real(0, w), y = rnd.Real(0, h);
      cairo_move_to(cr, x, y);
      for (int k = 0; k < 3; ++k) {
        if (rnd.Chance(0.5)) {
          x += rnd.Real(-160, 160);
        } else {
          y += rnd.Real(-160, 160);
        }
        cairo_line_to(cr, x, y);
      }
      SetColor(cr, kTeal, 0.07);
      cairo_stroke(cr);
      Ellipse(cr, x, y, 4, 4);
      SetColor(cr, kTeal, 0.14);
      cairo_fill(cr);
    }
    out.Save("Image/UI/Background/bg_logo.png", c);
  }
  {  // the studio mark: a bolt in a hexagonal badge over the studio's name
    const int w = 520, h = 520;
    Canvas c(w, h);
    Canvas glow(w, h);
    HexPath(glow.cr(), w / 2.0, 200, 170);
    SetColor(glow.cr(), kTeal);
    cairo_fill(glow.cr());
    SoftPaint(c, glow, 30, kTeal, 0.55);
    cairo_t* cr = c.cr();
    HexPath(cr, w / 2.0, 200, 168);
    FillShaded(cr, Hex(0x26335e), 32, 368, 0.2, -0.35);
    Outline(cr, 6);
    HexPath(cr, w / 2.0, 200, 146);
    SetColor(cr, kTeal);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    HexPath(cr, w / 2.0, 200, 130);
    SetColor(cr, Hex(0x0d1428), 0.85);
    cairo_fill(cr);
    BoltPath(cr, w / 2.0 - 62, 92, 124, 216);
    FillShaded(cr, kGold, 92, 308, 0.45, -0.2);
    Outline(cr, 5);
    TextStyle t;
    t.size = 58;
    t.outline_width = 6;
    t.shadow = true;
    Text(cr, "VOLTARIS", w / 2.0, 425, t);
    t.size = 30;
    t.outline_width = 0;
    t.shadow = false;
    t.fill = Hex(0x9fe8ee);
    Text(cr, "G A M E   S T U D I O", w / 2.0, 484, t);
    out.Save("Image/UI/Image/logo_studio.png", c);
  }
}

// The title's lower half: a rooftop ledge where the city ends, then a riveted steel deck with a launch
// emblem behind the start button. Drawn 720 x 760: its top 40 points hide the city's lower seam.
void TitleDeck(Output& out) {
  const int w = 720, h = 760;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // the deck plate
  cairo_rectangle(cr, 0, 34, w, h - 34);
  FillGradient(cr, 0, 34, 0, h, {{0, Hex(0x2a3658)}, {0.35, Hex(0x1a2342)}, {1, Hex(0x0b0f1f)}});
  // plate seams and rivets
  for (double y : {210.0, 470.0, 700.0}) {
    cairo_rectangle(cr, 0, y, w, 3);
    SetColor(cr, Hex(0x05070f), 0.6);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, y + 3, w, 2);
    SetColor(cr, Hex(0x4a5a88), 0.35);
    cairo_fill(cr);
    for (double x = 30; x < w; x += 110) {
      Ellipse(cr, x, y + 16, 5, 5);
      FillRadial(cr, Hex(0x55648f), x - 2, y + 14, 6);
      cairo_new_path(cr);
    }
  }
  for (double x : {110.0, 610.0}) {
    cairo_rectangle(cr, x, 40, 3, h);
    SetColor(cr, Hex(0x05070f), 0.45);
    cairo_fill(cr);
  }
  // the launch emblem: concentric rings and spokes behind the start button
  const double ex = w / 2.0, ey = 230;
  cairo_save(cr);
  cairo_translate(cr, ex, ey);
  RayFan(cr, 24, 330, 0.035);
  SetColor(cr, kTeal, 0.06);
  cairo_fill(cr);
  cairo_restore(cr);
  for (int i = 0; i < 3; ++i) {
    const double r = 150 + i * 70.0;
    Ellipse(cr, ex, ey, r, r * 0.5);
    SetColor(cr, kTeal, 0.16 - i * 0.04);
    cairo_set_line_width(cr, 5 - i);
    cairo_stroke(cr);
  }
  RingGlow(c, ex, ey, 220, 110, 8, 14, kTeal, 0.25);
  // hazard stripes along the lower edge
  cairo_save(cr);
  cairo_rectangle(cr, 0, h - 34, w, 34);
  cairo_clip(cr);
  for (double x = -40; x < w + 40; x += 48) {
    Poly(cr, {{x, h + 0.0}, {x + 24, h - 34.0}, {x + 48, h - 34.0}, {x + 24, h + 0.0}});
    SetColor(cr, kGold, 0.55);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_rectangle(cr, 0, h - 36, w, 3);
  SetColor(cr, Hex(0x05070f), 0.8);
  cairo_fill(cr);
  // the rooftop ledge with its railing, lit by a teal line
  cairo_rectangle(cr, 0, 22, w, 26);
  FillShaded(cr, Hex(0x46557f), 22, 48, 0.3, -0.35);
  Outline(cr, 3);
  for (double x = 8; x < w; x += 36) {
    cairo_rectangle(cr, x, 0, 5, 24);
    SetColor(cr, Hex(0x1b2240));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, 0, w, 6);
  SetColor(cr, Hex(0x2b3558));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 48, w, 4);
  SetColor(cr, kTeal);
  cairo_fill(cr);
  Canvas line(w, h);
  cairo_rectangle(line.cr(), 0, 46, w, 8);
  SetColor(line.cr(), kTeal);
  cairo_fill(line.cr());
  SoftPaint(c, line, 12, kTeal, 0.6);
  out.Save("Image/UI/Background/bg_title_deck.png", c);
}

// The dark halo behind the title lettering, so it reads over any act's sky.
void TitleHalo(Output& out) {
  const int w = 720, h = 340;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // drawn squashed: a circle of the picture's width, scaled to its height
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, w / 2.0, 10, w / 2.0, w / 2.0, w / 2.0);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.03, 0.04, 0.1, 0.62);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 0.03, 0.04, 0.1, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.03, 0.04, 0.1, 0);
  cairo_save(cr);
  cairo_scale(cr, 1, double(h) / w);
  cairo_rectangle(cr, 0, 0, w, w);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(g);
  out.Save("Image/UI/Image/title_halo.png", c);
}

using Glyph = std::function<void(cairo_t*, double cx, double cy, double s)>;

// A gamepad: the player's game service account.
void GlyphPad(cairo_t* cr, double cx, double cy, double s) {
  RoundRect(cr, cx - s * 0.5, cy - s * 0.26, s, s * 0.52, s * 0.24);
  SetColor(cr, Hex(0xffffff));
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  cairo_rectangle(cr, cx - s * 0.34, cy - s * 0.04, s * 0.22, s * 0.08);
  cairo_rectangle(cr, cx - s * 0.27, cy - s * 0.11, s * 0.08, s * 0.22);
  SetColor(cr, Hex(0x22304f));
  cairo_fill(cr);
  Ellipse(cr, cx + s * 0.2, cy - s * 0.06, s * 0.06, s * 0.06);
  SetColor(cr, Hex(0xe8424e));
  cairo_fill(cr);
  Ellipse(cr, cx + s * 0.32, cy + s * 0.06, s * 0.06, s * 0.06);
  SetColor(cr, Hex(0x34c46a));
  cairo_fill(cr);
}

// A trophy: the achievements.
void GlyphTrophy(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx - s * 0.3, cy - s * 0.18, s * 0.13, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx + s * 0.3, cy - s * 0.18, s * 0.13, 0, 2 * kPi);
  // the handles: gold rings with an ink edge, half hidden behind the cup
  cairo_set_line_width(cr, s * 0.11);
  SetColor(cr, Hex(kInk));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, s * 0.06);
  SetColor(cr, Shade(kGold, -0.1));
  cairo_stroke(cr);
  cairo_move_to(cr, cx - s * 0.32, cy - s * 0.4);
  cairo_line_to(cr, cx + s * 0.32, cy - s * 0.4);
  cairo_curve_to(cr, cx + s * 0.3, cy, cx + s * 0.12, cy + s * 0.1, cx + s * 0.06, cy + s * 0.14);
  cairo_line_to(cr, cx + s * 0.06, cy + s * 0.26);
  cairo_line_to(cr, cx + s * 0.22, cy + s * 0.38);
  cairo_line_to(cr, cx - s * 0.22, cy + s * 0.38);
  cairo_line_to(cr, cx - s * 0.06, cy + s * 0.26);
  cairo_line_to(cr, cx - s * 0.06, cy + s * 0.14);
  cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.1, cx - s * 0.3, cy, cx - s * 0.32, cy - s * 0.4);
  cairo_close_path(cr);
  FillShaded(cr, kGold, cy - s * 0.4, cy + s * 0.38, 0.5, -0.2);
  Outline(cr, 2.5);
}

// Two speech bubbles with a heart: the game's social page.
void GlyphSocial(cairo_t* cr, double cx, double cy, double s) {
  RoundRect(cr, cx - s * 0.48, cy - s * 0.38, s * 0.7, s * 0.48, s * 0.16);
  Poly(cr, {{cx - s * 0.34, cy + s * 0.06}, {cx - s * 0.4, cy + s * 0.26}, {cx - s * 0.16, cy + s * 0.08}});
  SetColor(cr, Hex(0xd8e6ff));
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  RoundRect(cr, cx - s * 0.12, cy - s * 0.14, s * 0.62, s * 0.44, s * 0.16);
  Poly(cr, {{cx + s * 0.3, cy + s * 0.28}, {cx + s * 0.4, cy + s * 0.46}, {cx + s * 0.14, cy + s * 0.3}});
  SetColor(cr, Hex(0xffffff));
  cairo_fill_preserve(cr);
  Outline(cr, 2.5);
  const double hx = cx + s * 0.19, hy = cy + s * 0.06, r = s * 0.075;
  cairo_new_sub_path(cr);
  cairo_arc(cr, hx - r, hy - r * 0.3, r, kPi, 0);
  cairo_arc(cr, hx + r, hy - r * 0.3, r, kPi, 0);
  cairo_line_to(cr, hx, hy + r * 1.9);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xe8424e));
  cairo_fill(cr);
}

// A round service button of diameter d in one of three looks (0 normal, 1 pressed, 2 disabled).
Canvas RoundButton(int d, Rgb face, const Glyph& glyph, int look) {
  Canvas c(d, d + 8);
  cairo_t* cr = c.cr();
  const double r = d / 2.0 - 4, cx = d / 2.0, depth = 7, sink = look == 1 ? depth - 2 : 0;
  if (look == 2) face = Mix(Grey(face), Hex(0x8a8d99), 0.4);
  if (look == 1) face = Shade(face, -0.12);
  Ellipse(cr, cx, r + 4 + depth, r, r);
  SetColor(cr, Shade(face, -0.45));
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  const double cy = r + 4 + sink;
  Ellipse(cr, cx, cy, r, r);
  FillRadial(cr, face, cx - r * 0.3, cy - r * 0.4, r * 1.5, 0.3, -0.25);
  Outline(cr, 3);
  Ellipse(cr, cx, cy, r - 8, r - 8);
  SetColor(cr, Hex(0xffffff), 0.35);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  Ellipse(cr, cx, cy - r * 0.45, r * 0.62, r * 0.34);
  SetColor(cr, Hex(0xffffff), look == 2 ? 0.1 : 0.25);
  cairo_fill(cr);
  glyph(cr, cx, cy, r * 1.1);
  if (look == 2) {
    Ellipse(cr, cx, cy, r, r);
    SetColor(cr, Hex(0x6a6d7a), 0.45);
    cairo_fill(cr);
  }
  return c;
}

void ServiceButtons(Output& out) {
  struct Service {
    const char* id;
    Rgb face;
    Glyph glyph;
  };
  const Service services[] = {{"signin", Hex(0x34c46a), GlyphPad},
                              {"achievement", Hex(0x8a5cd8), GlyphTrophy},
                              {"social", Hex(0x3a7fe0), GlyphSocial}};
  const char* looks[3] = {"norm", "press", "dis"};
  for (const Service& service : services) {
    for (int look = 0; look < 3; ++look) {
      out.Save(std::string("Image/UI/Button/bt_round_") + service.id + "_" + looks[look] + ".png",
               RoundButton(116, service.face, service.glyph, look));
    }
  }
}

// How the title reads as a whole: the city's sky over the deck, the lettering and the buttons.
void TitlePreview(Output& out) {
  const int w = 720, h = 1280;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const ActPalette& p = Palette(0);
  cairo_rectangle(cr, 0, 0, w, 600);
  FillGradient(cr, 0, 0, 0, 600, {{0, p.sky_top}, {1, p.sky_low}});
  out.PaintSaved(cr, "Image/UI/Background/bg_title_deck.png", 0, h - 760);
  out.PaintSaved(cr, "Image/UI/Image/title_halo.png", 0, 270 - 170);
  out.PaintSaved(cr, "Image/UI/Image/title_logo.png", 40, 150);
  out.PaintSaved(cr, "Image/UI/Button/bt_start_norm.png", 200, 640);
  out.PaintSaved(cr, "Image/UI/Button/bt_option_norm.png", 200, 800);
  out.PaintSaved(cr, "Image/UI/Button/bt_exit_norm.png", 200, 930);
  out.PaintSaved(cr, "Image/UI/Button/bt_round_signin_norm.png", 40, 1120);
  out.PaintSaved(cr, "Image/UI/Button/bt_round_social_norm.png", 564, 1120);
  out.AddPreview("title", c);
}

}  // namespace

void PaintFrontMenus(Output& out) {
  LogoArt(out);
  TitleDeck(out);
  TitleHalo(out);
  ServiceButtons(out);
  TitlePreview(out);
}

}  // namespace artgen
