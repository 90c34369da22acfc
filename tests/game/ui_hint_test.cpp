// The hint strip over the real battle layout: the car row and how it empties,
// the time bar's grades, pictures and the finisher timer, the monster icons and
// the survival count, the enemy's hit points, and the state it chooses once the
// flying cars have been shown leaving.
#include <algorithm>
#include <filesystem>

#include "engine/sprite.h"
#include "engine/text.h"
#include "game/hud_fixture.h"
#include "object/Effect_ActionObject.h"
#include "property/Property_Global.h"

namespace {

constexpr float kCarWidth = 180 * UI_Hint::kCarScale;

class HintHud : public HudTest {
 protected:
  /// A new hint in play, shown after one frame.
  void NewHint(const std::vector<Index_Car>& cars) {
    game->Set_Hint(cars);
    Frames(1);
  }
  /// The board's part of a solved pick: one hint entry gone per car that left.
  void CarLeaves() {
    game->Set_RemoveHint(false);
    Frames(1);
  }
  /// Plays the finisher window with `left` frames of `limit` to go, as the HUD sees it after one frame.
  void FinisherTimeLeft(int left, int limit) {
    game->Set_TimeLimitMaxFinish(limit);
    game->Set_TimeLimitFinish(left + 1);  // the state's update counts one down first
    Frames(1);
  }
  int BarTag() const { return hint->Get_HintTimeBar()->tag(); }
  /// The defeat stamp of icon i shows once its timeline has played.
  float StampOpacity(std::size_t i) const {
    return engine::LayoutLoader::find(hint->Get_MonsterIcons()[i], "monster_ico_defeat")->opacity();
  }
};

TEST_F(HintHud, ANewHintIsARowOfCarsCentredAboveTheTimeBar) {
  Build();
  NewHint({INDEX_CAR_1, INDEX_CAR_2, INDEX_CAR_3});
  const auto& pictures = hint->Get_HintPictures();
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(hint->Get_DisplayedHint(), (std::vector<Index_Car>{INDEX_CAR_1, INDEX_CAR_2, INDEX_CAR_3}));
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_FLOAT_EQ(pictures[i]->position().x, kCarWidth * static_cast<float>(i));
    EXPECT_EQ(pictures[i]->parent(), hint->Get_HintLayer());
  }
  const engine::Node* layer = hint->Get_HintLayer();
  const engine::Size hud = hintPanel->contentSize();
  EXPECT_FLOAT_EQ(layer->position().x + layer->contentSize().width / 2, hud.width / 2);
  // The row's middle sits above the bar, which runs at half the strip's height.
  const float rowMiddle = layer->position().y + pictures[0]->position().y;
  EXPECT_FLOAT_EQ(hint->Get_HintTimeBar()->position().y, hud.height / 2);
  EXPECT_FLOAT_EQ(rowMiddle - hud.height / 2, UI_Hint::kRowLift);
  EXPECT_FLOAT_EQ(hint->Get_HintTimeBar()->position().x, UI_Hint::kBarX);
  // Five cars still fit the strip.
  NewHint({INDEX_CAR_1, INDEX_CAR_2, INDEX_CAR_3, INDEX_CAR_4, INDEX_CAR_5});
  EXPECT_GE(hint->Get_HintLayer()->position().x, 0);
  EXPECT_LE(hint->Get_HintLayer()->position().x + 5 * kCarWidth, hud.width);
}

