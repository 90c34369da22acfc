// Pictures of the four cut-scenes, all in Image/Movie/: full-screen skies for the night of the attack,
// the desert, space and the dawn after the victory; the planet, the sun, the falling monster's fireball,
// the space rift, dust, the rocket flame, speed lines, fleeing and cheering crowds, the caption plate and
// the title cards in both languages. The movies compose them with the battle's own monsters, robot parts,
// buildings, cars and effects; `preview_movies.png` shows a frame of each.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art.h"

namespace artgen {
namespace {

// Paints a set of still pictures with cairo and stores them through Output under Image/Movie/. A
// typical painter builds a Canvas, draws from back to front on its context and saves the result;
// soft shapes are first drawn white on a second Canvas, then coloured by SoftPaint. Scattered
// detail comes from a Rand built from a text, and the helpers take that Rand by reference, so an
// extra draw in one shifts what the next one places. PaintMovies runs the painters in turn and
// must end with MoviePreview, which reuses skies and cards that are already saved.
const Rgb kInkC = Hex(kInk);
// MoviePreview derives its sheet from these two sizes, but the heights handed to Stars and
// CloudBank, and the places of sun and moon, are plain pixels and do not follow a change here.
constexpr int kScreenW = 720;
constexpr int kScreenH = 1280;
constexpr double kPi = 3.14159265358979323846;

// A screen-sized canvas painted top to bottom through `stops`: the sky a movie's scenery stands on.
Canvas SkyCanvas(const std::vector<Stop>& stops) {
  Canvas c(kScreenW, kScreenH);
  // The rectangle must be on the path before FillGradient, which fills the current path. The
  // gradient line has the same x at both ends, so colour changes only with height: a stop at 0.45
  // lands at y = 576.
  cairo_rectangle(c.cr(), 0, 0, kScreenW, kScreenH);
  FillGradient(c.cr(), 0, 0, 0, kScreenH, stops);
  return c;
}

// A round soft glow of colour c centred at (cx, cy), strongest in the middle.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double a) {
  // The middle stop makes the light drop fast near the centre and then fade slowly to nothing at
  // the rim, so no edge shows. With radius 95 and a = 0.95, the opacity is about 0.33 at 43 pixels
  // out. The arc is added to whatever path exists, so callers must arrive with an empty one.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, a * 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  cairo_fill(cr);
  // The context keeps its own reference to the source pattern, so only the local one is released
  // here.
  cairo_pattern_destroy(p);
}

// Scatters count white dots whose centres lie between y0 and y1, across the full screen width.
// About one in ten is large, and those also get a thin cross of light.
void Stars(cairo_t* cr, Rand& rnd, int count, double y0, double y1) {
  for (int i = 0; i < count; ++i) {
    const double x = rnd.Real(0, kScreenW), y = rnd.Real(y0, y1);
    const double r = rnd.Chance(0.1) ? rnd.Real(1.6, 2.4) : rnd.Real(0.6, 1.4);
    Ellipse(cr, x, y, r, r);
    SetColor(cr, Hex(0xffffff), rnd.Real(0.4, 1.0));
    cairo_fill(cr);
    // Small stars end at 1.4, so only the large ones pass this test. The arms scale with the dot:
    // a radius of 2 gives arms 8 pixels long on each side.
    if (r > 1.6) {
      cairo_move_to(cr, x - r * 4, y);
      cairo_line_to(cr, x + r * 4, y);
      cairo_move_to(cr, x, y - r * 4);
      cairo_line_to(cr, x, y + r * 4);
      SetColor(cr, Hex(0xffffff), 0.45);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  }
}

// Soft horizontal cloud banks of one colour.
void CloudBank(Canvas& c, Rand& rnd, int count, double y0, double y1, Rgb col, double a) {
  // All banks go into one opaque white mask, so where they overlap they merge into one shape
  // rather than growing denser; colour and opacity are applied once, at the end.
  Canvas shape(c.width(), c.height());
  cairo_t* cr = shape.cr();
  SetColor(cr, Hex(0xffffff));
  for (int i = 0; i < count; ++i) {
    // Centres may lie up to 60 pixels outside the screen, so banks also run off both sides.
    const double x = rnd.Real(-60, kScreenW + 60), y = rnd.Real(y0, y1), w = rnd.Real(160, 340);
    Ellipse(cr, x, y, w * 0.5, w * 0.07);
    cairo_fill(cr);
    // A smaller puff sits up and to the right of the flat body, which breaks its even outline. For
    // w = 200 the body reaches 100 by 14 pixels from its centre, and the puff, moved 20 right and
    // 12 up, reaches 44 by 18.
    Ellipse(cr, x + w * 0.1, y - w * 0.06, w * 0.22, w * 0.09);
    cairo_fill(cr);
  }
  SoftPaint(c, shape, 6, col, a);
}

// The night the monster comes: deep blue above, the city's red alarm glow along the horizon.
void SkyNight(Output& out) {
  Canvas c = SkyCanvas({{0, Hex(0x070a24)},
                        {0.45, Hex(0x16205a)},
                        {0.72, Hex(0x4a2a6a)},
                        {0.88, Hex(0xb8415a)},
                        {1, Hex(0xf08a4a)}});
  cairo_t* cr = c.cr();
  Rand rnd("movie sky night");
  Stars(cr, rnd, 160, 0, 760);
  Glow(cr, 560, 260, 150, Hex(0xfff4cc), 0.35);
  Ellipse(cr, 560, 260, 56, 56);
  FillRadial(cr, Hex(0xf3ecc8), 540, 240, 70, 0.2, -0.1);
  // The filled disc can still be on the path after FillRadial (Fireball relies on that to outline
  // its rock), so it is dropped before anything else is drawn.
  cairo_new_path(cr);
  // Painted after the stars and the moon, so the clouds pass in front of whatever they overlap.
  CloudBank(c, rnd, 9, 700, 1000, Hex(0x2a2150), 0.75);
  out.Save("Image/Movie/sky_night.png", c);
}

// The desert city: a white-hot sky over ochre haze.
void SkyDesert(Output& out) {
  Canvas c = SkyCanvas({{0, Hex(0x2d5fa8)},
                        {0.35, Hex(0x6fa2d0)},
                        {0.62, Hex(0xf2c98a)},
                        {0.82, Hex(0xf09a4a)},
                        {1, Hex(0xc8612e)}});
  cairo_t* cr = c.cr();
  Glow(cr, 200, 520, 260, Hex(0xfff6d8), 0.6);
  Ellipse(cr, 200, 520, 70, 70);
  SetColor(cr, Hex(0xfffbea));
  cairo_fill(cr);
  Rand rnd("movie sky desert");
  CloudBank(c, rnd, 7, 780, 1050, Hex(0xf7d8a4), 0.55);
  out.Save("Image/Movie/sky_desert.png", c);
}

// Space: violet-black with a nebula band and many stars.
void SkySpace(Output& out) {
  Canvas c = SkyCanvas({{0, Hex(0x05030f)}, {0.5, Hex(0x140a34)}, {1, Hex(0x2a1458)}});
  cairo_t* cr = c.cr();
  Rand rnd("movie sky space");
  // The nebula has its own transparent canvas so that the blur softens it alone and leaves the sky
  // gradient untouched.
  Canvas nebula(kScreenW, kScreenH);
  for (int i = 0; i < 14; ++i) {
    // t runs from 0 to 1 over the 14 glows, which climb from the lower left at x = -80, y about
    // 980, to the upper right at x = 800, y about 220. Both ends lie outside the 720-pixel width,
    // so the band has no visible end.
    const double t = i / 13.0;
    const double x = -80 + t * 880, y = 980 - t * 760 + rnd.Real(-60, 60);
    Glow(nebula.cr(), x, y, rnd.Real(140, 240), i % 2 ? Hex(0xb04ad8) : Hex(0x3ac8e8), 0.35);
  }
  Blur(nebula, 12);
  cairo_set_source_surface(cr, nebula.surface(), 0, 0);
  cairo_paint(cr);
  // Stars come after the blurred nebula is laid down, which keeps them sharp.
  Stars(cr, rnd, 420, 0, kScreenH);
  out.Save("Image/Movie/sky_space.png", c);
}

// The morning after: deep blue above, pink and gold where the sun comes up.
void SkyDawn(Output& out) {
  Canvas c = SkyCanvas({{0, Hex(0x1c3a7a)},
                        {0.38, Hex(0x5a78c0)},
                        {0.62, Hex(0xe89ab0)},
                        {0.8, Hex(0xffc27a)},
                        {1, Hex(0xffe4a0)}});
  cairo_t* cr = c.cr();
  Rand rnd("movie sky dawn");
  Stars(cr, rnd, 30, 0, 300);
  CloudBank(c, rnd, 10, 500, 950, Hex(0xffd6c8), 0.6);
  out.Save("Image/Movie/sky_dawn.png", c);
}

// Layers a halo, a shaded ball, land, clouds and shadow. The halo radius of 216 stays just inside
// the 220 pixels from centre to edge, so the picture's border does not cut it.
void Planet(Output& out) {
  const int s = 440;
  const double cx = s / 2.0, cy = s / 2.0, r = 170;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  Glow(cr, cx, cy, r + 46, Hex(0x6ad8ff), 0.55);
  Ellipse(cr, cx, cy, r, r);
  FillRadial(cr, Hex(0x2a6ac8), cx - 60, cy - 70, r * 1.6, 0.3, -0.55);
  cairo_save(cr);
  // From here to the restore, drawing is limited to the disc. Land and clouds are placed anywhere
  // in its bounding square, and the clip trims what hangs over.
  Ellipse(cr, cx, cy, r, r);
  cairo_clip(cr);
  Rand rnd("movie planet");
  for (int i = 0; i < 9; ++i) {  // continents
    const double x = cx + rnd.Real(-r, r), y = cy + rnd.Real(-r, r);
    std::vector<std::pair<double, double>> pts;
    const double size = rnd.Real(30, 70);
    // Nine corners at equal angles, each pushed in or out at random, give an uneven coast; the
    // vertical factors are smaller, so land tends to be wider than tall.
    for (int k = 0; k < 9; ++k) {
      const double a = k * 2 * kPi / 9;
      pts.push_back(
          {x + std::cos(a) * size * rnd.Real(0.6, 1.3), y + std::sin(a) * size * rnd.Real(0.5, 1.1)});
    }
    RoundPoly(cr, pts, 12);
    SetColor(cr, Mix(Hex(0x4aa85a), Hex(0xc8b06a), rnd.Real(0, 0.5)), 0.9);
    cairo_fill(cr);
  }
  for (int i = 0; i < 7; ++i) {  // cloud swirls
    Ellipse(cr, cx + rnd.Real(-r, r), cy + rnd.Real(-r, r), rnd.Real(30, 80), rnd.Real(6, 12));
    SetColor(cr, Hex(0xffffff), 0.55);
    cairo_fill(cr);
  }
  // Night side.
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  cairo_pattern_add_color_stop_rgba(p, 0.45, 0, 0, 0.05, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0.05, 0.75);
  cairo_set_source(cr, p);
  // Paint covers everything the clip allows, so the shadow fills exactly the disc.
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  // The outline waits until the clip is gone, because the clip would cut off the outer half of the
  // stroke.
  Ellipse(cr, cx, cy, r, r);
  Outline(cr, 4);
  out.Save("Image/Movie/planet.png", c);
}

// The glow's radius is half the picture's side, so it reaches zero exactly at the edges and the
// square does not show.
void Sun(Output& out) {
  const int s = 400;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  Glow(cr, s / 2.0, s / 2.0, s / 2.0, Hex(0xffe08a), 0.9);
  Ellipse(cr, s / 2.0, s / 2.0, 92, 92);
  FillRadial(cr, Hex(0xffd45a), s / 2.0 - 30, s / 2.0 - 30, 160, 0.5, -0.1);
  cairo_new_path(cr);
  out.Save("Image/Movie/sun.png", c);
}

// The monster's arrival: a burning rock with its trail going up; the head is at the bottom.
void Fireball(Output& out) {
  const int w = 200, h = 520;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  Canvas trail(w, h);
  cairo_t* tc = trail.cr();
  // One closed shape: up the left side from (30, 410) to a point at the top middle, then down the
  // mirrored right side to (170, 410).
  cairo_move_to(tc, w / 2.0 - 70, h - 110);
  cairo_curve_to(tc, w / 2.0 - 40, 200, w / 2.0 - 10, 60, w / 2.0, 0);
  cairo_curve_to(tc, w / 2.0 + 10, 60, w / 2.0 + 40, 200, w / 2.0 + 70, h - 110);
  cairo_close_path(tc);
  SetColor(tc, Hex(0xffffff));
  cairo_fill(tc);
  // The same trail is coloured twice, a softer orange coat first and a tighter yellow one over it,
  // so the orange remains as a fringe.
  SoftPaint(c, trail, 10, Hex(0xff5a1e), 0.9);
  SoftPaint(c, trail, 4, Hex(0xffc040), 0.7);
  Glow(cr, w / 2.0, h - 80, 95, Hex(0xfff0b0), 0.95);
  Ellipse(cr, w / 2.0, h - 80, 46, 42);
  FillRadial(cr, Hex(0x6a3a2a), w / 2.0 - 14, h - 96, 60, 0.3, -0.4);
  // Strokes the rock's ellipse, which is still on the path after FillRadial; clearing the path in
  // between would lose the outline.
  Outline(cr, 4);
  // A bright patch low on the rock, spanning y = 440 to 480 of a body that ends at 482, lights the
  // side that leads the fall.
  Ellipse(cr, w / 2.0, h - 60, 36, 20);
  SetColor(cr, Hex(0xffd060), 0.85);
  cairo_fill(cr);
  out.Save("Image/Movie/fireball.png", c);
}

// A swirling rift in the sky that the monsters rise into.
void Portal(Output& out) {
  const int s = 480;
  const double cx = s / 2.0, cy = s / 2.0;
  Canvas c(s, s);
  cairo_t* cr = c.cr();
  Glow(cr, cx, cy, 230, Hex(0xb050ff), 0.7);
  for (int i = 0; i < 5; ++i) {
    // Radii shrink from 170 to 50 while each ring turns 0.7 radians further, so the gaps left in
    // the arcs spiral inwards.
    const double r = 170 - i * 30;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * 0.7);
    cairo_scale(cr, 1, 0.42);
    cairo_arc(cr, 0, 0, r, 0.2, 2 * kPi - 0.6);
    // The path keeps the squashed, turned shape it was built with, while the pen uses the
    // transform in force at the stroke. Restoring first keeps the line evenly thick.
    cairo_restore(cr);
    SetColor(cr, Mix(Hex(0xe0b0ff), Hex(0x50e0ff), i / 4.0), 0.85);
    cairo_set_line_width(cr, 10 - i);
    cairo_stroke(cr);
  }
  Ellipse(cr, cx, cy, 70, 30);
  SetColor(cr, Hex(0x0a0418));
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0xf0d8ff), 0.9);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  out.Save("Image/Movie/portal.png", c);
}

