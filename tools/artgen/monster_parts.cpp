// The monsters' features: hides, eyes and teeth, seven heads, horns, tails, wings, what grows on a back and
// orbit rings. Each is painted at a point its body plan gives, so any plan can wear any of them. Random
// details (spots, stars, cracks) come from a source seeded by the monster's index: the same every build.
#include <cmath>
#include <string>

#include "monster_look.h"

namespace artgen {
namespace {

const Rgb kInkC = Hex(kInk);
const Rgb kIvory = Hex(0xfffbef);

// Leans the belly colour towards cream, so horns and club spikes keep a hint of the monster's own
// palette instead of one fixed ivory.
Rgb HornColour(const Look& l) {
  return Mix(l.belly, Hex(0xfff4d8), 0.6);
}

// A glowing blot: halo then core, for spots, star freckles and lamps.
void GlowDot(cairo_t* cr, double x, double y, double r, Rgb c) {
  // The halo reaches 2.2 radii at quarter opacity and must go down first, or it would veil the
  // bright core.
  Ellipse(cr, x, y, r * 2.2, r * 2.2);
  SetColor(cr, c, 0.25);
  cairo_fill(cr);
  Ellipse(cr, x, y, r, r);
  SetColor(cr, Mix(c, Hex(0xffffff), 0.4));
  cairo_fill(cr);
}

// Paints the look's hide pattern over the box (x0, y0)-(x1, y1) with no regard for the body's
// outline: marks may run past the box, and the clip set by Hide trims them. The seed joins the
// monster's index with the salt, so two parts with different salts get different marks. Keep to
// one random draw per expression, as here: C++ does not fix the order in which function arguments
// are evaluated, and a changed order would change the picture.
void Pattern(cairo_t* cr, const Look& l, Rgb base, double x0, double y0, double x1, double y1, int salt) {
  Rand r("hide" + std::to_string(l.index) + ":" + std::to_string(salt));
  double w = x1 - x0, h = y1 - y0;
  switch (l.hide) {
    case HidePattern::kPlain:
      break;
    case HidePattern::kSpots:
      for (int i = 0; i < 9; ++i) {
        double x = x0 + r.Real(0.1, 0.9) * w, y = y0 + r.Real(0.1, 0.8) * h, s = r.Real(6, 14);
        Ellipse(cr, x, y, s, s * 0.8);
        SetColor(cr, Mix(base, l.accent, 0.5), 0.8);
        cairo_fill(cr);
      }
      break;
    case HidePattern::kStripes:
      // A random start within 24 units keeps parts from lining up. The return edge runs 10 to 12
      // units right of the first one at matching control points, so the stripe wobbles but keeps
      // nearly the same width, and the step of 34 leaves bare skin between.
      for (double x = x0 + r.Real(0, 24); x < x1; x += 34) {
        cairo_move_to(cr, x, y0);
        cairo_curve_to(cr, x + 16, y0 + h * 0.35, x - 12, y0 + h * 0.65, x + 6, y1);
        cairo_line_to(cr, x + 16, y1);
        cairo_curve_to(cr, x - 2, y0 + h * 0.65, x + 28, y0 + h * 0.35, x + 12, y0);
        cairo_close_path(cr);
        SetColor(cr, Shade(base, -0.3), 0.75);
        cairo_fill(cr);
      }
      break;
    case HidePattern::kStars:
      for (int i = 0; i < 16; ++i) {
        double x = x0 + r.Real(0.05, 0.95) * w, y = y0 + r.Real(0.05, 0.9) * h;
        GlowDot(cr, x, y, r.Real(1.5, 3.5), l.glow);
      }
      break;
    case HidePattern::kCracks:
      // The six zigzags gather in one path, a new subpath for each move_to, and are stroked
      // together below. Every step goes down by 8 to 22 units while x wanders either way, so a
      // crack falls 32 to 88 units in total.
      for (int i = 0; i < 6; ++i) {
        double x = x0 + r.Real(0.1, 0.9) * w, y = y0 + r.Real(0.1, 0.8) * h;
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 4; ++k) {
          x += r.Real(-22, 22);
          y += r.Real(8, 22);
          cairo_line_to(cr, x, y);
        }
      }
      // A wide faint stroke, then a thin bright one along the same path, gives a glowing seam. The
      // first stroke has to preserve the path or the second would have nothing to draw.
      SetColor(cr, l.glow, 0.35);
      cairo_set_line_width(cr, 9);
      cairo_stroke_preserve(cr);
      SetColor(cr, Mix(l.glow, Hex(0xffffff), 0.35));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    case HidePattern::kRivets:
      for (double y = y0 + 20; y < y1 - 10; y += 42)
        for (double x = x0 + 18 + std::fmod(y, 2) * 10; x < x1 - 10; x += 46) {
          Ellipse(cr, x, y, 5, 5);
          SetColor(cr, Shade(base, -0.4));
          cairo_fill(cr);
          Ellipse(cr, x - 1.5, y - 1.5, 2, 2);
          SetColor(cr, Hex(0xffffff), 0.6);
          cairo_fill(cr);
        }
      break;
    case HidePattern::kHazard:
      // The bands lean right by the full height h from bottom to top, so the loop starts h to the
      // left of the box. With a box from 0 to 200 and h = 100, the first band spans -100 to -74 at
      // the bottom and 0 to 26 at the top; starting at 0 would leave the upper left corner bare.
      for (double x = x0 - h; x < x1; x += 56) {
        Poly(cr, {{x, y1}, {x + 26, y1}, {x + 26 + h, y0}, {x + h, y0}});
        SetColor(cr, Hex(0x1b1a22), 0.85);
        cairo_fill(cr);
      }
      break;
  }
}

}  // namespace

