// The scene-change cover, headless, through real frames and touches: when a
// closing cover makes the next scene (and that the leaving scene is still
// covered in that frame), what each scene kind does to the scene stack, the
// opening cover's end, the clang on the 11th update, swallowed touches, the
// letterbox rule, and covers whose layout or factory is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Game_AssetReport.h"
#include "base/Scene_Parent.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/widgets.h"
#include "game/menu_fixture.h"
#include "property/Property_User.h"
#include "scene/Dialog_SceneChange.h"
#include "sound/Effect_Sound.h"

namespace {

// A scene layer as the game's scenes are: it counts the touches that reach a
// full-screen button of its own and, when asked, opens its own cover once built.
class Scene_Sample : public Scene_Instance<Scene_Sample> {
 public:
  // The base init runs first, and its failure ends this one before anything is added. The cover
  // needs this layer as its parent, so it is made here, where the layer already exists, rather
  // than by the caller.
  bool init() override {
    if (!Scene_Parent::init()) return false;
    Add_TouchCounter(this, &touches);
    if (opensItsCover) addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_OPEN));
    return true;
  }
  int touches = 0;
  // init() takes no arguments, so a factory passes its wish through this static: set it to true,
  // call createScene(), set it back to false. Left on, it would give each later Scene_Sample a
  // cover as well.
  static inline bool opensItsCover = false;
};

// A second scene class, so a scene beneath and the one above are told apart.
class Scene_Other : public Scene_Instance<Scene_Other> {};

// Starts each case on a Scene_Sample and drives covers frame by frame. Factories registered
// through RegisterOther count their calls in `made`, so a case can tell the update that makes a
// scene from the later one that shows it.
class SceneChange : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // A static outlives the test that set it, so it is cleared before the scene below is built.
    Scene_Sample::opensItsCover = false;
    Start(Scene_Sample::createScene());
    first = Scene_Sample::Get();
  }

  // A finger down and up at a world point, with no frame after it.
  static void Tap(engine::Vec2 point) {
    engine::Director::instance().events().touchBegan(point);
    engine::Director::instance().events().touchEnded(point);
  }
  // Registers `kind` to make a plain scene of the other class, counting calls.
  void RegisterOther(SCENE_KIND kind) {
    // The lambda keeps the fixture's pointer to reach `made`, so it must not be called once the
    // test object is gone.
    Dialog_SceneChange::Set_SceneFactory(kind, [this] {
      ++made;
      return Scene_Other::createScene();
    });
  }
  // The layer of the scene on screen (the other class once a case made one).
  Layer_Orvo* Current() const {
    // Scene_Other wins whenever one exists, even if it lies beneath another scene. `first` is the
    // fallback and is not cleared when its scene goes, so a case that replaces that scene without
    // making a Scene_Other must point `first` at the new layer.
    if (Scene_Other::Get()) return Scene_Other::Get();
    return first;
  }
  // Puts a closing cover on `on`, or on the current layer when that is null. No frame runs here,
  // so the caller's first Steps(1) is the cover's first update.
  Dialog_SceneChange* Close(SCENE_KIND kind, Layer_Orvo* on = nullptr) {
    Layer_Orvo* layer = on ? on : Current();
    auto* cover = Dialog_SceneChange::createLayer(layer, SCENECHANGE_CLOSE, kind);
    layer->addChild(cover);
    return cover;
  }
  // Compares addresses and does not read through `child`, so only direct children match; a cover
  // nested deeper would not be found.
  static bool HasChild(const engine::Node* parent, const engine::Node* child) {
    for (const auto& c : parent->children()) {
      if (c.get() == child) return true;
    }
    return false;
  }

  Scene_Sample* first = nullptr;
  int made = 0;
};

