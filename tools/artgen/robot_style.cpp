// The robot part families: which armour each named family wears and in which colours. A family's tier
// turns its hue a little and adds armour (see robot_style.h); a folder of no known family still gets a
// fixed look, drawn from its name, so a new table entry never needs code.
#include "robot_style.h"

#include <cstdlib>

namespace artgen {
namespace {

struct Family {
  const char* name;
  double hue, sat, val;  // main colour
  uint32_t glow;
  double corner;
  HeadShape head;
  Crest crest;
  Eyes eyes;
  Mouth mouth;
  Chest chest;
  Core core;
  Pauldron pauldron;
  UpperArm upper_arm;
  Hand hand;
  Thigh thigh;
  Boot boot;
};

using H = HeadShape;
using C = Crest;
using E = Eyes;
using M = Mouth;
using Ch = Chest;
using Co = Core;
using P = Pauldron;
using U = UpperArm;
using Ha = Hand;
using T = Thigh;
using B = Boot;

// Each family differs from the others in its head, its shoulders, its hands and its feet at least.
const Family kFamilies[] = {
    // the starter: plain, rounded, a visor
    {"basic", 200, 0.18, 0.82, 0x3ee8ff, 0.3, H::kRound, C::kNone, E::kVisor, M::kVents, Ch::kRounded,
     Co::kRound, P::kDome, U::kPlated, Ha::kFist, T::kPlated, B::kBoot},
    // a deep-sea diver: porthole helmet, riveted drum, ribbed arms, big gauntlets and weighted boots
    {"divedud", 46, 0.78, 0.95, 0xffe14a, 0.3, H::kBubble, C::kAntenna, E::kPorthole, M::kVents, Ch::kBarrel,
     Co::kRound, P::kDome, U::kRibbed, Ha::kGauntlet, T::kHeavy, B::kWeighted},
    // a scout: radar dish, slim pistons, pointed feet
    {"rudar", 352, 0.72, 0.86, 0x7dff6a, 0.1, H::kAngular, C::kRadar, E::kTwin, M::kMask, Ch::kHex,
     Co::kTriangle, P::kFin, U::kPiston, Ha::kFist, T::kSlim, B::kPointed},
    // a tank: wide head with one eye, missile pods, hazard plates, treads
    {"rarevovo", 88, 0.5, 0.62, 0xff4d5e, 0.12, H::kWide, C::kAntenna, E::kMono, M::kJaw, Ch::kBox,
     Co::kVents, P::kBox, U::kPlated, Ha::kGauntlet, T::kHeavy, B::kHeavy},
    // the hero: V-fin, broad chest, slab shoulders, jet boots
    {"vovavi", 218, 0.62, 0.9, 0xffe14a, 0.1, H::kAngular, C::kVFin, E::kTwin, M::kMask, Ch::kHero,
     Co::kRound, P::kSlab, U::kPlated, Ha::kFist, T::kPlated, B::kThruster},
    // a samurai: crescent crest, layered shoulders, a forearm blade, hanging tassets
    {"novark", 276, 0.55, 0.72, 0x3ee8ff, 0.15, H::kTall, C::kCrescent, E::kSlit, M::kMask, Ch::kSamurai,
     Co::kStar, P::kLayered, U::kPlated, Ha::kBlade, T::kSkirt, B::kBoot},
    // a demon: horns, spikes, claws and talons
    {"vodu", 0, 0.8, 0.55, 0xff4d3a, 0.08, H::kAngular, C::kHorns, E::kSlit, M::kJaw, Ch::kFanged,
     Co::kTriangle, P::kSpiked, U::kPiston, Ha::kClaw, T::kSlim, B::kTalon},
    // the champion: crowned, winged shoulders, a star core, spiked fists
    {"zorvin", 42, 0.6, 0.96, 0x3ee8ff, 0.15, H::kTall, C::kCrown, E::kTwin, M::kMask, Ch::kRegal, Co::kStar,
     P::kWing, U::kPlated, Ha::kSpikedFist, T::kSkirt, B::kThruster},
    // the weapon arms
    {"blaster", 205, 0.45, 0.7, 0xff9a2a, 0.12, H::kAngular, C::kAntenna, E::kVisor, M::kVents, Ch::kBox,
     Co::kVents, P::kBox, U::kPiston, Ha::kCannon, T::kPlated, B::kBoot},
    {"driller", 40, 0.85, 0.96, 0xff9a2a, 0.2, H::kRound, C::kAntenna, E::kVisor, M::kJaw, Ch::kBox,
     Co::kRound, P::kDome, U::kRibbed, Ha::kDrill, T::kHeavy, B::kHeavy},
    {"crusher", 12, 0.45, 0.5, 0xffe14a, 0.1, H::kWide, C::kNone, E::kMono, M::kJaw, Ch::kBox, Co::kVents,
     P::kBox, U::kPiston, Ha::kCrusher, T::kHeavy, B::kHeavy},
};

template <class Enum>
Enum Pick(Rand& r, int count) {
  return static_cast<Enum>(r.Int(0, count - 1));
}

}  // namespace

SetStyle StyleOfSet(const std::string& folder) {
  std::string base = folder.substr(folder.rfind('/') + 1);
  size_t cut = base.find_last_not_of("0123456789");
  std::string family = cut == std::string::npos ? base : base.substr(0, cut + 1);
  SetStyle s;
  s.tier = cut + 1 < base.size() ? std::atoi(base.c_str() + cut + 1) : 0;
  const Family* f = nullptr;
  for (const Family& k : kFamilies)
    if (family == k.name) f = &k;
  Family made{};
  if (!f) {
    Rand r("robotset:" + family);
    made = {"",
            r.Real(0, 360),
            r.Real(0.5, 0.8),
            r.Real(0.7, 0.92),
            0x3ee8ff,
            r.Real(0.08, 0.3),
            Pick<H>(r, 4),
            Pick<C>(r, 7),
            Pick<E>(r, 5),
            Pick<M>(r, 3),
            Pick<Ch>(r, 5),
            Pick<Co>(r, 4),
            Pick<P>(r, 7),
            Pick<U>(r, 3),
            Pick<Ha>(r, 5),
            Pick<T>(r, 4),
            Pick<B>(r, 5)};
    const uint32_t glows[4] = {0x3ee8ff, 0xffe14a, 0xff4d5e, 0x7dff6a};
    made.glow = glows[r.Int(0, 3)];
    f = &made;
  }
  // Tiers of a family keep its colours recognisable: a modest hue turn and a brighter trim.
  int step = s.tier > 1 ? s.tier - 1 : 0;
  double hue = f->hue + 22.0 * step;
  s.main = Hsv(hue, f->sat, f->val);
  s.trim = Hsv(hue + 180, 0.1 + 0.04 * step, 0.9 + 0.03 * step);
  if (s.tier >= 3) s.trim = Mix(s.trim, Hex(0xffd76a), 0.55);
  s.dark = Hsv(hue + 10, 0.35, 0.3);
  s.metal = Mix(Hsv(hue, 0.15, 0.8), Hex(0xb8c0cc), 0.6);
  s.glow = Hex(f->glow);
  s.corner = f->corner;
  s.head = f->head;
  s.crest = f->crest;
  s.eyes = f->eyes;
  s.mouth = f->mouth;
  s.chest = f->chest;
  s.core = f->core;
  s.pauldron = f->pauldron;
  s.upper_arm = f->upper_arm;
  s.hand = f->hand;
  s.thigh = f->thigh;
  s.boot = f->boot;
  return s;
}

}  // namespace artgen