// Works on the path the caller has just built. y0 and y1 set where the shading begins and ends and
// do not move the shape, so they should match its top and bottom.
void Fill(cairo_t* cr, Rgb c, double y0, double y1) {
  FillShaded(cr, c, y0, y1, 0.25, -0.35);
  Outline(cr, kMonsterLine, kInkC);
}

// The current path is needed three times: for the fill, for the clip and for the outline. Callers
// build it first and give a salt that differs between parts, so that a head and a tail do not
// repeat the same marks.
void Hide(cairo_t* cr, const Look& l, Rgb c, int salt) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // cairo_clip uses up the path and Pattern builds paths of its own, so a copy is kept for the
  // outline. It belongs to this function and is freed below.
  cairo_path_t* path = cairo_copy_path(cr);
  FillShaded(cr, c, y0, y1, 0.25, -0.35);
  // The save and restore pair confines the clip to the pattern. Without it the outer half of the
  // outline, and whatever is drawn later, would be cut off at the hide's edge.
  cairo_save(cr);
  cairo_clip(cr);
  Pattern(cr, l, c, x0, y0, x1, y1, salt);
  cairo_restore(cr);
  // cairo_restore does not bring back or clear a path, so leftovers from Pattern are dropped
  // before the copy goes back in. The ink comes last and covers the pattern's cut edges.
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  Outline(cr, kMonsterLine, kInkC);
}

// Draws from back to front: halo, eyeball, slit pupil, glint, brow. Sizes hang on r, apart from
// the eyeball's 3.5 outline, so very small eyes look heavier in ink. The halo goes to space
// monsters and to bosses of rank 2 and 3.
void Eye(cairo_t* cr, double x, double y, double r, const Look& l) {
  if (l.act == 2 || l.boss >= 2) {  // a glowing eye
    Ellipse(cr, x, y, r * 1.7, r * 1.5);
    SetColor(cr, l.eye, 0.3);
    cairo_fill(cr);
  }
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
  // The brow drops from 1.2 r above the centre at the back to 0.6 r at the front. That slope
  // towards the snout makes the scowl, so a monster facing left would need it mirrored.
  cairo_line_to(cr, x + r * 1.1, y - r * 0.6);
  Outline(cr, r * 0.45, kInkC);
}

// Fills the row from x0 to x1 exactly: the count comes from an ideal width of 0.9 h, then the
// width is stretched to fit. For the snout's upper row, 105 / 12.6 gives 8 teeth of 13.125 units.
// A short row still gets two. h must be above zero, since it is a divisor, and the down flag, not
// the sign of h, turns the points.
void Teeth(cairo_t* cr, double x0, double x1, double y, double h, bool down) {
  int n = std::max(2, static_cast<int>((x1 - x0) / (h * 0.9)));
  double step = (x1 - x0) / n;
  for (int i = 0; i < n; ++i) {
    Poly(cr, {{x0 + i * step, y}, {x0 + (i + 0.5) * step, y + (down ? h : -h)}, {x0 + (i + 1) * step, y}});
    SetColor(cr, kIvory);
    cairo_fill_preserve(cr);
    Outline(cr, 2.5, kInkC);
  }
}