// The world rectangles of the cover's opaque, normally blended sprites (the
// shutters; a glow laid over them does not hide anything).
std::vector<engine::Rect> OpaqueRects(engine::Node& node, bool parentsVisible = true) {
  // Walks the tree from `node` down. A hidden node ends its whole branch, while a node that is no
  // sprite, or a translucent one, is just left out itself and its children are still looked at.
  std::vector<engine::Rect> rects;
  const bool visible = parentsVisible && node.isVisible();
  if (!visible) return rects;
  auto* sprite = dynamic_cast<engine::Sprite*>(&node);
  if (sprite && sprite->texture() && sprite->displayedOpacity() == 255 &&
      sprite->blendMode() == engine::BlendMode::Normal) {
    // Two opposite corners are taken to world space and sorted with min and abs, because a
    // mirrored sprite swaps them: corners (100, 50) and (0, 0) give the rectangle {0, 0, 100, 50}.
    // The result matches the sprite as long as it is not turned to a slant.
    const engine::Vec2 a = sprite->convertToWorldSpace({0, 0});
    const engine::Vec2 b =
        sprite->convertToWorldSpace({sprite->contentSize().width, sprite->contentSize().height});
    rects.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
  }
  for (const auto& child : node.children()) {
    for (const engine::Rect& r : OpaqueRects(*child, visible)) rects.push_back(r);
  }
  return rects;
}

TEST_F(SceneChange, TheShuttersHideTheWholeGameAreaFromTheImpactToTheLatchAndNothingWhenOpen) {
  // The layout is loaded directly, without a Dialog_SceneChange, so that the timeline can be put
  // on any frame by hand and no update makes a scene or removes the cover meanwhile.
  engine::LayoutResult layout = engine::LayoutLoader::load(Dialog_SceneChange::kLayoutPath);
  ASSERT_TRUE(layout) << layout.error;
  for (const std::string& warning : layout.warnings) ADD_FAILURE() << warning;
  first->addChild(layout.node.get());
  engine::Timeline* timeline = engine::LayoutLoader::loadTimeline(Dialog_SceneChange::kLayoutPath);
  layout.node->runAction(timeline);
  ASSERT_GT(timeline->lastFrame(), Dialog_SceneChange::kClosedFrame);
  // The rectangles are collected anew for each point, so the answer follows whichever frame the
  // timeline was last put on.
  const auto covered = [&](float x, float y) {
    for (const engine::Rect& r : OpaqueRects(*layout.node)) {
      if (r.contains({x, y})) return true;
    }
    return false;
  };
  // Shut from the clang (frame 10) until the latch lets go; 18 above all.
  for (int frame = 10; frame <= 22; ++frame) {
    timeline->gotoFrameAndPause(frame);
    // Samples a grid of 8 units with both edges included: 91 columns (0 to 720) by 161 rows (0 to
    // 1280) on each of the 13 frames.
    for (float y = 0; y <= 1280; y += 8) {
      for (float x = 0; x <= 720; x += 8) {
        ASSERT_TRUE(covered(x, y)) << "frame " << frame << " shows the scene at (" << x << ", " << y << ")";
      }
    }
  }
  // The two ends of the timeline are the open positions: a closing cover starts from frame 0 and
  // an opening one finishes on the last frame.
  for (int frame : {0, timeline->lastFrame()}) {
    timeline->gotoFrameAndPause(frame);
    for (const engine::Rect& r : OpaqueRects(*layout.node)) {
      // The comparisons are strict, so a shutter parked exactly against the edge, with maxX()
      // equal to 0 for instance, counts as outside.
      const bool overlaps = r.minX() < 720 && r.maxX() > 0 && r.minY() < 1280 && r.maxY() > 0;
      EXPECT_FALSE(overlaps) << "frame " << frame << " still shows a shutter";
    }
  }
}

TEST_F(SceneChange, AClosingCoverMakesTheNextSceneOnceShutAndNeverShowsTheLeavingSceneUncovered) {
  RegisterOther(SCENE_KIND_GAME);
  engine::Scene* leaving = engine::Director::instance().runningScene();
  Dialog_SceneChange* cover = Close(SCENE_KIND_GAME);
  EXPECT_EQ(Dialog_SceneChange::Get(), cover);
  EXPECT_EQ(cover->Get_Timeline()->currentFrame(), 0) << "held open until its first update";
  // The first update leaves the timeline on frame 0 and each later one moves it by one, so 18
  // updates end on frame 17, one short of the change.
  Steps(18);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(cover->Get_Timeline()->currentFrame(), 17);
  Steps(1);
  EXPECT_EQ(made, 1) << "made in the update whose frame is above 17";
  // This frame still draws the leaving scene: the shut cover must be on it.
  EXPECT_EQ(engine::Director::instance().runningScene(), leaving);
  EXPECT_TRUE(HasChild(first, cover));
  EXPECT_EQ(cover->Get_Timeline()->currentFrame(), Dialog_SceneChange::kClosedFrame);
  // The 19th update made the scene and this 20th frame puts it on screen, which is why other cases
  // here use Steps(20) for a complete change.
  Steps(1);
  EXPECT_NE(Scene_Other::Get(), nullptr);
  EXPECT_EQ(Scene_Sample::Get(), nullptr) << "the leaving scene went, and its cover with it";
  EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);
  // Goes well past the change to show that the factory is not called a second time.
  Steps(60);
  EXPECT_EQ(made, 1);
}

