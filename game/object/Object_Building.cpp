// A building standing, scrolling and breaking; see Object_Building.h.
#include "object/Object_Building.h"

#include <algorithm>
#include <cstdlib>

#include "base/Game_AssetReport.h"
#include "engine/texture.h"
#include "object/Effect_ActionObject.h"
#include "property/Property_Game.h"
#include "sound/Sound_Play.h"
#include "table/Table_Game.h"
#include "table/Table_Random.h"

namespace {

// A burning building shakes by this much sideways, points, and sinks a point a frame.
constexpr int kShakeLeft = -5;
constexpr int kShakeRight = 10;
constexpr float kSinkPerFrame = 1;
// The later, smaller blasts are this fraction of the design size.
constexpr float kBlastScaleMin = 0.3f;
constexpr float kBlastScaleMax = 0.5f;

}  // namespace

Object_Building* Object_Building::create() {
  return engine::autoreleased<Object_Building>();
}

Object_Building::Object_Building() {
  const Index_City city = Property_Game::Get()->Get_IndexCity();
  m_pPicture = engine::Sprite::create();
  m_pPicture->setAnchorPoint({0, 0});
  if (!m_pPicture->setTexture(Table_Game::Get()->Get_CityTable()->Get_BuildingImagePath(city))) {
    Report_AssetProblem(engine::TextureCache::shared().lastError());
    // Gives a building without a picture a size, so scrolling off and the placing of blasts still
    // have a box to work from.
    m_pPicture->setContentSize({kFallbackWidth, kFallbackHeight});
  }
  addChild(m_pPicture);
  setAnchorPoint({0, 0});
  // The node takes the picture's size because Update_Orvo measures the node's own box to tell when
  // it has left the screen.
  setContentSize(m_pPicture->contentSize());
}

void Object_Building::Update_Orvo() {
  if (m_bDestroyed) Update_Burning();
  setPositionX(position().x - Property_Game::Get()->Get_CityVelocity());
  // Dead only when the right edge is past 0: a building 200 wide stays at x = -200 and goes at
  // -201.
  if (boundingBox().maxX() < 0) Set_Dead(true);

  // Sweep the finished blasts after the walk.
  const auto done = std::stable_partition(m_Explosions.begin(), m_Explosions.end(),
                                          [](Effect_ActionObject* blast) { return !blast->Get_Dead(); });
  for (auto it = done; it != m_Explosions.end(); ++it) (*it)->removeFromParent();
  m_Explosions.erase(done, m_Explosions.end());
}

void Object_Building::Update_Burning() {
  ++m_nDestroyCounter;
  const engine::Size size = m_pPicture->contentSize();
  // The first blast is centred and sized to the building: one half as tall as
  // kExplosionDesignHeight gets a scale of 0.5.
  if (m_nDestroyCounter == 1) Add_Explosion(size.width / 2, size.height / kExplosionDesignHeight);
  if (m_nDestroyCounter % kBlastInterval == 0) {
    // This box is in the building's own space, as are the blast positions, so x needs no
    // conversion.
    const engine::Rect box = m_pPicture->boundingBox();
    const int x = Table_Random::Get_RandomInt(static_cast<int>(box.minX()), static_cast<int>(box.maxX()));
    Add_Explosion(static_cast<float>(x), Table_Random::Get_RandomFloat(kBlastScaleMin, kBlastScaleMax));
  }
  // The sideways shake replaces x, so it cannot drift, while the sinking adds up: 30 burning
  // frames lower the picture 30 points. Only the picture moves, so blasts stay at ground level and
  // the node's scrolling is undisturbed.
  m_pPicture->setPosition(static_cast<float>(Table_Random::Get_RandomInt(kShakeLeft, kShakeRight)),
                          m_pPicture->position().y - kSinkPerFrame);
}

void Object_Building::Add_Explosion(float x, float scale) {
  const std::string path =
      Table_Game::Get()->Get_EffectTable()->Get_EffectActionPath(EFFECTACTION_BUILDINGEXPL);
  // Not looped, so that Get_Dead comes true and the sweep in Update_Orvo can remove it.
  Effect_ActionObject* blast = Effect_ActionObject::create(path, 0, false);
  blast->setScale(scale);
  blast->setPosition(x, 0);
  addChild(blast, 1);
  m_Explosions.push_back(blast);
}

void Object_Building::Set_BuildingDestroy() {
  // Only raises the flag; the burning starts with the next Update_Orvo. It is set before the early
  // return below, so a building that makes no sound still burns. A second call does not restart
  // the counter.
  m_bDestroyed = true;
  // Silent while the robot is being assembled (the combine flag stays up once it has landed).
  const Property_Game* game = Property_Game::Get();
  if (position().x >= kHeardBeforeX || (game->Get_RobotCombine() && !game->Get_RobotAppear())) return;
  Play_SFX(lrand48() % 2 == 1 ? SFX_EXPL_BUILDING1 : SFX_EXPL_BUILDING0);
}
