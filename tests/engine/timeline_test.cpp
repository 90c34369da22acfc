// Timelines: the frame on which plays reach their ends, loops, half speed,
// seeking against stepping, events and call-backs, binding tracks by name, and
// the visibility query the robot's hit list is built from.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "core_fixture.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/timeline.h"

using engine::LayoutLoader;
using engine::Node;
using engine::Ref;
using engine::Timeline;

namespace {
class TimelineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Files::setAssetRoot(VOLTARIS_TEST_DATA_DIR);
  }

  // Loads a layout into the running scene and runs its timeline on the root.
  Timeline* loadAndRun(const char* path, Node** rootOut = nullptr) {
    Node* root = LayoutLoader::loadNode(path);
    EXPECT_NE(root, nullptr) << path;
    scene->addChild(root);
    Timeline* timeline = LayoutLoader::loadTimeline(path);
    root->runAction(timeline);
    if (rootOut) *rootOut = root;
    return timeline;
  }

  // A per-frame schedule (phase 3, after timelines are stepped) counting its calls.
  void everyFrame(std::function<void(int count)> f) {
    auto count = std::make_shared<int>(0);
    scene->schedule([count, f = std::move(f)](float) { f(++*count); }, "probe");
  }
};

// Everything a timeline can change on a tree, as text, for comparisons.
std::string snapshot(Node* root) {
  std::ostringstream out;
  root->visitInDrawOrder([&](Node& n) {
    out << n.name() << " " << n.position().x << "," << n.position().y << " s" << n.scaleX() << ","
        << n.scaleY() << " r" << n.rotation() << " v" << n.isVisible() << " o" << int(n.opacity()) << " c"
        << int(n.color().r) << "," << int(n.color().g) << "," << int(n.color().b);
    if (auto* s = dynamic_cast<engine::Sprite*>(&n); s && s->texture()) out << " t" << s->texture()->name();
    out << "\n";
  });
  return out.str();
}
}  // namespace

TEST_F(TimelineTest, ClosingAndOpeningCoversReachTheirFramesOnKnownUpdates) {
  // As a scene-change cover does: held at a frame when made, played at the
  // first update, and checked in every update after the timeline was stepped.
  struct Case {
    const char* name;
    int held, start;
    int aboveSeventeenAt;  // the update on which "current frame > 17" first holds
    int endAt;             // the update on which the current frame first equals the end frame
  };
  const Case cases[] = {{"closing 0 to 18", 0, 0, 19, 19}, {"opening 18 to the end (36)", 18, 18, 1, 19}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Timeline* timeline = loadAndRun("layouts/Gallery/Cover.csb");
    timeline->gotoFrameAndPause(c.held);
    int above = 0, ended = 0;
    everyFrame([&, c](int count) {
      if (count == 1) timeline->play(c.start, c.start == 0 ? 18 : timeline->lastFrame(), false);
      if (!above && timeline->currentFrame() > 17) above = count;
      if (!ended && timeline->currentFrame() == timeline->endFrame()) ended = count;
    });
    steps(40);
    EXPECT_EQ(above, c.aboveSeventeenAt);
    EXPECT_EQ(ended, c.endAt);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->currentFrame(), timeline->endFrame());
  }
}