TEST_F(SceneChange, AnOpeningCoverIsHeldShutThenGoesAtTheEndFrame) {
  auto* cover = Dialog_SceneChange::createLayer(first, SCENECHANGE_OPEN);
  first->addChild(cover);
  engine::Timeline* timeline = cover->Get_Timeline();
  EXPECT_EQ(timeline->currentFrame(), Dialog_SceneChange::kClosedFrame);
  // The extra 1 is the first update, which holds the timeline on the closed frame. If the last
  // frame were 40 and the closed one 18, that makes 23 updates: after 22 the timeline stands on
  // 39, and the 23rd reaches 40 and removes the cover.
  const int updatesToEnd = timeline->lastFrame() - Dialog_SceneChange::kClosedFrame + 1;
  Steps(updatesToEnd - 1);
  EXPECT_EQ(Dialog_SceneChange::Get(), cover);
  EXPECT_EQ(timeline->currentFrame(), timeline->lastFrame() - 1);
  Steps(1);
  EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);
  EXPECT_EQ(first->childCount(), 1u) << "only the scene's own panel is left";
}

TEST_F(SceneChange, TheClangIsHeardOnceOnTheEleventhUpdateOfAClosingCoverOnly) {
  RegisterOther(SCENE_KIND_GAME);
  // Drops what was recorded during set-up, so the single play found below must come from the
  // covers.
  Audio().clear();
  const uint64_t start = engine::Director::instance().frameCount();
  Close(SCENE_KIND_GAME);
  // The opening cover shares the layer with the closing one and gets more than eleven updates
  // before the scene is replaced on the 20th frame, so a clang of its own would show up as a
  // second play.
  auto* opening = Dialog_SceneChange::createLayer(first, SCENECHANGE_OPEN);
  first->addChild(opening);
  Steps(40);
  const auto plays = Audio().callsOf("play");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].path, "Sound/sfx_combine0.ogg");
  EXPECT_EQ(plays[0].frame, start + Dialog_SceneChange::kCloseSoundUpdate);
}

TEST_F(SceneChange, WhileACoverIsUpNoTouchReachesTheSceneBeneath) {
  Close(SCENE_KIND_GAME);  // nothing registered: the cover goes again once shut
  // Comes before the cover has had any update: it must swallow touches from the moment it is
  // added.
  Tap({360, 640});
  Steps(10);
  Tap({5, 5});
  EXPECT_EQ(first->touches, 0);
  EXPECT_NE(Dialog_SceneChange::Get(), nullptr);
  // With the ten steps above this makes 19 updates, the one in which a shut cover would make its
  // scene; having no factory, it removes itself instead.
  Steps(9);
  EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);
  Tap({360, 640});
  EXPECT_EQ(first->touches, 1);
}

TEST_F(SceneChange, AKindWithoutAFactoryIsReportedOnceAndTheCoverOpensAgainOverTheSameScene) {
  // The same kind is tried twice so that the count of one message at the end proves the report is
  // not repeated.
  for (int round = 0; round < 2; ++round) {
    Close(SCENE_KIND_MOVIE_ACT3);
    Steps(19);
    EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);
    EXPECT_EQ(Scene_Sample::Get(), first);
  }
  Close(static_cast<SCENE_KIND>(42));
  Steps(19);
  EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);
  EXPECT_EQ(engine::Director::instance().sceneCount(), 1u);
  ASSERT_EQ(problems.size(), 1u)
      << "two covers, one message; a kind outside the table only removes the cover";
  EXPECT_NE(problems[0].find("scene kind 5"), std::string::npos) << problems[0];
}

