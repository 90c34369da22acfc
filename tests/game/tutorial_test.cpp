// The first stage's tutorial, headless and through real touches: the
// question answered yes, each of the seven pages opening over the frozen
// battle at its moment, its close button only once the page has played
// through at half speed, closed by a tap, the hinted cars dragged, and the
// stage cleared. Without the tutorial no page ever opens.
#include <array>

#include "battle_fixture.h"
#include "engine/layout.h"
#include "object/Object_Car.h"
#include "scene/Dialog_NormalConfirm.h"
#include "scene/Dialog_Tutorial.h"
#include "ui/UI_Hint.h"

namespace {

class Tutorial : public BattleTest {
 protected:
  using Cells = std::vector<std::array<int, 2>>;  // (column, row)

  void StartTutorial() {
    Start(1, 1);
    ASSERT_NE(UntilQuestion(), nullptr);
    Tap(battle->Get_Question()->Get_ButtonYes());
    ASSERT_TRUE(Property_User::Get()->Get_IsTutorialStage());
  }

  /// Plays as a player would (drags every hint, taps cars in the finisher)
  /// until a tutorial page opens; null after `limit` frames.
  Dialog_Tutorial* PlayUntilPage(int limit) {
    for (int i = 0; i < limit && !Dialog_Tutorial::Get(); ++i) {
      const Object_TileMap* board = battle->Get_TileMap();
      if (game->Get_OnTutorial()) {
        Frames(1);  // a page is asked for: it opens in the next frame
        continue;
      }
      if (game->Get_GameState() == GAMESTATE_GAME_PLAY && board->Get_BoardAtRest() &&
          game->Get_GameTouchState() != GAMETOUCHSTATE_TOUCHING) {
        SolveHint();
      } else if (game->Get_GameState() == GAMESTATE_FINISH_READY && board->Get_FinishReady()) {
        TapAnIdleCar();
        continue;
      }
      Frames(1);
    }
    return Dialog_Tutorial::Get();
  }

  void TapAnIdleCar() {
    const Object_TileMap* board = battle->Get_TileMap();
    for (int y = 0; y < board->Get_MapHeight(); ++y) {
      for (int x = 0; x < board->Get_MapWidth(); ++x) {
        const Object_Car* car = board->Get_CarData(x, y);
        if (car && car->Get_CarState() == CARSTATE_IDLE) {
          Tap(board->Get_TileData(x, y));
          return;
        }
      }
    }
    Frames(1);
  }

  /// The cars the hint HUD shows under the page.
  std::size_t DisplayedHintLength() const {
    for (const auto& child : battle->Get_HintPanel()->children()) {
      if (const auto* hud = dynamic_cast<const UI_Hint*>(child.get())) return hud->Get_DisplayedHint().size();
    }
    return 0;
  }

  Cells HintCells() const {
    Cells cells;
    for (const Object_TileData* tile : battle->Get_TileMap()->Get_HintPath()) {
      cells.push_back({static_cast<int>(tile->Get_Point().x), static_cast<int>(tile->Get_Point().y)});
    }
    return cells;
  }

  /// The open page stands still and cannot be closed for `framesToClose`
  /// frames (taps on the hidden button do nothing), then its button shows and
  /// a tap on it lets the battle go on.
  void SeeThroughAndClose(int framesToClose) {
    Dialog_Tutorial* page = Dialog_Tutorial::Get();
    ASSERT_NE(page, nullptr);
    engine::Button* close = page->Get_CloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->name(), "button_tutorialclose");
    const GameState state = game->Get_GameState();
    const int hintTime = game->Get_HintTimeLeft();
    int frames = 0;
    while (!close->isVisible() && frames < framesToClose + 10) {
      if (frames == 20) {
        Tap(close);  // where the button will be: the page swallows it
        frames += 2;
        ASSERT_EQ(Dialog_Tutorial::Get(), page) << "closed before it was seen through";
        continue;
      }
      Frames(1);
      ++frames;
    }
    EXPECT_EQ(frames, framesToClose) << "step " << page->Get_Step();
    EXPECT_TRUE(page->Get_Closable());
    EXPECT_EQ(game->Get_GameState(), state) << "the battle stood still under the page";
    EXPECT_EQ(game->Get_HintTimeLeft(), hintTime);
    Frames(30);
    ASSERT_EQ(Dialog_Tutorial::Get(), page) << "the page waits for the player";
    Tap(close);
    EXPECT_EQ(Dialog_Tutorial::Get(), nullptr);
  }
};

