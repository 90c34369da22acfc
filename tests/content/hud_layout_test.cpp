// The battle screen and the HUD's layouts, checked the way the code plays them: every node the code
// looks up is there, the damage flash animates only what lies in the panel it runs on, the effects that
// wait on the HUD between plays show nothing at rest or at their end, the finisher's looping segments
// join up, and a monster icon ends on its defeat stamp.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/layout_play.h"

namespace {

using layout_play::DrawsSomething;

// Everything a timeline can change, node by node, as one comparable list.
std::vector<float> Look(const engine::Node& node) {
  // Ten numbers per node, with flags and colour bytes turned into floats so that one vector holds
  // them all. The opacity is the node's own, so a parent's fade shows up only in the parent's
  // entry.
  std::vector<float> look = {node.position().x,
                             node.position().y,
                             node.scaleX(),
                             node.scaleY(),
                             node.rotation(),
                             static_cast<float>(node.opacity()),
                             static_cast<float>(node.isVisible()),
                             static_cast<float>(node.color().r),
                             static_cast<float>(node.color().g),
                             static_cast<float>(node.color().b)};
  // Children follow their parent, depth first and in child order. Two looks can be compared value
  // by value only when they come from the same tree with no node added, removed or reordered in
  // between.
  for (const auto& child : node.children()) {
    const std::vector<float> below = Look(*child);
    look.insert(look.end(), below.begin(), below.end());
  }
  return look;
}

class HudLayouts : public layout_play::LayoutTest {
 protected:
  // As the shared load, then one frame, which binds the tracks.
  engine::Timeline* Load(const std::string& path, engine::Node** root, const std::string& target = "") {
    // This Load hides the fixture's function of the same name, so the call has to be qualified;
    // without LayoutTest:: it would call itself without end.
    engine::Timeline* timeline = LayoutTest::Load(path, root, target);
    engine::Director::instance().step();
    return timeline;
  }
};

TEST_F(HudLayouts, TheBattleScreenHasEveryNodeTheCodeLooksUp) {
  engine::Node* root = nullptr;
  // The returned timeline is not needed. Load sets root only once the layout has loaded, so the
  // null check below also catches a failed load.
  Load("Scene/GameScene.csb", &root, "panel_ui/panel_uieffect");
  ASSERT_NE(root, nullptr);
  const char* chains[] = {"panel_ui/panel_gameui/button_pause",
                          "panel_ui/panel_gameui/text_nowbattery",
                          "panel_ui/panel_gameui/node_battery/battery_progress",
                          "panel_ui/panel_gameui/icon_combo",
                          "panel_ui/panel_gameui/progress_combo",
                          "panel_ui/panel_gameui/progress_combo_bright",
                          "panel_ui/panel_gameui/panel_combineprogress/robotpercentprogress",
                          "panel_ui/panel_gameui/panel_combineprogress/robotpercentframe",
                          "panel_ui/panel_hint/panel_enemy_life/progressbar_enemy_life",
                          "panel_ui/panel_uieffect",
                          "panel_game/panel_direction",
                          "panel_game/panel_tile"};
  // Each chain is a path of node names from the root, parted by slashes. EXPECT rather than ASSERT
  // lets one run list every missing node.
  for (const char* chain : chains) EXPECT_NE(engine::LayoutLoader::find(root, chain), nullptr) << chain;
  const char* attack[] = {"gauge_basic_attack_01",
                          "gauge_basic_attack_02",
                          "gauge_basic_attack_03",
                          "gauge_skill_attack_1",
                          "gauge_skill_attack_2",
                          "gauge_skill_attack_3",
                          "ico_special_attack_rocketpunch_norm",
                          "ico_special_attack_rocketpunch_sp",
                          "ico_special_attack_missile_norm",
                          "ico_special_attack_missile_sp",
                          "ico_special_attack_sword_norm",
                          "ico_special_attack_sword_sp"};
  for (const char* name : attack) {
    EXPECT_NE(
        engine::LayoutLoader::find(root, std::string("panel_ui/panel_gameui/panel_attackprogress/") + name),
        nullptr)
        << name;
  }
  // The placements the battle relies on: the city view above the board, the HUD over both, the strip at rest.
  auto* direction = engine::LayoutLoader::find(root, "panel_game/panel_direction");
  // The 525 is also the height expected of panel_tile below: the city view starts where the board
  // ends, so the two numbers change together.
  EXPECT_EQ(direction->position(), (engine::Vec2{0, 525}));
  EXPECT_EQ(direction->contentSize(), (engine::Size{720, 555}));
  auto* tile = engine::LayoutLoader::findAs<engine::Panel>(root, "panel_game/panel_tile");
  EXPECT_EQ(tile->position(), (engine::Vec2{0, 0}));
  EXPECT_EQ(tile->contentSize(), (engine::Size{720, 525}));
  // With clipping off, what the board draws past the edge of its panel is not cut away.
  EXPECT_FALSE(tile->isClippingEnabled());
  EXPECT_EQ(engine::LayoutLoader::find(root, "panel_ui/panel_hint")->position(), (engine::Vec2{0, 1117}));
  // Only the order of arrival is compared: panel_ui has to be added after panel_game to lie over
  // it.
  EXPECT_GT(engine::LayoutLoader::find(root, "panel_ui")->orderOfArrival(),
            engine::LayoutLoader::find(root, "panel_game")->orderOfArrival());
  // Hidden as loaded, so the damage flash test has to show this panel itself before it looks at
  // what is drawn.
  EXPECT_FALSE(engine::LayoutLoader::find(root, "panel_ui/panel_uieffect")->isVisible());
}

TEST_F(HudLayouts, OnlyThePauseButtonTakesTouches) {
  engine::Node* root = nullptr;
  Load("Scene/GameScene.csb", &root);
  ASSERT_NE(root, nullptr);
  std::vector<std::string> touchable;
  // A walk over the whole tree with an explicit stack. Hidden nodes are visited too, so a
  // touchable widget that is merely invisible at load still counts.
  std::vector<engine::Node*> stack = {root};
  while (!stack.empty()) {
    engine::Node* node = stack.back();
    stack.pop_back();
    if (auto* widget = dynamic_cast<engine::Widget*>(node); widget && widget->isTouchEnabled()) {
      touchable.push_back(node->name());
    }
    for (const auto& child : node->children()) stack.push_back(child.get());
  }
  // Comparing the whole list fails on a second touchable widget, on a second node named
  // button_pause, and on none at all.
  EXPECT_EQ(touchable, (std::vector<std::string>{"button_pause"}));
}

TEST_F(HudLayouts, TheDamageFlashAnimatesOnlyThePanelItRunsOnAndRestsClear) {
  std::string error;
  // The document is read beside the loaded layout because it holds the tracks with the names of
  // the nodes they animate.
  auto document = engine::LayoutLoader::document("Scene/GameScene.csb", &error);
  ASSERT_NE(document, nullptr) << error;
  engine::Node* root = nullptr;
  engine::Timeline* timeline = Load("Scene/GameScene.csb", &root, "panel_ui/panel_uieffect");
  ASSERT_NE(timeline, nullptr);
  engine::Node* panel = engine::LayoutLoader::find(root, "panel_ui/panel_uieffect");
  // Without any tracks the loop below would pass having checked nothing.
  ASSERT_FALSE(document->timeline->tracks.empty());
  for (const engine::Track& track : document->timeline->tracks) {
    // The search starts at the panel, not at the root, because the timeline runs on the panel: a
    // node elsewhere in the scene does not count as found.
    EXPECT_NE(engine::LayoutLoader::find(panel, track.node), nullptr)
        << track.node << " is not inside panel_uieffect";
  }
  // DrawsSomething returns false for a hidden node, so without this line the checks of frame 0 and
  // the last frame would pass whatever the layout held.
  panel->setVisible(true);
  timeline->gotoFrameAndPause(0);
  EXPECT_FALSE(DrawsSomething(*panel)) << "frame 0";
  timeline->gotoFrameAndPause(5);
  EXPECT_TRUE(DrawsSomething(*panel)) << "the flash shows at once";
  timeline->gotoFrameAndPause(timeline->lastFrame());
  EXPECT_FALSE(DrawsSomething(*panel)) << "clear at the end, so the loop of a lost battle flashes afresh";
  EXPECT_GE(timeline->lastFrame(), 40);
  EXPECT_LE(timeline->lastFrame(), 60) << "over within the damage state";
}

TEST_F(HudLayouts, HudEffectsShowNothingAtRestOrAtTheirEnd) {
  struct Case {
    const char* path;
    int maxEnd;
  };
  // The gears hold the next hint until they are gone, so they are short.
  const Case cases[] = {{"UserNode/Effect/BatteryRecoverEffect.csb", 60},
                        {"UserNode/Effect/CombineGaugeIncreaseEffect.csb", 60},
                        {"UserNode/Effect/AttackGaugeIncreaseEffect.csb", 60},
                        {"UserNode/Effect/GearGetEffectNot.csb", 20},
                        {"UserNode/Effect/GearGetEffect.csb", 20},
                        {"UserNode/Effect/GearGetEffectGold.csb", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::Node* root = nullptr;
    engine::Timeline* timeline = Load(c.path, &root);
    ASSERT_NE(timeline, nullptr);
    // Load has already stepped the director once with the timeline on the root, so this is the
    // look after one frame, not that of the bare layout.
    EXPECT_FALSE(DrawsSomething(*root)) << "as loaded";
    EXPECT_GT(timeline->lastFrame(), 0);
    EXPECT_LE(timeline->lastFrame(), c.maxEnd);
    // One drawn frame is enough here, so an effect may start late or blink. The flag keeps an
    // effect that never draws from passing on the two checks for emptiness alone.
    bool shown = false;
    layout_play::PlayOnce(*timeline, 0, [&](int) { shown = shown || DrawsSomething(*root); });
    EXPECT_TRUE(shown);
    // This has to follow PlayOnce, since it also expects the timeline to have stopped on its last
    // frame.
    layout_play::ExpectClearAtTheEnd(*timeline, *root);
  }
}

TEST_F(HudLayouts, TheFinisherLoopsJoinAndItsReleaseEndsClear) {
  engine::Node* root = nullptr;
  engine::Timeline* timeline = Load("UserNode/FinisherProgress.csb", &root);
  ASSERT_NE(timeline, nullptr);
  ASSERT_NE(engine::LayoutLoader::find(root, "finish_ui/finish_progress"), nullptr);
  // Frame 230 is applied below, so the timeline has to reach at least that far.
  EXPECT_GE(timeline->lastFrame(), 230);
  // Each pair is the first and last frame of a looping segment. Neighbours share a frame, as 55
  // ends the first and starts the second, so frames 24, 55, 109, 159 and 210 must all look the
  // same.
  const int loops[][2] = {{24, 55}, {55, 109}, {109, 159}, {159, 210}};
  for (const auto& loop : loops) {
    SCOPED_TRACE(testing::Message() << loop[0] << " to " << loop[1]);
    timeline->applyFrame(loop[0]);
    const std::vector<float> first = Look(*root);
    timeline->applyFrame(loop[1]);
    // The floats are compared exactly, with no tolerance: a position or opacity that differs by a
    // fraction in one node, even a hidden one, fails the join.
    EXPECT_EQ(Look(*root), first);
  }
  timeline->applyFrame(24);
  EXPECT_TRUE(DrawsSomething(*root)) << "in after the intro";
  // The last loop ends at 210, which leaves the frames from there to 230 for the release.
  timeline->applyFrame(230);
  EXPECT_FALSE(DrawsSomething(*root)) << "gone after the release";
}

TEST_F(HudLayouts, AMonsterIconEndsOnItsDefeatStamp) {
  engine::Node* root = nullptr;
  engine::Timeline* timeline = Load("UserNode/Effect/MonsterIconEffect.csb", &root);
  ASSERT_NE(timeline, nullptr);
  engine::Node* stamp = engine::LayoutLoader::find(root, "monster_ico_defeat");
  ASSERT_NE(stamp, nullptr);
  ASSERT_NE(engine::LayoutLoader::find(root, "monster_ico_big"), nullptr);
  ASSERT_NE(engine::LayoutLoader::find(root, "monster_ico_small"), nullptr);
  timeline->gotoFrameAndPause(0);
  // Only the stamp's own subtree is asked, so the monster's icons can be showing at frame 0
  // without failing this.
  EXPECT_FALSE(DrawsSomething(*stamp));
  timeline->gotoFrameAndPause(timeline->lastFrame());
  EXPECT_TRUE(DrawsSomething(*stamp));
  // The width is the content size, before any scaling. At 40 points or less, icons set 40 points
  // apart do not overlap at their natural size.
  EXPECT_LE(engine::LayoutLoader::find(root, "monster_ico_big")->contentSize().width, 40)
      << "icons stand 40 points apart";
}

}  // namespace