TEST_F(SceneChange, EachKindChangesTheSceneStackAsItShould) {
  auto& director = engine::Director::instance();
  // The battle's place in these cases is taken by the first scene; the pause
  // scene is the other class, pushed over it.
  const auto pushOther = [&] {
    // Pushes without a cover, so the scene beneath holds no closing cover of its own; the step
    // then lets the pushed scene start running.
    director.pushScene(Scene_Other::createScene());
    Steps(1);
    return static_cast<Layer_Orvo*>(Scene_Other::Get());
  };

  {
    SCOPED_TRACE("PAUSE pushes; the shut cover leaves the scene beneath when that scene runs again");
    RegisterOther(SCENE_KIND_PAUSE);
    Dialog_SceneChange* cover = Close(SCENE_KIND_PAUSE);
    // 19 updates make and push the scene, and the 20th frame runs it. The layer beneath stays
    // alive on the stack, so `first` is still valid here.
    Steps(20);
    EXPECT_EQ(director.sceneCount(), 2u);
    EXPECT_EQ(director.runningScene(), Scene_Other::Get()->parent());
    EXPECT_TRUE(HasChild(first, cover)) << "kept shut while the pause scene is up";
    EXPECT_EQ(Dialog_SceneChange::Get(), nullptr)
        << "a pushed scene without a cover of its own heeds its back key";

    int returned = 0;
    // The handler refers to a local of this block, so no scene may be popped through it after the
    // block ends.
    Dialog_SceneChange::Set_PopSceneHandler([&] { ++returned; });
    SCOPED_TRACE("POPSCENE pops and tells the scene beneath; nothing is made, no letterbox");
    Close(SCENE_KIND_POPSCENE, Scene_Other::Get());
    const int madeBefore = made;
    Steps(20);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(made, madeBefore);
    EXPECT_EQ(director.sceneCount(), 1u);
    EXPECT_EQ(director.runningScene(), first->parent());
    EXPECT_EQ(first->childCount(), 1u) << "the old closing cover went on the first frame back";
    EXPECT_EQ(director.runningScene()->childCount(), 1u);
  }
  {
    SCOPED_TRACE("TITLE from a pushed scene leaves nothing of the scene beneath");
    Layer_Orvo* pause = pushOther();
    // The flag is raised just around createScene(), whose init() reads it, so the title arrives
    // with an opening cover already on it.
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_TITLE, [&] {
      ++made;
      Scene_Sample::opensItsCover = true;
      engine::Scene* title = Scene_Sample::createScene();
      Scene_Sample::opensItsCover = false;
      return title;
    });
    Close(SCENE_KIND_TITLE, pause);
    Steps(20);
    EXPECT_EQ(director.sceneCount(), 1u);
    EXPECT_EQ(Scene_Other::Get(), nullptr);
    ASSERT_NE(Scene_Sample::Get(), nullptr);
    EXPECT_NE(Scene_Sample::Get(), first);
    EXPECT_NE(Dialog_SceneChange::Get(), nullptr) << "the title's own opening cover";
    // The old layer went with its scene; without this, Current() would hand the next block a dead
    // pointer.
    first = Scene_Sample::Get();
    Steps(20);
    EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);
  }
  {
    SCOPED_TRACE("TUTORIALGAME marks the tutorial stage and makes the battle of GAME");
    // The factory is registered under GAME while the cover below asks for TUTORIALGAME, so a scene
    // can appear only if the one kind borrows the other's factory.
    RegisterOther(SCENE_KIND_GAME);
    ASSERT_FALSE(Property_User::Get()->Get_IsTutorialStage());
    const int madeBefore = made;
    Close(SCENE_KIND_TUTORIALGAME);
    Steps(20);
    EXPECT_TRUE(Property_User::Get()->Get_IsTutorialStage());
    EXPECT_EQ(made, madeBefore + 1);
    EXPECT_NE(Scene_Other::Get(), nullptr);
    EXPECT_EQ(director.sceneCount(), 1u);
  }
}

TEST_F(SceneChange, TutorialGameWithoutABattleLeavesTheTutorialFlagAlone) {
  // No factory is registered for GAME, so the change fails. The flag must stay off then, or the
  // next ordinary battle would count as a tutorial.
  Close(SCENE_KIND_TUTORIALGAME);
  Steps(20);
  EXPECT_FALSE(Property_User::Get()->Get_IsTutorialStage());
  EXPECT_EQ(Scene_Sample::Get(), first);
}

