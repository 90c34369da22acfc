// A spent car's particle burst; see Effect_CarDiss.h.
#include "object/Effect_CarDiss.h"

#include <algorithm>

#include "base/Game_AssetReport.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "object/Effect_Object.h"
#include "table/Table_Game.h"

namespace {

// Tags choose how a particle fades: 0 shrinks slowly, 1 quickly, 2 grows while it fades out.
constexpr int kTagSlow = 0;
constexpr int kTagFast = 1;
constexpr int kTagBloom = 2;
constexpr float kPowerLoss = 0.3f;

}  // namespace

Effect_CarDiss* Effect_CarDiss::create() {
  return engine::autoreleased<Effect_CarDiss>();
}

Effect_CarDiss::Effect_CarDiss() {
  const std::string line = Table_Game::Get()->Get_EffectTable()->Get_EffectImagePath(EFFECT_PARTICLE_LINE);
  for (int i = 0; i < 4; ++i) {
    Effect_Object* particle = Effect_Object::create();
    engine::Sprite* sprite = engine::Sprite::create();
    // The particle is kept without its picture, so the burst still has four and lasts as long.
    if (!sprite->setTexture(line)) Report_AssetProblem(engine::TextureCache::shared().lastError());
    // Anchored at the middle of its lower edge, the line reaches out from the particle's position.
    // The same angle turns the sprite and steers the particle, so the line lies along its path.
    sprite->setAnchorPoint({0.5f, 0});
    const int angle = Table_Random::Get_RandomInt(0, 360);
    sprite->setRotation(static_cast<float>(angle));
    particle->Set_MoveAngle(static_cast<float>(angle));
    // Draws from 1 to 100 put green at 156 to 255, which just fits the byte.
    sprite->setColor({100, static_cast<uint8_t>(155 + Table_Random::Get_RandomInt(1, 100)), 255});
    particle->Set_AddSprite(sprite);
    particle->setTag(kTagFast);
    particle->Set_MovePower(static_cast<float>(10 + Table_Random::Get_RandomInt(1, 5)));
    addChild(particle);
    m_Particles.push_back(particle);
  }
}

void Effect_CarDiss::Update_Orvo() {
  for (Effect_Object* particle : m_Particles) {
    const int tag = particle->tag();
    if (tag == kTagBloom) {
      // Kept as an int so that going below zero shows: 10 - 15 gives -5, which stores 0 and marks
      // the particle dead.
      const int opacity = particle->opacity() - 15;
      particle->setOpacity(static_cast<uint8_t>(std::max(opacity, 0)));
      particle->setScale(particle->scaleX() + 0.25f);
      if (opacity <= 0) particle->Set_Dead(true);
      continue;
    }
    // Power drops before the move, so a particle given 12 first travels 11.7. The floor at 0 stops
    // it from turning back.
    const float power = std::max(particle->Get_MovePower() - kPowerLoss, 0.0f);
    particle->Set_MovePower(power);
    particle->Set_MoveByAngle(particle->Get_MoveAngle(), power);
    // From a scale of 1, the slow tag takes about 100 updates to vanish and the others here about
    // 20.
    const float scale = particle->scaleX() - (tag == kTagSlow ? 0.01f : 0.05f);
    particle->setScale(std::max(scale, 0.0f));
    if (scale <= 0) particle->Set_Dead(true);
  }
  // Sweep after the walk: removing while iterating would skip the next particle.
  auto dead = std::stable_partition(m_Particles.begin(), m_Particles.end(),
                                    [](Effect_Object* p) { return !p->Get_Dead(); });
  // The list does not own the particles, so they leave their parent first and their pointers are
  // then erased without being used again. The partition keeps every pointer intact in the tail,
  // which std::remove_if would not promise.
  for (auto it = dead; it != m_Particles.end(); ++it) (*it)->removeFromParent();
  m_Particles.erase(dead, m_Particles.end());
  if (m_Particles.empty()) Set_Dead(true);
}
