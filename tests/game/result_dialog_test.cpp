// The end of a battle, headless: a clear grants its experience (one level at
// most), its new parts and its record and saves them the moment it is won;
// its dialog's gauge ends on what was stored; the next button leads to the
// right stage; a loss saves nothing; a survival run keeps a new best and tells
// the leaderboard; the back key, the music on the way out and the close of an
// act. Saves are checked by reading the store back into a fresh profile, as
// the next start would.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/files.h"
#include "engine/host.h"
#include "engine/layout.h"
#include "game/battle_fixture.h"
#include "scene/Dialog_GameClear.h"
#include "scene/Dialog_GameFail.h"
#include "scene/Dialog_GetParts.h"
#include "scene/Dialog_GetSkill.h"
#include "scene/Dialog_SurvivalEnd.h"
#include "scene/Scene_Logo.h"
#include "scene/Scene_StageSelect.h"

namespace {

// Remembers every host call with an int argument.
class RecordingHost : public engine::Host {
 public:
  void callVoid(std::string_view, std::string_view) override {}
  void callVoidInt(std::string_view method, std::string_view, int arg) override {
    calls.emplace_back(std::string(method), arg);
  }
  bool callBool(std::string_view, std::string_view) override { return false; }
  // In call order, so back() is the latest one. Tests that loop over cases clear it, as the host
  // lives as long as the fixture.
  std::vector<std::pair<std::string, int>> calls;
};

// Where quitting from the pause scene leads, and an act's movie.
class Scene_TitleStandIn : public Scene_Instance<Scene_TitleStandIn> {};
// Plain scenes in place of the title and the movies: a test only has to see that Get() finds one,
// not to run what the real scene does.
class Scene_MovieStandIn : public Scene_Instance<Scene_MovieStandIn> {};

// The fixture drives battles frame by frame and reads the outcome from the dialog on screen, the
// property singletons, the reloaded store and the host's calls. `closed` counts closings as long
// as the fixture's close handler is set; a test that sets the handler to null lets the battle take
// the game's own way out.
class Result : public BattleTest {
 protected:
  void SetUp() override { engine::setHost(&host); }
  void TearDown() override {
    // The host is a member and goes with the fixture, so the engine has to let go of its address.
    engine::setHost(nullptr);
    BattleTest::TearDown();
  }

  // A battle on a new player's profile, as a first start makes it.
  void StartNew(int act, int stage) {
    // Tests run several battles in one loop, and each counts its own closings.
    closed = 0;
    Start(act, stage);
    // Start begins on a fresh store and profile, so the new player's values can only be set after
    // it.
    Property_User::Get()->Set_NewProfile();
  }
  // A battle of act 1 whose profile stands at `level` with `exp`, and the
  // stages before `stage` cleared.
  void StartAt(int stage, int level, int exp) {
    StartNew(1, stage);
    Property_User* user = Property_User::Get();
    user->Set_Level(level);
    user->Set_Exp(exp);
    // With the earlier stages cleared, a win here is a first clear unless the test adds the stage
    // itself.
    for (int s = 1; s < stage; ++s) user->Add_ClearStage(1, s, 3);
  }
  // The last monster gone: the state machine declares the clear in the next frame.
  void WinNow() {
    ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
    game->Set_Monster({game->Get_NextMonster()});
    game->Set_GameState(GAMESTATE_GAME_MONSTERAPPEAR);
    // One frame lets the state machine see the change. The waits that follow count from this win:
    // 210 more frames bring the clear dialog.
    Frames(1);
    ASSERT_EQ(game->Get_GameState(), GAMESTATE_CLEAR);
  }
  // What the store holds, loaded into a fresh profile as the next start would.
  static Property_User* StoredProfile() {
    // Clear throws the live profile away, so what Load_Data finds can only come from the store.
    // Profile pointers taken before this must not be used afterwards.
    Property_User::Clear();
    Property_User* user = Property_User::Get();
    user->Load_Data();
    return user;
  }
  static bool Stored() {
    return !engine::KeyValueStore::shared().getString(Property_User::kStoreKey).empty();
  }
  static void BackKey() {
    engine::Director::instance().events().keyPressed(engine::kKeyBack);
    engine::Director::instance().events().keyReleased(engine::kKeyBack);
  }
  int HostCalls(const std::string& method) const {
    int n = 0;
    for (const auto& call : host.calls) n += call.first == method;
    return n;
  }

