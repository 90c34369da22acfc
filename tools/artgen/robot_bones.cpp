// The bone painters of the robot: one function per bone of the shared skeleton, each choosing its armour
// from the set's style. Every bone keeps its joint where the skeleton expects it (the joint discs sit on
// the pivots of robot.cpp's bone table), so only the armour around the joints changes from set to set.
// Coordinates are the bone picture's pixels, Cairo's y down; the robot faces left, so fronts point left.
#include <algorithm>
#include <cmath>

#include "robot_style.h"

namespace artgen {
namespace {

using Pts = std::vector<std::pair<double, double>>;

const Rgb kGold = Hex(0xffc23a);

// An armour plate: shaded face and outline (heavier on tier 3 sets, so they read as more massive).
void Plate(cairo_t* cr, const SetStyle& s, Rgb face, const Pts& pts, double radius) {
  double y0 = 1e9, y1 = -1e9;
  for (auto& p : pts) {
    y0 = std::min(y0, p.second);
    y1 = std::max(y1, p.second);
  }
  RoundPoly(cr, pts, radius);
  FillShaded(cr, face, y0, y1, 0.3, -0.3);
  Outline(cr, s.tier >= 3 ? 3.6 : 3.2);
}

void Disc(cairo_t* cr, Rgb face, double x, double y, double r, double line = 3) {
  Ellipse(cr, x, y, r, r);
  FillRadial(cr, face, x - r * 0.3, y - r * 0.3, r * 1.3, 0.4, -0.3);
  Outline(cr, line);
}

// A joint disc with a trim-coloured hub; it sits on the bone's pivot.
void Joint(cairo_t* cr, const SetStyle& s, double x, double y, double r) {
  Disc(cr, s.dark, x, y, r);
  Ellipse(cr, x, y, r * 0.35, r * 0.35);
  SetColor(cr, s.trim);
  cairo_fill(cr);
}

// A glowing lamp with a halo and a white glint.
void Light(cairo_t* cr, const SetStyle& s, double x, double y, double rx, double ry) {
  Ellipse(cr, x, y, rx + 3, ry + 3);
  SetColor(cr, s.glow, 0.35);
  cairo_fill(cr);
  Ellipse(cr, x, y, rx, ry);
  SetColor(cr, s.glow);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
  Ellipse(cr, x - rx * 0.3, y - ry * 0.3, rx * 0.3, ry * 0.3);
  SetColor(cr, Hex(0xffffff), 0.9);
  cairo_fill(cr);
}

// A glowing polygon (eye slits, core shapes).
void GlowPoly(cairo_t* cr, const SetStyle& s, const Pts& pts) {
  Poly(cr, pts);
  SetColor(cr, s.glow);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
}

void Rivets(cairo_t* cr, const SetStyle& s, const Pts& at, double r = 2.6) {
  for (auto [x, y] : at) {
    Ellipse(cr, x, y, r, r);
    SetColor(cr, Shade(s.main, -0.45));
    cairo_fill(cr);
    Ellipse(cr, x - r * 0.3, y - r * 0.3, r * 0.4, r * 0.4);
    SetColor(cr, Hex(0xffffff), 0.6);
    cairo_fill(cr);
  }
}

void Stripe(cairo_t* cr, const SetStyle& s, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  SetColor(cr, s.trim);
  cairo_fill_preserve(cr);
  Outline(cr, 2);
}

// A spike from a base edge (x0, y0)-(x1, y1) to a tip.
void Spike(cairo_t* cr, const SetStyle& s, Rgb face, double x0, double y0, double x1, double y1, double tx,
           double ty) {
  RoundPoly(cr, {{x0, y0}, {tx, ty}, {x1, y1}}, 2);
  FillShaded(cr, face, std::min(ty, std::min(y0, y1)), std::max(ty, std::max(y0, y1)), 0.35, -0.25);
  Outline(cr, s.tier >= 3 ? 3 : 2.6);
}

// ---- head (120 x 110, neck pivot at (60, 99)) ----

// Ornaments worn on the brow (V-fin, crescent, crown) are drawn over the helmet; the rest rise behind it.
bool CrestInFront(Crest c) {
  return c == Crest::kVFin || c == Crest::kCrescent || c == Crest::kCrown;
}

void Crest(cairo_t* cr, const SetStyle& s) {
  double grow = s.tier >= 3 ? 1.25 : s.tier == 2 ? 1.1 : 1.0;
  switch (s.crest) {
    case Crest::kNone:
      break;
    case Crest::kAntenna: {
      int n = s.tier >= 2 ? 2 : 1;
      for (int i = 0; i < n; ++i) {
        double x = 82 + i * 14, top = 16 - 12 * grow + i * 6;
        cairo_move_to(cr, x - 6, 28);
        cairo_line_to(cr, x + 4, top);
        Outline(cr, 4);
        Ellipse(cr, x + 4, top, 5, 5);
        SetColor(cr, s.glow);
        cairo_fill_preserve(cr);
        Outline(cr, 2);
      }
      break;
    }
    case Crest::kVFin: {
      double spread = 44 * grow;
      Poly(cr, {{62, 24}, {58 - spread, 4}, {54, 40}});
      Poly(cr, {{54, 24}, {58 + spread, 4}, {62, 40}});
      FillShaded(cr, kGold, 2, 32);
      Outline(cr, 2.5);
      if (s.tier >= 3) {  // a second, shorter pair
        Poly(cr, {{56, 30}, {30, 16}, {50, 32}});
        Poly(cr, {{60, 30}, {86, 16}, {66, 32}});
        FillShaded(cr, Shade(kGold, 0.3), 16, 32);
        Outline(cr, 2);
      }
      RoundPoly(cr, {{50, 34}, {58, 22}, {66, 34}, {58, 42}}, 2);
      SetColor(cr, Hex(0xe8323c));
      cairo_fill_preserve(cr);
      Outline(cr, 2);
      break;
    }
    case Crest::kRadar: {  // a dish on a stalk at the back of the head
      cairo_move_to(cr, 86, 30);
      cairo_line_to(cr, 94, 14);
      Outline(cr, 5);
      cairo_save(cr);
      cairo_translate(cr, 96, 12);
      cairo_rotate(cr, -0.5);
      cairo_new_path(cr);
      cairo_move_to(cr, -20 * grow, 0);
      cairo_curve_to(cr, -16 * grow, 12, 16 * grow, 12, 20 * grow, 0);
      cairo_close_path(cr);
      FillShaded(cr, s.trim, -2, 12);
      Outline(cr, 2.5);
      cairo_move_to(cr, 0, 5);
      cairo_line_to(cr, 0, -10);
      Outline(cr, 2.5);
      Ellipse(cr, 0, -11, 3, 3);
      SetColor(cr, s.glow);
      cairo_fill(cr);
      cairo_restore(cr);
      if (s.tier >= 2) {  // a whip antenna at the front
        cairo_move_to(cr, 24, 30);
        cairo_line_to(cr, 10, 4);
        Outline(cr, 3.5);
        Ellipse(cr, 10, 4, 3.5, 3.5);
        SetColor(cr, s.glow);
        cairo_fill(cr);
      }
      break;
    }
    case Crest::kCrescent: {  // a gold crescent rising from the brow
      cairo_new_path(cr);
      cairo_move_to(cr, 52, 32);
      cairo_curve_to(cr, 20, 26, 8, 10, 6 - 4 * grow, 0);
      cairo_curve_to(cr, 24, 10, 40, 16, 56, 24);
      cairo_curve_to(cr, 72, 16, 92, 8, 114 + 4 * grow, 0);
      cairo_curve_to(cr, 108, 12, 94, 26, 64, 32);
      cairo_close_path(cr);
      FillShaded(cr, kGold, 0, 32, 0.4, -0.25);
      Outline(cr, 2.5);
      Ellipse(cr, 58, 30, 6, 6);
      SetColor(cr, s.glow);
      cairo_fill_preserve(cr);
      Outline(cr, 2);
      break;
    }
    case Crest::kHorns: {  // horns swept back and up
      Rgb horn = Mix(s.trim, Hex(0xfff4d8), 0.5);
      Spike(cr, s, horn, 20, 34, 36, 24, 4, 4 - 4 * grow);
      Spike(cr, s, horn, 84, 24, 100, 34, 116, 4 - 4 * grow);
      if (s.tier >= 2) Spike(cr, s, horn, 50, 20, 66, 20, 60, 2);
      break;
    }
    case Crest::kCrown: {
      Pts crown = {{24, 30}, {26, 6}, {40, 20}, {50, 0}, {60, 18}, {70, 0}, {80, 20}, {94, 6}, {96, 30}};
      Poly(cr, crown);
      FillShaded(cr, kGold, 0, 30, 0.45, -0.2);
      Outline(cr, 2.5);
      Ellipse(cr, 60, 22, 5, 5);
      SetColor(cr, s.glow);
      cairo_fill(cr);
      break;
    }
  }
}

void EarFins(cairo_t* cr, const SetStyle& s) {
  if (s.tier >= 2) Spike(cr, s, s.trim, 92, 44, 100, 74, 119, 30 - 8 * (s.tier - 2));
  if (s.tier >= 3) Spike(cr, s, kGold, 94, 70, 94, 86, 119, 96);  // a second fin below, at the cheek
}

void Helmet(cairo_t* cr, const SetStyle& s) {
  switch (s.head) {
    case HeadShape::kRound:
      cairo_new_path(cr);
      cairo_move_to(cr, 14, 88);
      cairo_curve_to(cr, 4, 30, 30, 14, 60, 14);
      cairo_curve_to(cr, 90, 14, 116, 30, 106, 88);
      cairo_close_path(cr);
      FillShaded(cr, s.main, 14, 88, 0.35, -0.3);
      Outline(cr, 3.2);
      Gloss(cr, 28, 20, 60, 18, 9, 0.3);
      break;
    case HeadShape::kAngular:
      Plate(cr, s, s.main, {{10, 40}, {26, 16}, {92, 12}, {110, 30}, {102, 88}, {18, 88}}, 5);
      break;
    case HeadShape::kBubble:  // a big diving helmet with a bolted collar
      Ellipse(cr, 58, 50, 50, 44);
      FillRadial(cr, s.main, 40, 26, 80, 0.4, -0.3);
      Outline(cr, 3.4);
      Gloss(cr, 24, 10, 56, 16, 8, 0.35);
      RoundRect(cr, 8, 84, 104, 16, 6);
      FillShaded(cr, s.trim, 84, 100);
      Outline(cr, 3);
      Rivets(cr, s, {{20, 92}, {44, 92}, {76, 92}, {100, 92}});
      break;
    case HeadShape::kTall:
      Plate(cr, s, s.main, {{18, 34}, {34, 6}, {86, 6}, {102, 34}, {98, 88}, {22, 88}}, 8);
      break;
    case HeadShape::kWide:
      Plate(cr, s, s.main, {{4, 40}, {14, 22}, {106, 22}, {116, 40}, {112, 88}, {8, 88}}, 6);
      cairo_move_to(cr, 10, 36);
      cairo_line_to(cr, 110, 36);
      Outline(cr, 2);
      break;
  }
}

void Face(cairo_t* cr, const SetStyle& s) {
  // face plate (facing left: the face sits on the left half)
  if (s.eyes == Eyes::kPorthole) {  // a diver's round window over the whole face
    Disc(cr, s.trim, 40, 60, 27);
    Ellipse(cr, 40, 60, 19, 19);
    FillRadial(cr, Mix(s.glow, Hex(0x10203a), 0.55), 32, 52, 26, 0.5, -0.3);
    Outline(cr, 2.5);
    Light(cr, s, 40, 60, 7, 7);
    Rivets(cr, s, {{40, 35}, {63, 52}, {63, 70}, {40, 85}, {17, 70}, {17, 52}}, 2.2);
    return;
  }
  Plate(cr, s, s.trim, {{10, 48}, {70, 48}, {74, 80}, {20, 86}}, 8);
  switch (s.eyes) {
    case Eyes::kVisor:
      RoundRect(cr, 14, 52, 54, 14, 7);
      SetColor(cr, s.glow);
      cairo_fill_preserve(cr);
      Outline(cr, 2.5);
      Gloss(cr, 18, 53, 40, 6, 3, 0.5);
      break;
    case Eyes::kTwin:
      Light(cr, s, 26, 60, 8, 6);
      Light(cr, s, 52, 60, 8, 6);
      break;
    case Eyes::kMono:
      RoundRect(cr, 12, 54, 58, 12, 6);
      SetColor(cr, Hex(0x141024));
      cairo_fill_preserve(cr);
      Outline(cr, 2);
      Light(cr, s, 30, 60, 9, 8);
      break;
    case Eyes::kSlit:
      GlowPoly(cr, s, {{14, 54}, {38, 60}, {16, 64}});
      GlowPoly(cr, s, {{44, 60}, {68, 54}, {66, 64}});
      break;
    case Eyes::kPorthole:
      break;
  }
  switch (s.mouth) {
    case Mouth::kVents:
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 28 + i * 12, 72);
        cairo_line_to(cr, 28 + i * 12, 80);
      }
      Outline(cr, 2.5);
      break;
    case Mouth::kMask:  // a pointed chin guard
      Plate(cr, s, Shade(s.trim, -0.15), {{18, 70}, {64, 70}, {56, 84}, {40, 94}, {24, 84}}, 4);
      cairo_move_to(cr, 40, 74);
      cairo_line_to(cr, 40, 88);
      Outline(cr, 2);
      break;
    case Mouth::kJaw:  // a grille of teeth
      RoundRect(cr, 20, 70, 44, 14, 3);
      SetColor(cr, Hex(0x141024));
      cairo_fill_preserve(cr);
      Outline(cr, 2);
      for (int i = 0; i < 5; ++i) {
        Poly(cr, {{22 + i * 8.4, 70}, {26 + i * 8.4, 78}, {30 + i * 8.4, 70}});
        SetColor(cr, Hex(0xf0f0f0));
        cairo_fill(cr);
      }
      break;
  }
}

