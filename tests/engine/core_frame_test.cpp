// The frame contract: the order of one frame, schedules, scene changes and the loop.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/action.h"
#include "engine/physics.h"
#include "engine/runner.h"

using namespace engine;

namespace {
// The tests step the director by hand and let callbacks note what they see and when, then compare
// the notes with the expected order or count. They start from the fixture's scene, already running
// after one step. Scene changes are only requests until the next step, so a step stands between
// asking and checking. This renderer adds the draw to the same log as the other phases, which puts
// the whole frame in one sequence.
struct RecordingRenderer : Renderer {
  std::vector<std::string>* log;
  void render(Scene&) override { log->push_back("draw"); }
};
}  // namespace

TEST_F(EngineTest, OneFrameStepsActionsThenPhysicsThenSchedulesThenDraws) {
  std::vector<std::string> log;
  // The fixture's scene was made without physics, so the director starts again with a scene that
  // has it; the fixture's scene is not used in this test.
  Director::instance().reset();
  Scene* physicsScene = Scene::createWithPhysics({0, -900});
  Director::instance().runWithScene(physicsScene);
  auto* body = Node::create();
  body->setPosition(100, 500);
  physicsScene->addChild(body);
  physicsScene->physicsWorld()->addBox(body, {10, 10}, {});
  auto* n = Node::create();
  physicsScene->addChild(n);
  float lastY = body->position().y;
  n->runAction(RepeatForever::create(CallBack::create([&] {
    log.push_back("action");
    // The height is noted before physics moves the body. Gravity of -900 adds 15 units a second of
    // downward speed in a sixtieth of a second, so a lower height in the schedule proves that
    // physics ran in between.
    lastY = body->position().y;
  })));
  n->schedule(
      [&](float) {
        log.push_back(body->position().y < lastY ? "schedule after physics" : "schedule before physics");
      },
      "probe");
  RecordingRenderer renderer;
  renderer.log = &log;
  Director::instance().setRenderer(&renderer);
  // The first step both makes the scene the running one and plays a full frame, so two steps give
  // two rounds of three entries.
  steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"action", "schedule after physics", "draw", "action",
                                           "schedule after physics", "draw"}));
}

TEST_F(EngineTest, SchedulesRunInSchedulingOrderAndNewOnesWaitAFrame) {
  std::vector<std::string> order;
  auto* a = Node::create();
  auto* b = Node::create();
  scene->addChild(a);
  scene->addChild(b);
  // b is scheduled first although a was added to the scene first, so the result tells scheduling
  // order from child order.
  b->schedule([&](float) { order.push_back("b"); }, "tick");
  a->schedule(
      [&](float) {
        order.push_back("a");
        // Scheduled while the frame's schedules are being run, so it must wait for the next frame.
        // The guard keeps later ticks from scheduling it again.
        if (!b->isScheduled("late")) b->schedule([&](float) { order.push_back("late"); }, "late");
      },
      "tick");
  steps(1);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
  order.clear();
  steps(1);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "late"}));
  // Removes this key from b only: a's schedule of the same name and b's "late" go on.
  b->unschedule("tick");
  order.clear();
  steps(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "late"}));
}

TEST_F(EngineTest, SceneChangesTakeEffectAtTheNextFrame) {
  auto& director = Director::instance();
  Scene* second = Scene::create();
  director.replaceScene(second);
  EXPECT_EQ(director.runningScene(), scene);
  steps(1);
  EXPECT_EQ(director.runningScene(), second);

  Scene* pushed = Scene::create();
  director.pushScene(pushed);
  steps(1);
  EXPECT_EQ(director.runningScene(), pushed);
  EXPECT_FALSE(second->isRunning());  // the scene below is paused, not gone
  director.popScene();
  steps(1);
  EXPECT_EQ(director.runningScene(), second);
  EXPECT_TRUE(second->isRunning());

  director.pushScene(Scene::create());
  director.pushScene(Scene::create());
  steps(1);
  // Both pushes were made before one step and both count: the second scene and two above it.
  EXPECT_EQ(director.sceneCount(), 3u);
  // The two requests share one step and must be carried out in this order. Replacing the top first
  // and then popping to the root would bring back the second scene instead of the title.
  director.popToRootScene();
  Scene* title = Scene::create();
  director.replaceScene(title);
  steps(1);
  EXPECT_EQ(director.sceneCount(), 1u);
  EXPECT_EQ(director.runningScene(), title);
}