  RecordingHost host;
};

TEST_F(Result, AClearIsSavedWhenWonAndItsDialogShowsWhatWasStored) {
  struct Case {
    const char* what;
    int stage, level, exp;  // the stage's experience: 1-2 gives 110, 1-3 gives 130
    int levelAfter, expStored;
    bool newSkill;
    const char* levelShown;
    const char* caption;
    float gauge;  // percent, once the gauge has filled
  };
  // A win grants the stage's experience and takes off the requirement once at most. Level 1 needs
  // 100: 95 + 130 = 225 leaves 125, above the 120 of level 2, yet the level stays 2 and the gauge
  // stands at 100. At level 2, 7 + 110 = 117 falls short and 10 + 110 = 120 is enough, leaving 0.
  // Reaching level 30 stores 0, and at level 30 the experience stays as it was.
  const Case cases[] = {
      {"short of the requirement", 2, 2, 7, 2, 117, false, "2", "EXP + 110", 117.0f / 120 * 100},
      {"exactly the requirement", 2, 2, 10, 3, 0, false, "3", "LEVEL UP!!!", 0},
      {"beyond two requirements", 3, 1, 95, 2, 125, false, "2", "LEVEL UP!!!", 100},
      {"into a new skill", 3, 3, 0, 4, 0, true, "4", "LEVEL UP!!!", 0},
      {"up to the top level", 3, 29, 6300, 30, 0, false, "MAX", "LEVEL MAX!", 100},
      {"at the top level", 3, 30, 55, 30, 55, false, "MAX", "LEVEL MAX!", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAt(c.stage, c.level, c.exp);
    WinNow();
    // The flag is set by the win itself, long before the dialog opens.
    EXPECT_EQ(Property_User::Get()->Get_GetNewSkill(), c.newSkill);
    Frames(209);
    EXPECT_EQ(Dialog_GameClear::Get(), nullptr) << "the dialog comes later";
    Frames(1);
    Dialog_GameClear* dialog = Dialog_GameClear::Get();
    ASSERT_NE(dialog, nullptr) << "the clear dialog opens 210 frames after the win";
    Frames(60);
    EXPECT_EQ(dialog->Get_LevelNumber()->string(), c.levelShown);
    EXPECT_EQ(dialog->Get_Caption()->string(), c.caption);
    EXPECT_NEAR(dialog->Get_ExpGauge()->percent(), c.gauge, 0.01);
    EXPECT_EQ(dialog->opacity(), Dialog_GameClear::kDimOpacity);

    // Read last, since it replaces the live profile the battle was won on.
    const Property_User* stored = StoredProfile();
    EXPECT_EQ(stored->Get_Level(), c.levelAfter);
    EXPECT_EQ(stored->Get_Exp(), c.expStored);
    EXPECT_TRUE(stored->Get_IsClearStage(1, c.stage));
    EXPECT_EQ(stored->Get_ClearStage(1, c.stage)->Get_StarCount(), 3);
  }
}

TEST_F(Result, TheGaugeFillsInThirtyFramesAndTurnsOverOnlyForALevelGained) {
  struct Case {
    const char* what;
    Game_ClearResult clear;
    float endGauge;
    const char* endCaption;
    const char* endLevel;
  };
  Game_ClearResult shortOf;  // 97 toward 100: a full-looking gauge, no level
  shortOf.maxLevel = 30;
  shortOf.levelBefore = shortOf.levelAfter = 1;
  shortOf.stageExp = 97;
  shortOf.expAfter = 97;
  shortOf.reqExpBefore = shortOf.reqExpAfter = 100;
  // Copies shortOf and changes what a gained level changes: 90 + 30 = 120, less the 100 required,
  // leaves 20 of the next 120, a gauge of about 16.7 percent.
  Game_ClearResult levelUp = shortOf;  // 90 + 30 toward 100, then 20 toward 120
  levelUp.levelAfter = 2;
  levelUp.levelUp = true;
  levelUp.expBefore = 90;
  levelUp.stageExp = 30;
  levelUp.expAfter = 20;
  levelUp.reqExpAfter = 120;
  const Case cases[] = {
      {"97 toward 100", shortOf, 97, "EXP + 97", "1"},
      {"a level gained", levelUp, 20.0f / 120 * 100, "LEVEL UP!!!", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartNew(1, 2);
    // The dialog is built from a hand-made result, so the gauge can be tried with values that no
    // stage has to give.
    Dialog_GameClear* dialog = Dialog_GameClear::createLayer(battle, c.clear);
    ASSERT_NE(dialog, nullptr);
    battle->addChild(dialog);
    // Counts the changes of the caption from frame to frame. A gained level changes it once; at 97
    // of 100 the gauge looks nearly full and must not set off the change.
    int turns = 0;
    std::string caption = dialog->Get_Caption()->string();
    for (int frame = 1; frame <= 60; ++frame) {
      Frames(1);
      const std::string now = dialog->Get_Caption()->string();
      turns += now != caption;
      caption = now;
      EXPECT_LE(dialog->Get_ExpGauge()->percent(), 100.0f);
      // Checked at the exact frame and again after 60, so a gauge that arrives late or runs on is
      // caught.
      if (frame == Dialog_GameClear::kGaugeFrames) {
        EXPECT_FLOAT_EQ(dialog->Get_ExpGauge()->percent(), c.endGauge) << "full at frame 30";
      }
    }
    EXPECT_FLOAT_EQ(dialog->Get_ExpGauge()->percent(), c.endGauge) << "and no further";
    EXPECT_EQ(dialog->Get_Caption()->string(), c.endCaption);
    EXPECT_EQ(dialog->Get_LevelNumber()->string(), c.endLevel);
    EXPECT_EQ(turns, c.clear.levelUp ? 1 : 0);
  }
}

TEST_F(Result, GiftPartsAreGivenOnceAndOnlyNewOnesAreAnnounced) {
  // Stage 1-2 gives F_ARM and LEG "DIVEDUD-1" (index 1 in their slots) and HEAD "R UDAR-1" (index 2).
  StartAt(2, 1, 0);
  // LEG index 1 is already owned when the stage gives it, so only the F_ARM and HEAD gifts are
  // new.
  Property_User::Get()->Set_AddRobotPartsInventory(ROBOTPARTS_LEG, 1, 1);
  WinNow();
  Property_User* user = Property_User::Get();
  std::vector<std::string> announced;
  while (const Table_GiftPartsInfo* gift = user->Get_GetPartsInfo()) {
    announced.push_back(gift->Get_PartsType() + " " + gift->Get_PartsName());
  }
  EXPECT_EQ(announced, (std::vector<std::string>{"F_ARM DIVEDUD-1", "HEAD R UDAR-1"}));

  const auto owned = [](const Property_User* profile, RobotParts slot, int index) {
    // Counts copies instead of asking whether the part is there, so a part given twice shows as 2.
    int n = 0;
    for (const auto& part : profile->Get_InventoryList()) {
      n += part->Get_RobotParts() == slot && part->Get_PartsIndex() == index;
    }
    return n;
  };
  const Property_User* stored = StoredProfile();
  EXPECT_EQ(owned(stored, ROBOTPARTS_F_ARM, 1), 1);
  EXPECT_EQ(owned(stored, ROBOTPARTS_HEAD, 2), 1);
  EXPECT_EQ(owned(stored, ROBOTPARTS_LEG, 1), 1) << "owned before, not given again";
  // Five starting parts, the LEG added by hand and the two new gifts.
  EXPECT_EQ(stored->Get_InventoryList().size(), 5u + 3u);

  // Won again (a new battle starts on a fresh store: the saved profile is put back).
  const std::string saved = stored->Get_SaveText();
  StartNew(1, 2);
  // Puts back the text copied before StartNew, which dropped the profile it came from. The first
  // win left level 2 with 10 experience: 110 less the 100 required.
  ASSERT_TRUE(Property_User::Get()->Set_SaveText(saved));
  WinNow();
  EXPECT_EQ(Property_User::Get()->Get_GetPartsInfo(), nullptr);
  const Property_User* again = StoredProfile();
  EXPECT_EQ(again->Get_InventoryList().size(), 5u + 3u);
  EXPECT_EQ(again->Get_StageList().size(), 2u) << "stages 1-1 and 1-2, once each";
  EXPECT_EQ(again->Get_Level(), 3) << "the replay's experience is still granted: 10 + 110 of 120";
  EXPECT_EQ(again->Get_Exp(), 0);
}

TEST_F(Result, TheNextButtonGoesOnAfterAFirstClearAndBackAfterAReplay) {
  struct Case {
    const char* what;
    int stage;
    int clearedUpTo;  // stages of act 1 cleared before the battle
    int act, selected;
  };
  // After a first clear the button moves on by one, from 1-2 to 1-3, and from the act's last stage
  // 1-11 to 2-1. With the stages up to 4 cleared before, 1-2 is a replay and stays selected.
  const Case cases[] = {
      {"first clear", 2, 1, 1, 3},
      {"replay", 2, 4, 1, 2},
      {"first clear of the act's last stage", 11, 10, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartNew(1, c.stage);
    for (int s = 1; s <= c.clearedUpTo; ++s) Property_User::Get()->Add_ClearStage(1, s, 3);
    WinNow();
    Frames(210);
    ASSERT_NE(Dialog_GameClear::Get(), nullptr);
    Frames(70);  // the button has popped in
    Tap(Dialog_GameClear::Get()->Get_ButtonNext());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Property_Global::Get()->Get_SelectedAct(), c.act);
    EXPECT_EQ(Property_Global::Get()->Get_SelectedStage(), c.selected);
    Tap(Dialog_GameClear::Get()->Get_ButtonNext());
    EXPECT_EQ(closed, 1) << "the battle closes once";
  }
}

TEST_F(Result, AWinSurvivesQuittingFromThePauseSceneBeforeItsDialog) {
  Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_TITLE, [] { return Scene_TitleStandIn::createScene(); });
  StartAt(3, 1, 40);
  Scene_Game::Set_CloseHandler(nullptr);  // the game's own way: the quit leads to the title
  WinNow();
  Frames(5);
  Tap(battle->Get_PauseButton());
  // Waits until the pause scene is there and the change to it is over. The 120 frames are a bound,
  // so a scene that does not come fails the test instead of hanging it.
  for (int i = 0; i < 120 && !(Scene_Pause::Get() && !Dialog_SceneChange::Get()); ++i) Frames(1);
  Scene_Pause* pause = Scene_Pause::Get();
  ASSERT_NE(pause, nullptr);
  Tap(pause->Get_ButtonQuit());
  ASSERT_NE(pause->Get_ExitConfirm(), nullptr);
  Tap(pause->Get_ExitConfirm()->Get_ButtonYes());
  for (int i = 0; i < 120 && !Scene_TitleStandIn::Get(); ++i) Frames(1);
  ASSERT_NE(Scene_TitleStandIn::Get(), nullptr);
  EXPECT_EQ(Scene_Game::Get(), nullptr) << "the battle was dropped before its dialog";

  const Property_User* stored = StoredProfile();
  EXPECT_TRUE(stored->Get_IsClearStage(1, 3));
  EXPECT_EQ(stored->Get_Level(), 2);
  EXPECT_EQ(stored->Get_Exp(), 40 + 130 - 100);
  EXPECT_EQ(stored->Get_InventoryList().size(), 5u + 3u) << "the stage's three gifts";
}

TEST_F(Result, AnActsEndLeftByAQuitBeforeItsBattleClosedPlaysAtTheNextStageSelectOrStart) {
  enum class Next { StageSelect, Start };
  // An act's end, its achievement and movie, is due when the battle closes. A quit skips that, so
  // the win leaves a mark in the store, and either of these two later places has to find it and
  // play the end.
  for (const Next next : {Next::StageSelect, Next::Start}) {
    SCOPED_TRACE(next == Next::StageSelect ? "the next stage select" : "the next start");
    host.calls.clear();
    StartAt(11, 1, 0);
    Scene_Game::Set_CloseHandler(nullptr);
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_TITLE, [] { return Scene_TitleStandIn::createScene(); });
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_MOVIE_ACT2,
                                         [] { return Scene_MovieStandIn::createScene(); });
    WinNow();
    Frames(5);
    // Paused before the dialog, and quit.
    Tap(battle->Get_PauseButton());
    for (int i = 0; i < 120 && !(Scene_Pause::Get() && !Dialog_SceneChange::Get()); ++i) Frames(1);
    ASSERT_NE(Scene_Pause::Get(), nullptr);
    Tap(Scene_Pause::Get()->Get_ButtonQuit());
    Tap(Scene_Pause::Get()->Get_ExitConfirm()->Get_ButtonYes());
    for (int i = 0; i < 120 && !Scene_TitleStandIn::Get(); ++i) Frames(1);
    ASSERT_NE(Scene_TitleStandIn::Get(), nullptr);
    // The quit itself sends nothing; the act's end is still waiting.
    EXPECT_EQ(HostCalls("Set_SendAchievementsUnloclk"), 0);

    if (next == Next::Start) {
      StoredProfile();  // the game ended there; a new start reads the store
      engine::Director::instance().replaceScene(Scene_Logo::createScene());
    } else {
      engine::Director::instance().replaceScene(Scene_StageSelect::createScene());
    }
    // The win's announcements first (in the same run), then the act's end.
    for (int i = 0; i < 600 && !Scene_MovieStandIn::Get(); ++i) {
      // The announcements wait for their OK button, so without these taps the movie would not be
      // reached. The taps hold off while a scene change is on.
      if (Dialog_GetSkill::Get() && !Dialog_SceneChange::Get()) Tap(Dialog_GetSkill::Get()->Get_OkButton());
      if (Dialog_GetParts::Get() && !Dialog_SceneChange::Get()) Tap(Dialog_GetParts::Get()->Get_OkButton());
      Frames(1);
    }
    ASSERT_NE(Scene_MovieStandIn::Get(), nullptr) << "the act 2 movie plays";
    ASSERT_EQ(HostCalls("Set_SendAchievementsUnloclk"), 1);
    EXPECT_EQ(host.calls.back().second, 1);
    EXPECT_FALSE(engine::KeyValueStore::shared().get(Property_User::kActEndKey).has_value()) << "played once";
    EXPECT_EQ(StoredProfile()->Get_PendingActEnd(), 0);
  }
}

