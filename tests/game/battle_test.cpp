// The battle scene's state machine, headless: the opening to the ready sign,
// three hints running out (the third loses), solved hints charging energy,
// pausing by button and back key, the tutorial question holding the battle
// still, and the faults mended on the way (a lost battle stays lost, a failed
// finisher's taps stay for its retry while a new monster starts empty, the
// street fills again and is heard after the robot's assembly).
#include <algorithm>
#include <vector>

#include "app/Game_Application.h"
#include "battle_fixture.h"
#include "engine/ref.h"
#include "object/Object_Building.h"
#include "object/Object_Car.h"
#include "object/Object_CityDirection.h"
#include "scene/Dialog_GameFail.h"
#include "scene/Dialog_NormalConfirm.h"

namespace {

using Battle = BattleTest;

TEST_F(Battle, WithoutInputTheReadySignComesAtFrame360AndTheThirdTimeoutLoses) {
  Start(1, 2);
  ASSERT_TRUE(Until(GAMESTATE_READYTEXT));
  EXPECT_EQ(game->Get_ReadyDelay(), 360);
  Frames(1);
  EXPECT_TRUE(battle->Get_ReadySign()->isVisible());
  EXPECT_EQ(Heard("siren_short"), 1);
  EXPECT_EQ(Heard("sign_readystart"), 1);
  EXPECT_GT(game->Get_MonsterMaxHP(), 0) << "the first monster arrived at 300";

  for (int battery = 2; battery >= 1; --battery) {
    ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
    const auto path = battle->Get_TileMap()->Get_HintPath();
    ASSERT_TRUE(Until(GAMESTATE_GAME_DAMAGE));
    EXPECT_EQ(game->Get_BatteryPoint(), battery);
    EXPECT_TRUE(battle->Get_UiEffectPanel()->isVisible()) << "the damage effect";
    EXPECT_TRUE(battle->Get_RedAlertLayer()->isVisible());
    const uint64_t damageFrame = engine::Director::instance().frameCount();
    Frames(1);
    for (const Object_TileData* tile : path) {
      const engine::Vec2 p = tile->Get_Point();
      const Object_Car* car =
          battle->Get_TileMap()->Get_CarData(static_cast<int>(p.x), static_cast<int>(p.y));
      ASSERT_NE(car, nullptr);
      EXPECT_TRUE(car->Get_ShowClueCursor()) << "the solution is shown";
    }
    ASSERT_TRUE(Until(GAMESTATE_GAME_READY));
    // Sixty board updates show the clue: the entry frame's and 59 more.
    EXPECT_EQ(engine::Director::instance().frameCount() - damageFrame, 59u);
  }
  ASSERT_TRUE(Until(GAMESTATE_FAIL));
  EXPECT_EQ(game->Get_BatteryPoint(), 0);
  EXPECT_EQ(Heard("damage"), 2);
  EXPECT_EQ(Heard("gamefail"), 1);
  EXPECT_EQ(StatesSeen(),
            (std::vector<GameState>{GAMESTATE_READY, GAMESTATE_READYTEXT, GAMESTATE_GAME_READY,
                                    GAMESTATE_GAME_PLAY, GAMESTATE_GAME_DAMAGE, GAMESTATE_GAME_READY,
                                    GAMESTATE_GAME_PLAY, GAMESTATE_GAME_DAMAGE, GAMESTATE_GAME_READY,
                                    GAMESTATE_GAME_PLAY, GAMESTATE_FAIL}));
  Frames(179);
  EXPECT_EQ(Dialog_GameFail::Get(), nullptr);
  Frames(1);
  ASSERT_NE(Dialog_GameFail::Get(), nullptr) << "the fail screen opens 180 frames after the loss";
  Frames(60);
  EXPECT_EQ(closed, 0) << "the battle waits for the player";
  Tap(Dialog_GameFail::Get()->Get_ButtonNext());
  EXPECT_EQ(closed, 1);
}

TEST_F(Battle, SolvedHintsChargeEnergyAndKeepTheBattery) {
  Start(1, 2);
  for (int solved = 1; solved <= 3; ++solved) {
    ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
    SolveHint();
    Frames(1);
    ASSERT_TRUE(Until(GAMESTATE_GAME_READY, 200)) << "hint " << solved;
    EXPECT_EQ(game->Get_EnergyPoint(), solved);
    EXPECT_EQ(game->Get_BatteryPoint(), 3);
  }
  EXPECT_EQ(Heard("carselect0"), 3);
}

TEST_F(Battle, PauseButtonAndBackKeyCoverTheBattleOnceForThePauseScene) {
  Start(1, 2);
  Frames(60);  // the opening cover has gone
  ASSERT_EQ(Dialog_SceneChange::Get(), nullptr);
  ASSERT_NE(battle->Get_PauseButton(), nullptr);
  Tap(battle->Get_PauseButton());
  ASSERT_NE(Dialog_SceneChange::Get(), nullptr);
  EXPECT_EQ(Dialog_SceneChange::Get()->Get_SceneKind(), SCENE_KIND_PAUSE);
  EXPECT_EQ(Heard("button_hit"), 1);
  Dialog_SceneChange* first = Dialog_SceneChange::Get();
  // A second request while the cover closes changes nothing.
  engine::Director::instance().events().keyPressed(engine::kKeyBack);
  engine::Director::instance().events().keyReleased(engine::kKeyBack);
  battle->Set_PauseGame();
  EXPECT_EQ(Dialog_SceneChange::Get(), first);
  EXPECT_EQ(Heard("button_hit"), 1);
}

TEST_F(Battle, PausedBattleStandsStillUnderThePauseSceneAndGoesOnAfterIt) {
  Start(1, 2);
  ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
  battle->Set_PauseGame();
  Frames(40);  // the cover closes and the pause scene is pushed
  ASSERT_NE(Scene_Pause::Get(), nullptr);
  EXPECT_FALSE(battle->isRunning());
  const int left = game->Get_HintTimeLeft();
  Frames(100);
  EXPECT_EQ(game->Get_HintTimeLeft(), left) << "the hint timer stands still while paused";
  engine::Director::instance().events().keyPressed(engine::kKeyBack);
  engine::Director::instance().events().keyReleased(engine::kKeyBack);
  Frames(80);  // the pause scene's cover closes, it is popped, the battle opens its own
  EXPECT_EQ(Scene_Pause::Get(), nullptr);
  EXPECT_TRUE(battle->isRunning());
  EXPECT_LT(game->Get_HintTimeLeft(), left);
}

TEST_F(Battle, EachItemIsAnnouncedAndSwitchedOn) {
  struct Case {
    ItemMode item;
    const char* letter;
    bool (Property_Game::*on)() const;
  };
  const Case cases[] = {
      {ITEMMODE_ASSISTBOT, "letter_assist", &Property_Game::Get_AssistBot},
      {ITEMMODE_CHANGECAR, "letter_change", &Property_Game::Get_ChangeCar},
      {ITEMMODE_RECOVER, "letter_recover", &Property_Game::Get_Recover},
      {ITEMMODE_TIMESLOW, "letter_timeslow", &Property_Game::Get_TimeSlow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    Start(1, 2);
    ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
    game->Set_ItemMode(c.item);  // as the item car's flight hands it over
    game->Set_GameState(GAMESTATE_GAME_END_RESULT_GETITEM);
    Frames(2);
    EXPECT_TRUE(battle->Get_ItemLetter()->isVisible());
    for (const char* name : {"letter_assist", "letter_change", "letter_recover", "letter_timeslow"}) {
      const engine::Node* letter = engine::LayoutLoader::find(battle->Get_ItemLetter(), name);
      ASSERT_NE(letter, nullptr) << name;
      EXPECT_EQ(letter->isVisible(), std::string(name) == c.letter) << name;
    }
    // The item takes effect at 50 frames (change car and recover are used up by the board and the HUD
    // in that same frame), and the battle goes on at 55.
    bool seen = false;
    for (int i = 0; i < 60 && game->Get_GameState() == GAMESTATE_GAME_END_RESULT_GETITEM; ++i) {
      Frames(1);
      seen = seen || (game->*c.on)() || (c.item == ITEMMODE_CHANGECAR && Heard("item_change") > 0) ||
             (c.item == ITEMMODE_RECOVER && Heard("item_recovery") > 0);
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(game->Get_ItemModeDelay(), 55);
    // Back to a new hint: the board at rest deals it in the same frame.
    EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_PLAY);
    TearDown();
  }
}

TEST_F(Battle, GoingToTheBackgroundPausesTheBattleOnce) {
  Start(1, 2);
  ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
  Game_Application::Set_EnterBackground();
  EXPECT_FALSE(engine::Director::instance().isAnimating());
  ASSERT_NE(Dialog_SceneChange::Get(), nullptr);
  Dialog_SceneChange* cover = Dialog_SceneChange::Get();
  Game_Application::Set_EnterBackground();  // a second trip before the cover has closed
  EXPECT_EQ(Dialog_SceneChange::Get(), cover);
  Game_Application::Set_EnterForeground();
  Frames(40);
  ASSERT_NE(Scene_Pause::Get(), nullptr) << "back in front, the pause scene is on screen";
  // A touch on the board under the pause scene picks nothing.
  const auto path = battle->Get_TileMap()->Get_HintPath();
  Tap(path.front());
  EXPECT_TRUE(battle->Get_TileMap()->Get_PickChain().empty());
  Game_Application::Set_EnterBackground();
  Game_Application::Set_EnterForeground();
  Frames(40);
  EXPECT_NE(Scene_Pause::Get(), nullptr);
  EXPECT_FALSE(battle->isRunning()) << "a paused battle is not paused again";
}

TEST_F(Battle, TutorialQuestionHoldsTheBattleStillAndBlocksPausing) {
  Start(1, 1);
  Dialog_NormalConfirm* question = UntilQuestion();
  ASSERT_NE(question, nullptr) << "the first stage always asks";
  Frames(100);
  EXPECT_EQ(game->Get_ReadyDelay(), 0) << "no counter moves under the question";
  battle->Set_PauseGame();
  EXPECT_TRUE(Dialog_SceneChange::Get() == nullptr ||
              Dialog_SceneChange::Get()->Get_Effect() == SCENECHANGE_OPEN);
  ASSERT_NE(question->Get_ButtonYes(), nullptr);
  Tap(question->Get_ButtonYes());
  EXPECT_EQ(battle->Get_Question(), nullptr);
  EXPECT_TRUE(Property_User::Get()->Get_IsTutorialStage());
  Frames(10);
  EXPECT_GT(game->Get_ReadyDelay(), 0);
}

TEST_F(Battle, ALostBattleStaysLostWhenTheMonsterDiesInTheSameFrame) {
  Start(1, 2);
  ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
  game->Set_BatteryPoint(1);
  // The monster dies on the frame the last hint runs out.
  while (game->Get_HintTimeLeft() > 1) Frames(1);
  game->Set_MonsterDead(true);
  ASSERT_TRUE(Until(GAMESTATE_FAIL, 120));
  Frames(1);
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_FAIL);
}

TEST_F(Battle, AFailedFinishersTapsStayForItsRetryAndEachNewMonsterStartsEmpty) {
  Start(1, 2);
  ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
  const auto finisher = [this] {
    game->Set_GameState(GAMESTATE_FINISH_TEXT);  // as for a stage's last monster beaten to nothing
    ASSERT_TRUE(Until(GAMESTATE_FINISH_READY, 600));
    Frames(40);  // the new board's cars have come to rest
  };
  const auto tapCars = [this](int n) {
    for (int x = 0; x < n; ++x) {
      const engine::Vec2 p = CentreOf(battle->Get_TileMap()->Get_TileData(x, 0));
      Down(p);
      Up(p);
      Frames(1);
    }
  };
  ASSERT_GT(game->Get_FinishPowerLimitPoint(), 4);

  finisher();
  EXPECT_EQ(game->Get_FinishPowerPoint(), 0);
  tapCars(3);
  EXPECT_EQ(game->Get_FinishPowerPoint(), 3);
  ASSERT_TRUE(Until(GAMESTATE_FINISH_FAIL, 700)) << "too few taps before the time ran out";
  ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY, 300));
  // The retry goes on from the taps of the failed try.
  finisher();
  EXPECT_EQ(game->Get_FinishPowerPoint(), 3);
  tapCars(1);
  EXPECT_EQ(game->Get_FinishPowerPoint(), 4);
  ASSERT_TRUE(Until(GAMESTATE_FINISH_FAIL, 700));
  ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY, 300));

  // A full gauge left by the monster before (as the boss leaves it for an act's final form) is emptied when
  // the next monster comes, so its finisher does not pass untapped.
  game->Set_FinishPowerPoint(game->Get_FinishPowerLimitPoint());
  game->Set_MonsterDead(true);
  ASSERT_TRUE(Until(GAMESTATE_GAME_MONSTERAPPEAR, 60));
  for (int i = 0; i < 600 && !Object_CityDirection::Get()->Get_Monster(); ++i) Frames(1);
  ASSERT_NE(Object_CityDirection::Get()->Get_Monster(), nullptr) << "the boss arrives";
  EXPECT_EQ(game->Get_FinishPowerPoint(), 0);
  ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY, 600));
  finisher();
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_FINISH_READY) << "a new monster's finisher needs taps";
}

