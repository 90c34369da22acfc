// The kaiju: one picture per monster of the stage-and-monster table (500 x 500, alpha, standing on the
// bottom edge, facing right towards the robot), plus the stage list thumbnail and its greyed "CLEAR" copy.
// Every monster of the three acts is designed in a table below: one of ten body plans (upright kaiju,
// hunched beast, crab, mech, squid, slime, burrowing worm, insect, golem, floating eye) wearing a head,
// horns, a tail, wings, something on its back and a patterned hide, in its act's colours (city mutants in
// sewer greens and rust, desert creatures in sand and ochre, space horrors in violet and cyan with glowing
// freckles). The bosses are larger and glow; index 39, the final form, is the largest and darkest.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "monster_look.h"

namespace artgen {
namespace {

const Rgb kInkC = Hex(kInk);

struct Design {
  Plan plan;
  HeadKind head;
  Horns horns;
  Tail tail;
  Wings wings;
  Back back;
  HidePattern hide;
  bool ring;
  int eyes;
  double hue, sat, val;  // skin
  uint32_t accent, eye, glow;
};

using P = Plan;
using Hd = HeadKind;
using Hn = Horns;
using T = Tail;
using W = Wings;
using B = Back;
using Hi = HidePattern;

// Indices 0-11 fight in the city, 12-23 in the desert, 24-38 in space; 39 is the final form. Neighbours in
// a stage's list never share both a body plan and a head.
const Design kDesigns[] = {
    // city: sewer and scrapyard mutants
    {P::kBlob, Hd::kMaw, Hn::kNone, T::kNone, W::kNone, B::kNone, Hi::kSpots, false, 2, 95, 0.6, 0.75,
     0xd8f060, 0xffe14a, 0xc8ff5a},  // GRUBLOX
    {P::kBug, Hd::kSnout, Hn::kAntennae, T::kNone, W::kNone, B::kSpikes, Hi::kStripes, false, 2, 30, 0.3, 0.6,
     0xc8b090, 0xff4d3a, 0xff8a3a},  // SKRAWN
    {P::kBiped, Hd::kMaw, Hn::kPair, T::kReptile, W::kNone, B::kSpikes, Hi::kRivets, false, 2, 18, 0.65, 0.72,
     0xffb03a, 0xffe14a, 0xffb03a},  // BOLTJAW
    {P::kGolem, Hd::kMaw, Hn::kNone, T::kNone, W::kNone, B::kRubble, Hi::kSpots, false, 3, 28, 0.55, 0.5,
     0x8a6a40, 0xffe14a, 0xffe14a},  // MUDGRIN
    {P::kMech, Hd::kSnout, Hn::kAntennae, T::kNone, W::kNone, B::kPipes, Hi::kRivets, false, 2, 48, 0.8, 0.88,
     0x3a3a48, 0xff4d3a, 0xff9a3a},  // CRANKLE
    {P::kBiped, Hd::kSnout, Hn::kAntennae, T::kClub, W::kNone, B::kCrystals, Hi::kStripes, false, 2, 215,
     0.45, 0.62, 0xffe14a, 0xffe14a, 0x9ae8ff},  // PYLOX
    {P::kBeast, Hd::kTusked, Hn::kRam, T::kNone, W::kNone, B::kSpikes, Hi::kSpots, false, 2, 285, 0.45, 0.6,
     0xff6ab0, 0xffe14a, 0xff6ab0},  // GNASHER
    {P::kWorm, Hd::kMaw, Hn::kNone, T::kNone, W::kNone, B::kSpikes, Hi::kRivets, false, 2, 15, 0.7, 0.55,
     0xd8c0a0, 0xffe14a, 0xffb03a},  // RUSTMAW
    {P::kCrab, Hd::kSnout, Hn::kNone, T::kNone, W::kNone, B::kSpikes, Hi::kSpots, false, 2, 175, 0.6, 0.6,
     0xff5a5a, 0xffe14a, 0x7dffdf},  // SPIKLET
    {P::kSquid, Hd::kSnout, Hn::kNone, T::kNone, W::kNone, B::kSpikes, Hi::kSpots, false, 3, 232, 0.5, 0.45,
     0x7a5aff, 0xb8ff5a, 0xb8ff5a},  // GLOOMER
    {P::kBeast, Hd::kTusked, Hn::kRhino, T::kClub, W::kNone, B::kPlates, Hi::kStripes, false, 2, 150, 0.35,
     0.55, 0xd8d0b0, 0xff4d3a, 0xff8a3a},  // TUSKRA
    {P::kBiped, Hd::kSnout, Hn::kCrown, T::kClub, W::kNone, B::kPlates, Hi::kCracks, false, 2, 140, 0.35,
     0.38, 0x5ac8ff, 0xff3a3a, 0x5ae8ff},  // GORVANT
    // desert: sand, bone and carapace
    {P::kBiped, Hd::kSnout, Hn::kRhino, T::kReptile, W::kSail, B::kNone, Hi::kStripes, false, 2, 40, 0.45,
     0.85, 0xe8603a, 0xff4d3a, 0xffb03a},  // SANDRIX
    {P::kBug, Hd::kMandible, Hn::kAntennae, T::kNone, W::kInsect, B::kNone, Hi::kStripes, false, 2, 35, 0.35,
     0.72, 0xe88a3a, 0xffe14a, 0xffd08a},  // DUNEMOTH
    {P::kCrab, Hd::kSnout, Hn::kNone, T::kStinger, W::kNone, B::kSpikes, Hi::kStripes, false, 2, 30, 0.75,
     0.75, 0x8a2a1a, 0xffe14a, 0xffe14a},  // SCORPADE
    {P::kBeast, Hd::kSnout, Hn::kNone, T::kReptile, W::kNone, B::kPipes, Hi::kCracks, false, 2, 12, 0.6, 0.58,
     0x3a2a2a, 0xffe14a, 0xff8a2a},  // KILNBACK
    {P::kWorm, Hd::kMaw, Hn::kNone, T::kNone, W::kNone, B::kSpikes, Hi::kStripes, false, 2, 45, 0.5, 0.8,
     0xa86a3a, 0xff4d3a, 0xffb03a},  // GRITWORM
    {P::kFloater, Hd::kCyclops, Hn::kNone, T::kNone, W::kNone, B::kNone, Hi::kSpots, false, 1, 330, 0.3, 0.88,
     0xffd76a, 0x5ae8ff, 0xffd76a},  // MIRAGOR
    {P::kGolem, Hd::kTusked, Hn::kNone, T::kNone, W::kNone, B::kSpikes, Hi::kStripes, false, 2, 110, 0.5,
     0.55, 0xff6ab0, 0xffe14a, 0xffe14a},  // CACTUSK
    {P::kBiped, Hd::kSkull, Hn::kPair, T::kReptile, W::kNone, B::kSpikes, Hi::kPlain, false, 2, 40, 0.15,
     0.85, 0xf0e8d0, 0xff3a3a, 0xff5a3a},  // BONEDRIFT
    {P::kBlob, Hd::kMaw, Hn::kCrown, T::kNone, W::kNone, B::kNone, Hi::kCracks, false, 2, 22, 0.85, 0.92,
     0xffd23a, 0xfff0a0, 0xffe14a},  // SOLFANG
    {P::kBeast, Hd::kBeak, Hn::kNone, T::kReptile, W::kNone, B::kShell, Hi::kStripes, false, 2, 35, 0.45,
     0.55, 0xc87a3a, 0xffe14a, 0xffb03a},  // QUAKESHELL
    {P::kMech, Hd::kSnout, Hn::kAntennae, T::kNone, W::kNone, B::kPipes, Hi::kHazard, false, 3, 58, 0.75,
     0.82, 0x6aff3a, 0x6aff3a, 0x9aff5a},  // HAZMUG
    {P::kBiped, Hd::kSnout, Hn::kPair, T::kStinger, W::kBat, B::kSpikes, Hi::kStripes, false, 2, 8, 0.65,
     0.62, 0xffb03a, 0xffe14a, 0xff7a2a},  // ZAHRAKK
    // space: violet and cyan, glowing
    {P::kFloater, Hd::kCyclops, Hn::kNone, T::kNone, W::kNone, B::kNone, Hi::kStars, false, 1, 265, 0.6, 0.55,
     0x5ae8ff, 0x5ae8ff, 0x5ae8ff},  // VOIDLING
    {P::kCrab, Hd::kSnout, Hn::kCrystal, T::kNone, W::kNone, B::kCrystals, Hi::kStars, false, 2, 192, 0.6,
     0.72, 0x3a5aff, 0xffe14a, 0x9affff},  // ASTROPOD
    {P::kSquid, Hd::kSnout, Hn::kNone, T::kNone, W::kNone, B::kSpikes, Hi::kStars, false, 2, 312, 0.5, 0.62,
     0x5ae8ff, 0x5ae8ff, 0xff9aff},  // NEBULURK
    {P::kBiped, Hd::kBeak, Hn::kCrystal, T::kFlame, W::kNone, B::kCrystals, Hi::kStars, false, 2, 200, 0.4,
     0.85, 0x3a7aff, 0x3ae8ff, 0x7ae8ff},  // COMETAIL
    {P::kFloater, Hd::kCyclops, Hn::kCrystal, T::kNone, W::kNone, B::kNone, Hi::kStars, true, 3, 168, 0.6,
     0.58, 0xff5aff, 0xff5aff, 0x5affd8},  // QUASIX
    {P::kBeast, Hd::kCyclops, Hn::kPair, T::kTentacle, W::kNone, B::kSpikes, Hi::kStars, true, 1, 240, 0.5,
     0.6, 0xffd76a, 0xffe14a, 0xffd76a},  // ORBITHORN
    {P::kGolem, Hd::kMaw, Hn::kCrystal, T::kNone, W::kNone, B::kCrystals, Hi::kCracks, false, 2, 220, 0.5,
     0.4, 0x5ae8ff, 0x5ae8ff, 0x5ae8ff},  // PULSAROX
    {P::kWorm, Hd::kMaw, Hn::kNone, T::kNone, W::kNone, B::kCrystals, Hi::kStars, false, 3, 275, 0.55, 0.55,
     0xff5ab0, 0xff5ab0, 0xc87aff},  // GRAVIMAW
    {P::kBug, Hd::kMandible, Hn::kAntennae, T::kNone, W::kCrystal, B::kNone, Hi::kStars, false, 2, 250, 0.55,
     0.7, 0xffd76a, 0xffd76a, 0x9ad8ff},  // STARGNAW
    {P::kMech, Hd::kSnout, Hn::kCrystal, T::kNone, W::kCrystal, B::kNone, Hi::kPlain, false, 2, 185, 0.25,
     0.92, 0x3ae8ff, 0x3ae8ff, 0x7affff},  // PHOTONIX
    {P::kBeast, Hd::kMaw, Hn::kRhino, T::kClub, W::kNone, B::kRubble, Hi::kCracks, false, 2, 20, 0.25, 0.42,
     0x8a7a6a, 0xffb03a, 0xff7a2a},  // METEORAK
    {P::kCrab, Hd::kSnout, Hn::kNone, T::kNone, W::kNone, B::kSpikes, Hi::kStars, false, 3, 262, 0.35, 0.28,
     0x5ae8ff, 0x5ae8ff, 0x5ae8ff},  // NULLCRAB
    {P::kFloater, Hd::kCyclops, Hn::kCrown, T::kNone, W::kNone, B::kSpikes, Hi::kStars, true, 1, 280, 0.5,
     0.3, 0xffb03a, 0xffd76a, 0xffb03a},  // ECLIPSOR
    {P::kWorm, Hd::kSnout, Hn::kPair, T::kNone, W::kBat, B::kCrystals, Hi::kStars, false, 2, 160, 0.55, 0.48,
     0x9aff5a, 0x9aff5a, 0x9aff5a},  // XENODRAKE
    {P::kBiped, Hd::kSnout, Hn::kCrown, T::kClub, W::kCrystal, B::kPlates, Hi::kCracks, false, 3, 295, 0.55,
     0.5, 0xff5ad8, 0xff3a6a, 0xff5ad8},  // JACOVOR
    // the final form
    {P::kBiped, Hd::kSnout, Hn::kCrown, T::kFlame, W::kBat, B::kPlates, Hi::kCracks, false, 3, 275, 0.6, 0.3,
     0xff3b6a, 0xff2a2a, 0xff3a6a},  // JACOVOR PRIME
};
constexpr int kDesigned = static_cast<int>(sizeof(kDesigns) / sizeof(kDesigns[0]));

int ActOf(int index) {
  return index < 12 ? 0 : index < 24 ? 1 : 2;
}

// Bosses by index: the act's own bosses, its last boss, the final form.
int BossOf(int index) {
  switch (index) {
    case 10:
    case 22:
    case 36:
    case 37:
      return 1;
    case 11:
    case 23:
    case 38:
      return 2;
    case 39:
      return 3;
    default:
      return 0;
  }
}

template <class Enum>
Enum Pick(Rand& r, int count) {
  return static_cast<Enum>(r.Int(0, count - 1));
}

Look MakeLook(int index) {
  Look l;
  l.index = index;
  l.act = ActOf(index);
  l.boss = BossOf(index);
  Design d;
  if (index >= 0 && index < kDesigned) {
    d = kDesigns[index];
  } else {  // a monster the table adds later still gets a look of its own
    Rand r("monster" + std::to_string(index));
    d = {Pick<P>(r, 10),   Pick<Hd>(r, 7),     Pick<Hn>(r, 7), Pick<T>(r, 6), Pick<W>(r, 5),
         Pick<B>(r, 7),    Pick<Hi>(r, 6),     r.Chance(0.15), r.Int(1, 3),   r.Real(0, 360),
         r.Real(0.3, 0.7), r.Real(0.45, 0.85), 0xffb03a,       0xffe14a,      0x9affff};
  }
  l.plan = d.plan;
  l.head = d.head;
  l.horns = d.horns;
  l.tail = d.tail;
  l.wings = d.wings;
  l.back = d.back;
  l.hide = d.hide;
  l.ring = d.ring;
  l.eyes = d.eyes;
  l.skin = Hsv(d.hue, d.sat, d.val);
  l.belly = Hsv(d.hue + 30, d.sat * 0.45, std::min(1.0, d.val + 0.25));
  l.accent = Hex(d.accent);
  l.eye = Hex(d.eye);
  l.glow = Hex(d.glow);
  const uint32_t grounds[3] = {0x6e6c74, 0xd8a860, 0x6a5a8a};
  l.ground = Hex(grounds[l.act]);
  // Monsters grow through their act; bosses stand tallest.
  int first = l.act == 0 ? 0 : l.act == 1 ? 12 : 24, count = l.act == 2 ? 15 : 12;
  double progress = std::clamp((index - first) / (count - 1.0), 0.0, 1.0);
  l.scale = l.boss >= 2 ? 1.0 : l.boss == 1 ? 0.95 : 0.76 + 0.14 * progress;
  return l;
}

// ---- body plans, drawn in a 500 x 500 box with the feet on y = 490 ----

// Thick jointed limb: an ink stroke under a coloured one.
void Limb(cairo_t* cr, const Pts& pts, double width, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].first, pts[0].second);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, kInkC);
  cairo_set_line_width(cr, width + 10);
  cairo_stroke_preserve(cr);
  SetColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void Claws(cairo_t* cr, double x0, double x1, double y, double h) {
  Teeth(cr, x0, x1, y, h, false);
}

