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
/// saves it. Call once per battle.
Game_ClearResult Set_ApplyGameClear();

/// Applies the ended survival run (Property_Game's kill count) to the profile,
/// tells the host of a new best and saves. Call once per run.
Game_SurvivalResult Set_ApplySurvivalEnd();
