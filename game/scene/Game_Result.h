// What a battle's outcome changes in the profile, applied and saved the moment
// the outcome is decided, not when its result dialog opens a few seconds later:
// the pause scene, the back key and the system ending the app in the
// background all still work in between, and none of them may lose a win.
//
// A clear grants the stage's experience (at most one level up), the stage's
// gift parts the player does not own yet, records the stage as cleared with
// three stars and saves. A survival loss keeps a new best score, reports it to
// the leaderboard and saves. A lost normal stage changes nothing. The returned
// records say what the result dialogs show.
#pragma once

#include <vector>

#include "scene/Dialog_SceneChange.h"
#include "table/Table_GiftPartsInfo.h"

struct Game_ClearResult {
  int act = 0;    ///< 1-based, the battle's act
  int stage = 0;  ///< 1-based, the battle's stage
  int maxLevel = 0;
  int levelBefore = 0;
  int levelAfter = 0;
  bool topLevel = false;  ///< the player was at the top level already: nothing granted
  bool levelUp = false;
  bool clearedBefore = false;  ///< the stage had been cleared before this battle
  int stageExp = 0;            ///< experience granted (0 at the top level)
  int expBefore = 0;
  int expAfter = 0;                                  ///< experience stored after the clear
  int reqExpBefore = 0;                              ///< what the level before needs to go up
  int reqExpAfter = 0;                               ///< what the level after needs to go up
  bool newSkill = false;                             ///< the level after unlocks a higher skill level
  std::vector<const Table_GiftPartsInfo*> newParts;  ///< gifts granted now, in the stage's order
  bool saved = false;                                ///< the store took the profile
};

struct Game_SurvivalResult {
  int score = 0;       ///< monsters defeated in the run
  int bestBefore = 0;  ///< the best score stored before the run
  bool newBest = false;
  bool saved = false;
};

/// Applies the won battle (Property_Game's act and stage) to the profile and
/// saves it. Call once per battle. A won last stage of a story act also
/// leaves the act's end (its achievement and movie) waiting in the store, so
/// a quit before the battle closes does not lose it (see
/// Set_TakePendingActEnd).
Game_ClearResult Set_ApplyGameClear();

/// The act end still waiting (Property_User::Get_PendingActEnd), played once:
/// sends the act's achievement, forgets the wait and gives the scene of the
/// act's movie (act 1 the act 2 movie, act 2 the act 3 movie, act 3 the
/// ending). Without one, nothing is sent and `otherwise` comes back. The
/// battle closing after its win takes it; when the game was left before
/// that, the next start or the next stage select does.
SCENE_KIND Set_TakePendingActEnd(SCENE_KIND otherwise);

/// Applies the ended survival run (Property_Game's kill count) to the profile,
/// tells the host of a new best and saves. Call once per run.
Game_SurvivalResult Set_ApplySurvivalEnd();
