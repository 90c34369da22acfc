// The flat tween store against the general action path: the same chains run
// side by side on two twin nodes, one started through each path, and every
// property of the two nodes must agree on every frame, through speed changes,
// stops and removals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/action.h"
#include "engine/node.h"

using namespace engine;

namespace {

using Make = std::function<std::vector<Action*>(Node* node, std::vector<float>* log)>;

Make one(std::function<Action*()> make) {
  return [make](Node*, std::vector<float>*) { return std::vector<Action*>{make()}; };
}

struct Event {
  int frame;
  enum Kind { Interval, StopFirst, Remove, Detach, Attach } kind;
  double seconds = 0;  // for Interval: the new frame interval
};

struct Case {
  std::string name;
  Make make;
  int frames;
  std::size_t flatChains;  // how many of its actions the flat store takes
  std::vector<Event> events = {};
};

struct Twin {
  Ref<Node> node;
  std::vector<Ref<Action>> actions;  // held, so a finished one can still be asked
  std::vector<float> log;
};

Twin startTwin(Scene* scene, const Case& c, bool flat) {
  Twin t;
  t.node = Ref<Node>(Node::create());
  t.node->setPosition(3, -4);
  t.node->setScale(1.5f, 0.5f);
  t.node->setRotation(10);
  t.node->setOpacity(200);
  t.node->setColor({10, 120, 250});
  scene->addChild(t.node.get());
  Director::instance().actions().setFlatTweens(flat);
  for (Action* a : c.make(t.node.get(), &t.log)) t.actions.emplace_back(t.node->runAction(a));
  Director::instance().actions().setFlatTweens(true);
  return t;
}

void expectSame(const Twin& general, const Twin& flat, int frame) {
  SCOPED_TRACE("frame " + std::to_string(frame));
  const Node& a = *general.node;
  const Node& b = *flat.node;
  // Exact: the flat path does the same arithmetic in the same order.
  EXPECT_EQ(a.position().x, b.position().x);
  EXPECT_EQ(a.position().y, b.position().y);
  EXPECT_EQ(a.scaleX(), b.scaleX());
  EXPECT_EQ(a.scaleY(), b.scaleY());
  EXPECT_EQ(a.rotation(), b.rotation());
  EXPECT_EQ(a.opacity(), b.opacity());
  EXPECT_EQ(a.color(), b.color());
  EXPECT_EQ(a.isVisible(), b.isVisible());
  EXPECT_EQ(a.numberOfRunningActions(), b.numberOfRunningActions());
  for (std::size_t i = 0; i < general.actions.size(); ++i)
    EXPECT_EQ(general.actions[i]->isDone(), flat.actions[i]->isDone()) << "action " << i;
  EXPECT_EQ(general.log, flat.log);
}

Action* pingPong(float seconds) {
  return RepeatForever::create(
      Sequence::create({MoveBy::create(seconds, {10, 5}), MoveBy::create(seconds, {-10, -5})}));
}

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      // Every kind alone, durations that do and do not fall on a frame.
      {"move to", one([] {
         return MoveTo::create(0.5f, {60, 30});
       }),
       40, 1},
      {"move by", one([] {
         return MoveBy::create(0.33f, {-7, 11});
       }),
       30, 1},
      {"scale to", one([] { return ScaleTo::create(0.415f, 0.8f, 2.0f); }), 30, 1},
      {"rotate by", one([] { return RotateBy::create(0.7f, -270); }), 50, 1},
      {"fade to", one([] { return FadeTo::create(0.25f, 0); }), 20, 1},
      {"tint to", one([] {
         return TintTo::create(0.3f, {255, 0, 77});
       }),
       25, 1},
      {"delay", one([] {
         return Sequence::create({Delay::create(0.2f), MoveBy::create(0.1f, {1, 1})});
       }),
       20, 1},
      // Zero and negative lengths, and lengths shorter than a frame.
      {"zero length move", one([] {
         return MoveTo::create(0, {5, 5});
       }),
       3, 1},
      {"instant steps in a row", one([] {
         return Sequence::create({MoveBy::create(0, {1, 0}), FadeTo::create(0, 9), Delay::create(-1),
                                  TintTo::create(0, {1, 2, 3})});
       }),
       3, 1},
      {"steps shorter than a frame", one([] {
         return Sequence::create({MoveBy::create(0.004f, {1, 0}), MoveBy::create(0.006f, {0, 1}),
                                  MoveBy::create(0.003f, {2, 0}), RotateBy::create(0.02f, 90)});
       }),
       5, 1},
      // A step that ends exactly on a frame: an instant step after it runs in
      // the same frame, unless it starts a nested sequence that takes time.
      {"instant step after one that ends on the frame", one([] {
         return Sequence::create(
             {MoveBy::create(0.05f, {3, 0}), MoveBy::create(0, {0, 7}), FadeTo::create(0.1f, 0)});
       }),
       12, 1},
      {"nested sequence after one that ends on the frame", one([] {
         return RepeatForever::create(
             Sequence::create({Sequence::create({MoveBy::create(0.05f, {3, 0})}),
                               Sequence::create({MoveBy::create(0, {0, 7}), MoveBy::create(0.1f, {1, 1})})}));
       }),
       40, 1},
      {"repeat of an instant step", one([] {
         return RepeatForever::create(MoveBy::create(0, {1, 0}));
       }),
       10, 1},
      {"repeat with an instant step inside", one([] {
         return RepeatForever::create(Sequence::create({Delay::create(0), MoveBy::create(0.1f, {1, 2})}));
       }),
       40, 1},
      {"empty sequence and spawn", one([] {
         return Sequence::create({Spawn::create({}), Sequence::create({})});
       }),
       3, 1},
      // Nesting.
      {"spawn of sequences", one([] {
         return Sequence::create(
             {Spawn::create({MoveTo::create(0.4f, {9, 9}),
                             Sequence::create({FadeTo::create(0.1f, 50), TintTo::create(0.45f, {0, 0, 0})})}),
              RotateBy::create(0.2f, 45), ScaleTo::create(0.1f, 3)});
       }),
       60, 1},
      {"repeat of a spawn", one([] {
         return RepeatForever::create(
             Sequence::create({Spawn::create({ScaleTo::create(0.415f, 0.8f), RotateBy::create(0.3f, 30)}),
                               Delay::create(0.05f)}));
       }),
       200, 1},
      {"repeat inside a sequence never lets it end", one([] {
         return Sequence::create({MoveBy::create(0.1f, {1, 0}), pingPong(0.2f), FadeTo::create(1, 0)});
       }),
       80, 1},
      {"nested repeats", one([] { return RepeatForever::create(Sequence::create({pingPong(0.25f)})); }), 60,
       1},
      {"two endless chains like the update benchmark",
       [](Node*, std::vector<float>*) {
         return std::vector<Action*>{
             RepeatForever::create(
                 Sequence::create({MoveTo::create(0.5f, {0, 100}), MoveTo::create(0.5f, {0, 0})})),
             RepeatForever::create(Sequence::create({FadeTo::create(0.25f, 0), FadeTo::create(0.25f, 255)}))};
       },
       600, 2},
      // Frame interval changes: steps spanning several segments at once.
      {"speed changes",
       one([] { return pingPong(0.13f); }),
       90,
       1,
       {{10, Event::Interval, 1.0 / 30},
        {30, Event::Interval, 1.0 / 240},
        {50, Event::Interval, 0.7},
        {55, Event::Interval, 1.0 / 60}}},
      {"one long step through a whole sequence",
       one([] {
         return Sequence::create(
             {MoveBy::create(0.1f, {1, 0}), MoveBy::create(0.2f, {0, 1}), FadeTo::create(0.3f, 0)});
       }),
       5,
       1,
       {{1, Event::Interval, 2.0}}},
      // Stopped, removed, detached and attached again mid-way.
      {"stopped mid-way", one([] { return pingPong(0.3f); }), 60, 1, {{17, Event::StopFirst}}},
      {"node removed mid-way",
       one([] {
         return Sequence::create({MoveTo::create(1, {50, 50}), FadeTo::create(1, 0)});
       }),
       90,
       1,
       {{40, Event::Remove}}},
      {"node off the scene for a while",
       one([] {
         return MoveTo::create(1, {50, 50});
       }),
       90,
       1,
       {{20, Event::Detach}, {35, Event::Attach}}},
      // Frame order with the general path: a call-back started between two
      // tweens sees the first one's step of the frame and not the second's.
      {"call-back between tweens of one node",
       [](Node* node, std::vector<float>* log) {
         return std::vector<Action*>{
             MoveBy::create(1, {10, 0}),
             RepeatForever::create(Sequence::create({Delay::create(0.05f), CallBack::create([node, log] {
                                                       log->push_back(node->position().x);
                                                       log->push_back(node->position().y);
                                                     })})),
             MoveBy::create(1, {0, 10})};
       },
       70, 2},
      // Chains with a part the store does not know stay on the general path.
      {"blink inside a spawn", one([] {
         return Spawn::create({Blink::create(0.5f, 3), MoveBy::create(0.5f, {4, 4})});
       }),
       40, 0},
  };
  return table;
}