void Biped(cairo_t* cr, const Look& l) {
  if (l.boss == 3) {  // the final form wears crystal pinions behind its bat wings
    Look shards = l;
    shards.wings = Wings::kCrystal;
    WingsAt(cr, shards, 230, 200, 1.1);
  }
  WingsAt(cr, l, 240, 210, l.boss >= 2 ? 1.2 : 1.0);
  // A sting arches over the back in front of the body (drawn later); other tails trail behind.
  if (l.tail != Tail::kStinger) TailAt(cr, l, 190, 330, l.tail == Tail::kClub ? 0.88 : 1.0);

  Pts spine;
  for (int i = 0; i <= 6; ++i) {
    double a = M_PI * (1.05 + 0.55 * i / 6.0);
    spine.push_back({270 + 120 * std::cos(a), 300 + 170 * std::sin(a)});
  }
  BackAlong(cr, l, spine, -0.6, -0.8, 1.0);
  for (int k = 0; k < 2; ++k) {  // legs
    double x = k ? 300 : 210;
    RoundRect(cr, x - 38, 380, 76, 110, 30);
    Fill(cr, Shade(l.skin, k ? 0 : -0.15), 380, 490);
    Claws(cr, x - 32, x + 34, 488, 18);
  }
  Ellipse(cr, 265, 310, 130, 150);
  Hide(cr, l, l.skin, 1);
  Belly(cr, 300, 330, 70, 105, l);
  if (l.boss == 3) {  // a burning core
    Ellipse(cr, 300, 320, 40, 40);
    SetColor(cr, l.glow, 0.35);
    cairo_fill(cr);
    Ellipse(cr, 300, 320, 26, 26);
    FillRadial(cr, Hex(0xffb03a), 294, 312, 30, 0.6, -0.1);
    Outline(cr, 4, kInkC);
  }
  if (l.tail == Tail::kStinger) TailAt(cr, l, 160, 400, 0.95);
  HeadAt(cr, l, 370, 160, 1.0);
  if (l.boss) {  // the bosses raise a clawed hand to strike
    Limb(cr, {{320, 290}, {420, 300}, {456, 252}}, 34, l.skin);
    for (int k = 0; k < 3; ++k) {
      double a = -1.75 + k * 0.42, bx = 456 + std::cos(a) * 16, by = 252 + std::sin(a) * 16;
      double px = -std::sin(a) * 7, py = std::cos(a) * 7;
      RoundPoly(cr,
                {{bx + px, by + py},
                 {bx + std::cos(a + 0.25) * 34, by + std::sin(a + 0.25) * 34},
                 {bx - px, by - py}},
                2);
      FillShaded(cr, Hex(0xfffbef), by - 34, by, 0.2, -0.3);
      Outline(cr, 3.5, kInkC);
    }
  } else {
    RoundPoly(cr, {{330, 250}, {410, 262}, {420, 290}, {350, 290}}, 18);  // arm
    Fill(cr, l.skin, 250, 290);
    Teeth(cr, 404, 430, 290, 14, true);
  }
}

