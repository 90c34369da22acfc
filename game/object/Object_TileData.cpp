// Board cells; see Object_TileData.h.
#include "object/Object_TileData.h"

#include "object/Effect_ActionObject.h"
#include "property/Property_Game.h"
#include "table/Table_Game.h"

// Keeps the state of one board cell and turns touches on it into offers to the battle. A new cell
// has no car, no neighbours and a hidden highlight; the board sets all three from outside. A touch
// must pass the empty-cell and box tests before the car is offered to Property_Game, and the
// answer is stored in the pick switch. The caller reads that switch right after the touch call to
// learn whether the cell may join the chain.
Object_TileData* Object_TileData::create(int index, engine::Vec2 point, engine::Size cellSize) {
  return engine::autoreleased<Object_TileData>(index, point, cellSize);
}

Object_TileData::Object_TileData(int index, engine::Vec2 point, engine::Size cellSize)
    : m_nIndex(index), m_Point(point) {
  m_nObjectType = 2;
  setPosition(point.x * cellSize.width, point.y * cellSize.height);
  const Table_Car* cars = Table_Game::Get()->Get_CarTable();
  const engine::Size carSize{static_cast<float>(cars->Get_Width()), static_cast<float>(cars->Get_Height())};
  setContentSize(carSize);

  m_pHighlight = engine::ColorLayer::create({0, 0, 0, 0}, carSize);
  m_pHighlight->setVisible(false);
  addChild(m_pHighlight);
  const std::string radar = Table_Game::Get()->Get_EffectTable()->Get_EffectActionPath(EFFECTACTION_RADAR);
  m_pHighlightEffect = Effect_ActionObject::create(radar, 0, true);
  m_pHighlightEffect->setPosition(static_cast<float>(cars->Get_Width() / 2),
                                  static_cast<float>(cars->Get_Height() / 2));
  m_pHighlight->addChild(m_pHighlightEffect);
}

Object_TileData* Object_TileData::Get_TileDataSide(TileDataSide side) const {
  if (side < 0 || side > 3) return nullptr;
  return m_Sides[static_cast<std::size_t>(side)];
}

void Object_TileData::Set_TileDataSide(TileDataSide side, Object_TileData* neighbour) {
  if (side < 0 || side > 3) return;
  m_Sides[static_cast<std::size_t>(side)] = neighbour;
}

bool Object_TileData::Is_Neighbour(const Object_TileData* other) const {
  for (const Object_TileData* side : m_Sides) {
    // Sides at the board's edge are null, so without the first test a null `other` would count as
    // a neighbour of an edge cell.
    if (side && side == other) return true;
  }
  return false;
}

void Object_TileData::Set_ColorBlock(TileBlockColor color) {
  m_eColorBlock = color;
  if (color == TILEBLOCKCOLOR_NONE) {
    m_pHighlight->setVisible(false);
    return;
  }
  m_pHighlight->setVisible(true);
  // The fill stays fully transparent, so only the radar effect, a child shown and hidden with this
  // layer, is seen.
  m_pHighlight->setFillColor({0, 0, 0, 0});
}

bool Object_TileData::Get_Contains(engine::Vec2 p) const {
  const engine::Rect box = boundingBox();
  return p.x >= box.origin.x && p.x <= box.origin.x + box.size.width && p.y >= box.origin.y &&
         p.y <= box.origin.y + box.size.height;
}

void Object_TileData::OnTouchStartEvent(engine::Vec2 point) {
  if (m_eCarIndex == INDEX_CAR_NONE || !Get_Contains(point)) return;
  Property_Game* game = Property_Game::Get();
  game->Set_GameTouchState(GAMETOUCHSTATE_TOUCHING);
  // Only a car the battle took counts as picked: a refused one must not leave with the others.
  m_bTouchSwitch = game->Set_GameSelect(m_eCarIndex);
}

void Object_TileData::OnTouchMoveEvent(engine::Vec2 point) {
  if (m_eCarIndex == INDEX_CAR_NONE || !Get_Contains(point)) return;
  Property_Game* game = Property_Game::Get();
  // The touching state is set even when the first car was refused, so a drag is judged by that
  // state and not by an earlier pick. A cell already picked is not offered again.
  if (game->Get_GameTouchState() == GAMETOUCHSTATE_TOUCHING && !m_bTouchSwitch) {
    m_bTouchSwitch = game->Set_GameSelect(m_eCarIndex);
  }
}