TEST_F(HintHud, ASolvedPickEmptiesTheRowInTheOrderTheCarsFly) {
  struct Case {
    GameState state;
    std::vector<Index_Car> after1, after2;
  };
  const Case cases[] = {
      {GAMESTATE_GAME_END, {INDEX_CAR_2, INDEX_CAR_3}, {INDEX_CAR_3}},
      {GAMESTATE_GAME_END_REVERSE, {INDEX_CAR_1, INDEX_CAR_2}, {INDEX_CAR_1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Build();
    NewHint({INDEX_CAR_1, INDEX_CAR_2, INDEX_CAR_3});
    const float rowY = hint->Get_HintPictures()[0]->position().y;
    const engine::Vec2 leaving = c.state == GAMESTATE_GAME_END ? hint->Get_HintPictures()[0]->position()
                                                               : hint->Get_HintPictures()[2]->position();
    game->Set_GameState(c.state);
    Frames(1);
    EXPECT_EQ(hint->Get_HintPictures().size(), 3u) << "nothing leaves before a car does";
    CarLeaves();
    EXPECT_EQ(hint->Get_DisplayedHint(), c.after1);
    ASSERT_EQ(hint->Get_GearEffects().size(), 1u);
    // The gear plays at the centre of the picture that left, in the row's place.
    EXPECT_FLOAT_EQ(hint->Get_GearEffects()[0]->position().x, leaving.x + kCarWidth / 2);
    EXPECT_FLOAT_EQ(hint->Get_GearEffects()[0]->position().y, rowY);
    EXPECT_EQ(hint->Get_EffectLayer()->position(), hint->Get_HintLayer()->position());
    Frames(9);
    CarLeaves();
    EXPECT_EQ(hint->Get_DisplayedHint(), c.after2);
    Frames(9);
    CarLeaves();
    EXPECT_TRUE(hint->Get_HintPictures().empty());
    EXPECT_EQ(hint->Get_HintLayer()->childCount(), 0u);
    Frames(30);
    EXPECT_TRUE(hint->Get_GearEffects().empty()) << "spent gears are removed";
    EXPECT_EQ(hint->Get_EffectLayer()->childCount(), 0u);
  }
}

TEST_F(HintHud, AnItemPickClearsTheRowAtOnceWithGearsUnlessTimeIsSlow) {
  for (bool slow : {false, true}) {
    SCOPED_TRACE(slow ? "time slow" : "normal time");
    Build();
    game->Set_TimeSlow(slow);
    NewHint({INDEX_CAR_1, INDEX_CAR_2, INDEX_CAR_3});
    game->Set_GameState(GAMESTATE_GAME_END_ITEM);
    CarLeaves();
    EXPECT_TRUE(hint->Get_HintPictures().empty());
    EXPECT_EQ(hint->Get_GearEffects().size(), slow ? 0u : 3u);
  }
}

// The grades are whole percents (0 to 24, 25 to 74, 75 to 100); a percent
// between them, such as 74.67 of a 300-frame hint, keeps the picture it had.
TEST_F(HintHud, TheTimeBarTakesTheGradeOfWhatItShowedAFrameBefore) {
  Build();
  NewHint({INDEX_CAR_1});
  EXPECT_EQ(BarTag(), 2) << "a full bar is green";
  // Run the timer down to the first frame at 74 or less: still green then, yellow one frame later.
  while (game->Get_HintTimePercentage() > 74) Frames(1);
  EXPECT_LE(hint->Get_HintTimeBar()->percent(), 74);
  EXPECT_EQ(BarTag(), 2);
  Frames(1);
  EXPECT_EQ(BarTag(), 1);
  EXPECT_EQ(hint->Get_HintTimeBar()->texture(), engine::TextureCache::shared().get(UI_Hint::kBarImages[1]));
  while (game->Get_HintTimePercentage() > 24) Frames(1);
  EXPECT_EQ(BarTag(), 1);
  Frames(1);
  EXPECT_EQ(BarTag(), 0);
  // The bar empties with the timer.
  EXPECT_FLOAT_EQ(hint->Get_HintTimeBar()->percent(), game->Get_HintTimePercentage());
}

TEST_F(HintHud, TimeSlowShowsItsOwnPictureWhateverTheTimeLeft) {
  Build();
  game->Set_TimeSlow(true);
  NewHint({INDEX_CAR_1});
  EXPECT_EQ(BarTag(), UI_Hint::kBarTagSlow);
  while (game->Get_HintTimePercentage() >= 20) Frames(1);
  Frames(1);
  EXPECT_EQ(BarTag(), UI_Hint::kBarTagSlow);
  game->Set_TimeSlow(false);
  Frames(1);
  EXPECT_EQ(BarTag(), 0) << "back to the grade once the item is over";
}

TEST_F(HintHud, TheFinisherBarIsGradedByTheTimeLeftOnTheSameFrame) {
  struct Case {
    int left, limit, tag;
  };
  // 24.5 lies between two grades and keeps the picture before it (yellow, from 25).
  const Case cases[] = {{100, 100, 2}, {75, 100, 2}, {74, 100, 1}, {25, 100, 1},
                        {49, 200, 1},  {24, 100, 0}, {0, 100, 0},  {150, 200, 2}};
  Build();
  game->Set_GameState(GAMESTATE_FINISH_READY);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " of " << c.limit);
    FinisherTimeLeft(c.left, c.limit);
    EXPECT_EQ(hint->Get_FinishBar()->tag(), c.tag);
    EXPECT_FLOAT_EQ(hint->Get_FinishBar()->percent(),
                    100.0f * static_cast<float>(c.left) / static_cast<float>(c.limit));
  }
}

