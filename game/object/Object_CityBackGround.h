// The far city behind the battle: the act's sky and two skyline rows, each
// made of two copies of one picture side by side that scroll left and
// leapfrog each other, the sky slowest and the nearer row fastest (parallax),
// all at fractions of the battle's city speed. A black veil over them darkens
// the city while the finisher is being readied and lifts if it fails.
//
// The act's pictures come from the battle's scenery (Property_Game). A missing
// picture is reported once; its sprite keeps the city view's width, so its
// row still tiles and scrolls.
#pragma once

#include <array>
#include <string>

#include "base/Game_Orvo.h"
#include "engine/scene.h"
#include "engine/sprite.h"

class Object_CityBackGround : public Game_Orvo {
 public:
  static Object_CityBackGround* create();
  Object_CityBackGround();

  /// Update_Sky, then Update_Background.
  void Update_Orvo() override;
  void OnTouchStartEvent(engine::Vec2) override {}
  void OnTouchMoveEvent(engine::Vec2) override {}
  void OnTouchEndEvent(engine::Vec2) override {}

  /// Sky sprite 0 or 1.
  engine::Sprite* Get_SkySprite(int which) const { return m_Sky[static_cast<std::size_t>(which)]; }
  /// Sprite 0 or 1 of skyline row 0 (the nearer, "middle" picture) or row 1 (the farther, "last" one).
  engine::Sprite* Get_SkylineSprite(int row, int which) const {
    return m_Skyline[static_cast<std::size_t>(row)][static_cast<std::size_t>(which)];
  }
  engine::ColorLayer* Get_BlackVeil() const { return m_pBlackVeil; }

  /// The sky moves at this fraction of the city speed.
  static constexpr float kSkySpeedDivisor = 12;
  /// The veil darkens to this opacity in the finisher's intro, by kVeilRise a frame.
  static constexpr int kVeilDarkest = 200;
  static constexpr int kVeilRise = 10;
  /// It lifts by this much a frame when the finisher fails.
  static constexpr int kVeilFall = 20;
  /// Size of the city view the veil covers, points.
  static constexpr float kViewWidth = 720;
  static constexpr float kViewHeight = 555;

 private:
  using Pair = std::array<engine::Sprite*, 2>;

  void Update_Sky();
  void Update_Background();
  void Update_BlackVeil();
  /// Sprites of the two pictures side by side at z-order `z`, added.
  Pair Make_Pair(const std::array<std::string, 2>& paths, int z);

  Pair m_Sky{};                                // children
  std::array<Pair, 2> m_Skyline{};             // children; row 0 nearer, row 1 farther
  engine::ColorLayer* m_pBlackVeil = nullptr;  // child
};