void Head(cairo_t* cr, const SetStyle& s) {
  RoundRect(cr, 46, 82, 28, 24, 6);  // neck
  SetColor(cr, s.dark);
  cairo_fill_preserve(cr);
  Outline(cr, 3);
  EarFins(cr, s);
  if (!CrestInFront(s.crest)) Crest(cr, s);
  Helmet(cr, s);
  if (CrestInFront(s.crest)) Crest(cr, s);
  Face(cr, s);
  Joint(cr, s, 88, 60, 10);  // ear bolt
  if (s.tier >= 3) Light(cr, s, 88, 60, 4, 4);
}

// ---- body (180 x 170, pivot at the centre) ----

void Body(cairo_t* cr, const SetStyle& s) {
  // waist, with hip plates from tier 2
  RoundRect(cr, 54, 126, 72, 40, 10);
  FillShaded(cr, s.dark, 126, 166);
  Outline(cr, 3);
  if (s.tier >= 3) {  // flared hip guards
    Plate(cr, s, s.main, {{34, 126}, {64, 126}, {62, 166}, {16, 162}}, 4);
    Plate(cr, s, s.main, {{116, 126}, {146, 126}, {164, 162}, {118, 166}}, 4);
  }
  if (s.tier >= 2) {  // a belt plate across the hips
    Plate(cr, s, s.trim, {{40, 134}, {140, 134}, {118, 169}, {62, 169}}, 5);
  }
  switch (s.chest) {
    case Chest::kRounded:
      Plate(cr, s, s.main, {{6, 30}, {30, 8}, {150, 8}, {174, 30}, {150, 130}, {30, 130}}, 20);
      Plate(cr, s, s.trim, {{20, 40}, {70, 40}, {76, 90}, {34, 96}}, 8);
      Plate(cr, s, s.trim, {{110, 40}, {160, 40}, {146, 96}, {104, 90}}, 8);
      break;
    case Chest::kHero:  // broad at the shoulders, narrow at the waist, a V of plates
      Plate(cr, s, s.main, {{2, 12}, {178, 12}, {172, 44}, {124, 132}, {56, 132}, {8, 44}}, 6);
      Plate(cr, s, s.trim, {{12, 22}, {84, 22}, {90, 62}, {30, 48}}, 4);
      Plate(cr, s, s.trim, {{96, 22}, {168, 22}, {150, 48}, {90, 62}}, 4);
      break;
    case Chest::kBarrel:  // a round diving-suit drum with a riveted ring
      Ellipse(cr, 90, 72, 86, 64);
      FillRadial(cr, s.main, 60, 40, 120, 0.35, -0.35);
      Outline(cr, 3.4);
      Ellipse(cr, 90, 72, 70, 50);
      SetColor(cr, Shade(s.main, -0.2));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      Rivets(cr, s, {{26, 50}, {24, 90}, {154, 50}, {156, 90}, {60, 24}, {120, 24}, {60, 120}, {120, 120}});
      break;
    case Chest::kBox:  // a heavy slab with hazard stripes on the flanks
      Plate(cr, s, s.main, {{2, 6}, {178, 6}, {178, 126}, {2, 126}}, 10);
      for (int side = 0; side < 2; ++side) {
        double x = side ? 146 : 10;
        cairo_save(cr);
        cairo_rectangle(cr, x, 20, 24, 90);
        cairo_clip(cr);
        SetColor(cr, Hex(0xffd23a));
        cairo_paint(cr);
        for (int i = -2; i < 8; ++i) {
          Poly(cr, {{x, 20 + i * 18.0}, {x + 24, 8 + i * 18.0}, {x + 24, 17 + i * 18.0}, {x, 29 + i * 18.0}});
          SetColor(cr, Hex(0x1b1a22));
          cairo_fill(cr);
        }
        cairo_restore(cr);
        cairo_rectangle(cr, x, 20, 24, 90);
        Outline(cr, 2.5);
      }
      Rivets(cr, s, {{20, 14}, {160, 14}, {20, 118}, {160, 118}});
      break;
    case Chest::kHex:
      Plate(cr, s, s.main, {{4, 40}, {40, 6}, {140, 6}, {176, 40}, {140, 130}, {40, 130}}, 4);
      Plate(cr, s, s.trim, {{30, 46}, {54, 22}, {78, 46}, {54, 70}}, 3);
      Plate(cr, s, s.trim, {{102, 46}, {126, 22}, {150, 46}, {126, 70}}, 3);
      break;
    case Chest::kSamurai:  // a breastplate over a flared skirt of laced bands
      for (int i = std::clamp(s.tier, 1, 3) - 1; i >= 0; --i) {  // one band more per tier
        double y = 112 + i * 18, spread = 10 + i * 12;
        Plate(cr, s, i % 2 ? s.trim : Shade(s.main, -0.1),
              {{40 - spread, y + 22}, {40, y}, {140, y}, {140 + spread, y + 22}}, 3);
      }
      Plate(cr, s, s.main, {{8, 20}, {36, 6}, {144, 6}, {172, 20}, {150, 116}, {30, 116}}, 6);
      Plate(cr, s, s.trim, {{40, 30}, {140, 30}, {132, 44}, {48, 44}}, 3);
      break;
    case Chest::kFanged:  // a V chest whose lower edge ends in fangs over the waist
      Plate(cr, s, s.main,
            {{2, 12},
             {178, 12},
             {170, 48},
             {136, 118},
             {122, 152},
             {106, 124},
             {90, 158},
             {74, 124},
             {58, 152},
             {44, 118},
             {10, 48}},
            3);
      Plate(cr, s, s.trim, {{14, 22}, {80, 22}, {88, 58}, {30, 46}}, 3);
      Plate(cr, s, s.trim, {{100, 22}, {166, 22}, {150, 46}, {92, 58}}, 3);
      break;
    case Chest::kRegal:  // a V chest, a wide belt and a round emblem at the buckle
      Plate(cr, s, s.main, {{2, 12}, {178, 12}, {172, 44}, {124, 126}, {56, 126}, {8, 44}}, 6);
      Plate(cr, s, s.trim, {{12, 22}, {84, 22}, {90, 62}, {30, 48}}, 4);
      Plate(cr, s, s.trim, {{96, 22}, {168, 22}, {150, 48}, {90, 62}}, 4);
      Plate(cr, s, kGold, {{24, 118}, {156, 118}, {150, 136}, {30, 136}}, 4);
      Disc(cr, kGold, 90, 136, 24);
      Light(cr, s, 90, 136, 9, 9);
      break;
  }
  // collar
  Plate(cr, s, s.trim, {{56, 6}, {124, 6}, {112, 28}, {68, 28}}, 6);
  // core
  switch (s.core) {
    case Core::kRound:
      Light(cr, s, 90, 70, 16, 16);
      break;
    case Core::kTriangle:
      RoundPoly(cr, {{64, 52}, {116, 52}, {90, 96}}, 4);
      SetColor(cr, s.dark);
      cairo_fill_preserve(cr);
      Outline(cr, 3);
      GlowPoly(cr, s, {{74, 58}, {106, 58}, {90, 86}});
      break;
    case Core::kVents:
      RoundRect(cr, 62, 46, 56, 46, 6);
      SetColor(cr, s.dark);
      cairo_fill_preserve(cr);
      Outline(cr, 3);
      for (int i = 0; i < 3; ++i) {
        RoundRect(cr, 68, 52 + i * 13, 44, 7, 3);
        SetColor(cr, s.glow);
        cairo_fill(cr);
      }
      break;
    case Core::kStar: {
      Pts star;
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 - M_PI / 2, r = i % 2 ? 9 : 26;
        star.push_back({90 + r * std::cos(a), 70 + r * std::sin(a)});
      }
      Ellipse(cr, 90, 70, 20, 20);
      SetColor(cr, s.glow, 0.35);
      cairo_fill(cr);
      GlowPoly(cr, s, star);
      Ellipse(cr, 90, 70, 6, 6);
      SetColor(cr, Hex(0xffffff));
      cairo_fill(cr);
      break;
    }
  }
  // abs, except on the drum
  if (s.chest != Chest::kBarrel) {
    for (int i = 0; i < 2; ++i) {
      RoundRect(cr, 62, 100 + i * 13, 56, 9, 4);
      SetColor(cr, Shade(s.main, -0.3));
      cairo_fill_preserve(cr);
      Outline(cr, 2);
    }
  }
  if (s.tier >= 3) {  // gold vents either side of the core
    for (int side = 0; side < 2; ++side) {
      double x = side ? 128 : 40;
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, x, 76 + i * 8);
        cairo_line_to(cr, x + 12, 76 + i * 8);
      }
      Outline(cr, 3, kGold);
    }
  }
}

