// The city view behind the battle: per act, five foreground buildings, two self-tiling skyline rows, two
// sky pictures that tile with each other, the road under the board with its kerb strip, the sky of the
// robot's joint close-up, and the concrete fragments that fly when something is smashed.
#include <cmath>

#include "art.h"

namespace artgen {
namespace {

// PaintCity builds the scenery act by act: it saves the buildings, the two skyline rows, the pair
// of skies, the road with its kerb and the joint sky, and ends with Preview, which puts pictures
// back together by path and so has to come after them. The act number picks the palette, the
// letter or word in the file name and the branches taken inside the functions. Random details come
// from a Rand seeded with a name and a number, so the pictures do not disturb one another; within
// one picture, an added or removed draw changes what follows it.
const Rgb kInkC = Hex(kInk);
constexpr int kViewW = 720;
// The 555 points of sky and the 525 of road add up to the 1080-point height of the Preview canvas.
constexpr int kSkyH = 555;
const char kLetter[3] = {'b', 'd', 's'};

// Fills the path the caller has just laid and uses it up. The stops run from 0 at y0 to 1 at y1,
// so {0.55, colour} over a sky 555 high sits at about y = 305.
void VerticalGradient(cairo_t* cr, double y0, double y1, const std::vector<std::pair<double, Rgb>>& stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgb(p, t, c.r, c.g, c.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Star(cairo_t* cr, double x, double y, double r, double a) {
  Ellipse(cr, x, y, r, r);
  SetColor(cr, Hex(0xffffff), a);
  cairo_fill(cr);
  // Larger stars also get a cross of light, three radii long each way and half as strong. A radius
  // of 3, as on the comet's head, gives arms of 9 points.
  if (r > 1.4) {
    cairo_move_to(cr, x - r * 3, y);
    cairo_line_to(cr, x + r * 3, y);
    cairo_move_to(cr, x, y - r * 3);
    cairo_line_to(cr, x, y + r * 3);
    SetColor(cr, Hex(0xffffff), a * 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

void Cloud(Canvas& c, double x, double y, double w, Rgb col, double a) {
  // The three puffs are merged in solid white on a canvas of their own and tinted once, so their
  // overlaps do not show up as denser patches. Sizes scale with w: for w = 200 the base reaches
  // 100 points to either side of x, which callers must allow for near the picture's edges.
  Canvas shape(c.width(), c.height());
  cairo_t* cr = shape.cr();
  SetColor(cr, Hex(0xffffff));
  Ellipse(cr, x, y, w * 0.5, w * 0.12);
  cairo_fill(cr);
  Ellipse(cr, x - w * 0.15, y - w * 0.08, w * 0.2, w * 0.13);
  cairo_fill(cr);
  Ellipse(cr, x + w * 0.1, y - w * 0.12, w * 0.22, w * 0.17);
  cairo_fill(cr);
  SoftPaint(c, shape, 4, col, a);
}

// Sky: the same gradient on both pictures, with decoration kept clear of the edges so they tile.
void Sky(Output& out, int act, int which) {
  const ActPalette& p = Palette(act);
  Canvas c(kViewW, kSkyH);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, kViewW, kSkyH);
  VerticalGradient(cr, 0, kSkyH, {{0, p.sky_top}, {0.55, p.sky_mid}, {1, p.sky_low}});
  // The seed names the act and the picture, so the two skies of an act get different details over
  // the same gradient.
  Rand rnd("sky" + std::to_string(act) + std::to_string(which));
  int stars = act == 0 ? 70 : act == 2 ? 220 : 0;
  for (int i = 0; i < stars; ++i) {
    // y is drawn ahead of the call because it is used twice, for the place and for the fade. The
    // city's stars stay above y = 250 or so, while the space sky spreads them almost to the
    // bottom.
    double y = rnd.Real(4, kSkyH * (act == 2 ? 0.95 : 0.45));
    // Stars weaken towards the horizon: the factor is 1 at the top and 0.7 halfway down, on top of
    // the random strength.
    Star(cr, rnd.Real(4, kViewW - 4), y, rnd.Real(0.6, 1.8), rnd.Real(0.3, 0.9) * (1 - y / kSkyH * 0.6));
  }
  if (act == 0) {
    if (which == 0) {  // moon
      Canvas glow(kViewW, kSkyH);
      Ellipse(glow.cr(), 520, 120, 44, 44);
      SetColor(glow.cr(), Hex(0xffffff));
      cairo_fill(glow.cr());
      SoftPaint(c, glow, 40, Hex(0xfff4c8), 0.6);
      Ellipse(cr, 520, 120, 40, 40);
      FillRadial(cr, Hex(0xfff1c0), 505, 105, 50, 0.4, -0.15);
      // FillRadial leaves the moon's disc in the path. Without this reset the crater colour would
      // be filled over the whole moon.
      cairo_new_path(cr);
      Ellipse(cr, 508, 130, 7, 6);
      Ellipse(cr, 532, 108, 5, 5);
      SetColor(cr, Hex(0xe8d8a0), 0.7);
      cairo_fill(cr);
    }
    for (int i = 0; i < 4; ++i)
      Cloud(c, rnd.Real(140, 580), rnd.Real(200, 380), rnd.Real(150, 240), Hex(0xf0a0b8), 0.25);
  } else if (act == 1) {
    if (which == 0) {
      Canvas glow(kViewW, kSkyH);
      Ellipse(glow.cr(), 200, 140, 70, 70);
      SetColor(glow.cr(), Hex(0xffffff));
      cairo_fill(glow.cr());
      SoftPaint(c, glow, 60, Hex(0xfff6d0), 0.8);
      Ellipse(cr, 200, 140, 56, 56);
      FillRadial(cr, Hex(0xfff4c0), 190, 130, 60, 0.5, 0);
    }
    // heat haze bands
    for (int i = 0; i < 5; ++i) {
      cairo_rectangle(cr, 0, 330 + i * 36, kViewW, 6);
      SetColor(cr, Hex(0xffffff), 0.07);
      cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i)
      Cloud(c, rnd.Real(160, 560), rnd.Real(120, 300), rnd.Real(180, 260), Hex(0xffffff), 0.35);
    for (int i = 0; i < 4; ++i) {  // distant birds
      double x = rnd.Real(60, 660), y = rnd.Real(80, 260);
      cairo_move_to(cr, x - 8, y);
      cairo_curve_to(cr, x - 5, y - 5, x - 2, y - 4, x, y);
      cairo_curve_to(cr, x + 2, y - 4, x + 5, y - 5, x + 8, y);
      Outline(cr, 2, Hex(0x7a3c1a));
    }
  } else {
    // nebula wisps
    for (int i = 0; i < 3; ++i)
      Cloud(c, rnd.Real(180, 540), rnd.Real(150, 450), rnd.Real(260, 360), Hex(0x3ee8ff), 0.12);
    for (int i = 0; i < 2; ++i)
      Cloud(c, rnd.Real(180, 540), rnd.Real(150, 450), rnd.Real(260, 360), Hex(0xff6ad5), 0.12);
    if (which == 0) {  // ringed planet
      double cx = 470, cy = 150;
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, -0.35);
      // The ring is painted in two passes around the planet: first the whole ring, then the planet
      // on top, which hides the middle of it, then the front half once more.
      Ellipse(cr, 0, 0, 110, 22);
      Outline(cr, 9, Hex(0xb8a0ff));
      cairo_restore(cr);
      Ellipse(cr, cx, cy, 62, 62);
      FillRadial(cr, Hex(0x7a5cff), cx - 22, cy - 24, 80, 0.35, -0.4);
      // The planet's disc is still in the path and would become part of the clip below, so it is
      // cleared first.
      cairo_new_path(cr);
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, -0.35);
      // In the tilted frame the ring's front half is the part with y above 0. The box reaches 130
      // sideways and 40 down, enough for the ring's outer edge at 114.5 and 26.5.
      cairo_rectangle(cr, -130, 0, 260, 40);
      cairo_clip(cr);
      Ellipse(cr, 0, 0, 110, 22);
      Outline(cr, 9, Hex(0xd6c8ff));
      cairo_restore(cr);
    } else {  // small moon and a comet
      Ellipse(cr, 220, 110, 26, 26);
      FillRadial(cr, Hex(0x3ee8ff), 212, 100, 34, 0.4, -0.5);
      cairo_new_path(cr);
      cairo_move_to(cr, 520, 230);
      cairo_line_to(cr, 640, 170);
      SetColor(cr, Hex(0xffffff), 0.5);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      Star(cr, 520, 230, 3, 1);
    }
  }
  // Two pictures per act number the files 0 to 5: act 2 with which = 1 gives 5.
  out.Save("Image/Sky/background_sky" + std::to_string(act * 2 + which) + ".png", c);
}

// Windows in a grid, some lit, inside (x, y, w, h).
void Windows(cairo_t* cr, Rand& rnd, double x, double y, double w, double h, double ww, double wh, double gx,
             double gy, Rgb lit, Rgb dark, double lit_chance) {
  // A window is drawn when it fits completely, so an area that is too small or negative yields
  // none. With x = 20, w = 110, ww = 10 and gx = 6, the columns start at 20, 36 and so on up to
  // 116, seven in all. One random draw is spent per window, so a changed grid shifts the draws
  // that come after it.
  for (double yy = y; yy + wh <= y + h; yy += wh + gy)
    for (double xx = x; xx + ww <= x + w; xx += ww + gx) {
      cairo_rectangle(cr, xx, yy, ww, wh);
      SetColor(cr, rnd.Chance(lit_chance) ? lit : dark);
      cairo_fill(cr);
    }
}

// A skyline row that tiles with itself: shapes are drawn at x and at x - width.
void Skyline(Output& out, int act, bool near) {
  const ActPalette& p = Palette(act);
  int h = near ? 300 : 380;
  Canvas c(kViewW, h);
  cairo_t* cr = c.cr();
  Rand rnd(std::string("skyline") + std::to_string(act) + (near ? "n" : "f"));
  Rgb base = near ? p.near : p.far;
  // The far row's lit windows are mixed halfway into the wall colour, which makes them dimmer than
  // the near row's.
  Rgb lit = near ? p.glow : Mix(p.glow, p.far, 0.5);
  Rgb dark = Shade(base, -0.25);
  double x = 0;
  while (x < kViewW) {
    double w = rnd.Real(near ? 50 : 60, near ? 110 : 140);
    // The last block is cut to what is left, so the row ends at the picture's edge and no slot
    // runs across the seam.
    if (x + w > kViewW) w = kViewW - x;
    double top = rnd.Real(near ? 40 : 20, near ? 200 : 260);
    // Shapes that stay inside their slot fall off the left side in the shifted pass. The mesas
    // spill over: the foot of the last one reaches x = 736, and its shifted copy brings those 16
    // points back at the left edge.
    for (double shift : {0.0, -static_cast<double>(kViewW)}) {
      double bx = x + shift;
      cairo_new_path(cr);
      if (act == 0) {
        cairo_rectangle(cr, bx, top, w - 4, h - top);
        if (rnd.Chance(0.3)) cairo_rectangle(cr, bx + w / 2 - 2, top - 30, 3, 30);  // antenna
      } else if (act == 1) {
        if (near && rnd.Chance(0.35)) {  // domed house
          cairo_rectangle(cr, bx, top + 20, w - 4, h - top);
          Ellipse(cr, bx + (w - 4) / 2, top + 20, (w - 4) / 2.6, 26);
        } else if (!near) {  // mesa
          // The foot is wider than the slot, by 20 points on the left and 16 on the right, so
          // neighbouring mesas merge into one ridge.
          RoundPoly(cr,
                    {{bx - 20, static_cast<double>(h)},
                     {bx + 10, top},
                     {bx + w - 14, top + 6},
                     {bx + w + 16, static_cast<double>(h)}},
                    10);
        } else {
          cairo_rectangle(cr, bx, top, w - 4, h - top);
        }
      } else {
        if (rnd.Chance(0.4)) {  // tower with a saucer top
          cairo_rectangle(cr, bx + w * 0.35, top, w * 0.3, h - top);
          Ellipse(cr, bx + w / 2, top, w * 0.45, 10);
        } else {
          RoundRect(cr, bx, top, w - 6, h - top + 20, near ? 14 : 30);
        }
      }
      SetColor(cr, base);
      cairo_fill(cr);
      if (near || act != 1) {
        // The windows get a generator of their own, seeded by a single draw. However many windows
        // fit, the main sequence moves on by one here, so a new window size does not reshape the
        // rest of the row.
        Rand win(rnd.Next());
        if (act == 1 && !near) continue;
        Windows(cr, win, bx + 8, top + 14, w - 20, h - top - 20, near ? 6 : 4, near ? 8 : 5, near ? 7 : 6,
                near ? 9 : 8, lit, dark, act == 1 ? 0.15 : 0.35);
      }
    }
    x += w;
  }
  // a haze line at the foot so the rows sit in air
  cairo_rectangle(cr, 0, h - 60, kViewW, 60);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, h - 60, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, p.sky_low.r, p.sky_low.g, p.sky_low.b, 0);
  // The haze is stronger on the far row, 0.45 against 0.25, so that row sinks further into the sky
  // colour.
  cairo_pattern_add_color_stop_rgba(g, 1, p.sky_low.r, p.sky_low.g, p.sky_low.b, near ? 0.25 : 0.45);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  std::string name =
      std::string("Image/Building/object_") + kLetter[act] + (near ? "_middle_0.png" : "_last_0.png");
  out.Save(name, c);
}

// ---- foreground buildings ----

struct Bld {
  int w, h;
};
// Indexed by (i + act) % 5, so the same building number has a different size in another act:
// number 2 is 150 x 360 in act 0 and 240 x 210 in act 1. The drawing functions therefore work from
// w and h; Preview repeats the formula and has to stay in step.
const Bld kSizes[5] = {{170, 300}, {220, 250}, {150, 360}, {240, 210}, {190, 320}};

void CityBuilding(cairo_t* cr, int i, int w, int h, Rand& rnd) {
  const ActPalette& p = Palette(0);
  const uint32_t walls[5] = {0x4d6fa8, 0xb86a52, 0x3b8f9a, 0x8a7fb0, 0x5a6b85};
  Rgb wall = Hex(walls[i]);
  // The shop's roof is lower because its sign stands on top, from top - 34 to top - 10, that is y
  // = 12 to 36.
  double top = i == 3 ? 46 : 20;
  if (i == 2) {  // glass tower with a spire
    RoundPoly(cr, {{10, h - 2.0}, {10, 60}, {w / 2.0, 24}, {w - 10.0, 60}, {w - 10.0, h - 2.0}}, 4);
    FillShadedX(cr, wall, 10, w - 10, 0.35, -0.3);
    Outline(cr, 3);
    cairo_move_to(cr, w / 2.0, 24);
    cairo_line_to(cr, w / 2.0, 2);
    Outline(cr, 3);
    // The floor lines and the window rows below share a step of 14. Lines fall at 70 and 84 and
    // the first windows at 74 to 82, so the glass sits between the lines; change both steps
    // together.
    for (int y = 70; y < h - 10; y += 14) {
      cairo_move_to(cr, 14, y);
      cairo_line_to(cr, w - 14, y);
    }
    SetColor(cr, Hex(0xb8f0ff), 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Rand win(rnd.Next());
    Windows(cr, win, 20, 74, w - 40, h - 90, 10, 8, 6, 6, p.glow, Shade(wall, -0.35), 0.3);
    return;
  }
  RoundRect(cr, 8, top, w - 16, h - top - 2, 4);
  FillShadedX(cr, wall, 8, w - 8, 0.2, -0.3);
  Outline(cr, 3);
  // cornice
  RoundRect(cr, 2, top - 8, w - 4, 14, 3);
  FillShaded(cr, Shade(wall, -0.3), top - 8, top + 6);
  Outline(cr, 3);
  Rand win(rnd.Next());
  if (i == 3) {  // shop: awning and big window
    // At 240 x 210 this leaves room for a single row of six windows above the awning.
    Windows(cr, win, 24, top + 22, w - 48, h - top - 120, 22, 26, 12, 14, p.glow, Shade(wall, -0.4), 0.45);
    double ay = h - 92;
    for (int k = 0; k < 8; ++k) {
      // The awning is eight strips of an eighth of its width, red first: 26.5 points each when w
      // is 240.
      cairo_rectangle(cr, 14 + k * (w - 28) / 8.0, ay, (w - 28) / 8.0, 20);
      SetColor(cr, k % 2 ? Hex(0xffffff) : Hex(0xe8323c));
      cairo_fill(cr);
    }
    cairo_rectangle(cr, 14, ay, w - 28, 20);
    Outline(cr, 2.5);
    RoundRect(cr, 26, ay + 28, w - 52, 58, 3);
    FillShaded(cr, Hex(0x9fd8f0), ay + 28, ay + 86, 0.3, -0.3);
    Outline(cr, 2.5);
    RoundRect(cr, w / 2.0 - 40, top - 34, 80, 24, 5);
    FillShaded(cr, Hex(0xffd23a), top - 34, top - 10);
    Outline(cr, 2.5);
    TextStyle t;
    t.size = 15;
    t.fill = kInkC;
    Text(cr, "MART", w / 2.0, top - 22, t);
    return;
  }
  // The grid ends at h - 52, 8 points above the door's top edge at h - 44.
  Windows(cr, win, 22, top + 18, w - 44, h - top - 70, i == 1 ? 18 : 14, i == 1 ? 20 : 18, 10, 12, p.glow,
          Shade(wall, -0.4), 0.4);
  // door
  RoundRect(cr, w / 2.0 - 16, h - 44, 32, 42, 4);
  FillShaded(cr, Hex(0x2b2838), h - 44, h);
  Outline(cr, 2.5);
  if (i == 4) {  // water tower on the roof
    cairo_rectangle(cr, w - 70, top - 50, 4, 42);
    cairo_rectangle(cr, w - 44, top - 50, 4, 42);
    SetColor(cr, kInkC);
    cairo_fill(cr);
    RoundRect(cr, w - 78, top - 84, 46, 40, 6);
    FillShadedX(cr, Hex(0xa0704a), w - 78, w - 32);
    Outline(cr, 3);
    Poly(cr, {{w - 82.0, top - 84}, {w - 55.0, top - 104}, {w - 28.0, top - 84}});
    FillShaded(cr, Hex(0x7a4a30), top - 104, top - 84);
    Outline(cr, 3);
  } else if (i == 0) {  // roof antenna with a red light
    cairo_move_to(cr, w * 0.3, top - 8);
    cairo_line_to(cr, w * 0.3, 0);
    Outline(cr, 3);
    Ellipse(cr, w * 0.3, 2, 4, 4);
    SetColor(cr, Hex(0xff4d5e));
    cairo_fill(cr);
  }
}

void DesertBuilding(cairo_t* cr, int i, int w, int h, Rand& rnd) {
  const ActPalette& p = Palette(1);
  const uint32_t walls[5] = {0xe0a86a, 0xd08a52, 0xeac088, 0xc9783e, 0xd9a066};
  Rgb wall = Hex(walls[i]);
  Rand win(rnd.Next());
  // Lays out rows of arched openings 46 apart and stops before one would reach y1. With w = 220,
  // y0 = 60, y1 = 190 and ww = 20 it makes three rows of five. Openings are 30 tall, so ww / 2 has
  // to stay below that for the sides to have some length.
  auto arch_windows = [&](double y0, double y1, double ww) {
    for (double y = y0; y + 30 < y1; y += 46)
      for (double x = 24; x + ww < w - 20; x += ww + 16) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + 30);
        cairo_line_to(cr, x, y + ww / 2);
        // With y growing downwards, the sweep from pi to 2 pi passes over the top, joining the
        // left side to the right one as a round arch.
        cairo_arc(cr, x + ww / 2, y + ww / 2, ww / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + ww, y + 30);
        cairo_close_path(cr);
        SetColor(cr, win.Chance(0.3) ? p.glow : Shade(wall, -0.5));
        cairo_fill(cr);
      }
  };
  if (i == 2) {  // minaret tower
    RoundRect(cr, w / 2.0 - 34, 70, 68, h - 72, 4);
    FillShadedX(cr, wall, w / 2.0 - 34, w / 2.0 + 34);
    Outline(cr, 3);
    RoundRect(cr, w / 2.0 - 46, 60, 92, 16, 3);
    FillShaded(cr, Shade(wall, -0.3), 60, 76);
    Outline(cr, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2.0 - 30, 60);
    // Both curves have their control point straight below the tip at y = 4, so the sides run
    // upwards into it and the dome ends in a sharp point.
    cairo_curve_to(cr, w / 2.0 - 30, 20, w / 2.0, 20, w / 2.0, 4);
    cairo_curve_to(cr, w / 2.0, 20, w / 2.0 + 30, 20, w / 2.0 + 30, 60);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x2fa8a0), 4, 60);
    Outline(cr, 3);
    for (double y = 96; y < h - 40; y += 54) {
      cairo_new_path(cr);
      cairo_move_to(cr, w / 2.0 - 9, y + 30);
      cairo_line_to(cr, w / 2.0 - 9, y + 9);
      cairo_arc(cr, w / 2.0, y + 9, 9, M_PI, 2 * M_PI);
      cairo_line_to(cr, w / 2.0 + 9, y + 30);
      cairo_close_path(cr);
      SetColor(cr, Shade(wall, -0.5));
      cairo_fill(cr);
    }
    return;
  }
  // The domed house has a lower roof to make room for the dome. With w = 150 the radius is 48, so
  // the dome rises from y = 84 to 36 and the ball on it is centred at 28.
  double top = i == 1 ? 80 : 30;
  RoundRect(cr, 8, top, w - 16, h - top - 2, 10);
  FillShadedX(cr, wall, 8, w - 8, 0.25, -0.3);
  Outline(cr, 3);
  if (i == 1) {  // dome
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0, top + 4, w * 0.32, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillRadial(cr, Hex(0x2fa8a0), w / 2.0 - 20, top - 40, w * 0.4, 0.4, -0.3);
    Outline(cr, 3);
    Ellipse(cr, w / 2.0, top - w * 0.32 - 4, 6, 6);
    SetColor(cr, Hex(0xffd23a));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
  } else {
    // flat roof with beams sticking out
    for (double x = 20; x < w - 20; x += 30) {
      RoundRect(cr, x, top + 10, 10, 8, 2);
      SetColor(cr, Hex(0x6a4428));
      cairo_fill_preserve(cr);
      Outline(cr, 2);
    }
  }
  arch_windows(top + 30, h - 60, i == 3 ? 26 : 20);
  if (i == 3) {  // market awning
    // The awning is painted after the windows and so hangs in front of those that reach down to
    // it.
    Poly(cr, {{4, h - 70.0}, {w - 4.0, h - 70.0}, {w - 20.0, h - 46.0}, {20, h - 46.0}});
    FillShaded(cr, Hex(0x3fa0d8), h - 70, h - 46);
    Outline(cr, 2.5);
  }
  if (i == 4) {  // water tank on stilts
    cairo_rectangle(cr, w - 66, top - 40, 4, 40);
    cairo_rectangle(cr, w - 38, top - 40, 4, 40);
    SetColor(cr, kInkC);
    cairo_fill(cr);
    RoundRect(cr, w - 74, top - 76, 48, 38, 18);
    FillShadedX(cr, Hex(0xb0b8c4), w - 74, w - 26);
    Outline(cr, 3);
  }
  RoundRect(cr, w / 2.0 - 16, h - 46, 32, 44, 14);
  FillShaded(cr, Hex(0x5a3420), h - 46, h);
  Outline(cr, 2.5);
}