void Beast(cairo_t* cr, const Look& l) {
  if (l.ring) RingHalf(cr, l, 270, 290, 235, true);
  WingsAt(cr, l, 230, 200, 0.9);
  TailAt(cr, l, 140, 390, 0.7);
  for (int k = 0; k < 2; ++k) {  // hind legs
    double x = k ? 320 : 170;
    RoundRect(cr, x - 45, 370, 90, 120, 36);
    Fill(cr, Shade(l.skin, k ? -0.05 : -0.2), 370, 490);
  }
  Pts mane;
  for (int i = 0; i <= 7; ++i) {
    double t = i / 7.0;
    mane.push_back({120 + t * 200, 300 - std::sin(t * M_PI) * 150 - t * 10});
  }
  if (l.back != Back::kShell) BackAlong(cr, l, mane, -0.3, -1, 1.0);
  cairo_new_path(cr);  // hunched body
  cairo_move_to(cr, 110, 420);
  cairo_curve_to(cr, 60, 250, 180, 120, 300, 140);
  cairo_curve_to(cr, 420, 160, 440, 300, 400, 420);
  cairo_close_path(cr);
  Hide(cr, l, l.skin, 2);
  if (l.back == Back::kShell) BackAlong(cr, l, mane, -0.3, -1, 1.0);
  Belly(cr, 290, 330, 70, 80, l);
  for (int k = 0; k < 2; ++k) {  // big arms down to the ground
    double x = k ? 410 : 220;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 40, 220);
    cairo_curve_to(cr, x - 70, 330, x - 30, 440, x - 20, 488);
    cairo_line_to(cr, x + 50, 488);
    cairo_curve_to(cr, x + 40, 400, x + 40, 300, x + 30, 220);
    cairo_close_path(cr);
    Hide(cr, l, Shade(l.skin, k ? 0.05 : -0.15), 3 + k);
    Claws(cr, x - 20, x + 50, 488, 16);
  }
  HeadAt(cr, l, 360, 190, 0.95);
  if (l.ring) RingHalf(cr, l, 270, 290, 235, false);
}