TEST_F(TimelineTest, AfterKFramesTheCurrentFrameIsStartPlusKOnceLoopedOrAtHalfSpeed) {
  struct Case {
    const char* name;
    int start, end;
    bool loop;
    float speed;
    std::vector<int> frames;  // current frame after 0, 1, 2, ... game frames
  };
  const Case cases[] = {
      {"once", 30, 33, false, 1, {30, 31, 32, 33, 33, 33}},
      {"loop wraps after the end frame", 10, 13, true, 1, {10, 11, 12, 13, 10, 11, 12, 13, 10}},
      {"half speed", 0, 3, false, 0.5f, {0, 0, 1, 1, 2, 2, 3, 3, 3}},
      {"half speed loop", 5, 6, true, 0.5f, {5, 5, 6, 6, 5, 5, 6}},
      {"double speed passes the end in a step", 0, 5, false, 2, {0, 2, 4, 5, 5}},
      {"double speed loop", 0, 2, true, 2, {0, 2, 1, 0, 2}},
      {"single frame", 7, 7, false, 1, {7, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Timeline* timeline = loadAndRun("layouts/Gallery/Cover.csb");
    timeline->setTimeSpeed(c.speed);
    timeline->play(c.start, c.end, c.loop);
    std::vector<int> seen{timeline->currentFrame()};
    for (std::size_t i = 1; i < c.frames.size(); ++i) {
      steps(1);
      seen.push_back(timeline->currentFrame());
    }
    EXPECT_EQ(seen, c.frames);
    EXPECT_EQ(timeline->isPlaying(), c.loop);
  }
}

TEST_F(TimelineTest, SeekingToAFrameLeavesTheTreeAsSteppingToIt) {
  for (const char* path : {"layouts/Gallery/Robot.csb", "layouts/Gallery/Cover.csb"}) {
    for (int n : {0, 1, 9, 17, 18, 35, 36, 50, 99, 123, 180}) {
      SCOPED_TRACE(std::string(path) + " frame " + std::to_string(n));
      SetUp();
      Node* stepped = nullptr;
      Timeline* stepping = loadAndRun(path, &stepped);
      if (n > stepping->lastFrame()) continue;
      stepping->play(0, stepping->lastFrame(), false);
      steps(n);
      ASSERT_EQ(stepping->currentFrame(), n);

      Node* sought = nullptr;
      Timeline* seeking = loadAndRun(path, &sought);
      seeking->gotoFrameAndPause(n);
      EXPECT_EQ(snapshot(sought), snapshot(stepped));
    }
  }
}

// A timeline remembers where it was among its keys; wrapping round a loop and
// seeking back or far ahead must leave the tree as a fresh timeline shows it.
TEST_F(TimelineTest, LoopsAndJumpsLeaveTheTreeAsAFreshTimelineShowsIt) {
  const char* path = "layouts/Gallery/Robot.csb";
  Node* played = nullptr;
  Timeline* playing = loadAndRun(path, &played);
  const int last = playing->lastFrame();
  auto expectAsFresh = [&](const std::string& what) {
    Node* fresh = nullptr;
    Timeline* seeking = loadAndRun(path, &fresh);
    seeking->gotoFrameAndPause(playing->currentFrame());
    EXPECT_EQ(snapshot(played), snapshot(fresh)) << what << " at frame " << playing->currentFrame();
    fresh->removeFromParent();
  };
  playing->play(last / 3, last, true);
  for (int k = 0; k < 2 * last + 3; ++k) {
    steps(1);
    expectAsFresh("looping");
  }
  for (int frame : {last, 0, 0, last / 2, last / 2 - 1, 1, last - 1, 2}) {
    playing->gotoFrameAndPause(frame);
    expectAsFresh("seeking");
  }
  playing->play(0, last, false);
  playing->setTimeSpeed(3.5f);  // several frames a step
  for (int k = 0; k * 3 < last; ++k) {
    steps(1);
    expectAsFresh("fast");
  }
}

// Opacity and colour values round half away from zero and clamp to a byte.
TEST_F(TimelineTest, OpacityAndColourValuesRoundToTheNearestByte) {
  const std::pair<float, int> cases[] = {{0.5f, 1},         {0.49999997f, 0}, {127.5f, 128},
                                         {254.49998f, 254}, {254.5f, 255},    {255.4f, 255},
                                         {-0.4f, 0},        {-3, 0},          {1e9f, 255}};
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    auto data = std::make_shared<engine::TimelineData>();
    for (auto property : {engine::TrackProperty::Opacity, engine::TrackProperty::Color}) {
      engine::Track track;
      track.node = ".";
      track.property = property;
      engine::Keyframe key;
      key.v[0] = key.v[1] = key.v[2] = value;
      track.keys.push_back(key);
      data->tracks.push_back(track);
    }
    Node* node = Node::create();
    scene->addChild(node);
    Timeline* timeline = Timeline::create(data);
    node->runAction(timeline);
    timeline->gotoFrameAndPause(0);
    EXPECT_EQ(int(node->opacity()), expected);
    EXPECT_EQ(int(node->color().g), expected);
    node->removeFromParent();
  }
}

TEST_F(TimelineTest, EventsFireOnceForEveryFrameCrossedAndSeeksFireNothing) {
  Timeline* timeline = loadAndRun("layouts/Gallery/Cover.csb");
  std::vector<std::string> heard;
  timeline->setFrameEventCallback(
      [&](const engine::FrameEvent& e) { heard.push_back(e.name + "@" + std::to_string(e.frame)); });
  timeline->gotoFrameAndPause(10);  // a seek onto an event frame
  EXPECT_TRUE(heard.empty());

  timeline->setTimeSpeed(7);  // steps of seven frames jump over both events
  timeline->play(0, 36, false);
  steps(10);
  EXPECT_EQ(heard, (std::vector<std::string>{"impact@10", "closed@18"}));

  heard.clear();
  timeline->setTimeSpeed(1);
  timeline->play(10, 18, true);  // entering frame 10 by play counts
  steps(9 * 2);                  // two more rounds of nine frames
  EXPECT_EQ(heard,
            (std::vector<std::string>{"impact@10", "closed@18", "impact@10", "closed@18", "impact@10"}));
}

TEST_F(TimelineTest, LastFrameCallbackCanChainRangesAsTutorialPagesDo) {
  Timeline* timeline = loadAndRun("layouts/Gallery/Cover.csb");
  int firstRangeEnds = 0, secondRangeEnds = 0;
  timeline->setLastFrameCallback([&] {
    if (timeline->endFrame() == 5) {
      ++firstRangeEnds;
      timeline->play(5, 8, true);
    } else {
      ++secondRangeEnds;
    }
  });
  timeline->play(0, 5, true);
  std::vector<int> seen;
  for (int i = 0; i < 12; ++i) {
    steps(1);
    seen.push_back(timeline->currentFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 8}));
  EXPECT_EQ(firstRangeEnds, 1);
  EXPECT_EQ(secondRangeEnds, 2);

  // A call-back that replays its own frame returns (no endless recursion).
  timeline->setLastFrameCallback([&] { timeline->play(20, 20, false); });
  timeline->play(20, 20, false);
  steps(2);
  EXPECT_EQ(timeline->currentFrame(), 20);
}