void SpaceBuilding(cairo_t* cr, int i, int w, int h, Rand& rnd) {
  const ActPalette& p = Palette(2);
  const uint32_t walls[5] = {0x5a5f8a, 0x6b4f9a, 0x44507a, 0x7a6aa8, 0x4d6890};
  Rgb wall = Hex(walls[i]);
  Rand win(rnd.Next());
  // Strokes one line twice for a glow: a wide, faint pass and then a thin, bright core. The first
  // stroke keeps the path so that the second can reuse it.
  auto neon = [&](double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColor(cr, p.accent, 0.35);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    SetColor(cr, p.glow);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  };
  if (i == 1 || i == 3) {  // habitat dome
    // The dome stands on the base at h - 70 and rises by r, so r must stay below h - 70. The two
    // dome sizes keep to this: 240 x 210 gives 110 against 140, and 170 x 300 gives 75 against
    // 230.
    double r = w / 2.0 - 10;
    RoundRect(cr, 8, h - 70, w - 16, 68, 8);
    FillShadedX(cr, wall, 8, w - 8);
    Outline(cr, 3);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2.0, h - 70, r, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(w / 2.0 - r * 0.4, h - 70 - r * 0.6, 4, w / 2.0, h - 70, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.25, 0.65, 0.85, 0.75);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Outline(cr, 3);
    for (int k = 1; k < 4; ++k) {
      cairo_new_path(cr);
      // Three arcs at a quarter, half and three quarters of the radius rib the glass.
      cairo_arc(cr, w / 2.0, h - 70, r * k / 4, M_PI, 2 * M_PI);
      SetColor(cr, Hex(0xffffff), 0.35);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
    // little tree shapes inside: a garden dome
    for (int k = 0; k < 3; ++k) {
      // The trees are 16 points in half height and centred at h - 86, so they touch the dome's
      // floor at h - 70.
      Ellipse(cr, w / 2.0 - 40 + k * 40, h - 86, 14, 16);
      SetColor(cr, Hex(0x4fd3a0), 0.8);
      cairo_fill(cr);
    }
    neon(14, h - 40.0, w - 14.0, h - 40.0);
    if (i == 3) {  // radar dish
      cairo_save(cr);
      cairo_translate(cr, w - 40, h - 70 - r * 0.8);
      cairo_rotate(cr, -0.5);
      cairo_new_path(cr);
      // The half turn from 0 to pi gives a bowl that opens upwards; the rotation set above then
      // tips it to one side.
      cairo_arc(cr, 0, 0, 28, 0, M_PI);
      cairo_close_path(cr);
      FillShaded(cr, Hex(0xd6d9e8), 0, 28);
      Outline(cr, 3);
      cairo_restore(cr);
    }
    return;
  }
  // towers
  double top = 40;
  if (i == 2) {  // crystal spire
    RoundPoly(cr, {{w / 2.0, 4}, {w - 30.0, 120}, {w - 20.0, h - 2.0}, {20, h - 2.0}, {30, 120}}, 6);
    FillShadedX(cr, Hex(0x8a6ad8), 20, w - 20, 0.4, -0.3);
    Outline(cr, 3);
    neon(w / 2.0, 20, w / 2.0, h - 20.0);
    Windows(cr, win, 38, 130, w - 76, h - 150, 8, 10, 8, 10, p.glow, Shade(wall, -0.35), 0.5);
    return;
  }
  RoundRect(cr, 14, top, w - 28, h - top - 2, 18);
  FillShadedX(cr, wall, 14, w - 14, 0.3, -0.35);
  Outline(cr, 3);
  // The flat oval is centred on the tower's top edge and painted over it, which turns the straight
  // edge into a round roof seen slightly from above.
  Ellipse(cr, w / 2.0, top, w / 2.0 - 2, 16);
  FillShaded(cr, Shade(wall, 0.2), top - 16, top + 16);
  Outline(cr, 3);
  cairo_move_to(cr, w / 2.0, top - 14);
  cairo_line_to(cr, w / 2.0, 4);
  Outline(cr, 3);
  Ellipse(cr, w / 2.0, 6, 5, 5);
  SetColor(cr, p.accent);
  cairo_fill(cr);
  // The windows lie between the two neon lines: they start 8 points below the upper one and end at
  // h - 30, 6 above the lower one.
  Windows(cr, win, 30, top + 30, w - 60, h - top - 60, 12, 8, 8, 12, p.glow, Shade(wall, -0.4), 0.45);
  neon(16, top + 22, w - 16.0, top + 22);
  neon(16, h - 24.0, w - 16.0, h - 24.0);
}

void Buildings(Output& out, int act) {
  for (int i = 0; i < 5; ++i) {
    int w = kSizes[(i + act) % 5].w, h = kSizes[(i + act) % 5].h;
    Canvas c(w, h);
    // One generator per building, so reworking one leaves the random details of the others as they
    // were.
    Rand rnd("building" + std::to_string(act) + std::to_string(i));
    if (act == 0)
      CityBuilding(c.cr(), i, w, h, rnd);
    else if (act == 1)
      DesertBuilding(c.cr(), i, w, h, rnd);
    else
      SpaceBuilding(c.cr(), i, w, h, rnd);
    out.Save(std::string("Image/Building/object_") + kLetter[act] + "_" + std::to_string(i) + ".png", c);
  }
}

// ---- road under the board: five lanes of 105 points, tiling with itself ----

void Road(Output& out, int act) {
  // The height is 5 lanes of 105 points, the height of a car picture, so a car cell fits a lane
  // exactly.
  const int w = kViewW, h = 525;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  const uint32_t asphalt[3] = {0x3b3f4f, 0x8a6a4a, 0x1e1a3a};
  Rgb base = Hex(asphalt[act]);
  cairo_rectangle(cr, 0, 0, w, h);
  VerticalGradient(cr, 0, h, {{0, Shade(base, -0.15)}, {1, Shade(base, 0.08)}});
  Rand rnd("road" + std::to_string(act));
  // grain
  for (int i = 0; i < 900; ++i) {
    // The specks have a radius of at most 1.6 and keep 2 points away from the sides, so none is
    // cut at the seam.
    Ellipse(cr, rnd.Real(2, w - 2), rnd.Real(0, h), rnd.Real(0.6, 1.6), rnd.Real(0.6, 1.4));
    SetColor(cr, rnd.Chance(0.5) ? Hex(0xffffff) : Hex(0x000000), 0.06);
    cairo_fill(cr);
  }
  if (act == 2) {  // metal deck panels
    for (int x = 0; x < w; x += 90) {
      cairo_move_to(cr, x + 0.5, 0);
      cairo_line_to(cr, x + 0.5, h);
    }
    SetColor(cr, Hex(0x000000), 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // lane dividers every 105 points: dashes with a period that divides the tile width
  for (int lane = 1; lane < 5; ++lane) {
    double y = lane * 105.0;
    // 720 holds nine periods of 80. A dash covers x + 10 to x + 54, so none touches the edge and
    // the spacing carries on into the next tile.
    for (int x = 0; x < w; x += 80) {
      RoundRect(cr, x + 10, y - 3, 44, 6, 3);
      // In space a dash is drawn as a faint glow and then a brighter core inset within it. The
      // branch fills the glow itself and leaves the core for the shared fill below, which paints
      // the plain dash in the other acts.
      if (act == 2) {
        SetColor(cr, Hex(0x3ee8ff), 0.35);
        cairo_fill(cr);
        RoundRect(cr, x + 12, y - 1.5, 40, 3, 1.5);
        SetColor(cr, Hex(0xb8f6ff), 0.9);
      } else {
        SetColor(cr, act == 0 ? Hex(0xf0f0e8) : Hex(0xfff0c8), 0.75);
      }
      cairo_fill(cr);
    }
  }
  // soft shade at the top where the kerb throws its shadow
  cairo_rectangle(cr, 0, 0, w, 24);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 24);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  const char* names[3] = {"city", "desert", "space"};
  out.Save(std::string("Image/Road/object_road_") + names[act] + ".png", c);

  // The kerb strip drawn along the road's top edge.
  const int sh = 40;
  Canvas s(w, sh);
  // From here cr draws on the strip; the road picture has already been saved.
  cr = s.cr();
  const uint32_t kerb[3] = {0x9aa3b5, 0xd9b07a, 0x4a4478};
  Rgb k = Hex(kerb[act]);
  cairo_rectangle(cr, 0, 0, w, sh - 10);
  FillShaded(cr, k, 0, sh - 10, 0.2, -0.2);
  // FillShaded leaves the slab's outline in the path, and it would be stroked along with the
  // joints if it were not cleared.
  cairo_new_path(cr);
  for (int x = 0; x < w; x += 60) {  // paving joints / rails
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, sh - 10);
  }
  SetColor(cr, Shade(k, -0.35));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, sh - 12, w, 10);
  FillShaded(cr, act == 1 ? Hex(0xb08050) : Shade(k, -0.2), sh - 12, sh - 2);
  cairo_new_path(cr);
  if (act == 0) {  // red and white kerb stones
    // Light stones cover 20 points of each 40, and the shaded face shows through as the darker
    // ones between them. 720 is a multiple of 40, so the pattern tiles.
    for (int x = 0; x < w; x += 40) {
      cairo_rectangle(cr, x, sh - 12, 20, 10);
      SetColor(cr, Hex(0xe8e8f0));
      cairo_fill(cr);
    }
  } else if (act == 2) {  // guide lights
    // The lamps start half a step in. The last one is at 705, so the gap across the seam is 15 +
    // 15, the same 30 as elsewhere.
    for (int x = 15; x < w; x += 30) {
      Ellipse(cr, x, sh - 7, 3, 3);
      SetColor(cr, Hex(0x3ee8ff));
      cairo_fill(cr);
    }
  }
  cairo_move_to(cr, 0, sh - 1.5);
  cairo_line_to(cr, w, sh - 1.5);
  Outline(cr, 3);
  out.Save(std::string("Image/Road/object_road_") + names[act] + "_sub.png", s);
}