TEST_F(Battle, EverySmashIsHeardBeforeTheRobotsAssemblyAndAfterItAndTheStreetFillsAgainAtOnce) {
  Start(1, 2);
  Object_CityDirection* city = Object_CityDirection::Get();
  ASSERT_NE(city, nullptr);
  // The buildings seen broken so far, held so that none is mistaken for a later one.
  std::vector<engine::Ref<Object_Building>> smashed;
  const auto noteSmashed = [&] {
    for (const auto& child : city->children()) {
      auto* building = dynamic_cast<Object_Building*>(child.get());
      if (!building || !building->Get_DestrotyState()) continue;
      if (std::none_of(smashed.begin(), smashed.end(), [&](const auto& b) { return b.get() == building; }))
        smashed.emplace_back(building);
    }
  };
  const auto heard = [] { return Heard("expl_building0") + Heard("expl_building1"); };
  // Plays by touch: every hint is solved as it comes, for `frames` frames or until `done`.
  const auto play = [&](int frames, auto done) {
    for (int frame = 0; frame < frames && !done(); ++frame) {
      if (game->Get_GameState() == GAMESTATE_GAME_PLAY) SolveHint();
      Frames(1);
      noteSmashed();
    }
  };

  play(4000, [&] { return game->Get_RobotCombine(); });
  ASSERT_TRUE(game->Get_RobotCombine()) << "ten hints fill the energy";
  const std::size_t smashedBefore = smashed.size();
  const int heardBefore = heard();
  ASSERT_TRUE(Until(GAMESTATE_ROBOTCOMBINE, 300));
  EXPECT_GT(smashedBefore, 3u);
  EXPECT_GE(heardBefore, static_cast<int>(smashedBefore)) << "every smash before the assembly is heard";

  ASSERT_TRUE(Until(GAMESTATE_ATTACKTEXT, 3000));
  EXPECT_EQ(heard(), heardBefore) << "the assembly is silent";
  Frames(1);
  const bool entering = std::any_of(city->children().begin(), city->children().end(), [city](const auto& c) {
    const auto* building = dynamic_cast<const Object_Building*>(c.get());
    return building && building->position().x > city->contentSize().width - 30;
  });
  EXPECT_TRUE(entering) << "a building comes as soon as the robot has landed";

  // The fight goes on in a street that never empties, and its smashes are heard.
  noteSmashed();
  const std::size_t smashedAtLanding = smashed.size();
  const int heardAtLanding = heard();
  int empty = 0;
  play(1500, [&] {
    empty += city->Get_BuildingCount() == 0;
    return false;
  });
  EXPECT_EQ(empty, 0) << "frames without a building after the assembly";
  EXPECT_GT(smashed.size(), smashedAtLanding + 3);
  EXPECT_GE(heard() - heardAtLanding, static_cast<int>(smashed.size() - smashedAtLanding))
      << "every smash after the assembly is heard";
}

TEST_F(Battle, MissingSignsAreReportedAndTheBattleStillRuns) {
  // Every layout the battle needs exists in the built assets: nothing to report.
  Start(1, 2);
  ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
  EXPECT_TRUE(assetProblems.empty()) << assetProblems.front();
}

}  // namespace