// Merges overlapping puffs into one white mask and colours it twice.
void Dust(Output& out) {
  const int w = 360, h = 200;
  Canvas c(w, h);
  Canvas shape(w, h);
  cairo_t* sc = shape.cr();
  Rand rnd("movie dust");
  SetColor(sc, Hex(0xffffff));
  for (int i = 0; i < 14; ++i) {
    const double x = rnd.Real(50, w - 50), y = rnd.Real(90, h - 30), r = rnd.Real(28, 60);
    Ellipse(sc, x, y, r, r * 0.8);
    cairo_fill(sc);
  }
  // The brown coat goes first and the pale one over it, so brown shows mainly where the upper coat
  // does not cover it.
  SoftPaint(c, shape, 4, Hex(0x6a5a50), 0.9, 0, 6);
  SoftPaint(c, shape, 6, Hex(0xd8c8b4), 0.95);
  out.Save("Image/Movie/dust.png", c);
}

// Rocket flame hanging from the top edge, white-hot to orange.
void RocketFlame(Output& out) {
  const int w = 90, h = 240;
  Canvas c(w, h);
  Canvas shape(w, h);
  cairo_t* sc = shape.cr();
  // Starts and ends on y = 0, giving a flat top 70 pixels wide that can sit against a nozzle, and
  // narrows to a point at the bottom edge.
  cairo_move_to(sc, 10, 0);
  cairo_curve_to(sc, 0, 80, w / 2.0 - 8, 170, w / 2.0, h);
  cairo_curve_to(sc, w / 2.0 + 8, 170, w, 80, w - 10, 0);
  cairo_close_path(sc);
  SetColor(sc, Hex(0xffffff));
  cairo_fill(sc);
  SoftPaint(c, shape, 6, Hex(0xff7a20), 0.95);
  // The hot core needs its own mask because it has another colour. It is 42 pixels wide at the top
  // and ends at y = 150, inside the 240-pixel flame, so orange surrounds it.
  Canvas core(w, h);
  cairo_t* cc = core.cr();
  cairo_move_to(cc, 24, 0);
  cairo_curve_to(cc, 20, 50, w / 2.0 - 4, 110, w / 2.0, 150);
  cairo_curve_to(cc, w / 2.0 + 4, 110, w - 20, 50, w - 24, 0);
  cairo_close_path(cc);
  SetColor(cc, Hex(0xffffff));
  cairo_fill(cc);
  SoftPaint(c, core, 3, Hex(0xfff4c0), 1.0);
  out.Save("Image/Movie/rocket_flame.png", c);
}