class FlatTweenTest : public EngineTest {};

TEST_F(FlatTweenTest, EveryChainStepsTheSameOnBothPathsEveryFrame) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Director::instance().setFrameInterval(1.0 / 60);
    ActionManager& manager = Director::instance().actions();
    const std::size_t flatBefore = manager.flatCount();
    Twin general = startTwin(scene, c, false);
    EXPECT_EQ(manager.flatCount(), flatBefore);
    Twin flat = startTwin(scene, c, true);
    EXPECT_EQ(manager.flatCount(), flatBefore + c.flatChains);
    for (int frame = 0; frame < c.frames; ++frame) {
      for (const Event& e : c.events) {
        if (e.frame != frame) continue;
        for (Twin* t : {&general, &flat}) {
          switch (e.kind) {
            case Event::Interval:
              Director::instance().setFrameInterval(e.seconds);
              break;
            case Event::StopFirst:
              t->node->stopAction(t->actions[0].get());
              break;
            case Event::Remove:
              t->node->removeFromParent();
              break;
            case Event::Detach:
              t->node->removeFromParent(false);
              break;
            case Event::Attach:
              scene->addChild(t->node.get());
              break;
          }
        }
      }
      steps(1);
      expectSame(general, flat, frame);
    }
    general.node->removeFromParent();
    flat.node->removeFromParent();
    EXPECT_EQ(flat.node->numberOfRunningActions(), 0u);
    if (HasFailure()) return;  // one failing case is enough to read
  }
}

