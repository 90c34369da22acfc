// The status display over the real battle layout: the battery and the
// recovery item, the combine gauge, the combo gauge, the basic and skill attack
// gauges, the special attack icon, and the finisher's phases.
#include <string>

#include "engine/text.h"
#include "game/hud_fixture.h"
#include "property/Property_Global.h"

namespace {

// Each test calls Build() first, sets values or a state on the game, runs frames and then reads
// the result from the widgets by their layout path or from the controller's getters. A setter
// alone moves nothing on the screen: the controller picks the change up when a frame runs, so each
// check follows a Frames call. The helpers here cover the battery widgets, the visibility of a
// widget and the way into the attack phase.
class ControllerHud : public HudTest {
 protected:
  engine::Text* BatteryText() const { return UiAs<engine::Text>("text_nowbattery"); }
  engine::ProgressBar* BatteryBar() const {
    return UiAs<engine::ProgressBar>("node_battery/battery_progress");
  }
  bool Shown(const std::string& name) const { return Ui(name)->isVisible(); }
  /// Which basic gauge is up (0 for none; -1 when more than one is).
  int BasicGaugeShown() const {
    int shown = 0;
    for (int k = 1; k <= 3; ++k) {
      // The first visible gauge stores its number and a second one turns it into -1, which a third
      // leaves as it is. Gauges 1 and 3 together give 0, 1, then -1.
      if (!Shown("panel_attackprogress/gauge_basic_attack_0" + std::to_string(k))) continue;
      shown = shown ? -1 : k;
    }
    return shown;
  }
  /// The robot has just come into the city and the attack sign is playing.
  void AttackPhase() {
    RobotInCity();
    game->Set_GameState(GAMESTATE_ATTACKTEXT);
    // This frame lets the controller see the attack sign's state. Without it the state would be
    // back at play before any update ran, and the swap to the attack panel could be missed.
    Frames(1);
    game->Set_GameState(GAMESTATE_GAME_PLAY);
  }
  // A timeline that was restarted on this very frame still stands at 0 and counts as not played,
  // so run a few frames before relying on a false answer.
  static bool Played(const engine::Timeline* timeline) { return timeline->currentFrame() > 0; }
};

TEST_F(ControllerHud, StartsInTheCombinePhaseWithTheBatteryFull) {
  Build();
  EXPECT_EQ(BatteryText()->string(), "3");
  EXPECT_FLOAT_EQ(BatteryBar()->percent(), 100);
  EXPECT_TRUE(Shown("panel_combineprogress"));
  EXPECT_FALSE(Shown("panel_attackprogress"));
  EXPECT_FALSE(Shown("progress_combo"));
  EXPECT_FALSE(Shown("progress_combo_bright"));
  EXPECT_EQ(Ui("icon_combo")->color(), (engine::Color3{100, 100, 100}));
  EXPECT_FALSE(controller->Get_FinisherDisplay()->isVisible());
  EXPECT_FALSE(controller->Get_FinisherBar()->isVisible());
  EXPECT_FALSE(controller->Get_FinisherBacking()->isVisible());
  // The finisher column stands at the panel's centre, the banner at 912 in the HUD.
  const engine::Size panel = gameUi->contentSize();
  EXPECT_EQ(controller->Get_FinisherBar()->position(),
            (engine::Vec2{panel.width / 2, panel.height / 2 - 10}));
  EXPECT_EQ(controller->Get_FinisherDisplay()->position(), (engine::Vec2{panel.width / 2, 912}));
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(assetProblems.empty()) << assetProblems.front();
}

TEST_F(ControllerHud, ABatteryDropShowsQuietlyAndARisePlaysTheRecoverFlashOnce) {
  Build();
  engine::Timeline* flash = controller->Get_BatteryRecoverTimeline();
  ASSERT_NE(flash, nullptr);
  game->Set_BatteryPoint(2);
  // Three frames rather than one, so that a flash started by mistake would have moved off frame 0
  // and be noticed by Played().
  Frames(3);
  EXPECT_EQ(BatteryText()->string(), "2");
  EXPECT_NEAR(BatteryBar()->percent(), 200.0f / 3, 0.01);
  EXPECT_FALSE(Played(flash));
  game->Set_BatteryPoint(3);
  Frames(1);
  EXPECT_TRUE(flash->isPlaying());
  // The rise's own frame leaves the flash at its start, so it takes lastFrame() more frames to
  // reach the end.
  Frames(flash->lastFrame());
  EXPECT_FALSE(flash->isPlaying());
  EXPECT_EQ(flash->currentFrame(), flash->lastFrame()) << "played once, not looped";
}

TEST_F(ControllerHud, TheRecoveryItemRefillsTheBatteryAndSaysSo) {
  Build();
  game->Set_BatteryPoint(1);
  Frames(1);
  game->Set_Recover(true);
  Frames(1);
  EXPECT_EQ(game->Get_BatteryPoint(), 3);
  EXPECT_FALSE(game->Get_Recover());
  // An assert, because the next line indexes the first call and must not run on an empty list.
  ASSERT_EQ(Audio().callsOf("play").size(), 1u);
  EXPECT_NE(Audio().callsOf("play")[0].path.find("item"), std::string::npos)
      << Audio().callsOf("play")[0].path;
  // The rise is shown on the next frame, with the flash.
  EXPECT_EQ(BatteryText()->string(), "1");
  Frames(1);
  EXPECT_EQ(BatteryText()->string(), "3");
  EXPECT_FLOAT_EQ(BatteryBar()->percent(), 100);
  EXPECT_TRUE(controller->Get_BatteryRecoverTimeline()->isPlaying());
}

TEST_F(ControllerHud, TheCombineGaugeFillsWithEnergyAndFlashesOnEveryRise) {
  Build();
  engine::Timeline* flash = controller->Get_CombineIncreaseTimeline();
  ASSERT_NE(flash, nullptr);
  auto* gauge = UiAs<engine::ProgressBar>("panel_combineprogress/robotpercentprogress");
  for (int energy = 1; energy <= 3; ++energy) {
    game->Set_EnergyPoint(energy);
    Frames(1);
    EXPECT_FLOAT_EQ(gauge->percent(), 10.0f * static_cast<float>(energy));
    // The rises come one frame apart, so a flash left running from the rise before would stand
    // past 0 here.
    EXPECT_EQ(flash->currentFrame(), 0) << "restarted by the rise";
    EXPECT_TRUE(flash->isPlaying());
  }
  Frames(flash->lastFrame() + 5);
  EXPECT_FALSE(flash->isPlaying()) << "no rise, no flash";
}

TEST_F(ControllerHud, TheAttackSignSwapsTheCombineGaugeForTheAttackPanel) {
  Build();
  AttackPhase();
  EXPECT_FALSE(Shown("panel_combineprogress"));
  EXPECT_TRUE(Shown("panel_attackprogress"));
  EXPECT_TRUE(Shown("progress_combo"));
  EXPECT_EQ(Ui("icon_combo")->color(), (engine::Color3{255, 255, 255}));
}

TEST_F(ControllerHud, BasicGaugesCountEnergyAndAFullGaugeStays30Frames) {
  Build();
  AttackPhase();
  EXPECT_EQ(BasicGaugeShown(), 0);
  game->Set_EnergyPoint(1);
  Frames(1);
  EXPECT_EQ(BasicGaugeShown(), 1);
  game->Set_EnergyPoint(2);
  Frames(1);
  EXPECT_EQ(BasicGaugeShown(), 2);
  game->Set_EnergyPoint(3);
  Frames(1);
  EXPECT_EQ(BasicGaugeShown(), 3);
  // The third point fills the gauge: the game's energy drops to 0 and the normal attack falls due,
  // while the display goes on showing gauge 3 from its own hold count.
  EXPECT_EQ(game->Get_EnergyPoint(), 0) << "the energy counts from zero at once";
  EXPECT_TRUE(game->Get_RobotNormalAttack());
  Frames(UI_Controller::kFullGaugeHoldFrames);
  EXPECT_EQ(BasicGaugeShown(), 3);
  Frames(1);
  EXPECT_EQ(BasicGaugeShown(), 0);
}

TEST_F(ControllerHud, FullSkillGaugesFreezeTheBasicGaugesAndEachCellFlashesOnceWhenLit) {
  Build();
  AttackPhase();
  for (int charge = 1; charge <= 3; ++charge) {
    SCOPED_TRACE(charge);
    game->Set_EnergyPoint(3);
    Frames(1);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(Shown("panel_attackprogress/gauge_skill_attack_" + std::to_string(k)), k <= charge);
    }
    engine::Timeline* flash = controller->Get_AttackIncreaseTimeline(charge);
    EXPECT_TRUE(flash->isPlaying());
    // Long enough for the cell's flash to end and, on the first two charges, for the full basic
    // gauge to run out its hold and vanish. The third charge is left out below because its gauge
    // is frozen.
    Frames(40);
    EXPECT_FALSE(flash->isPlaying()) << "a cell that stays lit does not flash again";
    if (charge < 3) {
      EXPECT_EQ(BasicGaugeShown(), 0);
    }
  }
  EXPECT_TRUE(game->Get_RobotAttack());
  EXPECT_EQ(BasicGaugeShown(), 3) << "frozen on the full gauge while the skill attack is due";
  // The hold stops with one frame left instead of running out, which is why the gauge needs one
  // more frame after the skill attack ends and disappears on the second.
  EXPECT_EQ(controller->Get_FullGaugeHold(), 1);
  game->Set_AttackLevelUp();  // the skill attack is over
  Frames(1);
  EXPECT_EQ(BasicGaugeShown(), 3) << "the hold runs out on this frame";
  Frames(1);
  EXPECT_EQ(BasicGaugeShown(), 0);
  EXPECT_FALSE(Shown("panel_attackprogress/gauge_skill_attack_1"));
}

