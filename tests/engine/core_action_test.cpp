// Actions: exact frame timing, sequences, repeats, callbacks and stopping.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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

// An endless action that notes its number every frame; what it holds goes
// when the action goes.
class Noting : public Action {
 public:
  Noting(std::vector<int>* log, int number, std::shared_ptr<int> held)
      : log_(log), number_(number), held_(std::move(held)) {}
  void step(float) override { log_->push_back(number_); }
  float duration() const override { return -1; }

 private:
  std::vector<int>* log_;
  int number_;
  std::shared_ptr<int> held_;
};

// Removing nodes outside a step: their actions are let go of at once (what
// they hold goes with them), and the actions left, with those started after,
// run in starting order on the next frame, however many went and in whatever
// order, removed one by one or a node at a time.
TEST_F(ActionTest, NodesRemovedOutsideAStepLetGoOfTheirActionsAtOnceAndTheRestKeepTheirOrder) {
  struct Case {
    const char* what;
    int nodes;
    std::vector<int> removed;  // in this order, before the next frame
    bool oneAction;            // stop one action instead of the node's all
  };
  const Case cases[] = {
      {"a few of many", 40, {3, 17, 0, 39}, false},
      {"most of them, last first", 12, {11, 10, 9, 8, 7, 6, 5, 4, 1}, false},
      {"every one", 6, {0, 1, 2, 3, 4, 5}, false},
      {"single actions, most of them", 10, {0, 2, 4, 6, 8, 9, 7}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> log;
    auto token = std::make_shared<int>(0);
    std::vector<Node*> nodes;
    std::vector<Action*> calls;
    auto start = [&](int i) {
      Node* n = Node::create();
      scene->addChild(n);
      n->runAction(MoveBy::create(10, {1, 0}));
      calls.push_back(n->runAction(make<Noting>(&log, i, token).get()));
      nodes.push_back(n);
    };
    for (int i = 0; i < c.nodes; ++i) start(i);
    steps(1);
    std::vector<int> kept;
    for (int i = 0; i < c.nodes; ++i)
      if (std::find(c.removed.begin(), c.removed.end(), i) == c.removed.end()) kept.push_back(i);
    for (int i : c.removed) {
      if (c.oneAction)
        nodes[std::size_t(i)]->stopAction(calls[std::size_t(i)]);
      else
        nodes[std::size_t(i)]->removeFromParent();
    }
    EXPECT_EQ(token.use_count(), long(1 + kept.size())) << "the removed runs hold nothing any more";
    start(100);
    kept.push_back(100);
    log.clear();
    steps(1);
    EXPECT_EQ(log, kept);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      const bool gone =
          !c.oneAction && std::find(c.removed.begin(), c.removed.end(), int(k)) != c.removed.end();
      if (!gone) nodes[k]->removeFromParent();
    }
    EXPECT_EQ(token.use_count(), 1);
  }
}
