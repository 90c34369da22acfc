// The puzzle board's effect layouts, played frame by frame the way the board plays them: the effects
// played once show from their first played frame and are clear when their timeline stops (the car piece
// goes then, so anything still shown would vanish with a pop); the looped ones show on every frame.
#include <gtest/gtest.h>

#include "content/layout_play.h"

namespace {

using layout_play::DrawsSomething;

using BoardEffectLayouts = layout_play::LayoutTest;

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
    layout_play::PlayOnce(*timeline, c.startFrame, [&](int frame) {
      EXPECT_TRUE(DrawsSomething(*root)) << "nothing shown at frame " << frame;
    });
    layout_play::ExpectClearAtTheEnd(*timeline, *root);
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