TEST_F(ControllerHud, TheSpecialIconFollowsTheAttackLevel) {
  const char* icons[6] = {"ico_special_attack_rocketpunch_norm", "ico_special_attack_rocketpunch_sp",
                          "ico_special_attack_missile_norm",     "ico_special_attack_missile_sp",
                          "ico_special_attack_sword_norm",       "ico_special_attack_sword_sp"};
  Build();
  AttackPhase();
  // Levels 1 to 6 each light the icon at index level - 1. Levels 0, 7 and 8 match no k, so they
  // require all six icons to be hidden.
  for (int level = 0; level <= 8; ++level) {
    SCOPED_TRACE(level);
    game->Set_AttackLevel(level);
    Frames(1);
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(Shown(std::string("panel_attackprogress/") + icons[k - 1]), level == k) << icons[k - 1];
    }
  }
}

TEST_F(ControllerHud, TheComboGaugeFillsAndTheBrightBarBlinksWhileTheBonusLasts) {
  Build();
  AttackPhase();
  auto* combo = UiAs<engine::ProgressBar>("progress_combo");
  auto* bright = UiAs<engine::ProgressBar>("progress_combo_bright");
  game->Set_ComboPoint(4);
  Frames(1);
  EXPECT_FLOAT_EQ(combo->percent(), 40);
  EXPECT_FLOAT_EQ(bright->percent(), 40);
  EXPECT_FALSE(bright->isVisible());
  // One more solved pick at 9 starts the bonus.
  game->Set_ComboPoint(Property_Global::Get()->Get_ComboLimit() - 1);
  // With a hint of one car, selecting that car solves it, and the end check then raises the combo
  // from 9 to its limit. The hint must be set before the selection and the check must come last.
  game->Set_Hint({INDEX_CAR_1});
  game->Set_GameSelect(INDEX_CAR_1);
  game->Set_GameEndCheck();
  ASSERT_TRUE(game->Get_ComboPower());
  bool seen[2] = {false, false};
  bool last = bright->isVisible();
  int flips = 0;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    seen[bright->isVisible()] = true;
    // Each frame is compared with the one before, starting from the visibility before the loop, so
    // six flips in six frames mean no frame kept its state.
    flips += bright->isVisible() != last;
    last = bright->isVisible();
  }
  EXPECT_TRUE(seen[0] && seen[1]);
  EXPECT_EQ(flips, 6) << "its visibility flips every frame";
}