TEST_F(Result, AnActsEndIsPlayedOnceAndOnlyWhenTheProfileHoldsItsWin) {
  // Closed the normal way: nothing is left waiting for the next start.
  StartAt(11, 1, 0);
  Scene_Game::Set_CloseHandler(nullptr);
  WinNow();
  Frames(215);
  ASSERT_NE(Dialog_GameClear::Get(), nullptr);
  EXPECT_EQ(Property_User::Get()->Get_PendingActEnd(), 1) << "written with the win";
  Frames(70);
  Tap(Dialog_GameClear::Get()->Get_ButtonNext());
  EXPECT_EQ(HostCalls("Set_SendAchievementsUnloclk"), 1);
  EXPECT_EQ(StoredProfile()->Get_PendingActEnd(), 0);

  // A wait the saved profile does not back (its save never happened), or
  // that names no story act, is not believed: the start goes to the title.
  for (const char* stored : {"1", "4", "0", "x", "11"}) {
    SCOPED_TRACE(stored);
    host.calls.clear();
    StartNew(1, 2);
    // Written after StartNew, which begins on a fresh store. "1" names a real act, but the new
    // profile has not cleared its last stage; "4" is the survival act, and the other values name
    // no act.
    engine::KeyValueStore::shared().set(Property_User::kActEndKey, stored);
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_TITLE, [] { return Scene_TitleStandIn::createScene(); });
    EXPECT_EQ(StoredProfile()->Get_PendingActEnd(), 0);
    engine::Director::instance().replaceScene(Scene_Logo::createScene());
    for (int i = 0; i < 120 && !Scene_TitleStandIn::Get(); ++i) Frames(1);
    EXPECT_NE(Scene_TitleStandIn::Get(), nullptr);
    EXPECT_TRUE(host.calls.empty());
  }
}

