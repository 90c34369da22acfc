// One building of the city in front of the skyline. It scrolls left at the
// battle's city speed towards the monster; once the monster smashes it, it
// bursts (an explosion the height of the building, with a crash when it is
// near enough to be heard), then burns with a smaller blast every half second,
// shaking and sinking, until it has scrolled off the left edge and marks
// itself dead for its owner to remove.
//
// Its picture is one of the act's five, drawn at random. A missing picture is
// reported once; the building then keeps a typical building's size, so the
// stream of buildings stays spaced as usual.
#pragma once

#include <vector>

#include "base/Game_Orvo.h"
#include "engine/sprite.h"

class Effect_ActionObject;

class Object_Building : public Game_Orvo {
 public:
  static Object_Building* create();
  Object_Building();

  /// The burning while destroyed, then the scroll; dead once off the left edge.
  void Update_Orvo() override;
  void OnTouchStartEvent(engine::Vec2) override {}
  void OnTouchMoveEvent(engine::Vec2) override {}
  void OnTouchEndEvent(engine::Vec2) override {}

  /// The building's bounding box in its parent's space.
  engine::Rect Get_BuildingRect() const { return boundingBox(); }
  bool Get_DestrotyState() const { return m_bDestroyed; }
  /// Destroys the building (it stays destroyed) with a crash, one of two,
  /// when it stands left of kHeardBeforeX and no robot assembly is playing.
  /// Each call has its own crash.
  void Set_BuildingDestroy();

  engine::Sprite* Get_Picture() const { return m_pPicture; }
  /// Frames since the building was destroyed.
  int Get_DestroyCounter() const { return m_nDestroyCounter; }
  /// The explosions still playing on it.
  const std::vector<Effect_ActionObject*>& Get_Explosions() const { return m_Explosions; }

  /// A building is heard breaking only left of this x; the monster breaks them left of it
  /// (Object_Monster::Get_MonsterSpriteRect), so its smashes are heard.
  static constexpr float kHeardBeforeX = 300;
  /// Frames between the blasts of a burning building.
  static constexpr int kBlastInterval = 30;
  /// The explosion's layout is drawn for a building this many points high.
  static constexpr float kExplosionDesignHeight = 270;
  /// Size of a building whose picture is missing, points.
  static constexpr float kFallbackWidth = 200;
  static constexpr float kFallbackHeight = 270;

 private:
  void Update_Burning();
  void Add_Explosion(float x, float scale);

  engine::Sprite* m_pPicture = nullptr;            // child
  std::vector<Effect_ActionObject*> m_Explosions;  // children
  bool m_bDestroyed = false;
  int m_nDestroyCounter = 0;
};
