// Stock repeating animations of cars and alarm overlays. Each factory returns a
// new action that is not running yet; the caller runs it on its node, which then
// keeps it alive.
#pragma once

#include "engine/action.h"
#include "engine/math.h"

class Table_Action {
 public:
  /// The idle jiggle of a car resting at `p`: forever, 0.1 s moves to
  /// (p.x - 2 + r1, p.y + 2) and (p.x - 2 + r2, p.y - 2), r1 and r2 drawn once in
  /// 0..3 from lrand48; a third draw picks the order (even: upward move first).
  static engine::Action* Create_CarIdleAction(engine::Vec2 p);
  /// The pulsing shadow of the item car: forever, scale to 0.8 and back to 1.0,
  /// 0.415 s each (`p` is not used).
  static engine::Action* Create_SpecialCarShawdowAction(engine::Vec2 p);
  /// The red alert: forever, fade to opacity 100 in 0.5 s and back to 0 in 0.5 s.
  static engine::Action* Create_RedAlert();
  /// The fast red alert when the hint time runs out: the same with 0.25 s.
  static engine::Action* Create_RedAlert_Damage();
};