TEST_F(FlatTweenTest, AStaleHandleNeverStopsANewerRunInTheSameSlot) {
  Ref<Action> first(MoveBy::create(0.1f, {1, 0}));
  Node* node = Node::create();
  scene->addChild(node);
  node->runAction(first.get());
  steps(6);  // the first run ends and frees its slot
  ASSERT_TRUE(first->isDone());
  Ref<Action> second(node->runAction(MoveBy::create(1, {0, 1})));
  node->stopAction(first.get());  // must not reach the second run
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  steps(60);
  EXPECT_TRUE(second->isDone());
  EXPECT_FLOAT_EQ(node->position().y, 1);
}

TEST_F(FlatTweenTest, StoppingOneNodeLeavesTheOthersRunning) {
  std::vector<Node*> nodes;
  for (int i = 0; i < 5; ++i) {
    nodes.push_back(Node::create());
    scene->addChild(nodes.back());
    nodes.back()->runAction(pingPong(0.2f));
    nodes.back()->runAction(FadeTo::create(10, 0));
  }
  steps(3);
  nodes[2]->stopAllActions();
  nodes[4]->removeFromParent();  // destroyed: its runs go with it
  steps(3);
  EXPECT_EQ(Director::instance().actions().flatCount(), 6u);
  for (int i : {0, 1, 3}) EXPECT_EQ(nodes[std::size_t(i)]->numberOfRunningActions(), 2u);
  EXPECT_EQ(nodes[2]->numberOfRunningActions(), 0u);
}

// A subclass of a built-in kind keeps its own behaviour: it is never flattened.
class CountingMove : public MoveBy {
 public:
  CountingMove(int* calls) : MoveBy(0.5f, {1, 1}), calls_(calls) {}
  void step(float seconds) override {
    ++*calls_;
    MoveBy::step(seconds);
  }

 private:
  int* calls_;
};

TEST_F(FlatTweenTest, ACustomSubclassOfABuiltInKindStaysOnTheGeneralPath) {
  int calls = 0;
  Node* node = Node::create();
  scene->addChild(node);
  node->runAction(Sequence::create({Delay::create(0.1f), autoreleased<CountingMove>(&calls)}));
  EXPECT_EQ(Director::instance().actions().flatCount(), 0u);
  steps(10);
  EXPECT_GT(calls, 0);
}

}  // namespace