void Crab(cairo_t* cr, const Look& l) {
  TailAt(cr, l, 150, 330, 0.85);
  for (int k = 0; k < 3; ++k)  // legs
    for (int side = 0; side < 2; ++side) {
      double sx = side ? 300 + k * 30 : 200 - k * 30, dir = side ? 1 : -1;
      Limb(cr, {{sx, 350}, {sx + dir * 60, 380 - k * 10}, {sx + dir * 80, 478}}, 16, Shade(l.skin, -0.15));
    }
  for (int side = 0; side < 2; ++side) {  // claws, the front one bigger
    double x = side ? 420 : 80, y = side ? 170 : 200, s = side ? 1.15 : 0.9;
    Limb(cr, {{side ? 330.0 : 170.0, 300}, {x, y + 60 * s}}, 22, l.skin);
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
  Pts ridge;
  for (int i = 0; i <= 7; ++i) {
    double a = M_PI * (1.1 + 0.8 * i / 7.0);
    ridge.push_back({250 + 150 * std::cos(a), 320 + 115 * std::sin(a)});
  }
  BackAlong(cr, l, ridge, 0, -1, 0.8);
  cairo_new_path(cr);  // shell
  cairo_move_to(cr, 90, 330);
  cairo_curve_to(cr, 90, 180, 410, 180, 410, 330);
  cairo_curve_to(cr, 380, 390, 120, 390, 90, 330);
  cairo_close_path(cr);
  Hide(cr, l, l.skin, 5);
  HornsAlong(cr, l, 150, 250, 340, 240, 1.0);
  for (int e = 0; e < std::max(2, l.eyes); ++e) {  // eye stalks
    double x = 210 + e * 50 - (std::max(2, l.eyes) - 2) * 25;
    Limb(cr, {{x, 230}, {x + 6, 180}}, 7, l.skin);
    Eye(cr, x + 6, 172, 16, l);
  }
  RoundRect(cr, 220, 330, 80, 22, 10);  // mouth
  SetColor(cr, Hex(0x3a1020));
  cairo_fill_preserve(cr);
  Outline(cr, 3, kInkC);
  Teeth(cr, 224, 296, 331, 10, true);
}

void Mech(cairo_t* cr, const Look& l) {
  Rgb metal = Mix(l.skin, Hex(0x9aa3b5), l.hide == HidePattern::kHazard ? 0.2 : 0.45);
  WingsAt(cr, l, 250, 190, 1.0);
  for (int k = 0; k < 2; ++k) {  // legs
    double x = k ? 310 : 190;
    RoundRect(cr, x - 30, 360, 60, 100, 10);
    Fill(cr, Shade(metal, -0.2), 360, 460);
    RoundRect(cr, x - 50, 450, 100, 40, 12);
    Fill(cr, l.accent, 450, 490);
  }
  RoundRect(cr, 60, 190, 60, 150, 20);  // arms: a claw and a drill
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
  BackAlong(cr, l, {{130, 178}, {160, 172}, {340, 172}, {370, 178}}, 0, -1, 1.0);
  RoundRect(cr, 120, 170, 260, 210, 30);  // torso
  Hide(cr, l, metal, 6);
  Ellipse(cr, 250, 280, 48, 48);  // core
  SetColor(cr, l.glow, 0.35);
  cairo_fill(cr);
  Ellipse(cr, 250, 280, 40, 40);
  FillRadial(cr, l.eye, 240, 270, 50, 0.6, -0.2);
  Outline(cr, 4, kInkC);
  RoundRect(cr, 180, 70, 150, 110, 26);  // head with visor
  Fill(cr, metal, 70, 180);
  RoundRect(cr, 200, 100, 120, 36, 16);
  SetColor(cr, Hex(0x1a1030));
  cairo_fill_preserve(cr);
  Outline(cr, 3, kInkC);
  for (int e = 0; e < l.eyes; ++e) {
    double x = 260 + (e - (l.eyes - 1) / 2.0) * 34;
    Ellipse(cr, x, 118, 16, 12);
    SetColor(cr, l.eye, 0.35);
    cairo_fill(cr);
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
  HornsAlong(cr, l, 195, 74, 315, 74, 1.0);
}

void Squid(cairo_t* cr, const Look& l) {
  Rand r("tentacles" + std::to_string(l.index));
  for (int i = 0; i < 6; ++i) {  // tentacles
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
  Pts fin;
  for (int i = 0; i <= 7; ++i) {
    double a = M_PI * (1.15 + 0.7 * i / 7.0);
    fin.push_back({250 + 145 * std::cos(a), 200 + 175 * std::sin(a)});
  }
  BackAlong(cr, l, fin, 0, -1, 0.7);
  cairo_new_path(cr);  // mantle
  cairo_move_to(cr, 110, 310);
  cairo_curve_to(cr, 80, 120, 170, 20, 250, 20);
  cairo_curve_to(cr, 330, 20, 420, 120, 390, 310);
  cairo_curve_to(cr, 320, 340, 180, 340, 110, 310);
  cairo_close_path(cr);
  Hide(cr, l, l.skin, 7);
  for (int e = 0; e < l.eyes; ++e) Eye(cr, 250 + (e - (l.eyes - 1) / 2.0) * 70, 220, 24, l);
  Poly(cr, {{225, 280}, {275, 280}, {250, 312}});  // beak mouth
  SetColor(cr, Hex(0x2a1020));
  cairo_fill_preserve(cr);
  Outline(cr, 3, kInkC);
  HornsAlong(cr, l, 200, 40, 300, 36, 1.0);
}

// A slime: a dome on four lobes, a face across its front.
void Blob(cairo_t* cr, const Look& l) {
  Ellipse(cr, 80, 340, 50, 30);  // far arm
  Fill(cr, Shade(l.skin, -0.2), 310, 370);
  Pts top;
  for (int i = 0; i <= 6; ++i) {
    double a = M_PI * (1.15 + 0.7 * i / 6.0);
    top.push_back({250 + 200 * std::cos(a), 330 + 190 * std::sin(a)});
  }
  BackAlong(cr, l, top, 0, -1, 0.9);
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 488);
  cairo_curve_to(cr, 20, 280, 110, 140, 250, 140);
  cairo_curve_to(cr, 390, 140, 480, 280, 460, 488);
  for (int k = 0; k < 4; ++k) {  // lobes standing on the ground
    double x = 460 - k * 105;
    cairo_curve_to(cr, x - 20, 450, x - 85, 450, x - 105, 488);
  }
  cairo_close_path(cr);
  Hide(cr, l, l.skin, 8);
  Ellipse(cr, 200, 200, 60, 26);  // wet gloss
  SetColor(cr, Hex(0xffffff), 0.3);
  cairo_fill(cr);
  for (int e = 0; e < l.eyes; ++e) {
    double t = e - (l.eyes - 1) / 2.0;
    Eye(cr, 300 + t * 58, 250 - std::abs(t) * 14, 22, l);
  }
  cairo_new_path(cr);  // grin
  cairo_move_to(cr, 210, 320);
  cairo_curve_to(cr, 260, 330, 360, 320, 420, 296);
  cairo_curve_to(cr, 400, 370, 290, 400, 210, 320);
  cairo_close_path(cr);
  SetColor(cr, Hex(0x3a1020));
  cairo_fill_preserve(cr);
  Outline(cr, 4, kInkC);
  Teeth(cr, 230, 400, 318, 16, true);
  Ellipse(cr, 440, 330, 44, 28);  // near arm
  Fill(cr, l.skin, 302, 358);
  HornsAlong(cr, l, 180, 152, 330, 150, 1.2);
}

// A worm bursting out of the ground in a rising curve of segments.
void Worm(cairo_t* cr, const Look& l) {
  WingsAt(cr, l, 250, 270, 1.0);
  Ellipse(cr, 250, 470, 215, 22);  // the mound it comes out of
  Fill(cr, l.ground, 448, 492);
  const double p[4][2] = {{170, 470}, {90, 330}, {400, 330}, {330, 200}};
  const int n = 9;
  Pts at, spine;
  for (int i = 0; i < n; ++i) {
    double t = i / (n - 1.0), u = 1 - t;
    double x = u * u * u * p[0][0] + 3 * u * u * t * p[1][0] + 3 * u * t * t * p[2][0] + t * t * t * p[3][0];
    double y = u * u * u * p[0][1] + 3 * u * u * t * p[1][1] + 3 * u * t * t * p[2][1] + t * t * t * p[3][1];
    at.push_back({x, y});
    spine.push_back({x - (74 - 24 * t) * 0.8, y - (74 - 24 * t) * 0.4});
  }
  cairo_save(cr);  // nothing of the worm below the ground line: it comes out of the mound
  cairo_rectangle(cr, -500, -500, 1500, 980);
  cairo_clip(cr);
  BackAlong(cr, l, spine, -0.8, -0.6, 0.9);
  for (int i = 0; i < n; ++i) {
    double t = i / (n - 1.0), r = 74 - 24 * t;
    auto [x, y] = at[i];
    Ellipse(cr, x, y, r, r * 0.92);
    Hide(cr, l, Shade(l.skin, (i % 2) * -0.08), 30 + i);
    Ellipse(cr, x + r * 0.45, y + r * 0.05, r * 0.42, r * 0.7);  // belly plate
    FillShaded(cr, l.belly, y - r, y + r, 0.3, -0.2);
    Outline(cr, 3, kInkC);
  }
  cairo_restore(cr);
  HeadAt(cr, l, 360, 150, 0.95);
  cairo_new_path(cr);  // the mound's near lip over the lowest segment
  cairo_move_to(cr, 36, 478);
  cairo_curve_to(cr, 120, 452, 380, 452, 464, 478);
  cairo_line_to(cr, 470, 492);
  cairo_line_to(cr, 30, 492);
  cairo_close_path(cr);
  Fill(cr, Shade(l.ground, -0.1), 452, 492);
  Rand r("mound" + std::to_string(l.index));
  for (int i = 0; i < 6; ++i) {  // clods thrown up
    double x = r.Real(60, 440), y = r.Real(452, 470), s = r.Real(8, 16);
    RoundPoly(
        cr,
        {{x - s, y + s * 0.5}, {x - s * 0.4, y - s * 0.6}, {x + s, y - s * 0.3}, {x + s * 0.7, y + s * 0.6}},
        3);
    FillShaded(cr, Shade(l.ground, 0.15), y - s, y + s, 0.25, -0.3);
    Outline(cr, 3, kInkC);
  }
}

// An upright insect on four thin legs with raptor arms.
void Bug(cairo_t* cr, const Look& l) {
  WingsAt(cr, l, 250, 240, 1.0);
  TailAt(cr, l, 70, 330, 0.8);
  Rgb leg = Shade(l.skin, -0.2);
  Limb(cr, {{240, 330}, {150, 320}, {110, 480}}, 12, Shade(leg, -0.15));
  Limb(cr, {{310, 330}, {400, 330}, {420, 480}}, 12, Shade(leg, -0.15));
  cairo_save(cr);  // abdomen
  cairo_translate(cr, 170, 330);
  cairo_rotate(cr, -0.35);
  Ellipse(cr, 0, 0, 135, 86);
  cairo_restore(cr);
  Hide(cr, l, l.skin, 9);
  Limb(cr, {{260, 340}, {220, 400}, {200, 480}}, 13, leg);
  Limb(cr, {{290, 340}, {330, 400}, {310, 480}}, 13, leg);
  Pts top = {{220, 250}, {245, 215}, {275, 200}, {305, 205}, {330, 225}};
  BackAlong(cr, l, top, -0.4, -1, 0.7);
  Ellipse(cr, 285, 270, 82, 100);  // thorax
  Hide(cr, l, Shade(l.skin, 0.05), 10);
  Belly(cr, 308, 292, 42, 66, l);
  HeadAt(cr, l, 372, 172, 0.95);
  Limb(cr, {{330, 250}, {395, 300}}, 22, l.skin);  // raptor arm and its scythe
  cairo_new_path(cr);
  cairo_move_to(cr, 380, 310);
  cairo_curve_to(cr, 420, 290, 450, 240, 440, 190);
  cairo_curve_to(cr, 430, 240, 400, 270, 372, 286);
  cairo_close_path(cr);
  Fill(cr, l.accent, 190, 310);
}

// A hulk of stone (or cactus, or crystal): small head sunk between huge shoulders, fists on the ground.
void Golem(cairo_t* cr, const Look& l) {
  WingsAt(cr, l, 230, 170, 1.0);
  TailAt(cr, l, 120, 380, 0.8);
  Poly(cr, {{80, 170}, {140, 170}, {130, 380}, {70, 380}});  // far arm and fist
  Fill(cr, Shade(l.skin, -0.2), 170, 380);
  RoundRect(cr, 24, 368, 116, 112, 28);
  Hide(cr, l, Shade(l.skin, -0.2), 40);
  for (int k = 0; k < 2; ++k) {  // legs
    double x = k ? 315 : 185;
    RoundRect(cr, x - 45, 380, 90, 110, 20);
    Fill(cr, Shade(l.skin, k ? -0.05 : -0.18), 380, 490);
  }
  BackAlong(cr, l, {{110, 210}, {140, 160}, {180, 128}, {230, 116}, {280, 112}, {330, 112}}, -0.3, -1, 1.0);
  RoundPoly(cr, {{96, 210}, {150, 120}, {340, 106}, {424, 172}, {414, 392}, {108, 402}}, 40);  // torso
  Hide(cr, l, l.skin, 41);
  RoundPoly(cr, {{200, 220}, {360, 210}, {350, 330}, {220, 340}}, 30);  // chest slab
  Hide(cr, l, Shade(l.skin, 0.12), 42);
  HeadAt(cr, l, 306, 118, 0.85);
  Poly(cr, {{360, 170}, {440, 170}, {452, 380}, {372, 380}});  // near arm and fist
  Hide(cr, l, l.skin, 43);
  RoundRect(cr, 350, 366, 128, 116, 30);
  Hide(cr, l, l.skin, 44);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 448, 392 + i * 28);
    cairo_line_to(cr, 478, 392 + i * 28);
  }
  Outline(cr, 4, kInkC);
}

