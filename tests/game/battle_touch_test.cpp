// The battle's input around interruptions, through the engine's touch and key
// input and the app's trips to the background: a touch taken away drops its
// drag and the next one starts afresh; a cover that comes up mid-drag lets
// nothing beneath hear the rest of the touch; covers stay put while the
// battle slides away for the robot assembly; going to the background while
// the battle's opening cover plays pauses it once that cover has opened; the
// tutorial question waits for the cover and the back key answers it "no".
#include <functional>

#include "app/Game_Application.h"
#include "battle_fixture.h"

namespace {

class BattleTouch : public BattleTest {
 protected:
  /// A battle whose hints have three cars or more (act 2, stage 1).
  void StartLongHints() { Start(2, 1); }
  static void BackKey() {
    engine::Director::instance().events().keyPressed(engine::kKeyBack);
    engine::Director::instance().events().keyReleased(engine::kKeyBack);
  }
  /// Steps until no cover is on screen; false after `limit` frames.
  bool UntilUncovered(int limit = 200) {
    for (int i = 0; i < limit && Dialog_SceneChange::Get(); ++i) Frames(1);
    return Dialog_SceneChange::Get() == nullptr;
  }
  /// From the pause scene back to the running battle, by the back key.
  void Resume() {
    ASSERT_TRUE(UntilUncovered());
    ASSERT_NE(Scene_Pause::Get(), nullptr);
    BackKey();
    ASSERT_TRUE(UntilUncovered());
    ASSERT_EQ(Scene_Pause::Get(), nullptr);
    ASSERT_TRUE(battle->isRunning());
  }
  /// Every scene cover in the running scene, wherever it hangs.
  static int CoversOnScreen() {
    int n = 0;
    engine::Director::instance().runningScene()->visitInDrawOrder(
        [&](engine::Node& node) { n += dynamic_cast<Dialog_SceneChange*>(&node) != nullptr; });
    return n;
  }
  /// A finger down on the first two cells of the hint, one frame apart.
  std::vector<Object_TileData*> PickTwo() {
    std::vector<Object_TileData*> path = battle->Get_TileMap()->Get_HintPath();
    EXPECT_GE(path.size(), 3u);
    Down(CentreOf(path[0]));
    Frames(1);
    Move(CentreOf(path[1]));
    Frames(1);
    EXPECT_EQ(battle->Get_TileMap()->Get_PickChain().size(), 2u);
    return path;
  }
  /// The board holds no drag: no latch, no chain, no head, no lit cell, no
  /// finger on it.
  void ExpectNoDrag() {
    const Object_TileMap* board = battle->Get_TileMap();
    EXPECT_FALSE(board->Get_TouchLatch());
    EXPECT_TRUE(board->Get_PickChain().empty());
    EXPECT_EQ(board->Get_HeadTile(), nullptr);
    EXPECT_NE(game->Get_GameTouchState(), GAMETOUCHSTATE_TOUCHING);
    for (int y = 0; y < board->Get_MapHeight(); ++y) {
      for (int x = 0; x < board->Get_MapWidth(); ++x) {
        EXPECT_EQ(board->Get_TileData(x, y)->Get_ColorBlock(), TILEBLOCKCOLOR_NONE) << x << "," << y;
      }
    }
  }
};

TEST_F(BattleTouch, ACancelledDragIsNotJudgedAndTheNextTouchStartsAFreshChain) {
  struct Case {
    const char* name;
    bool background;  // the cancel comes with a trip to the background (and the pause)
  };
  for (const Case c : {Case{"cancelled", false}, Case{"background", true}}) {
    SCOPED_TRACE(c.name);
    StartLongHints();
    ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
    const std::vector<Object_TileData*> path = PickTwo();
    // As the engine delivers it when the app leaves the foreground.
    engine::Director::instance().events().touchCancelled();
    if (c.background) {
      Game_Application::Set_EnterBackground();
      Game_Application::Set_EnterForeground();
      Resume();
    }
    Frames(1);
    ExpectNoDrag();
    EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_PLAY) << "nothing was judged";
    EXPECT_EQ(Heard("carselect_miss"), 0);
    // The whole hint dragged afresh, from its far end: a reversed match (or
    // one in order, for a hint that reads the same both ways).
    std::vector<engine::Vec2> points;
    for (auto it = path.rbegin(); it != path.rend(); ++it) points.push_back(CentreOf(*it));
    finger::Drag(points, [this] { Frames(1); });
    EXPECT_TRUE(game->Get_GameState() == GAMESTATE_GAME_END_REVERSE ||
                game->Get_GameState() == GAMESTATE_GAME_END)
        << "state " << game->Get_GameState();
    EXPECT_EQ(battle->Get_TileMap()->Get_PickChain().size(), path.size());
    TearDown();
  }
}

TEST_F(BattleTouch, ACancelInTheFinisherWindowLeavesItTakingTaps) {
  StartLongHints();
  ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
  PickTwo();  // held into the finisher
  game->Set_GameState(GAMESTATE_FINISH_INTRO);
  ASSERT_TRUE(Until(GAMESTATE_FINISH_READY, 60));
  engine::Director::instance().events().touchCancelled();
  ExpectNoDrag();
  for (int i = 0; i < 60 && !battle->Get_TileMap()->Get_FinishReady(); ++i) Frames(1);
  ASSERT_TRUE(battle->Get_TileMap()->Get_FinishReady());
  const Object_TileMap* board = battle->Get_TileMap();
  for (int i = 0; i < 60 && !board->Get_BoardAtRest(); ++i) Frames(1);
  Tap(board->Get_TileData(0, 0));
  EXPECT_EQ(game->Get_FinishPowerPoint(), 1) << "the next tap sends a car away";
}

