// Effect files; see Table_Effect.h.
#include "table/Table_Effect.h"

#include <array>

namespace {

// Translates effect and animation indices into asset paths by their position in two fixed arrays.
// The order of the entries therefore matters: moving one changes which file an existing index
// names.
constexpr std::array<const char*, 6> kImages = {
    "Image/Effect/ParticleEffect/particle_circle.png",
    "Image/Effect/ParticleEffect/particle_line.png",
    "Image/Effect/ParticleEffect/particle_circleoutline.png",
    "Image/Effect/CursorEffect/cursor_white.png",
    "Image/Effect/CursorEffect/cursor_green.png",
    "Image/Effect/CursorEffect/cursor_blue.png",
};

// "CombineSignEffet" is the file's real name.
constexpr std::array<const char*, 7> kActions = {
    "UserNode/Effect/CarJumpEffectNode.csb", "UserNode/Effect/BuildingExplEffect.csb",
    "UserNode/Effect/RadarEffect.csb",       "UserNode/Effect/GearGetEffect.csb",
    "UserNode/Effect/GearGetEffectGold.csb", "UserNode/Effect/GearGetEffectNot.csb",
    "UserNode/Effect/CombineSignEffet.csb",
};

}  // namespace

std::string Table_Effect::Get_EffectImagePath(Index_Effect effect) const {
  // The sign is tested before the cast to an unsigned type; with six images, 0 to 5 pass and 6
  // gives the empty string.
  if (effect < 0 || static_cast<std::size_t>(effect) >= kImages.size()) return "";
  return kImages[static_cast<std::size_t>(effect)];
}

std::string Table_Effect::Get_EffectActionPath(Index_EffectAction action) const {
  // The bound is taken from kActions itself, so it follows the array when entries are added.
  if (action < 0 || static_cast<std::size_t>(action) >= kActions.size()) return "";
  return kActions[static_cast<std::size_t>(action)];
}