// ---- shoulder (90 x 80, pivot at the centre) ----

void Shoulder(cairo_t* cr, const SetStyle& s, Rgb main) {
  if (s.tier >= 3 && s.pauldron != Pauldron::kWing)
    Spike(cr, s, kGold, 30, 16, 50, 16, 34, 0);  // crest spike
  switch (s.pauldron) {
    case Pauldron::kDome:
      cairo_new_path(cr);
      cairo_move_to(cr, 6, 66);
      cairo_curve_to(cr, 0, 10, 90, 10, 84, 66);
      cairo_close_path(cr);
      FillShaded(cr, main, 10, 66, 0.35, -0.3);
      Outline(cr, 3.2);
      Stripe(cr, s, 14, 46, 62, 8);
      break;
    case Pauldron::kSlab:  // a flat plate sloping outwards, like a hero's shoulder block
      Plate(cr, s, main, {{2, 22}, {20, 6}, {70, 6}, {88, 22}, {88, 58}, {2, 58}}, 4);
      Plate(cr, s, s.trim, {{8, 58}, {82, 58}, {76, 74}, {14, 74}}, 3);
      break;
    case Pauldron::kBox: {  // a missile pod
      Plate(cr, s, main, {{2, 4}, {88, 4}, {88, 72}, {2, 72}}, 6);
      RoundRect(cr, 10, 12, 70, 40, 4);
      SetColor(cr, Hex(0x1b1a26));
      cairo_fill_preserve(cr);
      Outline(cr, 2);
      int cols = s.tier >= 2 ? 4 : 3;
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < cols; ++c) {
          double x = 10 + 70.0 * (c + 0.5) / cols, y = 22 + r * 20;
          Ellipse(cr, x, y, 6, 6);
          FillRadial(cr, Hex(0xe8e8f0), x - 2, y - 2, 8);
          Outline(cr, 1.5);
          Ellipse(cr, x, y, 2.5, 2.5);
          SetColor(cr, Hex(0xe8323c));
          cairo_fill(cr);
        }
      Stripe(cr, s, 10, 58, 70, 7);
      break;
    }
    case Pauldron::kSpiked:
      Spike(cr, s, s.trim, 14, 30, 34, 18, 10, -2 + 0.0 * s.tier);
      Spike(cr, s, s.trim, 54, 18, 76, 30, 84, -2);
      if (s.tier >= 2) Spike(cr, s, s.trim, 34, 18, 56, 18, 45, -6);
      cairo_new_path(cr);
      cairo_move_to(cr, 6, 68);
      cairo_curve_to(cr, 0, 14, 90, 14, 84, 68);
      cairo_close_path(cr);
      FillShaded(cr, main, 14, 68, 0.35, -0.3);
      Outline(cr, 3.2);
      break;
    case Pauldron::kLayered:  // three lacquered plates stacked like a samurai's
      for (int i = 0; i < 3; ++i) {
        double y = 8 + i * 20;
        Plate(cr, s, i % 2 ? s.trim : main, {{4 + i * 2.0, y}, {86 - i * 2.0, y}, {88, y + 24}, {2, y + 24}},
              5);
      }
      break;
    case Pauldron::kFin:
      Plate(cr, s, s.trim, {{40, 24}, {50, 0}, {64, 0}, {60, 24}}, 2);
      cairo_new_path(cr);
      cairo_move_to(cr, 6, 66);
      cairo_curve_to(cr, 0, 14, 90, 14, 84, 66);
      cairo_close_path(cr);
      FillShaded(cr, main, 14, 66, 0.35, -0.3);
      Outline(cr, 3.2);
      Stripe(cr, s, 14, 46, 62, 8);
      break;
    case Pauldron::kWing:  // swept feathers rising above the shoulder
      for (int i = 0; i < 3; ++i) {
        double x = 20 + i * 22;
        Plate(cr, s, i == 1 ? s.trim : Mix(s.trim, kGold, 0.5),
              {{x, 40}, {x + 26, 0 + i * 4.0}, {x + 22, 44}}, 2);
      }
      Plate(cr, s, main, {{2, 40}, {30, 26}, {86, 30}, {88, 66}, {2, 66}}, 10);
      break;
  }
  if (s.tier >= 2 && s.pauldron != Pauldron::kSpiked && s.pauldron != Pauldron::kWing) {  // rim guard
    Plate(cr, s, s.tier >= 3 ? kGold : s.trim, {{0, 62}, {90, 62}, {84, 78}, {6, 78}}, 3);
  }
  Light(cr, s, 45, s.pauldron == Pauldron::kBox ? 66 : 34, 5, 5);
}