// White streaks for tinting: running down the screen (the launch) or across it (a flight).
void SpeedLines(Output& out) {
  {
    Canvas c(kScreenW, kScreenH);
    cairo_t* cr = c.cr();
    Rand rnd("movie speed lines vertical");
    for (int i = 0; i < 46; ++i) {
      // Starting up to 200 pixels above the screen lets some streaks enter already under way. One
      // with y = -200 and len = 300 is brightest off screen at -50, and only its fading last 100
      // pixels show.
      const double x = rnd.Real(0, kScreenW), y = rnd.Real(-200, kScreenH), len = rnd.Real(180, 520);
      const double wdt = rnd.Real(2, 7);
      // Each streak needs its own pattern, because the gradient is fixed to that streak's position
      // and length; this makes both ends fade out.
      cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + len);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, rnd.Real(0.4, 0.9));
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
      cairo_set_source(cr, p);
      RoundRect(cr, x, y, wdt, len, wdt / 2);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
    out.Save("Image/Movie/speedlines_v.png", c);
  }
  {
    const int h = 480;
    Canvas c(kScreenW, h);
    cairo_t* cr = c.cr();
    Rand rnd("movie speed lines horizontal");
    for (int i = 0; i < 34; ++i) {
      const double y = rnd.Real(0, h), x = rnd.Real(-200, kScreenW), len = rnd.Real(160, 480);
      const double hgt = rnd.Real(2, 6);
      cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + len, 0);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
      // The peak sits past the middle, so these streaks are brightest towards their right end.
      cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, rnd.Real(0.4, 0.9));
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
      cairo_set_source(cr, p);
      RoundRect(cr, x, y, len, hgt, hgt / 2);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
    out.Save("Image/Movie/speedlines_h.png", c);
  }
}