TEST_F(ControllerHud, TheFinisherPlaysASegmentPerQuarterOfTheGauge) {
  struct Case {
    int power;  // of 40
    int tag, start, end;
  };
  // The powers sit on both sides of the quarter marks: 9 of 40 is 22.5 percent and plays segment
  // 1, 10 is 25 percent and plays segment 2. Each segment starts on the frame where the one before
  // ends. At 55, past the full 40, the last looping segment stays.
  const Case cases[] = {{0, 1, 24, 55},    {9, 1, 24, 55},    {10, 2, 55, 109},
                        {19, 2, 55, 109},  {20, 3, 109, 159}, {30, 4, 159, 210},
                        {39, 4, 159, 210}, {40, 4, 159, 210}, {55, 4, 159, 210}};
  Build();
  AttackPhase();
  game->Set_GameState(GAMESTATE_FINISH_INTRO);
  Frames(1);
  engine::Timeline* timeline = controller->Get_FinisherTimeline();
  ASSERT_NE(timeline, nullptr);
  EXPECT_TRUE(controller->Get_FinisherDisplay()->isVisible());
  EXPECT_TRUE(controller->Get_FinisherBar()->isVisible());
  EXPECT_TRUE(controller->Get_FinisherBacking()->isVisible());
  EXPECT_FALSE(Shown("panel_attackprogress"));
  EXPECT_EQ(timeline->tag(), 0);
  EXPECT_EQ(timeline->endFrame(), 24);
  // The release segment ends at frame 230, so the loaded timeline has to reach at least that far.
  EXPECT_GE(timeline->lastFrame(), 230);
  game->Set_GameState(GAMESTATE_FINISH_READY);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    game->Set_FinishPowerPoint(c.power);
    Frames(1);
    EXPECT_EQ(timeline->tag(), c.tag);
    EXPECT_EQ(timeline->startFrame(), c.start);
    EXPECT_EQ(timeline->endFrame(), c.end);
    EXPECT_TRUE(timeline->isLooping());
    // One point is 100 / 40 = 2.5 percent. A power of 55 would give 137.5, and the bar stops at
    // 100.
    const float percent = 2.5f * static_cast<float>(c.power);
    EXPECT_FLOAT_EQ(controller->Get_FinisherBar()->percent(), std::min(percent, 100.0f));
  }
  game->Set_GameState(GAMESTATE_FINISH_OK);
  Frames(1);
  EXPECT_EQ(timeline->tag(), 5);
  EXPECT_EQ(timeline->startFrame(), 210);
  EXPECT_EQ(timeline->endFrame(), 230);
  EXPECT_FALSE(timeline->isLooping());
}

