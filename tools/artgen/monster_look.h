// What a monster looks like: a body plan and the features bolted onto it (head, horns, tail, wings, what
// grows on its back, the pattern of its hide), its colours and its size. monsters.cpp holds the table of
// looks and the body plans; monster_parts.cpp paints the features, each at a point the plan gives.
// Coordinates are those of the 500 x 500 monster box, Cairo's y down, the feet on y = 490, facing right.
#pragma once

#include <utility>
#include <vector>

#include "draw.h"

namespace artgen {

enum class Plan { kBiped, kBeast, kCrab, kMech, kSquid, kBlob, kWorm, kBug, kGolem, kFloater };
enum class HeadKind { kSnout, kMaw, kBeak, kSkull, kTusked, kMandible, kCyclops };
enum class Horns { kNone, kPair, kRhino, kCrown, kAntennae, kCrystal, kRam };
enum class Tail { kNone, kReptile, kClub, kStinger, kFlame, kTentacle };
enum class Wings { kNone, kBat, kInsect, kCrystal, kSail };
enum class Back { kNone, kSpikes, kPlates, kCrystals, kPipes, kRubble, kShell };
enum class HidePattern { kPlain, kSpots, kStripes, kStars, kCracks, kRivets, kHazard };

struct Look {
  int index = 0;
  int act = 0;   // 0 city, 1 desert, 2 space
  int boss = 0;  // 0 none, 1 boss, 2 the act's last boss, 3 the final form
  Plan plan = Plan::kBiped;
  HeadKind head = HeadKind::kSnout;
  Horns horns = Horns::kNone;
  Tail tail = Tail::kNone;
  Wings wings = Wings::kNone;
  Back back = Back::kNone;
  HidePattern hide = HidePattern::kPlain;
  bool ring = false;  // an orbiting ring round the body
  int eyes = 2;
  Rgb skin, belly, accent, eye, glow, ground;
  double scale = 0.85;  // of the 500-point box
};

using Pts = std::vector<std::pair<double, double>>;

// The ink outline width of the family's monsters.
inline constexpr double kMonsterLine = 5;

// Fills the current path with the skin's shading, overlays the hide pattern inside it and outlines it.
void Hide(cairo_t* cr, const Look& l, Rgb c, int salt);
// Plain shaded fill and outline between the given heights.
void Fill(cairo_t* cr, Rgb c, double y0, double y1);
void Eye(cairo_t* cr, double x, double y, double r, const Look& l);
void Teeth(cairo_t* cr, double x0, double x1, double y, double h, bool down);
void Belly(cairo_t* cr, double cx, double cy, double rx, double ry, const Look& l);
// A row of spikes along base points, pointing along (nx, ny).
void Spikes(cairo_t* cr, const Pts& base, double nx, double ny, double len, Rgb c);

// The features. A head is centred on (x, y), size 1 is about 200 points long; it carries the look's horns.
void HeadAt(cairo_t* cr, const Look& l, double x, double y, double size);
// Horns of the look along a head's top line from (x0, y0) to (x1, y1).
void HornsAlong(cairo_t* cr, const Look& l, double x0, double y0, double x1, double y1, double size);
// The tail leaves the body at (x, y), reaching back (left).
void TailAt(cairo_t* cr, const Look& l, double x, double y, double size);
// The wings rise from the shoulders at (x, y).
void WingsAt(cairo_t* cr, const Look& l, double x, double y, double size);
// What grows on the back, along the spine's points (ordered tail to head), pointing along (nx, ny).
void BackAlong(cairo_t* cr, const Look& l, const Pts& spine, double nx, double ny, double size);
// The far (back == true) or near half of the orbit ring round (cx, cy).
void RingHalf(cairo_t* cr, const Look& l, double cx, double cy, double rx, bool back);

}  // namespace artgen