TEST_F(HintHud, TheFinisherIntroClearsTheRowAndFillsTheFinisherBarIn20Frames) {
  Build();
  NewHint({INDEX_CAR_1, INDEX_CAR_2});
  game->Set_MonsterDamage(100);  // the last monster has no hit points left
  game->Set_GameState(GAMESTATE_FINISH_INTRO);
  Frames(1);
  EXPECT_TRUE(hint->Get_HintPictures().empty());
  EXPECT_FALSE(hint->Get_HintTimeBar()->isVisible());
  EXPECT_TRUE(hint->Get_FinishBar()->isVisible());
  EXPECT_EQ(hint->Get_FinishBar()->percent(), 5);
  Frames(19);
  EXPECT_EQ(hint->Get_FinishBar()->percent(), 100);
  EXPECT_EQ(hint->Get_FinishBar()->tag(), 2);
  Frames(5);
  EXPECT_EQ(hint->Get_FinishBar()->percent(), 100) << "held at full";
  game->Set_GameState(GAMESTATE_FINISH_FAIL);
  Frames(1);
  EXPECT_FALSE(hint->Get_FinishBar()->isVisible());
  EXPECT_EQ(hint->Get_FinishBar()->percent(), 0);
}

TEST_F(HintHud, TheRowAndTimeBarHideWhileTheMonsterHasNoHitPoints) {
  Build();
  NewHint({INDEX_CAR_1});
  game->Set_MonsterDamage(100);
  Frames(1);
  EXPECT_FALSE(hint->Get_HintLayer()->isVisible());
  EXPECT_FALSE(hint->Get_HintTimeBar()->isVisible());
  // A new monster brings them back, though not while it is still walking in.
  game->Set_MonsterHP(80);
  game->Set_GameState(GAMESTATE_GAME_MONSTERAPPEAR);
  Frames(1);
  EXPECT_FALSE(hint->Get_HintLayer()->isVisible());
  game->Set_GameState(GAMESTATE_GAME_READY);
  Frames(1);
  EXPECT_TRUE(hint->Get_HintLayer()->isVisible());
  EXPECT_TRUE(hint->Get_HintTimeBar()->isVisible());
}

TEST_F(HintHud, TheEnemyBarShowsTheMonstersHitPointsExceptDuringTheAssembly) {
  Build();
  ASSERT_NE(hint->Get_MonsterHpBar(), nullptr);
  game->Set_MonsterDamage(36);
  Frames(1);
  EXPECT_FLOAT_EQ(hint->Get_MonsterHpBar()->percent(), 64);
  game->Set_GameState(GAMESTATE_ROBOTCOMBINE);
  game->Set_MonsterDamage(14);
  Frames(1);
  EXPECT_FLOAT_EQ(hint->Get_MonsterHpBar()->percent(), 64);
  EXPECT_TRUE(assetProblems.empty()) << assetProblems.front();
}