// ---- upper arm (60 x 100, shoulder pivot at (30, 12)) ----

void UpperArmBone(cairo_t* cr, const SetStyle& s, Rgb main) {
  switch (s.upper_arm) {
    case UpperArm::kPlated:
      Joint(cr, s, 30, 16, 14);
      Plate(cr, s, main, {{10, 24}, {50, 24}, {46, 90}, {14, 90}}, 8);
      cairo_rectangle(cr, 14, 50, 32, 6);
      SetColor(cr, s.trim);
      cairo_fill(cr);
      break;
    case UpperArm::kPiston:
      Joint(cr, s, 30, 16, 14);
      RoundRect(cr, 18, 22, 24, 72, 8);
      FillShadedX(cr, s.metal, 18, 42);
      Outline(cr, 3);
      RoundRect(cr, 40, 26, 12, 40, 4);  // the piston at the back
      FillShadedX(cr, Hex(0xd8dce6), 40, 52);
      Outline(cr, 2.5);
      Plate(cr, s, main, {{12, 28}, {38, 28}, {36, 60}, {14, 60}}, 5);
      break;
    case UpperArm::kRibbed:  // flexible rings
      Joint(cr, s, 30, 16, 14);
      for (int i = 0; i < 6; ++i) {
        RoundRect(cr, 10, 26 + i * 11, 40, 12, 6);
        FillShadedX(cr, i % 2 ? Shade(main, -0.15) : main, 10, 50);
        Outline(cr, 2.5);
      }
      break;
  }
  if (s.tier >= 3) Stripe(cr, s, 14, 72, 32, 5);
}