TEST_F(BattleTouch, ACoverComingUpMidDragDropsTheDragAndTheReleaseUnderItIsNotHeard) {
  StartLongHints();
  ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
  const std::vector<Object_TileData*> path = PickTwo();
  BackKey();
  ASSERT_NE(Dialog_SceneChange::Get(), nullptr);
  ExpectNoDrag();
  Frames(7);
  Move(CentreOf(path[2]));
  Up(CentreOf(path[2]));
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_PLAY) << "the release under the cover is not judged";
  Frames(1);
  EXPECT_EQ(Heard("carselect_miss"), 0);
  ExpectNoDrag();

  // The pause button held when the back key pauses: its release under the
  // cover neither clicks nor pauses again.
  Resume();
  Frames(1);
  const int clicks = Heard("button_hit");
  Down(CentreOf(battle->Get_PauseButton()));
  Frames(1);
  EXPECT_TRUE(battle->Get_PauseButton()->isHighlighted());
  BackKey();
  Dialog_SceneChange* cover = Dialog_SceneChange::Get();
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(battle->Get_PauseButton()->isHighlighted());
  Frames(3);
  Up(CentreOf(battle->Get_PauseButton()));
  EXPECT_EQ(Heard("button_hit"), clicks + 1) << "the back key's click only";
  EXPECT_EQ(Dialog_SceneChange::Get(), cover);
}

TEST_F(BattleTouch, CoversStayPutWhileTheBattleSlidesAwayForTheAssembly) {
  Start(1, 2);
  ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
  game->Set_EnergyPoint(game->Get_EnergyLimit() - 1);  // one hint short of the assembly
  SolveHint();
  ASSERT_TRUE(Until(GAMESTATE_ROBOTCOMBINE, 400));
  for (int i = 0; i < 400 && battle->position().y > -100; ++i) Frames(1);
  ASSERT_LE(battle->position().y, -100) << "the battle slides down while the robot is assembled";

  BackKey();
  ASSERT_NE(Dialog_SceneChange::Get(), nullptr);
  while (Dialog_SceneChange::Get() && !Scene_Pause::Get()) {
    const engine::Vec2 corner = Dialog_SceneChange::Get()->convertToWorldSpace({0, 0});
    ASSERT_EQ(corner.x, 0);
    ASSERT_EQ(corner.y, 0) << "the shutters close over the screen, not over the sliding battle";
    Frames(1);
  }
  ASSERT_NE(Scene_Pause::Get(), nullptr);
  Resume();
  EXPECT_EQ(CoversOnScreen(), 0) << "no shutter is left behind";
}

TEST_F(BattleTouch, GoingToTheBackgroundWhileTheOpeningCoverPlaysPausesOnceItHasOpened) {
  Start(1, 2);
  ASSERT_NE(Dialog_SceneChange::Get(), nullptr);
  ASSERT_EQ(Dialog_SceneChange::Get()->Get_Effect(), SCENECHANGE_OPEN);
  for (int trip = 0; trip < 2; ++trip) {
    Game_Application::Set_EnterBackground();
    Game_Application::Set_EnterForeground();
    Frames(2);
  }
  for (int i = 0; i < 200 && !(Scene_Pause::Get() && Scene_Pause::Get()->isRunning()); ++i) Frames(1);
  ASSERT_NE(Scene_Pause::Get(), nullptr) << "the battle pauses once its cover has opened";
  EXPECT_FALSE(battle->isRunning());
  EXPECT_EQ(Heard("combine0"), 1) << "two trips, one closing cover";
  Resume();
  Frames(60);
  EXPECT_EQ(Scene_Pause::Get(), nullptr) << "and it does not pause again";
}

TEST_F(BattleTouch, TheTutorialQuestionWaitsForTheCoverAndTheBackKeyAnswersNo) {
  struct Case {
    const char* name;
    bool background;  // a trip to the background while the opening cover plays
  };
  for (const Case c : {Case{"plain", false}, Case{"background", true}}) {
    SCOPED_TRACE(c.name);
    Start(1, 1);
    if (c.background) {
      Game_Application::Set_EnterBackground();
      Game_Application::Set_EnterForeground();
      for (int i = 0; i < 200 && !Scene_Pause::Get(); ++i) {
        ASSERT_EQ(battle->Get_Question(), nullptr) << "nothing over the shutters";
        Frames(1);
      }
      ASSERT_NE(Scene_Pause::Get(), nullptr) << "the pause comes first";
      Resume();
    }
    for (int i = 0; i < 120 && Dialog_SceneChange::Get(); ++i) {
      ASSERT_EQ(battle->Get_Question(), nullptr) << "nothing over the shutters";
      Frames(1);
    }
    ASSERT_NE(UntilQuestion(5), nullptr);
    EXPECT_EQ(game->Get_ReadyDelay(), 0) << "the battle waited with the question";
    const int clicks = Heard("button_hit");
    BackKey();
    EXPECT_EQ(battle->Get_Question(), nullptr);
    EXPECT_EQ(Heard("button_hit"), clicks + 1);
    EXPECT_EQ(Dialog_SceneChange::Get(), nullptr) << "an answer, not a pause";
    EXPECT_FALSE(Property_User::Get()->Get_IsTutorialStage());
    Frames(10);
    EXPECT_GT(game->Get_ReadyDelay(), 0) << "the stage goes on without the tutorial";
    TearDown();
  }
}

}  // namespace
