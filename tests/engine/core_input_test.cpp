// Touch and key dispatch: draw-order priority, claiming, swallowing, one finger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/events.h"

using namespace engine;

namespace {
// A node-bound listener that logs what it hears under a name.
struct Probe {
  std::string name;
  std::vector<std::string>* log;
  // What onBegan returns. It is read through the captured probe at each touch, so a test may
  // change it after attaching.
  bool claims = true;
  // Copied into the listener by attach, so unlike claims it must be set before that call.
  bool swallows = false;

  // The handlers capture this probe by address, so it must stay where it is for as long as touches
  // are dispatched to the listener. The tests keep their probes as locals that outlive the last
  // touch they send.
  TouchListener* attach(Node* node) {
    auto* l = TouchListener::create();
    l->swallow = swallows;
    l->onBegan = [this](const Touch&) {
      log->push_back(name + ":began");
      return claims;
    };
    l->onMoved = [this](const Touch&) { log->push_back(name + ":moved"); };
    l->onEnded = [this](const Touch&) { log->push_back(name + ":ended"); };
    l->onCancelled = [this](const Touch&) { log->push_back(name + ":cancelled"); };
    Director::instance().events().addTouchListener(l, node);
    return l;
  }
};
}  // namespace

class InputTest : public EngineTest {
 protected:
  EventDispatcher& events() { return Director::instance().events(); }
  // A higher z is drawn later and so is asked first about a touch. The returned pointer is not an
  // owning one: the scene keeps the node alive.
  Node* add(int z) {
    auto* n = Node::create();
    scene->addChild(n, z);
    return n;
  }
  std::vector<std::string> log;
};

TEST_F(InputTest, TopmostAsksFirstAndASwallowingClaimerStopsTheTouch) {
  Probe below{"below", &log}, above{"above", &log, true, true};
  below.attach(add(0));
  above.attach(add(1));
  // The lower probe would claim too, yet it must not even hear began, because the upper one both
  // claims and swallows.
  events().touchBegan({5, 5});
  events().touchMoved({6, 6});
  events().touchEnded({6, 6});
  EXPECT_EQ(log, (std::vector<std::string>{"above:began", "above:moved", "above:ended"}));
}

TEST_F(InputTest, NonSwallowingClaimersAllHearTheTouchAndDeclinersHearNoMore) {
  Probe a{"a", &log}, b{"b", &log, false}, c{"c", &log};
  a.attach(add(3));
  b.attach(add(2));
  c.attach(add(1));
  // Asked in the order of z 3, 2, 1. The first claims without swallowing, so the other two are
  // still asked; b declines, so its name is missing when the touch ends.
  events().touchBegan({1, 1});
  events().touchEnded({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:began", "c:began", "a:ended", "c:ended"}));
}

TEST_F(InputTest, FixedPriorityListenersComeBeforeOrAfterTheSceneGraph) {
  Probe graph{"graph", &log, false};
  graph.attach(add(0));
  // Added as 1 and then -1, the reverse of the expected order, so only the priority can put them
  // right. Each handler declines, which leaves the touch open for the next one.
  for (int priority : {1, -1}) {
    auto* l = TouchListener::create();
    l->onBegan = [this, priority](const Touch&) {
      log.push_back("fixed" + std::to_string(priority));
      return false;
    };
    events().addTouchListener(l, priority);
  }
  events().touchBegan({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"fixed-1", "graph:began", "fixed1"}));
}

TEST_F(InputTest, OneFingerAtATimeAndUnclaimedTouchesAreDropped) {
  Probe p{"p", &log};
  p.attach(add(0));
  events().touchBegan({0, 0});
  events().touchBegan({50, 50});  // a second finger is ignored
  // Ends the first finger's touch. Had the second finger been accepted, the log would hold another
  // began before this cancel.
  events().touchCancelled();
  EXPECT_EQ(log, (std::vector<std::string>{"p:began", "p:cancelled"}));

  log.clear();
  // The same attached listener now declines, so the move and the end that follow have nobody to go
  // to.
  p.claims = false;
  events().touchBegan({0, 0});
  events().touchMoved({1, 1});
  events().touchEnded({1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"p:began"}));
  EXPECT_FALSE(events().isTouchDown());
}