// A floating eye-orb on trailing tendrils that touch the ground.
void Floater(cairo_t* cr, const Look& l) {
  if (l.ring) RingHalf(cr, l, 250, 240, 225, true);
  Rand r("tendrils" + std::to_string(l.index));
  int n = l.boss ? 7 : 5;
  for (int i = 0; i < n; ++i) {
    double x0 = 250 + (i - (n - 1) / 2.0) * 44, sway = r.Real(-70, 70);
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - 18, 320);
    cairo_curve_to(cr, x0 - 20 + sway, 380, x0 - sway, 430, x0 + sway * 0.4 - 10, 488);
    cairo_curve_to(cr, x0 + sway * 0.4 + 4, 470, x0 + 10 - sway * 0.6, 420, x0 + 18, 320);
    cairo_close_path(cr);
    Fill(cr, Mix(l.skin, l.accent, 0.25 + 0.15 * (i % 2)), 320, 488);
    Ellipse(cr, x0 + sway * 0.4 - 3, 484, 6, 4);
    SetColor(cr, l.glow);
    cairo_fill(cr);
  }
  for (int side = 0; side < 2; ++side) {  // side fins
    double x = side ? 400 : 100;
    cairo_save(cr);
    cairo_translate(cr, x, 230);
    cairo_rotate(cr, side ? 0.5 : -0.5);
    Ellipse(cr, 0, 0, 60, 26);
    cairo_restore(cr);
    Fill(cr, Mix(l.skin, l.accent, 0.4), 200, 260);
  }
  Pts top;
  for (int i = 0; i <= 6; ++i) {
    double a = M_PI * (1.2 + 0.6 * i / 6.0);
    top.push_back({250 + 150 * std::cos(a), 235 + 140 * std::sin(a)});
  }
  BackAlong(cr, l, top, 0, -1, 0.8);
  Ellipse(cr, 250, 235, 150, 140);
  Hide(cr, l, l.skin, 11);
  if (l.eyes <= 1) {  // one great eye
    Ellipse(cr, 280, 220, 74, 62);
    SetColor(cr, Hex(0xfffbef));
    cairo_fill_preserve(cr);
    Outline(cr, 5, kInkC);
    Ellipse(cr, 292, 220, 42, 42);
    FillRadial(cr, l.eye, 282, 208, 50, 0.5, -0.35);
    Outline(cr, 4, kInkC);
    Ellipse(cr, 298, 220, 10, 30);
    SetColor(cr, kInkC);
    cairo_fill(cr);
    Ellipse(cr, 278, 204, 10, 8);
    SetColor(cr, Hex(0xffffff), 0.9);
    cairo_fill(cr);
    cairo_new_path(cr);  // heavy lid
    cairo_move_to(cr, 204, 206);
    cairo_curve_to(cr, 230, 150, 330, 150, 356, 200);
    cairo_curve_to(cr, 320, 180, 240, 180, 204, 206);
    cairo_close_path(cr);
    Fill(cr, Shade(l.skin, -0.2), 150, 206);
  } else {
    for (int e = 0; e < l.eyes; ++e) {
      double t = e - (l.eyes - 1) / 2.0;
      Eye(cr, 290 + t * 62, 210 - std::abs(t) * 18, 26, l);
    }
  }
  cairo_new_path(cr);  // fanged mouth
  cairo_move_to(cr, 230, 310);
  cairo_curve_to(cr, 270, 330, 330, 326, 370, 300);
  cairo_curve_to(cr, 340, 350, 260, 350, 230, 310);
  cairo_close_path(cr);
  SetColor(cr, Hex(0x2a1020));
  cairo_fill_preserve(cr);
  Outline(cr, 4, kInkC);
  Teeth(cr, 244, 360, 312, 14, true);
  HornsAlong(cr, l, 190, 118, 320, 104, 1.1);
  if (l.ring) RingHalf(cr, l, 250, 240, 225, false);
}