TEST_F(TimelineTest, HitFramesFromTheVisibilityQueryMatchTheTreeAtEachFrame) {
  Node* root = nullptr;
  Timeline* timeline = loadAndRun("layouts/Gallery/Robot.csb", &root);
  Node* hitbox = LayoutLoader::find(root, "hitbox01");
  std::vector<int> fromQuery, fromTree;
  for (int n = 0; n <= timeline->lastFrame(); ++n) {
    if (timeline->visibleAt("hitbox01", n).value_or(false)) fromQuery.push_back(n);
  }
  EXPECT_FALSE(hitbox->isVisible());  // the query touched nothing
  for (int n = 0; n <= timeline->lastFrame(); ++n) {
    timeline->gotoFrameAndPause(n);
    timeline->step(0);
    if (hitbox->isVisible()) fromTree.push_back(n);
  }
  EXPECT_EQ(fromQuery, (std::vector<int>{98, 122, 123, 135}));
  EXPECT_EQ(fromTree, fromQuery);
  EXPECT_FALSE(timeline->visibleAt("node_robot", 5).has_value());
  EXPECT_FALSE(timeline->visibleAt("nobody", 5).has_value());
}

TEST_F(TimelineTest, TracksBindByChainByNameAnywhereBelowAndToTheTargetItself) {
  Node* root = nullptr;
  Timeline* timeline = loadAndRun("layouts/Gallery/Robot.csb", &root);
  auto* head = LayoutLoader::findAs<engine::Sprite>(root, "head");
  timeline->gotoFrameAndPause(100);
  EXPECT_FLOAT_EQ(head->rotation(), 50);  // chain "node_robot/Head-body/head", linear 0 -> 90 over 180
  EXPECT_EQ(head->texture()->name(), "images/gear_64.png");  // "head" found below, image switched at 50
  EXPECT_EQ(LayoutLoader::find(root, "B_leg")->color(), engine::Color3(0, 100, 200));
  EXPECT_EQ(LayoutLoader::find(root, "node_robot")->position(), engine::Vec2(100, 50));
  timeline->gotoFrameAndPause(49);
  EXPECT_EQ(head->texture()->name(), "images/box_64.png");  // images step, never blend

  // Run on a subtree, as the battle layout's timeline runs on one panel: the
  // track named after that node moves it, nodes outside stay as they are.
  root->stopAllActions();
  Node* robot = LayoutLoader::find(root, "node_robot");
  Node* hitbox = LayoutLoader::find(root, "hitbox01");
  Timeline* sub = LayoutLoader::loadTimeline("layouts/Gallery/Robot.csb");
  robot->runAction(sub);
  sub->gotoFrameAndPause(50);
  EXPECT_EQ(robot->position(), engine::Vec2(50, 25));
  sub->gotoFrameAndPause(98);
  EXPECT_FALSE(hitbox->isVisible());
}

