// Stock actions; see Table_Action.h.
#include "table/Table_Action.h"

#include <cstdlib>

// Builds endless two-step loops from timed engine actions: each factory puts two opposing moves,
// scalings or fades into a Sequence and wraps it in RepeatForever. Such a loop does not end by
// itself, so whoever runs it also has to stop it.
engine::Action* Table_Action::Create_CarIdleAction(engine::Vec2 p) {
  // Drawn once per action, so the loop keeps revisiting the same two points; with p.x 100, r1 0
  // gives x 98 and r1 3 gives 101.
  const float r1 = static_cast<float>(lrand48() % 4);
  const float r2 = static_cast<float>(lrand48() % 4);
  engine::Action* up = engine::MoveTo::create(0.1f, engine::Vec2(p.x - 2 + r1, p.y + 2));
  engine::Action* down = engine::MoveTo::create(0.1f, engine::Vec2(p.x - 2 + r2, p.y - 2));
  if (lrand48() % 2 == 0) return engine::RepeatForever::create(engine::Sequence::create({up, down}));
  return engine::RepeatForever::create(engine::Sequence::create({down, up}));
}

engine::Action* Table_Action::Create_SpecialCarShawdowAction(engine::Vec2 /*p*/) {
  return engine::RepeatForever::create(engine::Sequence::create(
      {engine::ScaleTo::create(0.415f, 0.8f), engine::ScaleTo::create(0.415f, 1.0f)}));
}

engine::Action* Table_Action::Create_RedAlert() {
  return engine::RepeatForever::create(
      engine::Sequence::create({engine::FadeTo::create(0.5f, 100), engine::FadeTo::create(0.5f, 0)}));
}

engine::Action* Table_Action::Create_RedAlert_Damage() {
  return engine::RepeatForever::create(
      engine::Sequence::create({engine::FadeTo::create(0.25f, 100), engine::FadeTo::create(0.25f, 0)}));
}
