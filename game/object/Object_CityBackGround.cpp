// The sky, the skyline and the black veil; see Object_CityBackGround.h.
#include "object/Object_CityBackGround.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/Game_AssetReport.h"
#include "engine/texture.h"
#include "property/Property_Game.h"
#include "table/Table_Game.h"

namespace {

// Moves both sprites of a pair left by `speed` points; one that has gone
// wholly off the left edge is then put at the right edge of the other, so the
// pair always covers the view.
void Scroll_Pair(const std::array<engine::Sprite*, 2>& pair, float speed) {
  for (engine::Sprite* sprite : pair) sprite->setPositionX(sprite->position().x - speed);
  for (std::size_t i = 0; i < pair.size(); ++i) {
    engine::Sprite* sprite = pair[i];
    if (sprite->boundingBox().maxX() <= 0) sprite->setPositionX(pair[1 - i]->boundingBox().maxX());
  }
}

}  // namespace

Object_CityBackGround* Object_CityBackGround::create() {
  return engine::autoreleased<Object_CityBackGround>();
}

Object_CityBackGround::Object_CityBackGround() {
  m_nObjectType = 6;
  setCascadeColorEnabled(true);
  const Index_City city = Property_Game::Get()->Get_IndexCity();
  const Table_City* table = Table_Game::Get()->Get_CityTable();
  const std::vector<std::string> skyline = table->Get_BackgroundBuildingImagePath(city);
  const std::vector<std::string> sky = table->Get_SkyImagePath(city);
  m_Skyline[0] = Make_Pair({skyline[0], skyline[0]}, table->Get_ZOrderBG0());
  m_Skyline[1] = Make_Pair({skyline[1], skyline[1]}, table->Get_ZOrderBG1());
  // The sky's two pictures differ: they tile with each other.
  m_Sky = Make_Pair({sky[0], sky[1]}, table->Get_ZOrderSky());

  m_pBlackVeil = engine::ColorLayer::create({0, 0, 0, 0}, {kViewWidth, kViewHeight});
  addChild(m_pBlackVeil, table->Get_ZOrderBG_Black());
}

Object_CityBackGround::Pair Object_CityBackGround::Make_Pair(const std::array<std::string, 2>& paths, int z) {
  Pair pair{};
  for (std::size_t i = 0; i < pair.size(); ++i) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setAnchorPoint({0, 0});
    if (!sprite->setTexture(paths[i])) {
      Report_AssetProblem(engine::TextureCache::shared().lastError());
      sprite->setContentSize({kViewWidth, 0});
    }
    if (i == 1) sprite->setPositionX(pair[0]->contentSize().width);
    addChild(sprite, z);
    pair[i] = sprite;
  }
  return pair;
}

void Object_CityBackGround::Update_Orvo() {
  Update_Sky();
  Update_Background();
}

void Object_CityBackGround::Update_Sky() {
  Scroll_Pair(m_Sky, Property_Game::Get()->Get_CityVelocity() / kSkySpeedDivisor);
}

void Object_CityBackGround::Update_Background() {
  // Each farther row moves at half the speed of the one in front of it.
  float speed = Property_Game::Get()->Get_CityVelocity();
  for (const Pair& row : m_Skyline) {
    speed /= 2;
    Scroll_Pair(row, speed);
  }
  Update_BlackVeil();
}

void Object_CityBackGround::Update_BlackVeil() {
  const int opacity = m_pBlackVeil->opacity();
  switch (Property_Game::Get()->Get_GameState()) {
    case GAMESTATE_FINISH_INTRO:
      if (opacity < kVeilDarkest)
        m_pBlackVeil->setOpacity(static_cast<uint8_t>(std::min(opacity + kVeilRise, kVeilDarkest)));
      break;
    case GAMESTATE_FINISH_FAIL:
      m_pBlackVeil->setOpacity(static_cast<uint8_t>(std::max(opacity - kVeilFall, 0)));
      break;
    case GAMESTATE_CLEAR:
      m_pBlackVeil->setVisible(false);
      break;
    default:
      break;
  }
}