// ---- forearm and hand (80 x 130, elbow pivot at (40, 13)) ----

void Fist(cairo_t* cr, const SetStyle& s, double x0, double x1, double y0, double y1) {
  Plate(cr, s, s.trim, {{x0, y0}, {x1, y0}, {x1 - 2, y1}, {x0 + 4, y1}}, 10);
  for (int i = 0; i < 3; ++i) {
    double y = y0 + (y1 - y0) * (0.28 + i * 0.22);
    cairo_move_to(cr, x0 + 4, y);
    cairo_line_to(cr, x0 + 24, y);
  }
  Outline(cr, 2.5);
}

void Forearm(cairo_t* cr, const SetStyle& s, Rgb main) {
  switch (s.hand) {
    case Hand::kFist:
      Joint(cr, s, 40, 14, 13);
      Plate(cr, s, main, {{14, 20}, {66, 20}, {70, 84}, {10, 84}}, 10);
      Fist(cr, s, 8, 72, 82, 124);
      break;
    case Hand::kGauntlet:  // a flared cuff and an oversized fist
      Joint(cr, s, 40, 14, 13);
      Plate(cr, s, main, {{16, 20}, {64, 20}, {78, 76}, {2, 76}}, 6);
      Rivets(cr, s, {{14, 66}, {40, 66}, {66, 66}});
      Fist(cr, s, 2, 78, 74, 128);
      break;
    case Hand::kClaw:  // three talons
      Joint(cr, s, 40, 14, 13);
      for (int i = 0; i < 3; ++i) {
        double x = 16 + i * 20;
        Spike(cr, s, s.metal, x - 8, 90, x + 8, 90, x - 6 - (2 - i) * 3, 128);
      }
      Plate(cr, s, main, {{14, 20}, {66, 20}, {72, 96}, {8, 96}}, 8);
      Stripe(cr, s, 12, 78, 56, 6);
      break;
    case Hand::kBlade: {  // a blade along the front of the forearm, past the fist
      Joint(cr, s, 40, 14, 13);
      Plate(cr, s, main, {{16, 20}, {66, 20}, {68, 86}, {14, 86}}, 8);
      Poly(cr, {{6, 30}, {16, 26}, {16, 110}, {2, 128}});
      FillShadedX(cr, Hex(0xe8f0ff), 2, 16, 0.3, -0.2);
      Outline(cr, 2.5);
      cairo_move_to(cr, 10, 34);
      cairo_line_to(cr, 8, 118);
      Outline(cr, 1.5, s.glow);
      Fist(cr, s, 14, 72, 84, 122);
      break;
    }
    case Hand::kSpikedFist:
      Joint(cr, s, 40, 14, 13);
      Plate(cr, s, main, {{14, 20}, {66, 20}, {70, 84}, {10, 84}}, 10);
      Spike(cr, s, s.trim, 64, 30, 68, 60, 80, 22);  // elbow fin at the back
      Fist(cr, s, 14, 74, 82, 124);
      for (int i = 0; i < 3; ++i) {
        double y = 88 + i * 12;
        Spike(cr, s, kGold, 16, y, 16, y + 8, 2, y + 4);
      }
      break;
    case Hand::kCannon: {  // the forearm is a gun barrel; the muzzle is the bottom edge
      Joint(cr, s, 40, 14, 13);
      Plate(cr, s, main, {{10, 20}, {70, 20}, {70, 60}, {10, 60}}, 8);
      RoundRect(cr, 20, 56, 40, 66, 6);
      FillShadedX(cr, s.metal, 20, 60, 0.35, -0.35);
      Outline(cr, 3);
      for (int i = 0; i < 3; ++i) Stripe(cr, s, 16, 66 + i * 12, 48, 5);  // cooling rings
      RoundRect(cr, 14, 112, 52, 16, 4);                                  // muzzle brake
      FillShadedX(cr, Shade(s.metal, -0.1), 14, 66);
      Outline(cr, 3);
      Ellipse(cr, 40, 120, 12, 5);
      SetColor(cr, s.glow);
      cairo_fill(cr);
      Light(cr, s, 40, 40, 8, 8);
      break;
    }
    case Hand::kDrill: {  // a housing and a spiral cone to the bottom edge
      Joint(cr, s, 40, 14, 13);
      Plate(cr, s, main, {{12, 20}, {68, 20}, {74, 70}, {6, 70}}, 8);
      Poly(cr, {{8, 68}, {72, 68}, {40, 129}});
      FillShadedX(cr, s.metal, 8, 72, 0.4, -0.35);
      Outline(cr, 3);
      for (int i = 0; i < 4; ++i) {  // the spiral's flutes
        double y = 76 + i * 12, half = 30 * (1 - (y - 68) / 61.0);
        cairo_move_to(cr, 40 - half, y);
        cairo_line_to(cr, 40 + half * 0.8, y + 9);
      }
      Outline(cr, 2.5);
      Stripe(cr, s, 6, 64, 68, 8);
      break;
    }
    case Hand::kCrusher: {  // hydraulic jaws
      Joint(cr, s, 40, 14, 13);
      Plate(cr, s, main, {{12, 20}, {68, 20}, {74, 74}, {6, 74}}, 6);
      RoundPoly(cr, {{4, 72}, {36, 72}, {32, 104}, {10, 128}, {0, 100}}, 4);
      FillShaded(cr, s.metal, 72, 128);
      Outline(cr, 3);
      RoundPoly(cr, {{44, 72}, {76, 72}, {80, 100}, {70, 128}, {48, 104}}, 4);
      FillShaded(cr, Shade(s.metal, -0.1), 72, 128);
      Outline(cr, 3);
      for (int i = 0; i < 3; ++i) {  // grip ridges on the inner edges
        double y = 82 + i * 8;
        cairo_move_to(cr, 34 - i * 1.5, y);
        cairo_line_to(cr, 26 - i * 1.5, y + 4);
        cairo_move_to(cr, 46 + i * 1.5, y);
        cairo_line_to(cr, 54 + i * 1.5, y + 4);
      }
      Outline(cr, 2.5);
      Disc(cr, s.dark, 40, 76, 8);
      break;
    }
  }
  if (s.hand != Hand::kCannon) Light(cr, s, 54, 48, 6, 6);
  if (s.tier >= 3 && s.hand != Hand::kSpikedFist) Spike(cr, s, kGold, 66, 30, 68, 56, 80, 24);  // elbow fin
  if (s.tier >= 3 && s.hand != Hand::kBlade)
    Plate(cr, s, kGold, {{12, 28}, {0, 44}, {2, 74}, {12, 80}}, 3);  // cuff blade
}