TEST_F(Result, ALostStageSavesNothingAndReopensTheStageSelectionOnIt) {
  StartAt(3, 2, 60);
  // No input is given, so the battle runs on until it is lost; 6000 frames is the bound.
  ASSERT_TRUE(Until(GAMESTATE_FAIL, 6000));
  Frames(180);
  Dialog_GameFail* dialog = Dialog_GameFail::Get();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Get_Caption()->string(), "FAILED");
  EXPECT_EQ(dialog->Get_LevelNumber()->string(), "2");
  EXPECT_FLOAT_EQ(dialog->Get_ExpGauge()->percent(), 50.0f) << "60 of 120";
  Frames(60);
  // A selection the battle would not choose, so finding 3 afterwards shows that the button set it.
  Property_Global::Get()->Set_SelectedStage(9);
  Tap(dialog->Get_ButtonNext());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Property_Global::Get()->Get_SelectedAct(), 1);
  EXPECT_EQ(Property_Global::Get()->Get_SelectedStage(), 3);
  EXPECT_FALSE(Stored()) << "a loss writes nothing";
}

TEST_F(Result, ASurvivalRunKeepsANewBestAndTellsTheLeaderboard) {
  struct Case {
    const char* what;
    int best, kills;
    bool newBest;
  };
  // Only a strictly higher count is a new best: 6 against 5 is, 5 against 5 and 0 against 0 are
  // not. The leaderboard call and the blinking label follow this, while the save happens in all
  // three cases.
  const Case cases[] = {
      {"better than the best", 5, 6, true},
      {"equal to the best", 5, 5, false},
      {"nothing beaten, nothing stored", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.calls.clear();
    StartNew(1, 2);
    Property_User* user = Property_User::Get();
    user->Set_SurvaivalMode(true);
    user->Set_SurvivalScore(c.best);
    // Kills are counted by hand and the state is set to lost, so no survival battle has to be
    // played out.
    for (int i = 0; i < c.kills; ++i) game->Set_AddMonsterKillCount();
    game->Set_GameState(GAMESTATE_FAIL);
    Frames(1);
    EXPECT_TRUE(Stored()) << "saved when the run is lost";
    EXPECT_EQ(HostCalls("Set_SendLeaderBoardScore"), c.newBest ? 1 : 0);
    if (c.newBest) {
      EXPECT_EQ(host.calls.back().second, c.kills);
    }

    Frames(179);
    Dialog_SurvivalEnd* dialog = Dialog_SurvivalEnd::Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Dialog_GameFail::Get(), nullptr);
    EXPECT_EQ(dialog->Get_RecordScore()->string(), std::to_string(c.kills));
    bool seen = false;
    // The label blinks, so a single look could fall in an off phase; 90 frames are watched
    // instead.
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      seen = seen || dialog->Get_BestRecord()->isVisible();
    }
    EXPECT_EQ(seen, c.newBest) << "the best record blinks only on a new best";
    Tap(dialog->Get_ButtonOk());
    EXPECT_EQ(closed, 1);
    // A survival run leads back to act 4, the survival act, whatever act the battle was started
    // on; here it was act 1.
    EXPECT_EQ(Property_Global::Get()->Get_SelectedAct(), 4);
    EXPECT_EQ(Property_Global::Get()->Get_SelectedStage(), 1);
    EXPECT_EQ(StoredProfile()->Get_SurvivalScore(), c.newBest ? c.kills : c.best);
  }
}

