// A battle's outcome applied to the profile; see Game_Result.h.
#include "scene/Game_Result.h"

#include "base/Game_Host.h"
#include "property/Property_Game.h"
#include "property/Property_User.h"
#include "table/Table_Game.h"

namespace {

// Applies a battle's outcome to the player's profile, saves it, and returns a record of what
// changed. Set_ApplyGameClear copies the old level and experience first, then grants experience
// and gift parts, and only then marks the win, so the record can tell before from after.
// Set_ApplySurvivalEnd compares the kill count with the stored best and keeps the higher one. Both
// save as their last step, so one save covers every change.
int ReqExp(const Table_Level* levels, int level) {
  const Table_LevelInfo* info = levels->Get_Levelinfo(level);
  return info ? info->Get_ReqExp() : 0;
}

// A level without a table row counts as skill level 0, so looking past the table is harmless.
int SkillLevel(const Table_Level* levels, int level) {
  const Table_LevelInfo* info = levels->Get_Levelinfo(level);
  return info ? info->Get_SkillLevel() : 0;
}

}  // namespace

Game_ClearResult Set_ApplyGameClear() {
  Table_Game* tables = Table_Game::Get();
  const Table_Level* levels = tables->Get_LevelTable();
  Property_User* user = Property_User::Get();
  Property_Game* game = Property_Game::Get();

  Game_ClearResult result;
  result.act = game->Get_ActNum();
  result.stage = game->Get_StageNum();
  result.maxLevel = levels->Get_MaxLevel();
  result.levelBefore = user->Get_Level();
  result.expBefore = user->Get_Exp();
  result.reqExpBefore = ReqExp(levels, result.levelBefore);
  result.levelAfter = result.levelBefore;
  const Table_StageInfo* stage = tables->Get_StageTable()->Get_TableStageInfo(result.act, result.stage);

  if (result.levelBefore < result.maxLevel) {
    result.stageExp = stage ? stage->Get_StageExp() : 0;
    result.expAfter = result.expBefore + result.stageExp;
    // One level at most per clear; what lies beyond the next requirement stays stored.
    if (result.expAfter >= result.reqExpBefore) {
      result.expAfter -= result.reqExpBefore;
      result.levelAfter = result.levelBefore + 1;
      result.levelUp = true;
      user->Set_Level(result.levelAfter);
    }
    // At the top level there is nothing left to gather toward.
    if (result.levelAfter >= result.maxLevel) result.expAfter = 0;
    user->Set_Exp(result.expAfter);
    result.newSkill = SkillLevel(levels, result.levelAfter) > SkillLevel(levels, result.levelBefore);
    if (result.newSkill) user->Set_GetSkill(true);
  } else {
    result.topLevel = true;
    result.levelAfter = result.maxLevel;
    result.expAfter = result.expBefore;
  }
  result.reqExpAfter = ReqExp(levels, result.levelAfter);

  // The stage's gift parts, each given once in a profile's life.
  if (stage) {
    const Table_Robot* robot = tables->Get_RobotTable();
    for (const Table_GiftPartsInfo* gift : stage->Get_GiftParstInfo()) {
      const Table_RobotPartsInfo* part =
          robot->Get_RobotPartsInfo(gift->Get_PartsType(), gift->Get_PartsName());
      if (!part || user->Get_HasRobotParts(part->Get_RobotParts(), part->Get_IndexParts())) continue;
      user->Set_AddRobotPartsInventory(part->Get_RobotParts(), part->Get_IndexParts(), 1);
      user->Set_AddGetPartsInfo(gift);
      result.newParts.push_back(gift);
    }
  }

  // Read before the win adds the stage's record.
  result.clearedBefore = user->Get_IsClearStage(result.act, result.stage);
  game->Set_GameWin();
  // Written before the profile: a kill between the two leaves a wait the
  // profile does not back, which is not believed; never a win without its end.
  const Table_Stage* stages = tables->Get_StageTable();
  if (result.act >= 1 && result.act < stages->Get_MaxAct() &&
      result.stage == stages->Get_MaxStageOfAct(result.act)) {
    user->Set_PendingActEnd(result.act);
  }
  result.saved = user->Save_Data();
  return result;
}

SCENE_KIND Set_TakePendingActEnd(SCENE_KIND otherwise) {
  Property_User* user = Property_User::Get();
  const int act = user->Get_PendingActEnd();
  if (act == 0) return otherwise;
  user->Set_PendingActEnd(0);
  Game_Host::Set_SendAchievementsUnloclk(act);
  switch (act) {
    case 1:
      return SCENE_KIND_MOVIE_ACT2;
    case 2:
      return SCENE_KIND_MOVIE_ACT3;
    default:
      return SCENE_KIND_MOVIE_ENDING;
  }
}

Game_SurvivalResult Set_ApplySurvivalEnd() {
  Property_User* user = Property_User::Get();
  Game_SurvivalResult result;
  result.score = Property_Game::Get()->Get_MonsterKillCount();
  result.bestBefore = user->Get_SurvivalScore();
  // Equalling the best is no new record.
  result.newBest = result.score > result.bestBefore;
  // A lower or equal score leaves the stored best alone and sends nothing to the leaderboard.
  if (result.newBest) {
    user->Set_SurvivalScore(result.score);
    Game_Host::Set_SendLeaderBoardScore(result.score);
  }
  // The save runs even without a new best.
  result.saved = user->Save_Data();
  return result;
}