// ---- thigh (70 x 110, hip pivot at (35, 11)) ----

void ThighBone(cairo_t* cr, const SetStyle& s, Rgb main) {
  switch (s.thigh) {
    case Thigh::kPlated:
      Joint(cr, s, 35, 14, 14);
      Plate(cr, s, main, {{8, 22}, {62, 22}, {56, 100}, {14, 100}}, 10);
      RoundRect(cr, 18, 40, 34, 10, 4);
      SetColor(cr, s.trim);
      cairo_fill_preserve(cr);
      Outline(cr, 2);
      break;
    case Thigh::kHeavy:
      Joint(cr, s, 35, 14, 14);
      Plate(cr, s, main, {{4, 24}, {66, 24}, {68, 80}, {58, 106}, {12, 106}, {2, 80}}, 10);
      Rivets(cr, s, {{14, 34}, {56, 34}, {14, 92}, {56, 92}});
      Stripe(cr, s, 10, 58, 50, 8);
      break;
    case Thigh::kSlim:
      Joint(cr, s, 35, 14, 14);
      RoundRect(cr, 22, 24, 26, 80, 8);
      FillShadedX(cr, s.metal, 22, 48);
      Outline(cr, 3);
      Plate(cr, s, main, {{12, 26}, {58, 26}, {50, 70}, {20, 70}}, 6);
      break;
    case Thigh::kSkirt:  // a hanging tasset over the thigh
      Joint(cr, s, 35, 14, 14);
      RoundRect(cr, 16, 40, 38, 66, 8);
      FillShaded(cr, s.dark, 40, 106);
      Outline(cr, 3);
      Plate(cr, s, main, {{10, 18}, {60, 18}, {68, 78}, {2, 78}}, 5);
      Plate(cr, s, s.trim, {{4, 66}, {66, 66}, {68, 80}, {2, 80}}, 3);
      break;
  }
  if (s.tier >= 2) Light(cr, s, 35, s.thigh == Thigh::kSkirt ? 46 : 82, 4, 4);
  if (s.tier >= 3) Spike(cr, s, kGold, 60, 40, 60, 70, 70, 30);  // hip fin at the back
}