TEST_F(TimelineTest, ATimelineMovedToAnotherOwnerKeepsItsPlace) {
  // The robot's shared node and timeline move to whichever robot is made last.
  Node* root = LayoutLoader::loadNode("layouts/Gallery/Robot.csb");
  Ref<Timeline> timeline(LayoutLoader::loadTimeline("layouts/Gallery/Robot.csb"));
  auto* ownerA = Node::create();
  scene->addChild(ownerA);
  ownerA->addChild(root);
  root->runAction(timeline.get());
  timeline->play(35, 68, true);
  steps(5);
  EXPECT_EQ(timeline->currentFrame(), 40);

  root->stopAllActions();
  Ref<Node> keep(root);
  root->removeFromParent();
  steps(3);  // not stepped while it has no owner
  auto* ownerB = Node::create();
  scene->addChild(ownerB);
  ownerB->addChild(root);
  root->runAction(timeline.get());
  EXPECT_EQ(timeline->currentFrame(), 40);
  steps(2);
  EXPECT_EQ(timeline->currentFrame(), 42);
  EXPECT_EQ(timeline->tag(), -1);
  timeline->setTag(7);
  EXPECT_EQ(timeline->tag(), 7);
}

namespace {
// Keys at frames 0, 10, 20 and 30 of a 40-frame timeline: equal values up to
// 10 (steady), moving to 20, a step key holding to 30, the last value after.
std::shared_ptr<const engine::TimelineData> SteadyAndMovingTracks() {
  auto data = std::make_shared<engine::TimelineData>();
  data->duration = 40;
  using engine::TrackProperty;
  auto track = [&](TrackProperty property, std::vector<std::vector<float>> values) {
    engine::Track t;
    t.node = ".";
    t.property = property;
    const int frames[] = {0, 10, 20, 30};
    for (std::size_t k = 0; k < values.size(); ++k) {
      engine::Keyframe key;
      key.frame = frames[k];
      for (std::size_t i = 0; i < values[k].size(); ++i) key.v[i] = values[k][i];
      key.ease = k == 2 ? engine::Ease::Step : engine::Ease::InOut;
      t.keys.push_back(key);
    }
    data->tracks.push_back(t);
  };
  track(TrackProperty::Position, {{10, 20}, {10, 20}, {50, 60}, {80, 90}});
  track(TrackProperty::Scale, {{1, 1}, {1, 1}, {2, 0.5f}, {3, 3}});
  track(TrackProperty::Rotation, {{-0.0f}, {-0.0f}, {90}, {180}});
  track(TrackProperty::Opacity, {{200}, {200}, {50}, {255}});
  track(TrackProperty::Color, {{10, 20, 30}, {10, 20, 30}, {250, 0, 100}, {0, 0, 0}});
  track(TrackProperty::Visible, {{1}, {1}, {0}, {1}});
  return data;
}

// What the game may set on a node a timeline drives.
enum class Prop { Position, Scale, Rotation, Opacity, Color, Visible };

void GameWrites(Node* node, Prop prop) {
  switch (prop) {
    case Prop::Position:
      node->setPosition(-7, -8);
      break;
    case Prop::Scale:
      node->setScale(4, 5);
      break;
    case Prop::Rotation:
      node->setRotation(33);
      break;
    case Prop::Opacity:
      node->setOpacity(9);
      break;
    case Prop::Color:
      node->setColor({1, 2, 3});
      break;
    case Prop::Visible:
      node->setVisible(!node->isVisible());
      break;
  }
}
}  // namespace