TEST_F(Result, TheBackKeyLeavesAStageResultAndPausesOverTheSurvivalResult) {
  StartAt(3, 1, 0);
  WinNow();
  Frames(280);
  ASSERT_NE(Dialog_GameClear::Get(), nullptr);
  // Stage 7 is a marker: the button would have set the selection, while the key leaves it alone.
  Property_Global::Get()->Set_SelectedStage(7);
  BackKey();
  Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Property_Global::Get()->Get_SelectedStage(), 7) << "the selection is the button's, not the key's";

  StartNew(1, 2);
  ASSERT_TRUE(Until(GAMESTATE_FAIL, 6000));
  Frames(200);
  ASSERT_NE(Dialog_GameFail::Get(), nullptr);
  BackKey();
  Frames(1);
  EXPECT_EQ(closed, 1);

  StartNew(1, 2);
  Property_User::Get()->Set_SurvaivalMode(true);
  game->Set_GameState(GAMESTATE_FAIL);
  Frames(200);
  ASSERT_NE(Dialog_SurvivalEnd::Get(), nullptr);
  BackKey();
  Frames(1);
  // Over the survival result the key does not close the battle; it opens the change to the pause
  // scene.
  EXPECT_EQ(closed, 0);
  ASSERT_NE(Dialog_SceneChange::Get(), nullptr);
  EXPECT_EQ(Dialog_SceneChange::Get()->Get_SceneKind(), SCENE_KIND_PAUSE);
}