void DrawPlan(cairo_t* cr, const Look& l) {
  switch (l.plan) {
    case Plan::kBiped:
      Biped(cr, l);
      break;
    case Plan::kBeast:
      Beast(cr, l);
      break;
    case Plan::kCrab:
      Crab(cr, l);
      break;
    case Plan::kMech:
      Mech(cr, l);
      break;
    case Plan::kSquid:
      Squid(cr, l);
      break;
    case Plan::kBlob:
      Blob(cr, l);
      break;
    case Plan::kWorm:
      Worm(cr, l);
      break;
    case Plan::kBug:
      Bug(cr, l);
      break;
    case Plan::kGolem:
      Golem(cr, l);
      break;
    case Plan::kFloater:
      Floater(cr, l);
      break;
  }
}

// The box of the pixels of a picture more opaque than min_alpha (0..255); x1, y1 one past the last.
void SolidBounds(const Canvas& c, int min_alpha, int* x0, int* y0, int* x1, int* y1) {
  cairo_surface_flush(c.surface());
  const unsigned char* d = cairo_image_surface_get_data(c.surface());
  int stride = cairo_image_surface_get_stride(c.surface());
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (d[y * stride + x * 4 + 3] > min_alpha) {  // ARGB32 in memory: B, G, R, A on little-endian
        *x0 = std::min(*x0, x);
        *y0 = std::min(*y0, y);
        *x1 = std::max(*x1, x + 1);
        *y1 = std::max(*y1, y + 1);
      }
}