// Popping the one scene on the stack would leave nothing to run, so the request is refused with
// one reported problem and the scene stays.
TEST_F(SceneChange, PopSceneWithNothingBeneathDoesNotEndTheGame) {
  Close(SCENE_KIND_POPSCENE);
  Steps(20);
  EXPECT_FALSE(engine::Director::instance().isEnding());
  EXPECT_EQ(engine::Director::instance().sceneCount(), 1u);
  EXPECT_EQ(problems.size(), 1u);
}

TEST_F(SceneChange, TheLetterboxCentresWidenedScreensOnly) {
  struct Case {
    float width;
    float sceneX;
    const char* cover;
  };
  // sceneX is half of what the width exceeds 720 by: (960 - 720) / 2 = 120 and (854 - 720) / 2 =
  // 67. At 1080 the same sum would give 180, but that width gets neither shift nor cover.
  const Case cases[] = {{960, 120, "Image/UI/Background/ipad_letterboxcover.png"},
                        {854, 67, "Image/UI/Background/3gs_letterboxcover.png"},
                        {720, 0, ""},
                        {1080, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // Set before the change starts, so the new width is in force when the cover makes and places
    // the scene.
    engine::Director::instance().setDesignResolution({c.width, 1280}, engine::FitPolicy::ShowAll);
    const int madeBefore = made;
    RegisterOther(SCENE_KIND_STAGESELECT);
    Close(SCENE_KIND_STAGESELECT);
    Steps(20);
    ASSERT_EQ(made, madeBefore + 1);
    // Fetched anew in each round, since the previous round's scene has been replaced.
    engine::Node* scene = Scene_Other::Get()->parent();
    EXPECT_FLOAT_EQ(scene->position().x, c.sceneX);
    const auto* sprite = dynamic_cast<const engine::Sprite*>(scene->children().back().get());
    if (*c.cover == '\0') {
      EXPECT_EQ(sprite, nullptr);
      EXPECT_EQ(scene->childCount(), 1u);
    } else {
      ASSERT_NE(sprite, nullptr) << "the cover is drawn above the scene's layer";
      ASSERT_NE(sprite->texture(), nullptr);
      // The sprite is a child of the shifted scene, so the opposite offset brings it back to the
      // screen's left edge: 120 + (-120) = 0.
      EXPECT_FLOAT_EQ(sprite->position().x, -c.sceneX);
      EXPECT_FLOAT_EQ(sprite->position().y, 0);
      EXPECT_EQ(sprite->anchorPoint(), (engine::Vec2{0, 0}));
      EXPECT_FLOAT_EQ(sprite->contentSize().width, c.width);
    }
  }
  EXPECT_TRUE(problems.empty());
}

TEST_F(SceneChange, ABrokenCoverLayoutIsReportedOnceAndScenesStillChangeOnTime) {
  struct Case {
    const char* name;
    const char* document;  // null: no file at all
    const char* fault;
  };
  // The second document is valid but stops at frame 12, before the closed frame, so a cover
  // waiting on that timeline would not reach its change. `fault` is a piece of text the single
  // message must contain.
  const Case cases[] = {
      {"missing", nullptr, "Dialog/SceneChangeDialog.csb"},
      {"too short", R"({"nodes": [], "timeline": {"duration": 12}})", "ends at frame 12"},
      {"bad json", R"({"nodes": [ )", "Dialog/SceneChangeDialog.csb: line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "cover_layout" / c.name;
    std::filesystem::create_directories(root / "Dialog");
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the cover loads it.
    if (c.document) std::ofstream(root / "Dialog" / "SceneChangeDialog.csb") << c.document;
    engine::Files::setAssetRoot(root);
    problems.clear();
    Set_AssetProblemSink([this](const std::string& message) { problems.push_back(message); });
    RegisterOther(SCENE_KIND_ACTSELECT);
    Close(SCENE_KIND_ACTSELECT);
    // Reading the count after Close is fine, because the factory is not called until the 19th
    // update.
    const int madeBefore = made;
    Steps(18);
    EXPECT_EQ(made, madeBefore);
    Steps(1);
    EXPECT_EQ(made, madeBefore + 1) << "on the same update as with the real shutters";
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.fault), std::string::npos) << problems[0];
    // Lets the scene just made take over, so the next round closes its cover on a running scene.
    Steps(1);
  }
}

}  // namespace