// The sky behind the robot's joint close-up, framed by the black bars of the assembly.
void JointSky(Output& out, int act) {
  const ActPalette& p = Palette(act);
  const int w = kViewW, h = 650;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, w, h);
  VerticalGradient(cr, 0, h, {{0, p.sky_top}, {0.6, p.sky_mid}, {1, p.sky_low}});
  // speed rays from the centre: the close-up is a dramatic moment
  cairo_save(cr);
  // The origin moves to the middle of the picture so that the rays spread from there; the glow
  // below is centred on the same spot.
  cairo_translate(cr, w / 2.0, h / 2.0);
  RayFan(cr, 24, 900, 0.05);
  SetColor(cr, p.glow, 0.13);
  cairo_fill(cr);
  cairo_restore(cr);
  Canvas glow(w, h);
  Ellipse(glow.cr(), w / 2.0, h / 2.0, 160, 160);
  SetColor(glow.cr(), Hex(0xffffff));
  cairo_fill(glow.cr());
  SoftPaint(c, glow, 90, p.glow, 0.5);
  const char* names[3] = {"sky.png", "sky_desert.png", "sky_space.png"};
  out.Save(std::string("Image/Joint_anim/") + names[act], c);
}

void Fragments(Output& out) {
  const int sizes[3][2] = {{30, 24}, {40, 30}, {22, 20}};
  for (int i = 0; i < 3; ++i) {
    int w = sizes[i][0], h = sizes[i][1];
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Rand rnd("fragment" + std::to_string(i));
    std::vector<std::pair<double, double>> pts;
    int n = 6 + i;
    for (int k = 0; k < n; ++k) {
      // The corners go round in order with a jitter of at most 0.2 radians. Even with 8 corners
      // the step is about 0.79, so neighbours cannot swap places and the outline does not cross
      // itself.
      double a = k * 2 * M_PI / n + rnd.Real(-0.2, 0.2);
      double rr = rnd.Real(0.75, 1.0);
      // Taking 2 points off the half size leaves room for the outline: a 30-wide chip has its
      // corners between x = 2 and 28.
      pts.push_back({w / 2.0 + std::cos(a) * (w / 2.0 - 2) * rr, h / 2.0 + std::sin(a) * (h / 2.0 - 2) * rr});
    }
    RoundPoly(cr, pts, 2);
    FillRadial(cr, Hex(i == 1 ? 0xb87a5a : 0x9aa0ac), w * 0.35, h * 0.3, w * 0.8, 0.35, -0.35);
    Outline(cr, 2);
    cairo_move_to(cr, w * 0.3, h * 0.4);
    cairo_line_to(cr, w * 0.55, h * 0.6);
    SetColor(cr, kInkC, 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    out.Save("Image/Effect/Fragment/fragment_city" + std::to_string(i) + ".png", c);
  }
}

// A battle-view mock-up of one act for the review sheets: sky, both skyline rows, buildings, road, cars.
void Preview(Output& out, int act) {
  // The pictures are fetched by the paths used when they were saved, so this act's scenery and the
  // car pictures from PaintCars have to be in place beforehand.
  Canvas c(kViewW, 1080);
  cairo_t* cr = c.cr();
  const std::string l(1, kLetter[act]);
  out.PaintSaved(cr, "Image/Sky/background_sky" + std::to_string(act * 2) + ".png", 0, 0);
  // 380 and 300 are the heights of the two rows in Skyline, repeated here so that both stand on
  // the road's upper edge.
  out.PaintSaved(cr, "Image/Building/object_" + l + "_last_0.png", 0, kSkyH - 380);
  out.PaintSaved(cr, "Image/Building/object_" + l + "_middle_0.png", 0, kSkyH - 300);
  // Building 1 is left out, and the four shown are wider than the view together, so the last one
  // is cut off on the right.
  const int order[4] = {0, 3, 2, 4};
  double x = 20;
  for (int i : order) {
    int w = kSizes[(i + act) % 5].w, h = kSizes[(i + act) % 5].h;
    out.PaintSaved(cr, "Image/Building/object_" + l + "_" + std::to_string(i) + ".png", x, kSkyH - h);
    x += w + 10;
  }
  const char* names[3] = {"city", "desert", "space"};
  out.PaintSaved(cr, std::string("Image/Road/object_road_") + names[act] + ".png", 0, kSkyH);
  // Placed 34 points up, the 40-point strip overlaps the road by 6 and hides the join.
  out.PaintSaved(cr, std::string("Image/Road/object_road_") + names[act] + "_sub.png", 0, kSkyH - 34);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 4; ++col) {
      // The twenty cells run through the eighteen kinds and then start over, and the offset of 5
      // per act begins elsewhere in the list: act 0 ends with kinds 0 and 1, act 1 starts with 5.
      int file = (row * 4 + col + act * 5) % 18;
      // Kind 13 has four numbered frames and no plain picture, so its first frame stands in; its
      // shadow has no frame number.
      std::string f = file == 13 ? "object_car13_0" : "object_car" + std::to_string(file);
      double cx = col * 180, cy = kSkyH + row * 105;
      out.PaintSaved(cr, "Image/Car/object_car" + std::to_string(file == 13 ? 13 : file) + "_s.png", cx,
                     cy + 4);
      out.PaintSaved(cr, "Image/Car/" + f + ".png", cx, cy);
    }
  out.AddPreview("battle_act" + std::to_string(act + 1), c);
}

}  // namespace

// Preview has to stay last within an act because it paints what the calls before it have saved.
// The fragments do not depend on the act and are made once.
void PaintCity(Output& out) {
  for (int act = 0; act < 3; ++act) {
    Buildings(out, act);
    Skyline(out, act, true);
    Skyline(out, act, false);
    Sky(out, act, 0);
    Sky(out, act, 1);
    Road(out, act);
    JointSky(out, act);
    Preview(out, act);
  }
  Fragments(out);
}

}  // namespace artgen
