// Golden screenshots of the result dialogs in both languages, once their
// opening has played: a clear with a level gained, a lost stage, and a
// survival run that beat its best.
#include "engine/device.h"
#include "golden_fixtures.h"
#include "scene/Dialog_GameClear.h"
#include "scene/Dialog_GameFail.h"
#include "scene/Dialog_SurvivalEnd.h"

namespace {

using golden::kLanguages;
using golden::Language;

class GoldenResult : public BattleGolden {
 protected:
  void StartIn(const Language& l, int stage) {
    engine::Device::setLanguage(l.language);
    Start(1, stage, 4);
    Property_User::Get()->Set_NewProfile();
    ASSERT_TRUE(Until(GAMESTATE_GAME_PLAY));
  }
};

TEST_F(GoldenResult, AClearWithALevelGained) {
  for (const Language& l : kLanguages) {
    StartIn(l, 3);
    game->Set_Monster({game->Get_NextMonster()});
    game->Set_GameState(GAMESTATE_GAME_MONSTERAPPEAR);
    ASSERT_TRUE(Until(GAMESTATE_CLEAR));
    Frames(210 + 90);
    ASSERT_NE(Dialog_GameClear::Get(), nullptr);
    golden::ExpectMatches(Render(), std::string("result_clear_") + l.suffix);
  }
}

TEST_F(GoldenResult, ALostStage) {
  for (const Language& l : kLanguages) {
    StartIn(l, 2);
    Property_User::Get()->Set_Exp(45);
    game->Set_GameState(GAMESTATE_FAIL);
    Frames(180 + 70);
    ASSERT_NE(Dialog_GameFail::Get(), nullptr);
    golden::ExpectMatches(Render(), std::string("result_fail_") + l.suffix);
  }
}

TEST_F(GoldenResult, ASurvivalRunThatBeatItsBest) {
  for (const Language& l : kLanguages) {
    StartIn(l, 2);
    Property_User::Get()->Set_SurvaivalMode(true);
    Property_User::Get()->Set_SurvivalScore(3);
    for (int i = 0; i < 7; ++i) game->Set_AddMonsterKillCount();
    game->Set_GameState(GAMESTATE_FAIL);
    Frames(180 + 45);  // the best record is in the shown half of its blink
    ASSERT_NE(Dialog_SurvivalEnd::Get(), nullptr);
    ASSERT_TRUE(Dialog_SurvivalEnd::Get()->Get_BestRecord()->isVisible());
    golden::ExpectMatches(Render(), std::string("result_survival_") + l.suffix);
  }
}

}  // namespace