void Belly(cairo_t* cr, double cx, double cy, double rx, double ry, const Look& l) {
  Ellipse(cr, cx, cy, rx, ry);
  FillShaded(cr, l.belly, cy - ry, cy + ry, 0.3, -0.2);
  Outline(cr, 4, kInkC);
  // The ellipse is built again to serve as a clip, so the belly bands can be plain lines across
  // the full width and still end at the curved edge.
  cairo_save(cr);
  Ellipse(cr, cx, cy, rx, ry);
  cairo_clip(cr);
  // The step is a fraction of ry, so a belly of any height gets the same five bands, at -0.65,
  // -0.3, 0.05, 0.4 and 0.75 of ry from the centre.
  for (double y = cy - ry + ry * 0.35; y < cy + ry; y += ry * 0.35) {
    cairo_move_to(cr, cx - rx, y);
    cairo_line_to(cr, cx + rx, y);
  }
  SetColor(cr, Shade(l.belly, -0.3));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Puts one spike on the gap between neighbouring points, so four points give three spikes and
// fewer than two give none. (nx, ny) is not normalised: its length multiplies len. The shading
// runs from the tip down to the lower base point, which suits spikes that point upwards.
void Spikes(cairo_t* cr, const Pts& base, double nx, double ny, double len, Rgb c) {
  // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
  // list.
  for (size_t i = 0; i + 1 < base.size(); ++i) {
    auto [x0, y0] = base[i];
    auto [x1, y1] = base[i + 1];
    double mx = (x0 + x1) / 2 + nx * len, my = (y0 + y1) / 2 + ny * len;
    RoundPoly(cr, {{x0, y0}, {mx, my}, {x1, y1}}, 3);
    FillShaded(cr, c, my, std::max(y0, y1), 0.3, -0.3);
    Outline(cr, 4, kInkC);
  }
}

namespace {

// A curved horn from (x, y), length len, pointing along angle (radians, 0 right, y down).
void Horn(cairo_t* cr, double x, double y, double len, double angle, Rgb c) {
  double dx = std::cos(angle), dy = std::sin(angle);
  // (nx, ny) is the direction turned a quarter circle, and w is half the root's width, so a horn
  // of length 60 is 33.6 units wide at its root.
  double nx = -dy, ny = dx, w = len * 0.28;
  cairo_new_path(cr);
  cairo_move_to(cr, x + nx * w, y + ny * w);
  // The tip is lifted by a quarter of the length above the straight line, which bends the horn
  // upwards whatever its angle. With length 60 and angle -2.0 it ends about 25 units left and 70
  // above the root.
  cairo_curve_to(cr, x + dx * len * 0.5 + nx * w * 0.8, y + dy * len * 0.5 + ny * w * 0.8, x + dx * len * 0.9,
                 y + dy * len * 0.9 - len * 0.2, x + dx * len, y + dy * len - len * 0.25);
  cairo_curve_to(cr, x + dx * len * 0.6, y + dy * len * 0.6, x + dx * len * 0.3 - nx * w,
                 y + dy * len * 0.3 - ny * w, x - nx * w, y - ny * w);
  cairo_close_path(cr);
  FillShaded(cr, c, y - len, y, 0.3, -0.3);
  Outline(cr, 4, kInkC);
}

// A glowing crystal shard from a base point, pointing along angle.
void Shard(cairo_t* cr, const Look& l, double x, double y, double len, double angle, double width) {
  // Here the normal already carries the width, which is half the shard's breadth at the base. The
  // sides narrow to 0.8 of it at three quarters of the length, then close to a point.
  double dx = std::cos(angle), dy = std::sin(angle), nx = -dy * width, ny = dx * width;
  Pts p = {{x + nx, y + ny},
           {x + dx * len * 0.75 + nx * 0.8, y + dy * len * 0.75 + ny * 0.8},
           {x + dx * len, y + dy * len},
           {x + dx * len * 0.75 - nx * 0.8, y + dy * len * 0.75 - ny * 0.8},
           {x - nx, y - ny}};
  Poly(cr, p);
  // The glow is stroked before the fill, which covers its inner half and leaves about 7 units of
  // light outside the edge.
  SetColor(cr, l.glow, 0.3);
  cairo_set_line_width(cr, 14);
  cairo_stroke_preserve(cr);
  FillShaded(cr, Mix(l.glow, Hex(0xffffff), 0.25), y - len, y, 0.45, -0.3);
  Outline(cr, 3.5, kInkC);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + dx * len * 0.9, y + dy * len * 0.9);
  SetColor(cr, Hex(0xffffff), 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// ---- heads: each drawn about its centre, facing right ----

struct TopLine {
  // The line along the top of a head, back end first, in the head's own units. Each head painter
  // returns one that suits its outline, and HeadAt hands it to HornsAlong, so any horns fit any
  // head.
  double x0, y0, x1, y1;
};

TopLine Snout(cairo_t* cr, const Look& l) {
  RoundPoly(cr, {{-100, -10}, {-40, -64}, {60, -60}, {100, -20}, {90, 16}, {-30, 36}}, 26);
  Hide(cr, l, l.skin, 10);
  RoundPoly(cr, {{-50, 36}, {80, 26}, {70, 62}, {-30, 66}}, 14);
  Fill(cr, Shade(l.skin, -0.1), 26, 66);
  Teeth(cr, -20, 85, 22, 14, true);
  Teeth(cr, -20, 70, 38, 12, false);
  // The row of eyes stays centred on x = 10 for any count: two stand at -4 and 24, three at -18,
  // 10 and 38. Odd ones sit 6 units higher, which breaks up the line. A count of zero draws none.
  for (int e = 0; e < l.eyes; ++e) Eye(cr, 10 + e * 28 - (l.eyes - 1) * 14, -28 - (e % 2) * 6, 14, l);
  return {-40, -60, 60, -58};
}

TopLine Maw(cairo_t* cr, const Look& l) {
  Ellipse(cr, -6, 0, 74, 62);
  Hide(cr, l, l.skin, 11);
  // a gaping mouth taking the front half of the head
  RoundPoly(cr, {{-10, 8}, {76, -34}, {84, 12}, {72, 56}}, 10);
  SetColor(cr, Hex(0x3a1020));
  cairo_fill_preserve(cr);
  Outline(cr, 4, kInkC);
  Ellipse(cr, 40, 30, 18, 10);  // tongue
  SetColor(cr, Hex(0xd8506a));
  cairo_fill(cr);
  // The upper points end at y = 12 and the lower ones at y = 26, which keeps the mouth open
  // between them. Both rows follow the dark mouth and the tongue so that they lie on top.
  Teeth(cr, 4, 76, -4, 16, true);
  Teeth(cr, 4, 72, 40, 14, false);
  for (int e = 0; e < l.eyes; ++e) Eye(cr, -26 + e * 24 - (l.eyes - 1) * 12, -30, 12, l);
  return {-46, -50, 26, -56};
}

TopLine Beak(cairo_t* cr, const Look& l) {
  Ellipse(cr, 0, 0, 62, 54);
  Hide(cr, l, l.skin, 12);
  Rgb horn = Mix(l.accent, Hex(0xfff0c0), 0.35);
  cairo_new_path(cr);  // hooked upper beak
  cairo_move_to(cr, 26, -30);
  cairo_curve_to(cr, 80, -34, 110, -6, 100, 26);
  cairo_curve_to(cr, 92, 10, 70, 4, 30, 10);
  cairo_close_path(cr);
  Fill(cr, horn, -34, 26);
  RoundPoly(cr, {{30, 12}, {82, 12}, {70, 32}, {34, 30}}, 8);
  Fill(cr, Shade(horn, -0.15), 12, 32);
  for (int e = 0; e < l.eyes; ++e) Eye(cr, 4 + e * 24 - (l.eyes - 1) * 12, -16, 13, l);
  return {-36, -48, 26, -50};
}

// Bare bone goes through Fill, not Hide, so a skull shows no hide pattern even when the rest of
// the body has one.
TopLine Skull(cairo_t* cr, const Look& l) {
  Rgb bone = Mix(l.belly, kIvory, 0.6);
  RoundPoly(cr, {{-64, -10}, {-40, -58}, {30, -60}, {92, -20}, {96, 18}, {40, 26}, {-40, 30}}, 22);
  Fill(cr, bone, -60, 30);
  RoundPoly(cr, {{-20, 30}, {84, 22}, {74, 56}, {-6, 58}}, 10);  // jaw
  Fill(cr, Shade(bone, -0.12), 22, 58);
  Teeth(cr, 10, 90, 16, 12, true);
  Teeth(cr, 10, 74, 34, 10, false);
  // At least one socket is drawn even for a look with no eyes. Sockets are 34 units apart and
  // centred on x = 18, so two stand at 1 and 35. They do not use Eye, so they have neither its
  // brow nor its halo.
  for (int e = 0; e < std::max(1, l.eyes); ++e) {  // sockets with embers in them
    double x = 18 + e * 34 - (std::max(1, l.eyes) - 1) * 17;
    Ellipse(cr, x, -20, 18, 16);
    SetColor(cr, Hex(0x1b0f24));
    cairo_fill_preserve(cr);
    Outline(cr, 3, kInkC);
    Ellipse(cr, x + 3, -18, 6, 6);
    SetColor(cr, l.eye);
    cairo_fill(cr);
  }
  Poly(cr, {{66, -6}, {74, 8}, {60, 8}});
  SetColor(cr, Hex(0x1b0f24));
  cairo_fill(cr);
  cairo_move_to(cr, -30, -40);  // a crack over the brow
  cairo_line_to(cr, -14, -20);
  cairo_line_to(cr, -24, -4);
  Outline(cr, 3, kInkC);
  return {-40, -56, 30, -58};
}

TopLine Tusked(cairo_t* cr, const Look& l) {
  Ellipse(cr, 0, 0, 80, 66);
  Hide(cr, l, l.skin, 13);
  RoundRect(cr, -30, 20, 100, 48, 20);
  Fill(cr, l.belly, 20, 68);
  cairo_move_to(cr, -20, 46);
  cairo_line_to(cr, 64, 46);
  Outline(cr, 4, kInkC);
  Teeth(cr, -16, 60, 46, 12, true);
  Poly(cr, {{-14, 50}, {-30, 4}, {0, 46}});
  Poly(cr, {{50, 50}, {72, 2}, {62, 50}});
  SetColor(cr, kIvory);
  cairo_fill_preserve(cr);
  Outline(cr, 3, kInkC);
  // Dividing by 2.0 matters: with two eyes the offsets are -0.5 and 0.5, giving x = -7 and 27.
  // Whole-number division would give 0 and 1 and push the pair off centre.
  for (int e = 0; e < l.eyes; ++e) Eye(cr, 10 + (e - (l.eyes - 1) / 2.0) * 34, -14, 15, l);
  return {-40, -50, 40, -52};
}

TopLine Mandible(cairo_t* cr, const Look& l) {
  // pincers first, so the head overlaps their roots
  for (int k = 0; k < 2; ++k) {
    // The second pincer sits 24 units lower, overlaps the first and is darker, which sets the two
    // apart.
    double y = k ? 34 : 10;
    cairo_new_path(cr);
    cairo_move_to(cr, 30, y - 8);
    cairo_curve_to(cr, 80, y - 20, 104, y, 96, y + 22);
    cairo_curve_to(cr, 84, y + 6, 64, y + 4, 34, y + 10);
    cairo_close_path(cr);
    Fill(cr, Shade(l.accent, k ? -0.2 : 0), y - 20, y + 22);
  }
  Ellipse(cr, 0, 0, 56, 46);
  Hide(cr, l, l.skin, 14);
  // This head has a single faceted eye and takes no notice of the look's eye count.
  Ellipse(cr, 18, -10, 26, 22);  // compound eye
  FillRadial(cr, l.eye, 10, -18, 30, 0.5, -0.3);
  Outline(cr, 3.5, kInkC);
  // Five facets in rows of three: i % 3 picks the column and i / 3, a whole-number division, the
  // row. So they fall at x = 8, 18 and 28 on the first row, and 8 and 18 on the second.
  for (int i = 0; i < 5; ++i) {
    Ellipse(cr, 8 + (i % 3) * 10, -16 + (i / 3) * 10, 3, 3);
    SetColor(cr, Shade(l.eye, -0.4), 0.8);
    cairo_fill(cr);
  }
  Ellipse(cr, 10, -20, 6, 4);
  SetColor(cr, Hex(0xffffff), 0.85);
  cairo_fill(cr);
  return {-26, -40, 20, -44};
}

// One large eye, whatever the look's eye count says. The white is centred on x = 14, the iris on
// 20 and the pupil on 24, and these growing offsets turn the gaze forward.
TopLine Cyclops(cairo_t* cr, const Look& l) {
  Ellipse(cr, 0, 0, 66, 58);
  Hide(cr, l, l.skin, 15);
  Ellipse(cr, 14, -8, 32, 28);
  SetColor(cr, kIvory);
  cairo_fill_preserve(cr);
  Outline(cr, 4, kInkC);
  Ellipse(cr, 20, -8, 20, 20);
  FillRadial(cr, l.eye, 14, -14, 24, 0.5, -0.3);
  Outline(cr, 3, kInkC);
  Ellipse(cr, 24, -8, 6, 14);
  SetColor(cr, kInkC);
  cairo_fill(cr);
  Ellipse(cr, 14, -16, 5, 4);
  SetColor(cr, Hex(0xffffff), 0.9);
  cairo_fill(cr);
  cairo_move_to(cr, -22, -40);  // heavy brow
  cairo_line_to(cr, 50, -30);
  Outline(cr, 9, kInkC);
  cairo_move_to(cr, 0, 36);  // fanged grin
  cairo_curve_to(cr, 20, 46, 44, 44, 58, 28);
  Outline(cr, 4, kInkC);
  Teeth(cr, 16, 40, 41, 10, true);
  return {-44, -44, 24, -52};
}

}  // namespace

// Moves and scales the canvas so that the head painters can use fixed coordinates about the
// origin. The horns are painted after the head and inside the same transform, so they follow its
// place and size.
void HeadAt(cairo_t* cr, const Look& l, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size, size);
  TopLine top{};
  switch (l.head) {
    case HeadKind::kSnout:
      top = Snout(cr, l);
      break;
    case HeadKind::kMaw:
      top = Maw(cr, l);
      break;
    case HeadKind::kBeak:
      top = Beak(cr, l);
      break;
    case HeadKind::kSkull:
      top = Skull(cr, l);
      break;
    case HeadKind::kTusked:
      top = Tusked(cr, l);
      break;
    case HeadKind::kMandible:
      top = Mandible(cr, l);
      break;
    case HeadKind::kCyclops:
      top = Cyclops(cr, l);
      break;
  }
  // The size passed is 1.0 because the canvas is already scaled. Passing size here would apply it
  // twice, making the horns of a half-size head a quarter of their full length.
  HornsAlong(cr, l, top.x0, top.y0, top.x1, top.y1, 1.0);
  cairo_restore(cr);
}

void HornsAlong(cairo_t* cr, const Look& l, double x0, double y0, double x1, double y1, double size) {
  // Gives the point at fraction t of the line, 0 at the back and 1 at the front. The branches
  // below place their roots with it and add a few units to y, which sinks the roots into the head.
  auto at = [&](double t) { return std::make_pair(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t); };
  // Rank shows in the horns: 15% larger for an ordinary boss, 35% for ranks 2 and 3. Most lengths
  // follow s, while several ink widths and root offsets stay fixed.
  double grow = l.boss >= 2 ? 1.35 : l.boss == 1 ? 1.15 : 1.0;
  double s = size * grow;
  switch (l.horns) {
    case Horns::kNone:
      break;
    case Horns::kPair:
      // Straight up is about -1.57 radians, so the rear horn, at -2.0, leans back by some 25
      // degrees and the front one, at -1.7, by about 7. The front one is also shorter, 50 against
      // 60.
      for (int h = 0; h < 2; ++h) {
        auto [x, y] = at(0.15 + h * 0.5);
        Horn(cr, x, y + 4, (60 - h * 10) * s, -2.0 + h * 0.3, HornColour(l));
      }
      break;
    case Horns::kRhino: {
      auto [x, y] = at(0.95);
      Horn(cr, x + 10, y + 10, 64 * s, -1.3, HornColour(l));
      auto [x2, y2] = at(0.45);
      Horn(cr, x2, y2 + 4, 30 * s, -1.6, HornColour(l));
      break;
    }
    case Horns::kCrown: {
      int n = l.boss >= 2 ? 6 : 5;
      // The spikes spread over the whole top line and fan through one radian, half to each side of
      // upright, long and short in turn. The divisor n - 1 is 4 or 5, so it cannot reach zero.
      for (int i = 0; i < n; ++i) {
        auto [x, y] = at(i / (n - 1.0));
        double len = (i % 2 ? 34 : 52) * s, a = -M_PI / 2 - 0.5 + i * (1.0 / (n - 1));
        Horn(cr, x, y + 6, len, a, Mix(l.accent, Hex(0xffd76a), 0.5));
      }
      break;
    }
    case Horns::kAntennae:
      for (int h = 0; h < 2; ++h) {
        auto [x, y] = at(0.3 + h * 0.5);
        double tx = x - 30 * s + h * 40 * s, ty = y - 80 * s;
        cairo_move_to(cr, x, y + 4);
        cairo_curve_to(cr, x - 10, y - 40 * s, tx - 20, ty + 20, tx, ty);
        // One path stroked twice: the 4-unit skin colour over 9 units of ink leaves a 2.5-unit rim
        // on both sides.
        SetColor(cr, kInkC);
        cairo_set_line_width(cr, 9);
        cairo_stroke_preserve(cr);
        SetColor(cr, Shade(l.skin, -0.2));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        Ellipse(cr, tx, ty, 9 * s, 9 * s);
        SetColor(cr, l.glow);
        cairo_fill_preserve(cr);
        Outline(cr, 3, kInkC);
      }
      break;
    case Horns::kCrystal:
      for (int i = 0; i < 3; ++i) {
        auto [x, y] = at(0.15 + i * 0.35);
        // The comparison counts as 1 for the middle shard, making it 68 units long against 46 for
        // its neighbours, before scaling.
        Shard(cr, l, x, y + 8, (46 + (i == 1) * 22) * s, -M_PI / 2 - 0.45 + i * 0.4, 9 * s);
      }
      break;
    case Horns::kRam: {  // a curled horn at the back of the head
      auto [x, y] = at(0.2);
      cairo_new_path(cr);
      // The arc sweeps 1.6 pi, about 288 degrees, and leaves its gap towards the back of the head.
      // Three strokes of the one path then build the horn: ink, horn colour and dark ridges.
      cairo_arc(cr, x - 4, y + 26 * s, 30 * s, -M_PI * 0.9, M_PI * 0.7);
      SetColor(cr, kInkC);
      cairo_set_line_width(cr, 26 * s);
      cairo_stroke_preserve(cr);
      SetColor(cr, HornColour(l));
      cairo_set_line_width(cr, 17 * s);
      cairo_stroke_preserve(cr);
      SetColor(cr, Shade(HornColour(l), -0.3));
      // Dashes 3 long with gaps of 9, drawn at the horn's full width, become ridges across it. The
      // temporary vector lives until the call returns, and cairo keeps its own copy of the values.
      cairo_set_dash(cr, std::vector<double>{3, 9}.data(), 2, 0);
      cairo_set_line_width(cr, 17 * s);
      cairo_stroke(cr);
      // This function does not save the canvas state itself, so the dash has to be switched off
      // here or later outlines would come out broken.
      cairo_set_dash(cr, nullptr, 0, 0);
      break;
    }
  }
}

// The origin is the root of the tail and negative x leads away from the body. Any extra shift made
// inside a branch, such as the stinger's, is undone by the restore at the end.
void TailAt(cairo_t* cr, const Look& l, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size, size);
  switch (l.tail) {
    case Tail::kNone:
      break;
    case Tail::kReptile:
    case Tail::kClub: {
      cairo_new_path(cr);
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, -70, 30, -130, 90, -170, 140);
      cairo_curve_to(cr, -100, 130, -20, 100, 40, 70);
      cairo_close_path(cr);
      Hide(cr, l, l.skin, 20);
      Spikes(cr, {{-130, 100}, {-95, 70}, {-60, 45}, {-25, 22}}, -0.4, -1, 24, l.accent);
      if (l.tail == Tail::kClub) {
        // Six spikes, 60 degrees apart, run from radius 26 out to 50. The ball is painted after
        // them and covers their bases, so they seem to grow out of it.
        for (int i = 0; i < 6; ++i) {
          double a = i * M_PI / 3;
          RoundPoly(cr,
                    {{-166 + std::cos(a + 0.4) * 26, 138 + std::sin(a + 0.4) * 26},
                     {-166 + std::cos(a) * 50, 138 + std::sin(a) * 50},
                     {-166 + std::cos(a - 0.4) * 26, 138 + std::sin(a - 0.4) * 26}},
                    3);
          FillShaded(cr, HornColour(l), 90, 190);
          Outline(cr, 4, kInkC);
        }
        Ellipse(cr, -166, 138, 34, 30);
        Hide(cr, l, Shade(l.skin, -0.15), 21);
      }
      break;
    }
    case Tail::kStinger: {  // segments curling up over the back, the sting pointing forward
      // Each entry is x, y and radius, from root to tip. The order is also the painting order: a
      // later, smaller segment overlaps the one before it.
      const double seg[][3] = {{-20, 6, 40},    {-66, -18, 37},  {-100, -66, 34}, {-110, -124, 31},
                               {-92, -180, 28}, {-52, -218, 26}, {-4, -234, 24},  {40, -228, 22}};
      for (const auto& p : seg) {
        // Two base points make a single spike. It goes down before its own segment, which then
        // hides its foot.
        Spikes(cr, {{p[0] - p[2] * 0.7, p[1] - p[2] * 0.5}, {p[0] + p[2] * 0.1, p[1] - p[2] * 0.85}}, -0.6,
               -0.8, p[2] * 0.6, l.accent);
        Ellipse(cr, p[0], p[1], p[2], p[2] * 0.85);
        // The segments share one salt, so their random marks fall at the same relative places,
        // fitted to each segment's own box.
        Hide(cr, l, l.skin, 22);
      }
      // The shift brings the sting's first point, (8, -204), to (54, -242), at the rim of the last
      // segment centred on (40, -228). If that segment moves, this has to move with it.
      cairo_translate(cr, 46, -38);  // the sting at the end of the last segment
      cairo_new_path(cr);
      cairo_move_to(cr, 8, -204);
      cairo_curve_to(cr, 50, -210, 74, -184, 70, -148);
      cairo_curve_to(cr, 58, -170, 36, -176, 10, -172);
      cairo_close_path(cr);
      FillShaded(cr, l.accent, -210, -148, 0.35, -0.3);
      Outline(cr, 4, kInkC);
      Ellipse(cr, 60, -156, 5, 5);
      SetColor(cr, l.glow);
      cairo_fill(cr);
      break;
    }
    case Tail::kFlame: {  // a comet's tail of fire
      const Rgb outer = l.glow, inner = Mix(l.glow, Hex(0xffffff), 0.6);
      for (int k = 0; k < 3; ++k) {
        // Three flames at scales 1, 0.72 and 0.44, largest first, so the paler inner ones stay
        // visible. A few coordinates are left unscaled, so the inner flames are not exact
        // miniatures of the outer one.
        double s = 1.0 - k * 0.28;
        cairo_new_path(cr);
        cairo_move_to(cr, 10, -30 * s);
        cairo_curve_to(cr, -70 * s, -60 * s, -110 * s, -10, -180 * s, -40);
        cairo_curve_to(cr, -130 * s, 10, -110 * s, 50 * s, -160 * s, 100 * s);
        cairo_curve_to(cr, -90 * s, 90 * s, -40 * s, 60 * s, 10, 40 * s);
        cairo_close_path(cr);
        SetColor(cr, Mix(outer, inner, k / 2.0), k == 0 ? 0.85 : 1.0);
        cairo_fill_preserve(cr);
        // The ink goes round the outermost flame alone. The others must drop their path by hand,
        // because cairo_fill_preserve keeps it and the final restore would not clear it.
        if (k == 0)
          Outline(cr, 4, kInkC);
        else
          cairo_new_path(cr);
      }
      break;
    }
    case Tail::kTentacle: {
      cairo_new_path(cr);
      cairo_move_to(cr, 0, -12);
      cairo_curve_to(cr, -90, -40, -120, 80, -200, 40);
      cairo_curve_to(cr, -120, 110, -80, 20, 0, 18);
      cairo_close_path(cr);
      Hide(cr, l, l.skin, 23);
      RoundPoly(cr, {{-200, 40}, {-236, 12}, {-226, 56}}, 3);  // spade tip
      FillShaded(cr, l.accent, 12, 56);
      Outline(cr, 4, kInkC);
      break;
    }
  }
  cairo_restore(cr);
}

