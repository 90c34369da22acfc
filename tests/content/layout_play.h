// Layouts played the way the game plays them: a fixture that loads a layout into a running scene with its
// timeline on it (every picture must be found), a test of whether a tree would put any pixels on the
// screen, and a player that steps the director one frame at a time through a play-once timeline.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/process.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "engine/widgets.h"

namespace layout_play {

// True when something below `node` would put pixels on the screen: a sprite or a progress bar with a
// picture, or a panel with a fill or a background picture, visible with its ancestors, at an opacity above
// 0 and not scaled to nothing (a node scaled to nothing hides all below it). Panels without either are
// frames only.
inline bool DrawsSomething(engine::Node& node, bool parentsVisible = true) {
  const bool visible = parentsVisible && node.isVisible() && node.scaleX() != 0 && node.scaleY() != 0;
  if (!visible) return false;
  if (node.displayedOpacity() > 0) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node); sprite && sprite->texture()) return true;
    if (auto* bar = dynamic_cast<engine::ProgressBar*>(&node); bar && bar->texture()) return true;
    if (auto* panel = dynamic_cast<engine::Panel*>(&node)) {
      if (panel->backgroundColor().a > 0 || !panel->backgroundImage().empty()) return true;
    }
  }
  for (const auto& child : node.children())
    if (DrawsSomething(*child, visible)) return true;
  return false;
}

// Plays `timeline` once from `startFrame`, calling `eachFrame(frame)` on every frame it shows before its
// end and then stepping the director; stops at the end or, should the timeline never stop, after one more
// frame than it has.
inline void PlayOnce(engine::Timeline& timeline, int startFrame,
                     const std::function<void(int frame)>& eachFrame) {
  timeline.play(startFrame, false);
  for (int frames = 0; timeline.isPlaying() && frames <= timeline.lastFrame(); ++frames) {
    eachFrame(timeline.currentFrame());
    engine::Director::instance().step();
  }
}

// After a play once: the timeline has stopped on its end frame and the tree shows nothing there.
inline void ExpectClearAtTheEnd(engine::Timeline& timeline, engine::Node& root) {
  EXPECT_FALSE(timeline.isPlaying()) << "played once, it stops at its end";
  EXPECT_EQ(timeline.currentFrame(), timeline.lastFrame());
  EXPECT_FALSE(DrawsSomething(root)) << "still shown at the end frame " << timeline.currentFrame();
}

// A running scene with the game's assets, emptied again after each test.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::resetProcessState();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().step();
  }
  void TearDown() override {
    engine::resetProcessState();
    engine::ReleasePool::drain();
  }
  // Loads a layout into the scene with its timeline running on `target` (the root when empty); every
  // picture must be found. Null when the layout does not load.
  engine::Timeline* Load(const std::string& path, engine::Node** root, const std::string& target = "") {
    engine::LayoutResult layout = engine::LayoutLoader::load(path);
    EXPECT_TRUE(layout) << layout.error;
    for (const std::string& warning : layout.warnings) ADD_FAILURE() << warning;
    if (!layout) return nullptr;
    *root = layout.node.get();
    scene->addChild(*root);
    engine::Timeline* timeline = engine::LayoutLoader::loadTimeline(path);
    engine::Node* on = target.empty() ? *root : engine::LayoutLoader::find(*root, target);
    EXPECT_NE(on, nullptr) << target;
    if (on) on->runAction(timeline);
    return timeline;
  }

  engine::Scene* scene = nullptr;
};

}  // namespace layout_play