TEST_F(ControllerHud, AFailedFinisherGivesTheScreenBackAfterItsRelease) {
  Build();
  AttackPhase();
  game->Set_GameState(GAMESTATE_FINISH_INTRO);
  Frames(1);
  game->Set_GameState(GAMESTATE_FINISH_FAIL);
  Frames(1);
  engine::Timeline* timeline = controller->Get_FinisherTimeline();
  EXPECT_EQ(timeline->tag(), 5);
  // Starts at 1 to count the frame that began the release. The limit of 60 ends the loop if the
  // display never hides.
  int frames = 1;
  while (controller->Get_FinisherDisplay()->isVisible() && frames < 60) {
    Frames(1);
    ++frames;
  }
  EXPECT_GT(timeline->currentFrame(), 228);
  // The release begins at frame 210 on the first counted frame, so the 20th stands at 210 + 19 =
  // 229, the first value above 228.
  EXPECT_EQ(frames, 20) << "hidden on the first frame past 228";
  EXPECT_FALSE(controller->Get_FinisherBar()->isVisible());
  EXPECT_FALSE(controller->Get_FinisherBacking()->isVisible());
  EXPECT_TRUE(Shown("panel_attackprogress"));
}

TEST_F(ControllerHud, TheNextHintPutsTheFinisherAway) {
  Build();
  AttackPhase();
  game->Set_GameState(GAMESTATE_FINISH_INTRO);
  Frames(1);
  // Goes straight from the intro to the next hint without a release, so the finisher has to vanish
  // within one frame instead of playing out segment 5.
  game->Set_GameState(GAMESTATE_GAME_READY);
  Frames(1);
  EXPECT_FALSE(controller->Get_FinisherDisplay()->isVisible());
  EXPECT_FALSE(controller->Get_FinisherBar()->isVisible());
  EXPECT_FALSE(controller->Get_FinisherBacking()->isVisible());
  EXPECT_TRUE(Shown("panel_attackprogress"));
}

TEST_F(ControllerHud, APanelWithoutItsWidgetsIsReportedAndTheBattleGoesOn) {
  Build();
  UI_Controller* bare = UI_Controller::create({720, 520});
  engine::Node* empty = engine::Node::create();
  empty->setName("panel_gameui");
  scene->addChild(empty);
  // Drops whatever was reported before, so that the problems checked below come from the empty
  // panel alone.
  assetProblems.clear();
  bare->Set_GameUILayout(empty);
  scene->addChild(bare);
  EXPECT_FALSE(assetProblems.empty());
  for (const std::string& problem : assetProblems)
    EXPECT_EQ(problem.rfind("panel_gameui: ", 0), 0u) << problem;
  RobotInCity();
  // A full energy gauge and a pending recovery give the updates below something to show on widgets
  // that do not exist.
  game->Set_EnergyPoint(3);
  game->Set_Recover(true);
  for (GameState state : {GAMESTATE_ATTACKTEXT, GAMESTATE_FINISH_INTRO, GAMESTATE_FINISH_READY,
                          GAMESTATE_FINISH_FAIL, GAMESTATE_GAME_READY}) {
    game->Set_GameState(state);
    // Called directly rather than through Frames, so that the controller with the empty panel
    // handles each state itself and the fixture's own controller does not act first.
    bare->Update_Orvo();
  }
  EXPECT_EQ(game->Get_BatteryPoint(), 3);
}

}  // namespace