TEST_F(InputTest, ListenersOfNodesOffTheRunningSceneOrDestroyedHearNothing) {
  Probe off{"off", &log}, gone{"gone", &log};
  // Held by this handle alone and never added to the scene, so the node exists with its listener
  // but is not running.
  Ref<Node> loose = make<Node>();
  off.attach(loose.get());
  Node* doomed = add(0);
  gone.attach(doomed);
  doomed->removeFromParent();
  // Removing the node drops the scene's reference; the one from its creation is still pending in
  // the pool, so the node is destroyed only by this drain.
  ReleasePool::drain();
  events().touchBegan({0, 0});
  events().touchEnded({0, 0});
  EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, AClaimerRemovedMidTouchHearsNoMore) {
  Probe p{"p", &log};
  Node* n = add(0);
  p.attach(n);
  events().touchBegan({0, 0});
  // The claimer goes between began and ended. The dispatcher must drop it from the touch in
  // progress, and it sends no cancel in its place.
  n->removeFromParent();
  ReleasePool::drain();
  events().touchEnded({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"p:began"}));
}

TEST_F(InputTest, KeyReleaseReachesRunningListenersAndUnheardKeysAreIgnored) {
  std::vector<int> released;
  auto* l = KeyListener::create();
  l->onReleased = [&](int code) { released.push_back(code); };
  events().addKeyListener(l, add(0));
  events().keyReleased(kKeyBack);
  // The code is handed on as it is, so a listener hears each key and has to pick out its own.
  events().keyReleased(42);
  EXPECT_EQ(released, (std::vector<int>{kKeyBack, 42}));
  Director::instance().pushScene(Scene::create());
  // The pushed scene takes over during a step, not in pushScene itself.
  steps(1);
  events().keyReleased(kKeyBack);  // its scene is paused under the pushed one
  EXPECT_EQ(released.size(), 2u);
}

TEST_F(InputTest, ListenersOfADestroyedNodeAreLetGoAtOnceWithWhatTheirHandlersHold) {
  // What a scene's handlers capture (the scene itself, its state) must not
  // outlive the scene until the next key press or touch.
  auto held = std::make_shared<int>(0);
  // Watches without owning, so it expires only when both handlers have let go of their copies.
  std::weak_ptr<int> watch = held;
  Node* doomed = add(0);
  auto* keys = KeyListener::create();
  keys->onReleased = [held](int) {};
  events().addKeyListener(keys, doomed);
  auto* touches = TouchListener::create();
  touches->onBegan = [held](const Touch&) { return true; };
  events().addTouchListener(touches, doomed);
  // Drops the test's own copy; from here the two handlers are the only owners.
  held.reset();
  ASSERT_EQ(events().listenerCount(), 2u);

  doomed->removeFromParent();
  ReleasePool::drain();
  EXPECT_EQ(events().listenerCount(), 0u);
  EXPECT_TRUE(watch.expired());

  // A handler that holds another listening node: letting it go destroys that
  // node too, whose listeners go with it; the lists stay sound.
  Ref<Node> inner = make<Node>();
  auto* innerKeys = KeyListener::create();
  events().addKeyListener(innerKeys, inner.get());
  Node* outer = add(0);
  auto* outerKeys = KeyListener::create();
  outerKeys->onReleased = [inner](int) {};
  events().addKeyListener(outerKeys, outer);
  // Now only the handler's captured copy keeps the inner node alive. Destroying the outer node
  // removes its listener, which destroys the handler, then the inner node, then that node's
  // listener: a removal nested inside a removal.
  inner = nullptr;
  outer->removeFromParent();
  ReleasePool::drain();
  EXPECT_EQ(events().listenerCount(), 0u);

  // The same when every listener goes at once, as the director resets.
  Ref<Node> held2 = make<Node>();
  events().addKeyListener(KeyListener::create(), held2.get());
  auto* keeperKeys = KeyListener::create();
  keeperKeys->onReleased = [held2](int) {};
  events().addKeyListener(keeperKeys, add(0));
  held2 = nullptr;
  Director::instance().reset();
  EXPECT_EQ(events().listenerCount(), 0u);
}

TEST_F(InputTest, AKeyHandlerThatDestroysAnotherListeningNodeStopsOnlyThatOne) {
  std::vector<std::string> heard;
  Node* first = add(0);
  Node* second = add(0);
  auto* a = KeyListener::create();
  a->onReleased = [&](int) {
    heard.push_back("first");
    // The second key release gets here with the pointer already cleared; without this return it
    // would call through null.
    if (!second) return;
    second->removeFromParent();
    second = nullptr;
    ReleasePool::drain();
  };
  events().addKeyListener(a, first);
  auto* b = KeyListener::create();
  b->onReleased = [&](int) { heard.push_back("second"); };
  events().addKeyListener(b, second);
  // The second node dies while this release is being dispatched, before its own turn, so its
  // handler must be skipped. The next release shows that the first listener is still served.
  events().keyReleased(kKeyBack);
  events().keyReleased(kKeyBack);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "first"}));
  EXPECT_EQ(events().listenerCount(), 1u);
}
