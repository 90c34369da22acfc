// The stock actions of cars and alarm overlays, stepped frame by frame on a
// bare node.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/node.h"
#include "engine/ref.h"
#include "table/Table_Action.h"

namespace {

// Each test starts an action on a node by hand and steps it in sixtieths of a second, then reads
// position, opacity or scale back from the node, with no director or scene running. The release
// pool is drained at the end of each test, since no frame loop does it here.
constexpr float kFrame = 1.0f / 60.0f;

TEST(TableAction, CarIdleJiggleStaysAroundItsCell) {
  std::set<float> xs;
  for (long seed = 0; seed < 40; ++seed) {
    // A fixed seed per pass makes the jiggle repeatable, while forty different seeds vary it. The
    // positions from all passes gather in one set.
    srand48(seed);
    engine::Ref<engine::Node> node = engine::make<engine::Node>();
    node->setPosition(100, 50);
    engine::Ref<engine::Action> action(Table_Action::Create_CarIdleAction(engine::Vec2(100, 50)));
    action->start(node.get());
    for (int frame = 0; frame < 120; ++frame) {
      action->step(kFrame);
      const engine::Vec2 p = node->position();
      ASSERT_GE(p.x, 98.0f);
      ASSERT_LE(p.x, 101.0f);
      ASSERT_GE(p.y, 48.0f);
      ASSERT_LE(p.y, 52.0f);
      xs.insert(p.x);
    }
    EXPECT_FALSE(action->isDone());
  }
  EXPECT_GT(xs.size(), 4u) << "the jiggle always lands on the same columns";
  engine::ReleasePool::drain();
}

TEST(TableAction, AlertsBlinkForeverAtTheirPace) {
  struct Case {
    engine::Action* (*make)();
    int halfFrames;
  };
  // At sixty steps a second, 30 steps are half a second up and the next 30 half a second down; the
  // damage alert takes 15 each way.
  const Case cases[] = {{&Table_Action::Create_RedAlert, 30}, {&Table_Action::Create_RedAlert_Damage, 15}};
  for (const Case& c : cases) {
    engine::Ref<engine::Node> node = engine::make<engine::Node>();
    node->setOpacity(0);
    engine::Ref<engine::Action> action(c.make());
    action->start(node.get());
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < c.halfFrames; ++i) action->step(kFrame);
      EXPECT_NEAR(node->opacity(), 100, 1) << "round " << round;
      for (int i = 0; i < c.halfFrames; ++i) action->step(kFrame);
      EXPECT_NEAR(node->opacity(), 0, 1) << "round " << round;
    }
    EXPECT_FALSE(action->isDone());
  }
  engine::ReleasePool::drain();
}

TEST(TableAction, ItemCarShadowPulses) {
  engine::Ref<engine::Node> node = engine::make<engine::Node>();
  engine::Ref<engine::Action> action(Table_Action::Create_SpecialCarShawdowAction(engine::Vec2(3, 4)));
  action->start(node.get());
  // Starts at full scale, so a shadow that never shrinks fails the check near 0.8.
  float smallest = 1;
  for (int i = 0; i < 100; ++i) {
    action->step(kFrame);
    smallest = std::min(smallest, node->scaleX());
    EXPECT_GE(node->scaleX(), 0.79f);
    EXPECT_LE(node->scaleX(), 1.01f);
  }
  EXPECT_NEAR(smallest, 0.8f, 0.02f);
  // The position passed in, (3, 4), must not move the node.
  EXPECT_EQ(node->position(), engine::Vec2(0, 0));
  engine::ReleasePool::drain();
}

}  // namespace
