// The assist bot's layout as the city director uses it: the hit frames it reads from "panel_hitbox" (each
// frame from 0 to 134 at which the box is shown is one hit on the monster) fall on the three beams, the box
// itself never shows, the beams land on the monster's side of the city view from all three places the
// director puts bots, and a bot played to its end frame (where the director hides it) shows nothing there.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "content/layout_play.h"

namespace {

const char* const kPath = "UserNode/Assistbot.csb";
constexpr int kLastHitFrame = 134;           // the director samples the hit frames 0 to 134
constexpr int kBeamFrames[] = {55, 66, 78};  // the director plays the beam sound on exactly these
constexpr float kCityWidth = 720, kCityHeight = 555;
constexpr float kMonsterSideRight = 500;  // the monster stands left of this, facing right

using layout_play::DrawsSomething;

class AssistbotLayout : public layout_play::LayoutTest {
 protected:
  // One bot as the director makes it: loaded, placed in a city view at `place`, its timeline run on it.
  engine::Timeline* Load(engine::Vec2 place, engine::Node** root) {
    engine::Timeline* timeline = LayoutTest::Load(kPath, root);
    if (timeline) (*root)->setPosition(place);
    return timeline;
  }
};

TEST_F(AssistbotLayout, HitsFallOnTheThreeBeamsAndTheHitBoxNeverShows) {
  engine::Node* root = nullptr;
  engine::Timeline* timeline = Load({550, 150}, &root);
  ASSERT_NE(timeline, nullptr);
  ASSERT_GE(timeline->lastFrame(), kLastHitFrame);
  engine::Node* hitbox = root->getChildByName("panel_hitbox");
  ASSERT_NE(hitbox, nullptr) << "panel_hitbox must be a child of the root";

  // The director reads the visibility track; the tree shown at each frame must agree with it, frame 0
  // included (a tree is shown as written until its timeline plays).
  EXPECT_FALSE(hitbox->isVisible()) << "shown as written";
  std::vector<int> hits;
  for (int frame = 0; frame <= kLastHitFrame; ++frame) {
    const bool listed = timeline->visibleAt("panel_hitbox", frame).value_or(false);
    timeline->gotoFrameAndPause(frame);
    EXPECT_EQ(hitbox->isVisible(), listed) << "frame " << frame;
    if (listed) hits.push_back(frame);
    hitbox->setVisible(true);
    if (DrawsSomething(*hitbox)) {
      ADD_FAILURE() << "the hit box draws at frame " << frame;
      break;
    }
  }
  ASSERT_EQ(hits.size(), std::size(kBeamFrames)) << "one hit per beam";
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_GE(hits[i], kBeamFrames[i]) << "hit before its beam";
    EXPECT_LE(hits[i], kBeamFrames[i] + 2) << "hit long after its beam";
  }
}

TEST_F(AssistbotLayout, BeamsLandOnTheMonsterFromEveryPlaceAndTheEndShowsNothing) {
  const engine::Vec2 places[] = {{550, 150}, {500, 120}, {500, 90}};  // bots A, B, C
  for (engine::Vec2 place : places) {
    SCOPED_TRACE(testing::Message() << "bot at " << place.x << ", " << place.y);
    engine::Node* root = nullptr;
    engine::Timeline* timeline = Load(place, &root);
    ASSERT_NE(timeline, nullptr);
    engine::Node* impact = root->findDescendant("impact");
    engine::Node* hull = root->findDescendant("hull");
    ASSERT_NE(impact, nullptr);
    ASSERT_NE(hull, nullptr);
    std::size_t beam = 0;
    layout_play::PlayOnce(*timeline, 0, [&](int frame) {
      if (beam < std::size(kBeamFrames) && frame == kBeamFrames[beam] + 1) {
        SCOPED_TRACE(testing::Message() << "beam at frame " << kBeamFrames[beam]);
        const engine::Vec2 hit = impact->convertToWorldSpace({0, 0});
        EXPECT_TRUE(DrawsSomething(*impact));
        EXPECT_GT(hit.x, 0);
        EXPECT_LT(hit.x, kMonsterSideRight);
        EXPECT_GT(hit.y, 0);
        EXPECT_LT(hit.y, kCityHeight);
        const engine::Size size = hull->contentSize();
        const engine::Vec2 bot = hull->convertToWorldSpace({size.width / 2, size.height / 2});
        EXPECT_GT(bot.x, 0);
        EXPECT_LT(bot.x, kCityWidth);
        EXPECT_LT(bot.y, kCityHeight);
        ++beam;
      }
    });
    EXPECT_EQ(beam, std::size(kBeamFrames));
    layout_play::ExpectClearAtTheEnd(*timeline, *root);
    root->removeFromParent();
  }
}

}  // namespace