// However a result is left, by its button or the back key, its music (the
// clear's, or the battle's under a loss) ends there and the stage select
// starts its own.
TEST_F(Result, LeavingAResultEndsItsMusicAndTheStageSelectPlaysItsOwn) {
  enum class Leave { ClearBackKey, FailBackKey, SurvivalOk };
  struct Case {
    const char* what;
    Leave leave;
  };
  const Case cases[] = {
      {"the back key over a clear", Leave::ClearBackKey},
      {"the back key over a loss", Leave::FailBackKey},
      {"the survival result's OK", Leave::SurvivalOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAt(3, 1, 0);
    Scene_Game::Set_CloseHandler(nullptr);
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_STAGESELECT,
                                         [] { return Scene_StageSelect::createScene(); });
    if (c.leave == Leave::ClearBackKey) {
      WinNow();
      Frames(280);
      ASSERT_NE(Dialog_GameClear::Get(), nullptr);
    } else if (c.leave == Leave::FailBackKey) {
      ASSERT_TRUE(Until(GAMESTATE_FAIL, 6000));
      Frames(200);
      ASSERT_NE(Dialog_GameFail::Get(), nullptr);
    } else {
      Property_User::Get()->Set_SurvaivalMode(true);
      game->Set_GameState(GAMESTATE_FAIL);
      Frames(200);
      ASSERT_NE(Dialog_SurvivalEnd::Get(), nullptr);
    }
    // One live track before leaving, and not the title music; otherwise the check after leaving
    // could pass without anything having changed.
    ASSERT_EQ(Audio().liveTracks().size(), 1u);
    EXPECT_NE(Audio().liveTracks().begin()->second.path, "Sound/music_title.ogg");
    if (c.leave == Leave::SurvivalOk) {
      Tap(Dialog_SurvivalEnd::Get()->Get_ButtonOk());
    } else {
      BackKey();
    }
    for (int i = 0; i < 300 && (!Scene_StageSelect::Get() || Dialog_SceneChange::Get()); ++i) Frames(1);
    ASSERT_NE(Scene_StageSelect::Get(), nullptr);
    // A count of 1 shows that the result's music has ended and has not merely been joined by the
    // new one.
    ASSERT_EQ(Audio().liveTracks().size(), 1u);
    EXPECT_EQ(Audio().liveTracks().begin()->second.path, "Sound/music_title.ogg");
    EXPECT_TRUE(Audio().callsOf("track").back().loop);
  }
}