void WingsAt(cairo_t* cr, const Look& l, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size, size);
  Rgb membrane = Mix(l.skin, l.accent, 0.35);
  switch (l.wings) {
    case Wings::kNone:
      break;
    case Wings::kBat:
      for (int side = 0; side < 2; ++side) {  // the far wing rises up and forward, the near one back
        // dir multiplies x alone: -1 puts a wing tip at -190, 0.55 puts the other at 104.5. Both
        // wings keep the same heights, so the second looks foreshortened.
        double dir = side ? 0.55 : -1;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, dir * 120, -160, dir * 180, -150, dir * 190, -170);
        cairo_line_to(cr, dir * 180, -40);
        cairo_line_to(cr, dir * 150, -70);
        cairo_line_to(cr, dir * 140, 20);
        cairo_line_to(cr, dir * 100, -10);
        cairo_line_to(cr, dir * 80, 80);
        cairo_close_path(cr);
        FillShaded(cr, side ? Shade(membrane, -0.25) : membrane, -170, 80, 0.2, -0.4);
        Outline(cr, kMonsterLine, kInkC);
        // The bones start at the shoulder, and the last, with f = 1, ends at the wing tip. Smaller
        // f shortens a bone and also lowers its end: 0.55 stops at a height of -66.5. The three
        // are stroked together after the loop.
        for (double f : {0.55, 0.78, 1.0}) {  // finger bones
          cairo_move_to(cr, 0, 0);
          cairo_line_to(cr, dir * 190 * f, -170 * f + (1 - f) * 60);
        }
        Outline(cr, 3.5, kInkC);
      }
      break;
    case Wings::kInsect:
      for (int k = 0; k < 2; ++k) {
        // Each wing turns about the shoulder in its own saved state. Without the restore the
        // second angle of -1.55 would add to the first, -1.1, and swing that wing over the back.
        cairo_save(cr);
        cairo_rotate(cr, -1.1 - k * 0.45);
        Ellipse(cr, 100 - k * 10, 0, 110 - k * 20, 40 - k * 6);
        SetColor(cr, Mix(l.glow, Hex(0xffffff), 0.5), 0.45);
        cairo_fill_preserve(cr);
        Outline(cr, 3.5, kInkC);
        for (int v = 0; v < 4; ++v) {  // veins
          cairo_move_to(cr, 0, 0);
          cairo_curve_to(cr, 60, -14 + v * 9, 120, -24 + v * 16, 190 - k * 30, -20 + v * 13);
        }
        SetColor(cr, kInkC, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        Ellipse(cr, 150 - k * 20, -4, 12, 9);  // eye spot
        SetColor(cr, l.accent, 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      break;
    case Wings::kCrystal:
      // All five shards share one root. The longest, 150 units, leans furthest back; each next one
      // is 16 shorter and turned 0.28 radians forward, and lies over the one before.
      for (int i = 0; i < 5; ++i) Shard(cr, l, 0, 0, 150 - i * 16, -M_PI / 2 - 0.9 + i * 0.28, 16);
      break;
    case Wings::kSail: {  // a ribbed sail standing on the spine
      cairo_new_path(cr);
      cairo_move_to(cr, -120, 40);
      cairo_curve_to(cr, -110, -120, 60, -150, 90, 20);
      cairo_close_path(cr);
      FillShaded(cr, membrane, -130, 40, 0.3, -0.3);
      Outline(cr, kMonsterLine, kInkC);
      for (int i = 0; i < 6; ++i) {
        // Taking the middle of six equal parts keeps the ribs off the sail's two ends. Their feet
        // spread along the 210-unit base, and the sine makes the middle ribs the tallest.
        double t = (i + 0.5) / 6, bx = -120 + 210 * t;
        cairo_move_to(cr, bx, 30);
        cairo_line_to(cr, bx - 10 + 20 * t, -60 - 70 * std::sin(t * M_PI));
      }
      Outline(cr, 3.5, kInkC);
      break;
    }
  }
  cairo_restore(cr);
}

void BackAlong(cairo_t* cr, const Look& l, const Pts& spine, double nx, double ny, double size) {
  // A single point has no span for spikes or a shell, and the front and back calls below need a
  // spine that is not empty.
  if (spine.size() < 2) return;
  Rand r("back" + std::to_string(l.index));
  switch (l.back) {
    case Back::kNone:
      break;
    case Back::kSpikes:
      Spikes(cr, spine, nx, ny, 38 * size, l.accent);
      break;
    case Back::kPlates:
      for (size_t i = 0; i < spine.size(); ++i) {
        auto [x, y] = spine[i];
        // Plates alternate between 70 and 48 units and bosses get 15% more. (px, py) is half the
        // width across the growth direction; the plate swells to 1.3 times that at 60% of its
        // length before closing to a tip.
        double len = (i % 2 ? 48 : 70) * size * (l.boss ? 1.15 : 1.0), w = 20 * size;
        double ax = nx * len, ay = ny * len, px = -ny * w, py = nx * w;
        RoundPoly(cr,
                  {{x + px, y + py},
                   {x + ax * 0.6 + px * 1.3, y + ay * 0.6 + py * 1.3},
                   {x + ax, y + ay},
                   {x + ax * 0.6 - px * 1.3, y + ay * 0.6 - py * 1.3},
                   {x - px, y - py}},
                  6);
        if (l.boss) {  // glowing plates on the bosses
          SetColor(cr, l.glow, 0.35);
          cairo_set_line_width(cr, 16);
          cairo_stroke_preserve(cr);
        }
        FillShaded(cr, l.boss ? Mix(l.accent, l.glow, 0.5) : l.accent, y + ay, y, 0.35, -0.3);
        Outline(cr, 4, kInkC);
      }
      break;
    case Back::kCrystals:
      for (size_t i = 0; i < spine.size(); ++i) {
        auto [x, y] = spine[i];
        // Turns the growth direction into an angle and tilts each crystal by up to 0.35 radians,
        // about 20 degrees, either way.
        double a = std::atan2(ny, nx) + r.Real(-0.35, 0.35);
        Shard(cr, l, x, y, r.Real(40, 70) * size, a, 10 * size);
      }
      break;
    case Back::kPipes:  // smokestacks with a puff each
      // Takes every second spine point, so five points carry three pipes. They stand upright
      // whatever (nx, ny) says, and reach 10 units below the point so that their feet sink into
      // the back.
      for (size_t i = 0; i < spine.size(); i += 2) {
        auto [x, y] = spine[i];
        double h = r.Real(44, 70) * size, w = 14 * size;
        RoundRect(cr, x - w, y - h, 2 * w, h + 10, 4);
        FillShadedX(cr, Mix(l.skin, Hex(0x8a8f9a), 0.6), x - w, x + w);
        Outline(cr, 4, kInkC);
        RoundRect(cr, x - w - 4, y - h - 6, 2 * w + 8, 10, 3);
        SetColor(cr, l.accent);
        cairo_fill_preserve(cr);
        Outline(cr, 3, kInkC);
        // The puffs climb, drift forward and grow while their opacity falls from 0.35 through 0.27
        // to 0.19.
        for (int k = 0; k < 3; ++k) {
          Ellipse(cr, x + k * 9, y - h - 18 - k * 14, 10 + k * 3, 8 + k * 2);
          SetColor(cr, l.glow, 0.35 - k * 0.08);
          cairo_fill(cr);
        }
      }
      break;
    case Back::kRubble:  // chunks of concrete and rebar stuck in the hide
      for (size_t i = 0; i < spine.size(); ++i) {
        auto [x, y] = spine[i];
        double s = r.Real(18, 30) * size;
        // Rebar grows from even points and is drawn before its chunk, which hides the foot. It
        // takes an extra random number, so changing this condition would also change the sizes of
        // the chunks that follow.
        if (i % 2 == 0) {
          cairo_move_to(cr, x, y);
          cairo_line_to(cr, x + nx * s * 2.2 + r.Real(-10, 10), y + ny * s * 2.2);
          Outline(cr, 5, Hex(0x6a3a2a));
        }
        RoundPoly(cr, {{x - s, y}, {x - s * 0.6, y - s * 1.1}, {x + s * 0.7, y - s * 0.9}, {x + s, y + 4}},
                  4);
        FillShaded(cr, Hex(0xa8a49a), y - s, y, 0.25, -0.3);
        Outline(cr, 4, kInkC);
      }
      break;
    case Back::kShell: {  // a domed shell over the whole back, with hex plates
      auto [xa, ya] = spine.front();
      auto [xb, yb] = spine.back();
      // The shell reaches 90 units, scaled, beyond each end of the spine. The absolute value keeps
      // the radius positive whichever way the points run.
      double cx = (xa + xb) / 2, cy = (ya + yb) / 2, rx = std::abs(xb - xa) / 2 + 90 * size;
      cairo_new_path(cr);
      cairo_move_to(cr, cx - rx, cy + 60 * size);
      // The control points lie 240 units above the centre, but a curve does not reach its control
      // points: the dome peaks at (2 * 60 - 6 * 240) / 8 = -165.
      cairo_curve_to(cr, cx - rx, cy - 240 * size, cx + rx, cy - 240 * size, cx + rx, cy + 60 * size);
      cairo_close_path(cr);
      Fill(cr, l.accent, cy - 180 * size, cy + 60 * size);
      cairo_save(cr);
      cairo_new_path(cr);
      // The same outline again, now as the clip for the plates. Its numbers must match those
      // above, or the plates would spill over the rim or stop short of it.
      cairo_move_to(cr, cx - rx, cy + 60 * size);
      cairo_curve_to(cr, cx - rx, cy - 240 * size, cx + rx, cy - 240 * size, cx + rx, cy + 60 * size);
      cairo_close_path(cr);
      cairo_clip(cr);
      for (int row = 0; row < 5; ++row)
        for (int col = -4; col <= 4; ++col) {
          // Odd rows shift by 26, half the column step, to give a honeycomb. The grid reaches
          // about 232 scaled units to each side of the centre, and the clip trims what falls
          // outside the dome.
          double hx = cx + col * 52 * size + (row % 2) * 26 * size, hy = cy - 150 * size + row * 44 * size;
          Pts hex;
          for (int k = 0; k < 6; ++k)
            hex.push_back({hx + std::cos(k * M_PI / 3) * 24 * size, hy + std::sin(k * M_PI / 3) * 20 * size});
          RoundPoly(cr, hex, 4);
          SetColor(cr, Shade(l.accent, 0.2), 0.6);
          cairo_fill_preserve(cr);
          Outline(cr, 3, Shade(l.accent, -0.5));
        }
      cairo_restore(cr);
      break;
    }
  }
}

// Call it twice, with back set before the body is painted and without it afterwards, so that the
// ring passes behind and then in front.
void RingHalf(cairo_t* cr, const Look& l, double cx, double cy, double rx, bool back) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.25);
  // Squashes the circle to 22% of its height, so a radius of 200 becomes 44 from top to bottom of
  // each half. The later call acts on the points first, so the flat ellipse is then tilted by
  // about 14 degrees, right end up.
  cairo_scale(cr, 1, 0.22);
  cairo_new_path(cr);
  // With y pointing down, angles from 0 to pi trace the lower half, which is the near side, and pi
  // to 2 pi the upper, far one.
  cairo_arc(cr, 0, 0, rx, back ? M_PI : 0, back ? 2 * M_PI : M_PI);
  // The transform is undone before stroking but the path stays. Stroked under the squash, the
  // 22-unit pen would shrink to under 5 units in one direction and the band would have an uneven
  // width.
  cairo_restore(cr);
  SetColor(cr, kInkC);
  cairo_set_line_width(cr, 22);
  cairo_stroke_preserve(cr);
  // The far half's glow is partly transparent, so the ink beneath dims it and that side seems
  // further away.
  SetColor(cr, l.glow, back ? 0.6 : 1.0);
  cairo_set_line_width(cr, 12);
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0xffffff), 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

}  // namespace artgen
