// The look of one robot part set: its colours and, per bone, which shape of armour it wears. A set is
// named by its folder; its family (the name without trailing digits) fixes the shapes, its tier (the
// digits) adds armour on top (tier 2 and up) and gold trim (tier 3), so a newer part of the same family
// still changes the silhouette when equipped. The bone painters only read this.
#pragma once

#include <string>

#include "draw.h"

namespace artgen {

enum class HeadShape { kRound, kAngular, kTall, kWide, kBubble };
enum class Crest { kNone, kAntenna, kVFin, kRadar, kCrescent, kHorns, kCrown };
enum class Eyes { kVisor, kTwin, kMono, kSlit, kPorthole };
enum class Mouth { kVents, kMask, kJaw };
enum class Chest { kRounded, kHero, kBarrel, kBox, kHex, kSamurai, kFanged, kRegal };
enum class Core { kRound, kTriangle, kVents, kStar };
enum class Back { kNone, kTank, kThrusters, kFins, kWings };
enum class Pauldron { kDome, kSlab, kBox, kSpiked, kLayered, kFin, kWing };
enum class UpperArm { kPlated, kPiston, kRibbed };
enum class Hand { kFist, kGauntlet, kClaw, kBlade, kSpikedFist, kCannon, kDrill, kCrusher };
enum class Thigh { kPlated, kHeavy, kSlim, kSkirt };
enum class Boot { kBoot, kHeavy, kPointed, kTalon, kThruster, kWeighted };

struct SetStyle {
  Rgb main, trim, dark, glow, metal;
  int tier = 0;         // 0 for a name without digits, else its number
  double corner = 0.2;  // plate corner radius as a fraction of the plate's size
  HeadShape head = HeadShape::kRound;
  Crest crest = Crest::kNone;
  Eyes eyes = Eyes::kVisor;
  Mouth mouth = Mouth::kVents;
  Chest chest = Chest::kRounded;
  Core core = Core::kRound;
  Back back = Back::kNone;
  Pauldron pauldron = Pauldron::kDome;
  UpperArm upper_arm = UpperArm::kPlated;
  Hand hand = Hand::kFist;
  Thigh thigh = Thigh::kPlated;
  Boot boot = Boot::kBoot;
};

// The style of the set in a part folder ("Image/Robot/Parts/divedud2"): known families are designed by
// hand, any other name gets shapes and colours drawn from its name.
SetStyle StyleOfSet(const std::string& folder);

// Paints one bone picture of the shared skeleton (named as in the part folder, "F_arm.png") in a set's
// style onto a transparent canvas of that bone's size. far_side: a "B_" bone, painted a little darker.
void PaintBone(cairo_t* cr, const std::string& file, const SetStyle& s, bool far_side);

}  // namespace artgen
