// A particle: a node holding sprites that its owner moves each frame along a
// compass angle by a power, and removes once it has marked it dead.
#pragma once

#include "engine/node.h"
#include "engine/sprite.h"

class Effect_Object : public engine::Node {
 public:
  /// A new particle (autoreleased) with no sprite, power and angle 0.
  static Effect_Object* create();

  void Set_AddSprite(engine::Sprite* sprite) { addChild(sprite); }
  float Get_MovePower() const { return m_fMovePower; }
  void Set_MovePower(float power) { m_fMovePower = power; }
  /// Compass degrees: 0 up, 90 right, 180 down, 270 left.
  float Get_MoveAngle() const { return m_fMoveAngle; }
  void Set_MoveAngle(float degrees) { m_fMoveAngle = degrees; }
  bool Get_Dead() const { return m_bDead; }
  void Set_Dead(bool dead) { m_bDead = dead; }
  /// Moves the node `distance` points along the compass angle `degrees`
  /// (brought into 0 to 360 first).
  void Set_MoveByAngle(float degrees, float distance);

 private:
  float m_fMovePower = 0;
  float m_fMoveAngle = 0;
  bool m_bDead = false;
};