TEST_F(Result, ClosingAfterAnActsLastStageSendsItsAchievementAndPlaysItsMovie) {
  struct Case {
    int act, stage;
    int achievement;  // 0: none
    SCENE_KIND next;
  };
  // The last stage of acts 1 to 3 sends the act's number and leads to a movie; 2-10 is not the
  // last, so it sends nothing and leads back to the stage select.
  const Case cases[] = {
      {1, 11, 1, SCENE_KIND_MOVIE_ACT2},
      {2, 11, 2, SCENE_KIND_MOVIE_ACT3},
      {3, 11, 3, SCENE_KIND_MOVIE_ENDING},
      {2, 10, 0, SCENE_KIND_STAGESELECT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.act) + "-" + std::to_string(c.stage));
    host.calls.clear();
    StartNew(c.act, c.stage);
    Scene_Game::Set_CloseHandler(nullptr);
    Frames(60);  // the opening cover has gone
    game->Set_GameState(GAMESTATE_CLEAR);
    Frames(210);
    ASSERT_NE(Dialog_GameClear::Get(), nullptr);
    Frames(70);
    EXPECT_EQ(HostCalls("Set_SendAchievementsUnloclk"), 0) << "sent when the battle closes";
    Tap(Dialog_GameClear::Get()->Get_ButtonNext());
    EXPECT_EQ(HostCalls("Set_SendAchievementsUnloclk"), c.achievement ? 1 : 0);
    if (c.achievement) {
      EXPECT_EQ(host.calls.back().second, c.achievement);
    }
    ASSERT_NE(Dialog_SceneChange::Get(), nullptr);
    EXPECT_EQ(Dialog_SceneChange::Get()->Get_SceneKind(), c.next);
  }
}

