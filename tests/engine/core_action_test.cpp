// Actions: exact frame timing, sequences, repeats, callbacks and stopping.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/action.h"
#include "engine/node.h"

using namespace engine;

class ActionTest : public EngineTest {
 protected:
  Node* node() {
    if (!node_) {
      node_ = Node::create();
      scene->addChild(node_);
    }
    return node_;
  }
  Node* node_ = nullptr;
};

TEST_F(ActionTest, OneSecondMoveArrivesOnTheSixtiethFrame) {
  node()->runAction(MoveTo::create(1.0f, {60, 0}));
  steps(30);
  EXPECT_NEAR(node()->position().x, 30, 0.01);
  steps(29);
  EXPECT_LT(node()->position().x, 60);
  EXPECT_EQ(node()->numberOfRunningActions(), 1u);
  steps(1);
  EXPECT_FLOAT_EQ(node()->position().x, 60);
  EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceRunsInOrderAndItsCallBackFiresOnceOnTheFrameTheMoveEnds) {
  std::vector<uint64_t> calledAt;
  node()->runAction(Sequence::create({MoveTo::create(0.5f, {30, 0}), CallBack::create([&] {
                                        calledAt.push_back(Director::instance().frameCount());
                                      }),
                                      MoveTo::create(0.5f, {30, 30})}));
  const uint64_t start = Director::instance().frameCount();
  steps(30);
  EXPECT_EQ(calledAt, std::vector<uint64_t>{start + 30});
  EXPECT_FLOAT_EQ(node()->position().x, 30);
  EXPECT_FLOAT_EQ(node()->position().y, 0);
  steps(30);
  EXPECT_FLOAT_EQ(node()->position().y, 30);
  steps(10);
  EXPECT_EQ(calledAt.size(), 1u);
}

TEST_F(ActionTest, RepeatForeverPulsesWithoutDrift) {
  // The shadow pulse of an item car: 0.8 in 0.415 s, back to 1.0 in 0.415 s.
  node()->runAction(RepeatForever::create(
      Sequence::create({ScaleTo::create(0.415f, 0.8f), ScaleTo::create(0.415f, 1.0f)})));
  for (int round = 0; round < 20; ++round) steps(50);  // 1000 frames = 16.67 s ~ 20.08 rounds
  // 1000 / 60 s modulo 0.83 s is 0.0667 s into a round: about 0.968.
  EXPECT_NEAR(node()->scaleX(), 1.0f - 0.2f * (0.0667f / 0.415f), 0.01f);
  EXPECT_EQ(node()->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, FadeTintAndBlinkReachTheirEndsAndBlinkRestoresVisibility) {
  node()->runAction(FadeTo::create(0.25f, 100));
  node()->runAction(TintTo::create(0.25f, {100, 100, 100}));
  node()->runAction(Blink::create(0.5f, 5));
  bool sawHidden = false;
  for (int i = 0; i < 30; ++i) {
    steps(1);
    sawHidden |= !node()->isVisible();
  }
  EXPECT_TRUE(sawHidden);
  EXPECT_TRUE(node()->isVisible());
  EXPECT_EQ(node()->opacity(), 100);
  EXPECT_EQ(node()->color(), (Color3{100, 100, 100}));
}

TEST_F(ActionTest, StopAllActionsStopsEverythingAtOnce) {
  node()->runAction(MoveTo::create(1.0f, {60, 0}));
  node()->runAction(RepeatForever::create(Blink::create(0.2f, 1)));
  steps(5);
  node()->stopAllActions();
  const Vec2 at = node()->position();
  steps(20);
  EXPECT_EQ(node()->position(), at);
  EXPECT_TRUE(node()->isVisible());
}

TEST_F(ActionTest, ActionsOfANodeOffTheRunningSceneWaitUntilItRuns) {
  Ref<Node> loose = make<Node>();
  loose->runAction(MoveTo::create(0.1f, {10, 0}));
  steps(20);
  EXPECT_FLOAT_EQ(loose->position().x, 0);
  scene->addChild(loose.get());
  steps(6);
  EXPECT_FLOAT_EQ(loose->position().x, 10);
}

TEST_F(ActionTest, ACallBackMayRemoveItsOwnNodeEvenWithActionsAfterIt) {
  // Nothing but the scene holds the node, so removing it would destroy it at
  // once; the sequence still has a move to start on it in the same step.
  node()->runAction(
      Sequence::create({Delay::create(0.1f), CallBack::create([this] { node_->removeFromParent(); }),
                        MoveTo::create(0.0f, {5, 5}), CallBack::create([] {})}));
  steps(10);
  EXPECT_EQ(scene->childCount(), 0u);
  EXPECT_EQ(ReleasePool::pending(), 0u);  // held for that frame only
}