TEST_F(HintHud, AHintPanelWithoutTheEnemyBarIsReportedAndThePlayGoesOn) {
  Build();
  hint->Set_MonsterHpLayout(engine::Node::create());
  ASSERT_EQ(assetProblems.size(), 1u);
  EXPECT_NE(assetProblems[0].find("progressbar_enemy_life"), std::string::npos);
  NewHint({INDEX_CAR_1});
  EXPECT_EQ(hint->Get_HintPictures().size(), 1u);
}

TEST_F(HintHud, ACarPictureTheRowLacksIsReportedOnceAndTheRowStillShowsTheHint) {
  Build();
  const std::filesystem::path empty = std::filesystem::path(::testing::TempDir()) / "hint_hud_no_pictures";
  std::filesystem::create_directories(empty);
  engine::Files::setAssetRoot(empty);  // its caches go with the old root
  NewHint({INDEX_CAR_1, INDEX_CAR_2, INDEX_CAR_1});
  NewHint({INDEX_CAR_2});
  EXPECT_EQ(hint->Get_HintPictures().size(), 1u);
  for (const char* picture : {"Image/Car/object_car0.png", "Image/Car/object_car1.png"}) {
    EXPECT_EQ(std::count_if(assetProblems.begin(), assetProblems.end(),
                            [picture](const std::string& message) { return message.rfind(picture, 0) == 0; }),
              1)
        << picture;
  }
  engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
}

TEST_F(HintHud, MonsterIconsEndAt676WithTheMarkerOfTheirType) {
  Build({0, 10, 2});  // types 0, 1, 0
  const auto& icons = hint->Get_MonsterIcons();
  ASSERT_EQ(icons.size(), 3u);
  const float xs[3] = {596, 636, 676};
  const bool big[3] = {true, false, true};
  for (std::size_t i = 0; i < icons.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(icons[i]->position().x, xs[i]);
    EXPECT_FLOAT_EQ(icons[i]->position().y, -75);
    EXPECT_EQ(engine::LayoutLoader::find(icons[i], "monster_ico_big")->isVisible(), big[i]);
    EXPECT_EQ(engine::LayoutLoader::find(icons[i], "monster_ico_small")->isVisible(), !big[i]);
    EXPECT_EQ(StampOpacity(i), 0) << "no monster is defeated yet";
  }
  EXPECT_EQ(hint->Get_KillCountText(), nullptr);
}

// The list of monsters to come against the icons still waiting: only a shorter
// list marks icons, one per frame, leftmost first. The last stage drops the
// boss's icon and then appends the final monster, which has none; that and any
// other monster added later must leave the icons (and the strip) alone.
TEST_F(HintHud, MonsterIconsMarkOnlyMonstersGoneFromTheList) {
  struct Case {
    const char* name;
    std::vector<int> monsters;
    int defeated;               // heads removed from the list, a frame apart
    std::vector<int> added;     // then appended
    std::vector<bool> stamped;  // per icon, after the timelines have played
  };
  const Case cases[] = {
      {"first of three", {0, 1, 2}, 1, {}, {true, false, false}},
      {"all of three", {0, 1, 2}, 3, {}, {true, true, true}},
      {"last stage: boss gone, final monster appended", {0, 1}, 2, {39}, {true, true}},
      {"a monster appended while icons wait", {0, 1}, 0, {3}, {false, false}},
      {"appended after a defeat", {0, 1, 2}, 1, {3, 4}, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.monsters);
    for (int i = 0; i < c.defeated; ++i) {
      game->Set_GameState(GAMESTATE_GAME_MONSTERAPPEAR);  // removes the head of the list
      Frames(1);
    }
    for (int monster : c.added) game->Set_AddMonster(monster);
    Frames(60);
    const std::size_t stampedCount =
        static_cast<std::size_t>(std::count(c.stamped.begin(), c.stamped.end(), true));
    EXPECT_EQ(hint->Get_MonsterIconsWaiting(), c.monsters.size() - stampedCount);
    for (std::size_t i = 0; i < c.stamped.size(); ++i) {
      EXPECT_EQ(StampOpacity(i), c.stamped[i] ? 255 : 0) << "icon " << i;
    }
    NewHint({INDEX_CAR_1});
    EXPECT_EQ(hint->Get_HintPictures().size(), 1u) << "the strip carries on";
  }
}

