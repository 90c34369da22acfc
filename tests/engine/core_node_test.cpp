// Nodes: geometry, colour cascade, tree order, lookups and running state.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/node.h"

using engine::Node;
using engine::Vec2;

namespace {
::testing::AssertionResult near(Vec2 a, Vec2 b) {
  // Compared per axis with a tolerance of 0.001, because sines, cosines and inverses leave float
  // rounding behind.
  if (std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") != (" << b.x << ", " << b.y << ")";
}
}  // namespace

TEST_F(EngineTest, TransformsPlaceContentByAnchorScaleAndClockwiseRotation) {
  struct Case {
    const char* name;
    Vec2 anchor;
    float scale;
    float rotation;
    Vec2 localCorner;  // a corner of a 100 x 50 node
    Vec2 expectedInParent;
  };
  // The anchor is the point that lands on the position (200, 300). Centred, corner (0, 0) lies
  // (50, 25) before it: (150, 275). Scaled by 2, corner (100, 50) lies (100, 50) past it: (300,
  // 350). A clockwise quarter turn sends (100, 0) to (0, -100): (200, 200).
  const Case cases[] = {
      {"bottom-left anchor", {0, 0}, 1, 0, {0, 0}, {200, 300}},
      {"centre anchor", {0.5f, 0.5f}, 1, 0, {0, 0}, {150, 275}},
      {"scaled twice", {0.5f, 0.5f}, 2, 0, {100, 50}, {300, 350}},
      {"quarter turn clockwise", {0, 0}, 1, 90, {100, 0}, {200, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Ref<Node> n = engine::make<Node>();
    n->setContentSize({100, 50});
    n->setPosition(200, 300);
    n->setAnchorPoint(c.anchor);
    n->setScale(c.scale);
    n->setRotation(c.rotation);
    EXPECT_TRUE(near(n->nodeToParentTransform().apply(c.localCorner), c.expectedInParent));
  }
}

TEST_F(EngineTest, NodeSpaceConversionInvertsTheWholeChain) {
  auto* parent = Node::create();
  parent->setPosition(120, 0);  // as a letterboxed scene layer
  parent->setScale(0.5f);
  auto* child = Node::create();
  child->setPosition(40, 60);
  child->setRotation(30);
  parent->addChild(child);
  scene->addChild(parent);
  const Vec2 world{333, 444};
  // Going to node space and back must return the same point, whatever mix of offset, scale and
  // rotation the chain holds.
  EXPECT_TRUE(near(child->convertToWorldSpace(child->convertToNodeSpace(world)), world));
  // The child's origin is its pivot here, so the rotation does not move it: 120 + 0.5 * 40 = 140
  // and 0.5 * 60 = 30.
  EXPECT_TRUE(near(child->convertToWorldSpace({0, 0}), {140, 30}));
}

TEST_F(EngineTest, BoundingBoxIsTheHullInParentSpace) {
  engine::Ref<Node> n = engine::make<Node>();
  n->setContentSize({100, 50});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(0, 0);
  // A quarter turn swaps the sides, 100 x 50 to 50 x 100. With the centre at 0 the box starts at x
  // = -25.
  n->setRotation(90);
  const engine::Rect box = n->boundingBox();
  EXPECT_NEAR(box.size.width, 50, 1e-3);
  EXPECT_NEAR(box.size.height, 100, 1e-3);
  EXPECT_NEAR(box.origin.x, -25, 1e-3);
}

TEST_F(EngineTest, ColourAndOpacityCascadeOnlyFromParentsThatCascade) {
  auto* parent = Node::create();
  auto* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  parent->setColor({255, 0, 128});
  child->setOpacity(128);
  // Cascading is off until it is enabled below, so the parent's values have no effect yet.
  EXPECT_EQ(child->displayedOpacity(), 128);
  EXPECT_EQ(child->displayedColor(), engine::Color3::white());
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  // 128 * 128 / 255 is about 64.25, stored as 64. The child's own colour is white, so it shows the
  // parent's colour unchanged.
  EXPECT_EQ(child->displayedOpacity(), 64);
  EXPECT_EQ(child->displayedColor(), (engine::Color3{255, 0, 128}));
  // The parent was not added to the scene, so without this handle the drain would destroy it. The
  // count of 1 afterwards is this handle's.
  engine::Ref<Node> keep(parent);
  engine::ReleasePool::drain();
  EXPECT_EQ(parent->referenceCount(), 1);
}

TEST_F(EngineTest, DrawOrderSortsByZOrderAndKeepsTiesInInsertionOrder) {
  auto* root = Node::create();
  const int zs[] = {0, -1, 2, 0, -1, 0};
  for (int i = 0; i < 6; ++i) {
    auto* c = Node::create();
    c->setTag(i);
    root->addChild(c, zs[i]);
  }
  root->getChildByTag(0)->setLocalZOrder(0);  // re-setting the same order keeps the tie order
  std::vector<int> tags;
  root->visitInDrawOrder([&](Node& n) { tags.push_back(n.tag()); });
  // The -1 is the root itself, whose tag was not set: children with negative z come before it (1,
  // 4), the others after it (0, 3, 5, then 2).
  EXPECT_EQ(tags, (std::vector<int>{1, 4, -1, 0, 3, 5, 2}));
}

TEST_F(EngineTest, LookupsByNameTagPathAndDescendant) {
  auto* ui = Node::create();
  ui->setName("panel_ui");
  auto* game = Node::create();
  game->setName("panel_gameui");
  auto* button = Node::create();
  button->setName("button_pause");
  game->addChild(button);
  ui->addChild(game);
  scene->addChild(ui);
  EXPECT_EQ(scene->findByPath("panel_ui/panel_gameui/button_pause"), button);
  // The button exists, but each path segment must match a child of the node before it, so one
  // wrong segment fails the lookup.
  EXPECT_EQ(scene->findByPath("panel_ui/missing/button_pause"), nullptr);
  EXPECT_EQ(scene->findByPath(""), nullptr);
  EXPECT_EQ(scene->findDescendant("button_pause"), button);
  EXPECT_EQ(ui->getChildByName("button_pause"), nullptr);  // not a direct child
}

TEST_F(EngineTest, RunningStateFollowsTheRunningScene) {
  auto* parent = Node::create();
  auto* child = Node::create();
  parent->addChild(child);
  // Having a parent is not enough: the tree must hang from the running scene.
  EXPECT_FALSE(child->isRunning());
  scene->addChild(parent);
  EXPECT_TRUE(child->isRunning());
  // Holds the parent through its removal, so that the checks after it read a live node.
  engine::Ref<Node> keep(parent);
  parent->removeFromParent();
  EXPECT_FALSE(child->isRunning());
  EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(EngineTest, AddingANodeThatHasAParentIsRefused) {
  auto* a = Node::create();
  auto* b = Node::create();
  auto* child = Node::create();
  a->addChild(child);
  // The second add changes nothing: the child keeps its first parent and b stays empty.
  b->addChild(child);
  EXPECT_EQ(child->parent(), a);
  EXPECT_EQ(b->childCount(), 0u);
}

TEST_F(EngineTest, ANodeMayRemoveItselfFromInsideItsOwnSchedule) {
  auto* n = Node::create();
  scene->addChild(n);
  int calls = 0;
  n->schedule(
      [n, &calls](float) {
        ++calls;
        n->removeFromParent();  // destroys n once the callback returns
      },
      "self_remove");
  // Three frames but a single call, so the schedule ended together with its node.
  steps(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scene->childCount(), 0u);
}