// A track between equal keys, after a step key or past its last key writes
// nothing new, yet whatever the game set on its properties in between is
// overwritten by the track's next application exactly as by one that writes
// every frame: through seeks, loops, time speeds and pauses. Each case ends
// showing one frame, with the writes the timeline has not applied over since.
TEST_F(TimelineTest, WhatTheGameSetsBetweenKeysGivesWayToTheNextFrameAsEver) {
  struct Op {
    enum Kind { Play, Loop, Seek, Step, Speed, Pause, Resume, Write } kind;
    int a = 0, b = 0;
    Prop prop = Prop::Position;
  };
  const std::vector<Prop> all = {Prop::Position, Prop::Scale, Prop::Rotation,
                                 Prop::Opacity,  Prop::Color, Prop::Visible};
  auto writeAll = [&] {
    std::vector<Op> ops;
    for (Prop p : all) ops.push_back({Op::Write, 0, 0, p});
    return ops;
  };
  auto join = [](std::vector<std::vector<Op>> parts) {
    std::vector<Op> ops;
    for (auto& part : parts) ops.insert(ops.end(), part.begin(), part.end());
    return ops;
  };
  struct Case {
    const char* what;
    std::vector<Op> ops;
    int shows;                // the frame the tree shows at the end
    std::vector<Prop> stays;  // game writes still showing
  };
  const Case cases[] = {
      {"written in a steady span, the next frame overwrites",
       join({{{Op::Play, 0, 40}, {Op::Step, 4}}, writeAll(), {{Op::Step, 1}}}),
       5,
       {}},
      {"written again after the track skipped a frame",
       join({{{Op::Play, 0, 40}, {Op::Step, 2}}, writeAll(), {{Op::Step, 3}}, writeAll(), {{Op::Step, 1}}}),
       6,
       {}},
      {"written after a step key",
       join({{{Op::Play, 0, 40}, {Op::Step, 22}}, writeAll(), {{Op::Step, 1}}}),
       23,
       {}},
      {"written past the last key",
       join({{{Op::Play, 0, 40}, {Op::Step, 33}}, writeAll(), {{Op::Step, 1}}}),
       34,
       {}},
      {"written while paused stays until the timeline moves on",
       join({{{Op::Play, 0, 40}, {Op::Step, 5}, {Op::Pause}}, writeAll(), {{Op::Step, 3}}}), 5, all},
      {"paused, then resumed",
       join({{{Op::Play, 0, 40}, {Op::Step, 5}, {Op::Pause}},
             writeAll(),
             {{Op::Step, 3}, {Op::Resume}, {Op::Step, 1}}}),
       6,
       {}},
      {"at half speed a step that passes no frame leaves the write",
       join({{{Op::Speed, 50}, {Op::Play, 0, 40}, {Op::Step, 4}},
             {{Op::Write, 0, 0, Prop::Opacity}},
             {{Op::Step, 1}}}),
       2,
       {Prop::Opacity}},
      {"at half speed the frame after overwrites",
       join({{{Op::Speed, 50}, {Op::Play, 0, 40}, {Op::Step, 4}}, writeAll(), {{Op::Step, 2}}}),
       3,
       {}},
      {"at a higher speed a step of several frames overwrites",
       join({{{Op::Speed, 350}, {Op::Play, 0, 40}, {Op::Step, 1}}, writeAll(), {{Op::Step, 1}}}),
       7,
       {}},
      {"a seek within the same span overwrites", join({{{Op::Seek, 3}}, writeAll(), {{Op::Seek, 4}}}), 4, {}},
      {"a seek to the same frame overwrites", join({{{Op::Seek, 25}}, writeAll(), {{Op::Seek, 25}}}), 25, {}},
      {"a seek back into a span written before",
       join({{{Op::Play, 0, 40}, {Op::Step, 5}}, writeAll(), {{Op::Seek, 25}}, writeAll(), {{Op::Seek, 6}}}),
       6,
       {}},
      {"a loop coming round overwrites",
       join({{{Op::Loop, 0, 8}, {Op::Step, 8}}, writeAll(), {{Op::Step, 1}}}),
       0,
       {}},
      {"a replay of the range overwrites",
       join({{{Op::Play, 0, 40}, {Op::Step, 3}}, writeAll(), {{Op::Play, 3, 40}}}),
       3,
       {}},
      {"written in a moving span",
       join({{{Op::Play, 0, 40}, {Op::Step, 12}}, writeAll(), {{Op::Step, 1}}}),
       13,
       {}},
  };
  const auto data = SteadyAndMovingTracks();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* played = Node::create();
    scene->addChild(played);
    Timeline* timeline = Timeline::create(data);
    played->runAction(timeline);
    for (const Op& op : c.ops) {
      switch (op.kind) {
        case Op::Play:
          timeline->play(op.a, op.b, false);
          break;
        case Op::Loop:
          timeline->play(op.a, op.b, true);
          break;
        case Op::Seek:
          timeline->gotoFrameAndPause(op.a);
          break;
        case Op::Step:
          steps(op.a);
          break;
        case Op::Speed:
          timeline->setTimeSpeed(float(op.a) / 100);
          break;
        case Op::Pause:
          timeline->pause();
          break;
        case Op::Resume:
          timeline->resume();
          break;
        case Op::Write:
          GameWrites(played, op.prop);
          break;
      }
    }
    EXPECT_EQ(timeline->currentFrame(), c.shows);
    Node* expected = Node::create();
    scene->addChild(expected);
    Timeline* seeking = Timeline::create(data);
    expected->runAction(seeking);
    seeking->gotoFrameAndPause(c.shows);
    for (Prop p : c.stays) GameWrites(expected, p);
    EXPECT_EQ(snapshot(played), snapshot(expected));
    played->removeFromParent();
    expected->removeFromParent();
  }
}
