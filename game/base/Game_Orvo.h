// The base of every object that takes part in a battle: a node with a
// per-frame update, touch operations (began, moved and ended in its own
// coordinates, and cancelled), a kind and a dead flag its owner watches to
// remove it.
#pragma once

#include "engine/math.h"
#include "engine/node.h"

class Game_Orvo : public engine::Node {
 public:
  /// Subclasses are made with engine::autoreleased<T>() (owned by the node
  /// they are added to) or engine::make<T>().
  Game_Orvo();
  ~Game_Orvo() override;

  virtual void Set_Dead(bool dead);
  virtual bool Get_Dead();
  /// The object's work for one frame; its owner calls it once per frame.
  virtual void Update_Orvo() = 0;
  /// A touch began, moved or ended at a point already in this node's space.
  virtual void OnTouchStartEvent(engine::Vec2 point) = 0;
  virtual void OnTouchMoveEvent(engine::Vec2 point) = 0;
  virtual void OnTouchEndEvent(engine::Vec2 point) = 0;
  /// The touch was taken away before it ended (the app went to the
  /// background, a scene cover came up): whatever it began is dropped, and
  /// nothing is judged. No end follows it.
  virtual void OnTouchCancelEvent() {}
  virtual int Get_ObjectType();

 protected:
  /// Set by each subclass constructor; -1 for the kinds nobody asks about.
  int m_nObjectType = -1;

 private:
  bool m_bDead = false;
};