// One small person seen from the side at (x, ground): head, body, and limbs in a running or cheering pose.
void Person(cairo_t* cr, double x, double ground, double height, Rgb shirt, bool cheering, double stride) {
  // All measures are multiples of u, a tenth of the height. The head's top comes to 9.85 u above
  // the ground, so a height of 100 gives a figure about 98 pixels tall before its outline.
  const double u = height / 10;
  const Rgb skin = Hex(0xf0c8a0), trousers = Shade(shirt, -0.55);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Draws one line twice: wide in ink, then narrower in colour over the kept path, which leaves a
  // border of 0.275 u on each side. The second stroke clears the path for the next limb.
  auto limb = [&](double x0, double y0, double x1, double y1, Rgb col) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColor(cr, kInkC);
    cairo_set_line_width(cr, u * 1.25);
    cairo_stroke_preserve(cr);
    SetColor(cr, col);
    cairo_set_line_width(cr, u * 0.7);
    cairo_stroke(cr);
  };
  const double hipY = ground - u * 4.4, neckY = ground - u * 7.6;
  // Runners tilt to the right by moving neck and head ahead of the hips; cheering people stand
  // upright.
  const double lean = cheering ? 0 : u * 0.9;
  // Legs and arms of the far side first, then the body, then the near side.
  limb(x + lean * 0.3, hipY, x - stride * u * 1.8, ground - u * 0.4, trousers);
  if (cheering) {
    // Raised hands reach 10.2 u, above the head. For the tallest person in Crowd, 125 high on the
    // highest ground line, y = 136, the ink ends less than a pixel below the picture's top, so
    // taller figures would be cut.
    limb(x + lean, neckY + u * 0.6, x - u * 2.2, neckY - u * 2.6, shirt);
  } else {
    limb(x + lean, neckY + u * 0.6, x + u * 2.0, hipY + u * 0.6, shirt);
  }
  cairo_move_to(cr, x + lean * 0.3, hipY);
  cairo_line_to(cr, x + lean, neckY);
  SetColor(cr, kInkC);
  cairo_set_line_width(cr, u * 2.5);
  cairo_stroke_preserve(cr);
  SetColor(cr, shirt);
  cairo_set_line_width(cr, u * 1.9);
  cairo_stroke(cr);
  limb(x + lean * 0.3, hipY, x + stride * u * 2.2, ground - u * 0.2, trousers);
  if (cheering) {
    limb(x + lean, neckY + u * 0.6, x + u * 2.2, neckY - u * 2.6, shirt);
  } else {
    limb(x + lean, neckY + u * 0.6, x - u * 2.0, hipY + u * 1.4, shirt);
  }
  Ellipse(cr, x + lean * 1.2, neckY - u * 1.1, u * 1.15, u * 1.15);
  SetColor(cr, skin);
  cairo_fill_preserve(cr);
  Outline(cr, u * 0.45);
}