TEST_F(HintHud, SurvivalShowsTheKillCountInsteadOfIcons) {
  Build({0, 1}, true);
  EXPECT_TRUE(hint->Get_MonsterIcons().empty());
  ASSERT_NE(hint->Get_KillCountText(), nullptr);
  EXPECT_EQ(hint->Get_KillCountText()->string(), "0");
  game->Set_AddMonsterKillCount();
  game->Set_AddMonsterKillCount();
  game->Set_GameState(GAMESTATE_GAME_MONSTERAPPEAR);
  Frames(1);
  EXPECT_EQ(hint->Get_KillCountText()->string(), "2");
  EXPECT_EQ(hint->Get_KillCountShadow()->string(), "2");
  EXPECT_FLOAT_EQ(hint->Get_KillCountText()->position().x, 676);
  EXPECT_FLOAT_EQ(hint->Get_KillCountText()->position().y, -75);
  EXPECT_LT(hint->Get_KillCountShadow()->orderOfArrival(), hint->Get_KillCountText()->orderOfArrival())
      << "the shadow is drawn below the count";
}

TEST_F(HintHud, AfterTheFlyingCarsTheStripChoosesTheNextState) {
  struct Case {
    const char* name;
    bool combine, appear;
    int skillCharges;  // times the energy limit is reached once the robot stands
    bool tutorial;
    GameState next;
    TutorialStep step;
  };
  const Case cases[] = {
      {"energy first full: assembly", true, false, 0, false, GAMESTATE_ROBOTCOMBINE, TUTORIALSTEP_THIRDHINT},
      {"assembly in the tutorial", true, false, 0, true, GAMESTATE_ROBOTCOMBINE, TUTORIALSTEP_ROBOTCOMBINE},
      {"not yet full", false, false, 0, true, GAMESTATE_GAME_READY, TUTORIALSTEP_THIRDHINT},
      {"robot stands, skill attack due", true, true, 3, false, GAMESTATE_ROBOTATTACK_START,
       TUTORIALSTEP_THIRDHINT},
      {"robot stands, no skill attack", true, true, 2, false, GAMESTATE_GAME_READY, TUTORIALSTEP_THIRDHINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    Property_User::Get()->Set_TutorialStage(c.tutorial);
    game->Set_TutorialStep(TUTORIALSTEP_THIRDHINT);
    game->Set_RobotCombine(c.combine);
    if (c.appear) game->Set_RobotAppear(true);
    for (int i = 0; i < c.skillCharges; ++i) game->Set_EnergyPoint(game->Get_EnergyLimit());
    Effect_Sound::Get()->PlayMusic(MUSIC_ROBOTBATTLE, true);
    // A gear still playing holds the state until it is gone.
    hint->Set_AddGetGearEffect(EFFECTACTION_GEARGET_NOT, 100, 25);
    game->Set_GameState(GAMESTATE_GAME_END_CARFLY);
    Frames(1);
    EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_END_CARFLY);
    for (int i = 0; i < 60 && game->Get_GameState() == GAMESTATE_GAME_END_CARFLY; ++i) Frames(1);
    EXPECT_EQ(game->Get_GameState(), c.next);
    EXPECT_TRUE(hint->Get_GearEffects().empty());
    EXPECT_EQ(game->Get_TutorialStep(), c.step);
    EXPECT_EQ(game->Get_OnTutorial(), c.step == TUTORIALSTEP_ROBOTCOMBINE);
    EXPECT_EQ(Effect_Sound::Get()->Get_FadingOut(), c.next == GAMESTATE_ROBOTCOMBINE)
        << "the music fades for the assembly";
  }
}

TEST_F(HintHud, OnDefeatTheRowIsEmptied) {
  Build();
  NewHint({INDEX_CAR_1, INDEX_CAR_2});
  game->Set_GameState(GAMESTATE_FAIL);
  Frames(1);
  EXPECT_TRUE(hint->Get_HintPictures().empty());
  EXPECT_EQ(hint->Get_HintLayer()->childCount(), 0u);
}

}  // namespace