TEST_F(EngineTest, APausedSceneKeepsItsSchedulesForWhenItReturns) {
  int ticks = 0;
  auto* n = Node::create();
  scene->addChild(n);
  n->schedule([&](float) { ++ticks; }, "tick");
  Director::instance().pushScene(Scene::create());
  steps(5);
  EXPECT_EQ(ticks, 0);
  Director::instance().popScene();
  // The pop takes effect at the start of the first of these steps, so all five tick; the five
  // missed while covered are not made up.
  steps(5);
  EXPECT_EQ(ticks, 5);
}

TEST_F(EngineTest, StoppedLoopStepsNothingAndPoppingTheLastSceneEnds) {
  auto& director = Director::instance();
  const uint64_t frames = director.frameCount();
  director.stopAnimation();
  steps(10);
  EXPECT_EQ(director.frameCount(), frames);
  director.startAnimation();
  steps(1);
  EXPECT_EQ(director.frameCount(), frames + 1);
  director.popScene();
  // True at once, without a step, unlike a change from one scene to another.
  EXPECT_TRUE(director.isEnding());
}

TEST_F(EngineTest, ShowAllFitsTheDesignAreaWithBars) {
  auto& director = Director::instance();
  struct Case {
    Size frame;
    Size design;
    Rect viewport;
  };
  // The smaller of the two scales is used and the space left over is halved. For 1280 x 1280 the
  // scale is 1, leaving 1280 - 720 = 560, so 280 on each side; for 720 x 1600 it leaves 320, so
  // 160 above and below.
  const Case cases[] = {
      {{720, 1280}, {720, 1280}, {0, 0, 720, 1280}},
      {{1080, 1920}, {720, 1280}, {0, 0, 1080, 1920}},
      {{768, 1024}, {960, 1280}, {0, 0, 768, 1024}},
      {{1280, 1280}, {720, 1280}, {280, 0, 720, 1280}},  // bars left and right
      {{720, 1600}, {720, 1280}, {0, 160, 720, 1280}},   // bars above and below
  };
  for (const auto& c : cases) {
    director.setFrameSize(c.frame);
    director.setDesignResolution(c.design, FitPolicy::ShowAll);
    EXPECT_EQ(director.viewport(), c.viewport);
    // Measured in design units, so it stays the design size whatever the frame.
    EXPECT_EQ(director.visibleSize(), c.design);
  }
  // The top-left pixel of the design area is the world's top-left corner.
  director.setFrameSize({1280, 1280});
  director.setDesignResolution({720, 1280}, FitPolicy::ShowAll);
  // Frame y counts down from the top and world y up from the bottom. The right edge of the area is
  // at 280 + 720 = 1000.
  EXPECT_EQ(director.frameToWorld({280, 0}), (Vec2{0, 1280}));
  EXPECT_EQ(director.frameToWorld({1000, 1280}), (Vec2{720, 0}));
}

TEST_F(EngineTest, RunnerDeliversInputJustBeforeItsFrame) {
  std::vector<uint64_t> seen;
  auto* n = Node::create();
  scene->addChild(n);
  auto* listener = TouchListener::create();
  listener->onBegan = [&](const Touch&) {
    seen.push_back(Director::instance().frameCount());
    return true;
  };
  Director::instance().events().addTouchListener(listener, n);
  HeadlessRunner runner;
  // Five frames ahead lies within the ten that are run, so the touch is delivered. With a count of
  // n now, the listener sees n + 4, as frame n + 5 has not been stepped yet.
  const uint64_t target = Director::instance().frameCount() + 5;
  runner.touchDown(target, {10, 10}).touchUp(target + 1, {10, 10});
  runner.run(10);
  EXPECT_EQ(seen, std::vector<uint64_t>{target - 1});  // delivered before frame `target` is stepped
}
