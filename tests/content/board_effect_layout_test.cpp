// The puzzle board's effect layouts, played frame by frame the way the board plays them: the effects
// played once show from their first played frame and are clear when their timeline stops (the car piece
// goes then, so anything still shown would vanish with a pop); the looped ones show on every frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/timeline.h"

namespace {

// True when some sprite below `node` would put pixels on the screen: it has a picture, it and its
// ancestors are visible, its displayed opacity is above 0 and it is not scaled to nothing.
bool DrawsSomething(engine::Node& node, bool parentsVisible = true) {
  const bool visible = parentsVisible && node.isVisible();
  if (!visible) return false;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) {
    if (sprite->texture() && sprite->displayedOpacity() > 0 && sprite->scaleX() != 0 && sprite->scaleY() != 0)
      return true;
  }
  for (const auto& child : node.children())
    if (DrawsSomething(*child, visible)) return true;
  return false;
}

class BoardEffectLayouts : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().step();
  }
  void TearDown() override {
    engine::Director::instance().reset();
    engine::TextureCache::shared().clear();
    engine::ReleasePool::drain();
  }
  // Loads a layout into the scene with its timeline running on the root; every picture must be found.
  engine::Timeline* Load(const std::string& path, engine::Node** root) {
    engine::LayoutResult layout = engine::LayoutLoader::load(path);
    EXPECT_TRUE(layout) << layout.error;
    for (const std::string& warning : layout.warnings) ADD_FAILURE() << warning;
    if (!layout) return nullptr;
    *root = layout.node.get();
    scene->addChild(*root);
    engine::Timeline* timeline = engine::LayoutLoader::loadTimeline(path);
    (*root)->runAction(timeline);
    return timeline;
  }

  engine::Scene* scene = nullptr;
};

TEST_F(BoardEffectLayouts, OncePlayedEffectsShowUntilTheirEndAndAreClearThere) {
  struct Case {
    const char* path;
    int startFrame;  // where the board starts the play
    int minEndFrame;
  };
  const Case cases[] = {
      {"UserNode/Effect/CarJumpEffectNode.csb", 0, 1},
      {"UserNode/CarReactNode.csb", 40, 41},  // frames before 40 are never played
      {"UserNode/Orb.csb", 0, 1},
      {"UserNode/Effect/CarReactEffectNode.csb", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::Node* root = nullptr;
    engine::Timeline* timeline = Load(c.path, &root);
    ASSERT_NE(timeline, nullptr);
    EXPECT_GE(timeline->lastFrame(), c.minEndFrame);
    timeline->play(c.startFrame, false);
    int frames = 0;
    while (timeline->isPlaying() && frames <= timeline->lastFrame()) {
      EXPECT_TRUE(DrawsSomething(*root)) << "nothing shown at frame " << timeline->currentFrame();
      engine::Director::instance().step();
      ++frames;
    }
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->currentFrame(), timeline->lastFrame());
    EXPECT_FALSE(DrawsSomething(*root)) << "still shown at the end frame " << timeline->currentFrame();
  }
}

TEST_F(BoardEffectLayouts, LoopedEffectsShowOnEveryFrameOfTwoRounds) {
  for (const char* path : {"UserNode/Effect/RadarEffect.csb", "UserNode/Itembox.csb"}) {
    SCOPED_TRACE(path);
    engine::Node* root = nullptr;
    engine::Timeline* timeline = Load(path, &root);
    ASSERT_NE(timeline, nullptr);
    ASSERT_GT(timeline->lastFrame(), 0);
    timeline->play(0, true);
    for (int frame = 0; frame < 2 * (timeline->lastFrame() + 1); ++frame) {
      EXPECT_TRUE(DrawsSomething(*root)) << "nothing shown at frame " << timeline->currentFrame();
      engine::Director::instance().step();
    }
    EXPECT_TRUE(timeline->isPlaying());
  }
}

}  // namespace