// A row of people: running to the right (fleeing) or standing with their arms up (cheering).
void Crowd(Output& out, const std::string& path, bool cheering) {
  const int w = 440, h = 150;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  // The path is both seed and file name, so the two crowds differ from each other, and renaming a
  // picture also changes its people.
  Rand rnd(path);
  const std::vector<Rgb> shirts = {Hex(0xe04a4a), Hex(0x3a8ae0), Hex(0xf0c040), Hex(0x4ac070),
                                   Hex(0xa060d0), Hex(0xf08a3a), Hex(0xe0e0e8)};
  // The shared ground shadow is drawn first, so the feet stand on top of it.
  Ellipse(cr, w / 2.0, h - 8, w / 2.0 - 10, 7);
  SetColor(cr, kInkC, 0.3);
  cairo_fill(cr);
  for (int i = 0; i < 9; ++i) {
    const double x = 30 + i * 47 + rnd.Real(-8, 8);
    const double height = rnd.Real(95, 125);
    const double ground = h - 6 - rnd.Real(0, 8);
    Person(cr, x, ground, height,
           shirts[static_cast<size_t>(rnd.Int(0, static_cast<int>(shirts.size()) - 1))], cheering,
           cheering ? 0.4 : rnd.Real(0.6, 1.0) * (i % 2 ? 1 : -1));
  }
  out.Save(path, c);
}

