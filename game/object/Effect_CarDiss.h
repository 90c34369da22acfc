// The small burst of four line particles a spent car leaves behind. Its car
// piece updates it each frame and removes it once every particle is gone.
#pragma once

#include <vector>

#include "base/Game_Orvo.h"

class Effect_Object;

class Effect_CarDiss : public Game_Orvo {
 public:
  /// Four particles at random angles, blue-green, shrinking away in about 20 frames.
  static Effect_CarDiss* create();
  Effect_CarDiss();

  /// Moves, slows and shrinks every particle by its tag; dead when none is left.
  void Update_Orvo() override;
  void OnTouchStartEvent(engine::Vec2) override {}
  void OnTouchMoveEvent(engine::Vec2) override {}
  void OnTouchEndEvent(engine::Vec2) override {}
  std::size_t Get_ParticleCount() const { return m_Particles.size(); }

 private:
  std::vector<Effect_Object*> m_Particles;  // children
};