// ---- shin and foot (100 x 130, knee pivot at (55, 10)); the sole is the bottom edge ----

void Shin(cairo_t* cr, const SetStyle& s, Rgb main) {
  Joint(cr, s, 55, 12, 13);
  switch (s.boot) {
    case Boot::kBoot:
      Plate(cr, s, main, {{30, 20}, {84, 20}, {80, 94}, {34, 94}}, 10);
      Plate(cr, s, s.dark, {{4, 126}, {6, 104}, {30, 90}, {92, 90}, {96, 126}}, 8);
      Stripe(cr, s, 6, 118, 88, 6);
      break;
    case Boot::kHeavy:  // a wide block with a tread
      Plate(cr, s, main, {{24, 20}, {88, 20}, {92, 92}, {20, 92}}, 8);
      Plate(cr, s, s.dark, {{2, 128}, {2, 96}, {98, 96}, {98, 128}}, 6);
      for (int i = 0; i < 8; ++i) {
        cairo_rectangle(cr, 6 + i * 12, 120, 7, 8);
        SetColor(cr, Hex(0x141024));
        cairo_fill(cr);
      }
      Stripe(cr, s, 4, 100, 92, 7);
      break;
    case Boot::kPointed:  // a slim shin and a long pointed toe
      Plate(cr, s, main, {{36, 20}, {78, 20}, {74, 98}, {40, 98}}, 8);
      Plate(cr, s, s.dark, {{0, 128}, {22, 108}, {44, 92}, {88, 94}, {92, 128}}, 5);
      Stripe(cr, s, 20, 120, 70, 5);
      break;
    case Boot::kTalon:  // a clawed foot
      Plate(cr, s, main, {{32, 20}, {82, 20}, {78, 96}, {36, 96}}, 6);
      for (int i = 0; i < 3; ++i) {
        double x = 6 + i * 18;
        Spike(cr, s, s.metal, x + 6, 106, x + 20, 106, x, 129);
      }
      Spike(cr, s, s.metal, 80, 110, 92, 110, 98, 129);  // heel spur
      Plate(cr, s, s.dark, {{12, 118}, {20, 98}, {40, 90}, {88, 90}, {90, 118}}, 8);
      break;
    case Boot::kWeighted:  // a diver's lead boot: round toe cap and weight bands
      Plate(cr, s, main, {{28, 20}, {86, 20}, {88, 86}, {26, 86}}, 12);
      for (int i = 0; i < 2; ++i) Stripe(cr, s, 24, 50 + i * 16, 66, 8);
      cairo_new_path(cr);
      cairo_move_to(cr, 2, 128);
      cairo_curve_to(cr, -2, 96, 24, 82, 50, 84);
      cairo_line_to(cr, 96, 84);
      cairo_line_to(cr, 98, 128);
      cairo_close_path(cr);
      FillShaded(cr, Mix(s.dark, Hex(0x8a8f9a), 0.4), 82, 128);
      Outline(cr, 3.2);
      Rivets(cr, s, {{16, 108}, {40, 96}, {66, 96}, {88, 104}});
      break;
    case Boot::kThruster:  // a jet at the heel
      Plate(cr, s, main, {{30, 20}, {84, 20}, {82, 94}, {34, 94}}, 10);
      Poly(cr, {{84, 70}, {98, 64}, {98, 100}, {84, 94}});
      FillShadedX(cr, s.metal, 84, 98);
      Outline(cr, 2.5);
      Ellipse(cr, 96, 82, 3, 14);
      SetColor(cr, s.glow);
      cairo_fill(cr);
      Plate(cr, s, s.dark, {{4, 126}, {8, 106}, {30, 92}, {90, 92}, {92, 126}}, 8);
      Stripe(cr, s, 8, 118, 82, 6);
      break;
  }
  // knee guard: bigger and spiked on higher tiers, with a blade down the front of the shin
  if (s.tier >= 2) {
    Plate(cr, s, s.trim, {{32, 30}, {14, 44}, {18, 84}, {34, 90}}, 3);
    if (s.tier >= 3)
      Plate(cr, s, kGold, {{30, 18}, {80, 18}, {74, 46}, {40, 50}, {8, 0}}, 4);
    else
      Plate(cr, s, s.trim, {{30, 18}, {80, 18}, {74, 46}, {40, 50}, {22, 4}}, 4);
  } else {
    Plate(cr, s, s.trim, {{36, 16}, {78, 16}, {72, 40}, {42, 40}}, 6);
  }
  Light(cr, s, 57, 66, 5, 5);
  if (s.tier >= 3) Spike(cr, s, kGold, 84, 50, 84, 80, 99, 44);  // calf fin at the back
}

}  // namespace

void PaintBone(cairo_t* cr, const std::string& f, const SetStyle& s, bool far_side) {
  Rgb main = far_side ? Shade(s.main, -0.18) : s.main;
  if (f == "head.png")
    Head(cr, s);
  else if (f == "Body.png")
    Body(cr, s);
  else if (f.find("Shoulder") != std::string::npos)
    Shoulder(cr, s, main);
  else if (f.find("altong") != std::string::npos)
    UpperArmBone(cr, s, main);
  else if (f.find("arm.png") != std::string::npos)
    Forearm(cr, s, main);
  else if (f.find("high") != std::string::npos)
    ThighBone(cr, s, main);
  else
    Shin(cr, s, main);
}

}  // namespace artgen