TEST_F(Tutorial, EveryPageOpensAtItsMomentAndTheStageIsClearedThroughTouches) {
  StartTutorial();
  const int heardBefore = Heard("sign_tutorial");

  // Page 1: the first hint, from the tutorial's own cells.
  ASSERT_NE(PlayUntilPage(1000), nullptr);
  EXPECT_EQ(Dialog_Tutorial::Get()->Get_Step(), TUTORIALSTEP_FIRSTHINT);
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_PLAY);
  EXPECT_EQ(HintCells(), (Cells{{0, 3}, {1, 3}}));
  EXPECT_EQ(DisplayedHintLength(), 2u) << "the page shows the hint it talks about";
  EXPECT_FALSE(game->Get_OnTutorial()) << "cleared when the page opened";
  const engine::Timeline* timeline = Dialog_Tutorial::Get()->Get_Timeline();
  EXPECT_EQ(timeline->startFrame(), 0);
  EXPECT_EQ(timeline->endFrame(), 119);
  EXPECT_FLOAT_EQ(timeline->timeSpeed(), 0.5f);
  EXPECT_EQ(Heard("sign_tutorial"), heardBefore + 1);
  SeeThroughAndClose(2 * 119);

  // Page 2: the first touch on the board only opens it; none of that touch
  // picks a car, not even its move and release after the page is up.
  const auto path = battle->Get_TileMap()->Get_HintPath();
  Down(CentreOf(path[0]));
  Frames(1);
  ASSERT_NE(Dialog_Tutorial::Get(), nullptr);
  EXPECT_EQ(Dialog_Tutorial::Get()->Get_Step(), TUTORIALSTEP_FIRSTTOUCH);
  Move(CentreOf(path[1]));
  Frames(1);
  Up(CentreOf(path[1]));
  Frames(1);
  EXPECT_TRUE(battle->Get_TileMap()->Get_PickChain().empty());
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_GAME_PLAY);
  SeeThroughAndClose(2 * 109 - 2);  // two of its frames have passed under the finger

  // Pages 3 and 4: the next two hints are the tutorial's cells as well.
  struct HintPage {
    TutorialStep step;
    Cells cells;
    int frames;
  };
  const HintPage hintPages[] = {
      {TUTORIALSTEP_SECONDHINT, {{3, 4}, {3, 3}, {3, 2}}, 2 * 169},
      {TUTORIALSTEP_THIRDHINT, {{2, 1}, {3, 1}, {3, 0}}, 2 * 179},
  };
  for (const HintPage& expected : hintPages) {
    ASSERT_NE(PlayUntilPage(600), nullptr) << expected.step;
    EXPECT_EQ(Dialog_Tutorial::Get()->Get_Step(), expected.step);
    EXPECT_EQ(HintCells(), expected.cells);
    EXPECT_EQ(DisplayedHintLength(), expected.cells.size());
    SeeThroughAndClose(expected.frames);
  }

  // Page 5: the assembly starts once the energy is full; its opening range
  // plays once, then the second one until the button shows.
  ASSERT_NE(PlayUntilPage(6000), nullptr);
  EXPECT_EQ(Dialog_Tutorial::Get()->Get_Step(), TUTORIALSTEP_ROBOTCOMBINE);
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_ROBOTCOMBINE);
  EXPECT_EQ(Dialog_Tutorial::Get()->Get_Timeline()->endFrame(), 645);
  SeeThroughAndClose(2 * (50 + 110));
  EXPECT_EQ(Dialog_Tutorial::Get(), nullptr);

  // Page 6: the first hint solved with the robot in the city.
  ASSERT_NE(PlayUntilPage(6000), nullptr);
  EXPECT_EQ(Dialog_Tutorial::Get()->Get_Step(), TUTORIALSTEP_ROBOTATTACK);
  EXPECT_TRUE(game->Get_RobotAppear());
  SeeThroughAndClose(2 * (51 + 451));

  // Page 7: the board is ready for the finisher's taps.
  ASSERT_NE(PlayUntilPage(30000), nullptr);
  EXPECT_EQ(Dialog_Tutorial::Get()->Get_Step(), TUTORIALSTEP_FINISH);
  EXPECT_EQ(game->Get_GameState(), GAMESTATE_FINISH_READY);
  EXPECT_TRUE(battle->Get_TileMap()->Get_FinishReady());
  SeeThroughAndClose(2 * 115);

  // The finisher through taps, and the clear; no page opens again.
  EXPECT_EQ(PlayUntilPage(3000), nullptr);
  ASSERT_TRUE(Until(GAMESTATE_CLEAR, 2000));
  EXPECT_EQ(Heard("sign_tutorial"), heardBefore + 7);
  EXPECT_EQ(game->Get_TutorialStep(), TUTORIALSTEP_FINISH);
}

TEST_F(Tutorial, WithoutTheTutorialNoStepMovesAndNoPageOpens) {
  struct Case {
    int stage;
    bool declined;  // the first stage asks; these answer no
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.stage);
    Start(1, c.stage);
    if (c.declined) {
      ASSERT_NE(UntilQuestion(), nullptr);
      const engine::Node* no = engine::LayoutLoader::find(battle->Get_Question(), "button_no");
      ASSERT_NE(no, nullptr);
      Tap(no);
      ASSERT_EQ(battle->Get_Question(), nullptr);
    }
    EXPECT_FALSE(Property_User::Get()->Get_IsTutorialStage());
    // Through the hints where the tutorial would speak, up to the assembly.
    for (int i = 0; i < 8000 && game->Get_GameState() != GAMESTATE_ROBOTCOMBINE; i += 1) {
      ASSERT_EQ(PlayUntilPage(1), nullptr);
      ASSERT_EQ(game->Get_TutorialStep(), TUTORIALSTEP_NONE);
    }
    EXPECT_EQ(game->Get_GameState(), GAMESTATE_ROBOTCOMBINE);
    EXPECT_EQ(Heard("sign_tutorial"), 0);
    TearDown();
  }
}

}  // namespace