TEST_F(Result, AResultWithoutItsLayoutIsReportedOnceAndATapLeaves) {
  // A directory with nothing in it, so no layout can be found under it.
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("voltaris_results_" + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  struct Case {
    const char* layout;
    // Lets one loop open three dialogs whose createLayer calls take different arguments.
    std::function<Layer_Orvo*(Layer_Orvo*)> open;
  };
  const Case cases[] = {
      {Dialog_GameClear::kLayoutPath,
       [](Layer_Orvo* parent) { return Dialog_GameClear::createLayer(parent, Game_ClearResult{}); }},
      {Dialog_GameFail::kLayoutPath, [](Layer_Orvo* parent) { return Dialog_GameFail::createLayer(parent); }},
      {Dialog_SurvivalEnd::kLayoutPath,
       [](Layer_Orvo* parent) { return Dialog_SurvivalEnd::createLayer(parent, Game_SurvivalResult{}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    StartNew(1, 2);
    Frames(60);
    // Drops problems the battle's own start may have reported, so the count of 1 below is the
    // dialog's.
    assetProblems.clear();
    // The root is exchanged only while the dialog is created; the battle and the next case still
    // need the real assets.
    engine::Files::setAssetRoot(empty);
    Layer_Orvo* dialog = c.open(battle);
    ASSERT_NE(dialog, nullptr);
    battle->addChild(dialog);
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    ASSERT_EQ(assetProblems.size(), 1u);
    EXPECT_NE(assetProblems.front().find(c.layout), std::string::npos) << assetProblems.front();
    Frames(1);
    // With the layout gone there is no button to aim at, so a touch on the open dialog is tried:
    // down, a frame, up, a frame.
    Down({360, 640});
    Frames(1);
    Up({360, 640});
    Frames(1);
    EXPECT_EQ(closed, 1) << "a broken install never traps the player";
  }
  std::filesystem::remove_all(empty);
}

}  // namespace