// Builds the plate from a shadow, a slightly see-through body, a bright rim, a faint inner line
// and a gloss. The 14-pixel margin around the body leaves room for the shadow.
void CaptionPlate(Output& out) {
  const int w = 680, h = 132;
  Canvas c(w, h);
  Canvas shape(w, h);
  RoundRect(shape.cr(), 14, 14, w - 28, h - 28, 22);
  SetColor(shape.cr(), Hex(0xffffff));
  cairo_fill(shape.cr());
  SoftPaint(c, shape, 8, Hex(0x000000), 0.6, 0, 5);
  cairo_t* cr = c.cr();
  RoundRect(cr, 14, 14, w - 28, h - 28, 22);
  FillGradient(cr, 0, 14, 0, h - 14, {{0, Hex(0x1c2248), 0.92}, {1, Hex(0x0a0c20), 0.92}});
  RoundRect(cr, 14, 14, w - 28, h - 28, 22);
  SetColor(cr, Hex(0x5ad8ff), 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  RoundRect(cr, 22, 22, w - 44, h - 44, 16);
  SetColor(cr, Hex(0xffffff), 0.12);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Gloss(cr, 14, 14, w - 28, h - 28, 22, 0.18);
  out.Save("Image/Movie/caption_plate.png", c);
}

// A title card: a dark band with bright edges and one or two lines of lettering; English and Korean.
struct CardLine {
  std::string text;
  // The wanted letter size. Card may draw a long line smaller, but this value still sets the
  // height of its row.
  double size;
  Rgb fill;
};
// Saves the English card under name and the Korean one under name with _ko added. Each list is
// laid out by itself, so the two may have different numbers of lines.
void Card(Output& out, const std::string& name, const std::vector<CardLine>& en,
          const std::vector<CardLine>& ko, Rgb rim) {
  const int w = 680, h = 300;
  auto paint = [&](const std::vector<CardLine>& lines) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 60, w, h - 120);
    FillGradient(cr, 0, 0, w, 0,
                 {{0, Hex(0x0a0c20), 0},
                  {0.2, Hex(0x0a0c20), 0.85},
                  {0.8, Hex(0x0a0c20), 0.85},
                  {1, Hex(0x0a0c20), 0}});
    for (double y : {60.0, h - 60.0}) {
      cairo_rectangle(cr, 0, y - 2, w, 4);
      FillGradient(cr, 0, 0, w, 0, {{0, rim, 0}, {0.25, rim, 1}, {0.75, rim, 1}, {1, rim, 0}});
    }
    double total = 0;
    // Rows are 1.15 times their letter size, and the block is centred on the card. Sizes 56 and 92
    // give 170.2 pixels, so the rows start at y = 64.9 and 129.3.
    for (const CardLine& line : lines) total += line.size * 1.15;
    double y = h / 2.0 - total / 2;
    Canvas glow(w, h);
    for (const CardLine& line : lines) {
      // Shrinks a line wider than 620 pixels in proportion: size 92 measuring 800 becomes 71.3.
      // The lower limit of 1 avoids dividing by zero when the text has no width.
      const double size =
          std::min(line.size, line.size * (w - 60) / std::max(1.0, TextWidth(cr, line.text, line.size)));
      TextStyle shape;
      shape.size = size;
      shape.ay = 0;
      Text(glow.cr(), line.text, w / 2.0, y, shape);
      y += line.size * 1.15;
    }
    // The glow of all lines is laid down before any lettering, so no line's glow falls over
    // another line's letters.
    SoftPaint(c, glow, 14, rim, 0.9);
    // The second pass starts again from the same y and repeats the same size and row steps. Change
    // one loop and the other must follow, or the glow slips out from behind the text.
    y = h / 2.0 - total / 2;
    for (const CardLine& line : lines) {
      const double size =
          std::min(line.size, line.size * (w - 60) / std::max(1.0, TextWidth(cr, line.text, line.size)));
      TextStyle st;
      st.size = size;
      st.fill = line.fill;
      st.outline_width = size * 0.07;
      st.ay = 0;
      st.shadow = true;
      Text(cr, line.text, w / 2.0, y, st);
      y += line.size * 1.15;
    }
    return c;
  };
  out.Save("Image/Movie/" + name + ".png", paint(en));
  out.Save("Image/Movie/" + name + "_ko.png", paint(ko));
}