Canvas DrawMonster(const Look& l) {
  const int size = l.boss == 3 ? 600 : 500;
  Canvas c(size, size);
  if (l.boss >= 2) {  // the last bosses stand in an aura of their own light
    Canvas glow(size, size);
    Ellipse(glow.cr(), size / 2.0, size * 0.55, size * 0.42, size * 0.42);
    SetColor(glow.cr(), Hex(0xffffff));
    cairo_fill(glow.cr());
    SoftPaint(c, glow, 60, l.glow, l.boss == 3 ? 0.55 : 0.4);
  }
  // Paint on a larger canvas first, then stand the drawing's lowest point on the bottom edge and shrink it
  // about that point if a tail, wing or horn would reach past a side or the top, so no design is cut off.
  const int pad = size / 3, big_size = size + 2 * pad;
  const double centre_x = pad + size / 2.0;
  Canvas big(big_size, big_size);
  double s = l.scale * size / 500.0;
  cairo_translate(big.cr(), centre_x - 250 * s, pad + size - 6 - 490 * s);
  cairo_scale(big.cr(), s, s);
  DrawPlan(big.cr(), l);
  int x0 = big_size, y0 = big_size, x1 = 0, y1 = 0;
  SolidBounds(big, 0, &x0, &y0, &x1, &y1);
  const double margin = l.boss ? 14 : 3;  // room for the bosses' rim light
  const double bottom = size - 3.0;       // where the lowest point lands
  double fit = 1;
  if (x0 < centre_x - size / 2.0 + margin) fit = std::min(fit, (size / 2.0 - margin) / (centre_x - x0));
  if (x1 > centre_x + size / 2.0 - margin) fit = std::min(fit, (size / 2.0 - margin) / (x1 - centre_x));
  if (y1 - y0 > bottom - margin) fit = std::min(fit, (bottom - margin) / (y1 - y0));
  Canvas body(size, size);
  cairo_t* cr = body.cr();
  cairo_translate(cr, size / 2.0, bottom);
  cairo_scale(cr, fit, fit);
  cairo_translate(cr, -centre_x, -y1);
  cairo_set_source_surface(cr, big.surface(), 0, 0);
  cairo_paint(cr);
  // ground shadow, the bosses' rim light, then the body over them
  cairo_t* dc = c.cr();
  Canvas shadow(size, size);
  Ellipse(shadow.cr(), size / 2.0, size - 10, size * 0.36 * l.scale, 12);
  SetColor(shadow.cr(), Hex(0xffffff));
  cairo_fill(shadow.cr());
  SoftPaint(c, shadow, 10, Hex(0x0b0a18), 0.45);
  if (l.boss) SoftPaint(c, body, 12, l.glow, 0.8);
  cairo_set_source_surface(dc, body.surface(), 0, 0);
  cairo_paint(dc);
  return c;
}

// The stage list picture: the whole monster in a rounded window of its act's colours.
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
  // Fit the monster's solid part (not its aura) into the window, feet on the frame's bottom, so small
  // and huge monsters alike show their whole silhouette.
  int x0 = monster.width(), y0 = monster.height(), x1 = 0, y1 = 0;
  SolidBounds(monster, 128, &x0, &y0, &x1, &y1);
  double bw = std::max(1, x1 - x0), bh = std::max(1, y1 - y0);
  double s = std::min(150.0 / bw, 146.0 / bh);
  cairo_translate(cr, n / 2.0 - (x0 + bw / 2) * s, n - 14 - y1 * s);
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
    // Thumbnails take the colours of the monster's act.
    out.Save(m.thumb_path, Thumb(pic, look.act, false));
    out.Save(m.clear_thumb_path, Thumb(pic, look.act, true));
  }
  if (!monsters.empty()) out.AddPreview("monsters", lineup);
}

}  // namespace artgen