// The file names given here are repeated in MoviePreview's list, so a renamed card must be changed
// in both places.
void Cards(Output& out) {
  const Rgb gold = Hex(0xffd85a), white = Hex(0xffffff), cyan = Hex(0x9aeaff);
  Card(out, "card_opening", {{"DEFEND", 84, white}, {"THE CITY!", 84, gold}}, {{"도시를 지켜라!", 92, gold}},
       Hex(0x3ab0ff));
  Card(out, "card_act2", {{"ACT 2", 56, cyan}, {"DESERT CITY", 92, gold}},
       {{"제2장", 56, cyan}, {"사막 도시", 96, gold}}, Hex(0xff8a3a));
  Card(out, "card_act3", {{"ACT 3", 56, cyan}, {"INTO SPACE", 92, white}},
       {{"제3장", 56, cyan}, {"우주로", 100, white}}, Hex(0xb060ff));
  Card(out, "card_end", {{"THE CITY", 64, white}, {"IS SAVED", 96, gold}},
       {{"도시를", 64, white}, {"지켜냈다!", 96, gold}}, Hex(0xffb040));
}

// One frame of each movie, roughly as the layouts compose them, for the contact sheet.
void MoviePreview(Output& out) {
  const double s = 0.25;
  // Four pictures 180 wide with five gaps of 10 make 770 pixels; the height is 320 plus a gap
  // above and below, 340.
  Canvas c(static_cast<int>(kScreenW * s * 4 + 50), static_cast<int>(kScreenH * s + 20));
  cairo_t* cr = c.cr();
  SetColor(cr, Hex(0x202030));
  cairo_paint(cr);
  const char* skies[] = {"sky_night", "sky_desert", "sky_space", "sky_dawn"};
  const char* cards[] = {"card_opening", "card_act2", "card_act3", "card_end"};
  for (int i = 0; i < 4; ++i) {
    const double x = 10 + i * (kScreenW * s + 10);
    out.PaintSaved(cr, std::string("Image/Movie/") + skies[i] + ".png", x, 10, s);
    // A card is 170 pixels wide at this scale, so moving it 5 to the right centres it on its
    // 180-pixel sky. Skies and cards are paired by their place in the two lists.
    out.PaintSaved(cr, std::string("Image/Movie/") + cards[i] + ".png", x + 5, 10 + 120, s);
  }
  out.AddPreview("movies", c);
}

}  // namespace

// The painters before MoviePreview do not use each other's pictures, so their order is free;
// MoviePreview has to stay last.
void PaintMovies(Output& out) {
  SkyNight(out);
  SkyDesert(out);
  SkySpace(out);
  SkyDawn(out);
  Planet(out);
  Sun(out);
  Fireball(out);
  Portal(out);
  Dust(out);
  RocketFlame(out);
  SpeedLines(out);
  Crowd(out, "Image/Movie/crowd_flee.png", false);
  Crowd(out, "Image/Movie/crowd_cheer.png", true);
  CaptionPlate(out);
  Cards(out);
  MoviePreview(out);
}

}  // namespace artgen
