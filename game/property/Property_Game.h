// The whole state of the battle in progress, shared by every battle object.
//
// The board, the HUDs, the robot, the monster, the city director and the
// battle scene never call one another for game logic: each reads this state
// once per frame, and one-shot requests between them are flags that one object
// sets and another clears once it has acted. The battle's rules live here:
// an object that has finished its part (a drag released, the cars gone, an
// animation over) asks for the change by its named operation, which applies
// the rule (energy, combo, the judge, the state that follows). Every state and
// where it leads is listed once, in the battle scene's course. Time is counted in
// frames (60 per second). Every battle starts from a fresh instance (Clear()
// then Get()); the title and stage selection screens borrow the scenery and
// city velocity for their own moving background.
#pragma once

#include <memory>

#include <vector>

#include "table/Table_Types.h"

/// The battle state. 5 and 19 never occur.
enum GameState : int {
  GAMESTATE_READY = 0,
  GAMESTATE_READYTEXT = 1,
  GAMESTATE_GAME_MONSTERAPPEAR = 2,
  GAMESTATE_GAME_READY = 3,
  GAMESTATE_GAME_PLAY = 4,
  GAMESTATE_GAME_END = 6,
  GAMESTATE_GAME_END_REVERSE = 7,
  GAMESTATE_GAME_END_ITEM = 8,
  GAMESTATE_GAME_END_CARFLY = 9,
  GAMESTATE_GAME_END_RESULT_GETITEM = 10,
  GAMESTATE_GAME_RETRY = 11,
  GAMESTATE_GAME_DAMAGE = 12,
  GAMESTATE_ROBOTCOMBINE = 13,
  GAMESTATE_ROBOTAPPEAR = 14,
  GAMESTATE_ATTACKTEXT = 15,
  GAMESTATE_ROBOTATTACK_START = 16,
  GAMESTATE_ROBOTATTACK = 17,
  GAMESTATE_ROBOTATTACK_END = 18,
  GAMESTATE_FINISH_TEXT = 20,
  GAMESTATE_FINISH_INTRO = 21,
  GAMESTATE_FINISH_READY = 22,
  GAMESTATE_FINISH_OK = 23,
  GAMESTATE_FINISH_END = 24,
  GAMESTATE_FINISH_FAIL = 25,
  GAMESTATE_FAIL = 26,
  GAMESTATE_CLEAR = 27,
};

/// The item an item car carries; 0 for an ordinary car.
enum ItemMode : int {
  ITEMMODE_NONE = 0,
  ITEMMODE_ASSISTBOT = 1,
  ITEMMODE_CHANGECAR = 2,
  ITEMMODE_RECOVER = 3,
  ITEMMODE_TIMESLOW = 4,
};

/// The drag state on the board.
enum GameTouchState : int {
  GAMETOUCHSTATE_NONE = 0,      ///< A new hint is being prepared.
  GAMETOUCHSTATE_TOUCHING = 1,  ///< A drag is in progress.
  GAMETOUCHSTATE_RELEASED = 2,  ///< The drag has ended or was cancelled.
};

/// Progress of the tutorial battle.
enum TutorialStep : int {
  TUTORIALSTEP_NONE = 0,
  TUTORIALSTEP_FIRSTHINT = 1,
  TUTORIALSTEP_FIRSTTOUCH = 2,
  TUTORIALSTEP_SECONDHINT = 3,
  TUTORIALSTEP_THIRDHINT = 4,
  TUTORIALSTEP_ROBOTCOMBINE = 5,
  TUTORIALSTEP_ROBOTATTACK = 6,
  TUTORIALSTEP_FINISH = 7,
};

class Property_Game {
 public:
  /// The instance, made with the initial values on the first call.
  static Property_Game* Get();
  /// Destroys the instance with its lists; the next Get() makes a fresh one.
  static void Clear();

  /// The per-frame update, run first thing in every battle frame: scenery
  /// speeds, shake and flash counters, the monster-HP-zero flag, the counter of
  /// the current state (the hint timer in play, which stands still while the
  /// monster has no hit points), the time-slow item and the combo decay.
  void Update_Property();

  /// Stores the state and restarts the counter it owns: the attack delay for
  /// 15 to 18, the finish delay for 20 to 25, the monster appear delay for 2,
  /// which also removes the head of the monster list (the monster that died).
  void Set_GameState(GameState state);
  GameState Get_GameState() const { return m_eGameState; }

  // --- plain fields ---
  int Get_ActNum() const { return m_nActNum; }
  void Set_ActNum(int act) { m_nActNum = act; }
  int Get_StageNum() const { return m_nStageNum; }
  void Set_StageNum(int stage) { m_nStageNum = stage; }
  ItemMode Get_ItemMode() const { return m_eItemMode; }
  void Set_ItemMode(ItemMode mode) { m_eItemMode = mode; }
  GameTouchState Get_GameTouchState() const { return m_eGameTouchState; }
  void Set_GameTouchState(GameTouchState state) { m_eGameTouchState = state; }
  Index_City Get_IndexCity() const { return m_eIndexCity; }
  void Set_IndexCity(Index_City city) { m_eIndexCity = city; }
  TutorialStep Get_TutorialStep() const { return m_eTutorialStep; }
  void Set_TutorialStep(TutorialStep step) { m_eTutorialStep = step; }
  /// Road scroll speed, points per frame.
  float Get_RoadVelocity() const { return m_fRoadVelocity; }
  void Set_RoadVelocity(float velocity) { m_fRoadVelocity = velocity; }
  /// Skyline scroll speed, points per frame.
  float Get_CityVelocity() const { return m_fCityVelocity; }
  void Set_CityVelocity(float velocity) { m_fCityVelocity = velocity; }

  // --- frame counters ---
  /// Frames the game panel still shakes.
  int Get_QuakeDelay() const { return m_nQuakeDelay; }
  void Set_QuakeDelay(int frames) { m_nQuakeDelay = frames; }
  /// Frames the HUD panel still shakes.
  int Get_UiQuakeDelay() const { return m_nUiQuakeDelay; }
  void Set_UiQuakeDelay(int frames) { m_nUiQuakeDelay = frames; }
  /// Frames spent in GAMESTATE_READY.
  int Get_ReadyDelay() const { return m_nReadyDelay; }
  /// Frames spent in GAMESTATE_ROBOTCOMBINE.
  int Get_CombineDelay() const { return m_nCombineDelay; }
  /// Frames spent in states 15 to 18.
  int Get_AttackDelay() const { return m_nAttackDelay; }
  void Set_AttackDelay(int frames) { m_nAttackDelay = frames; }
  /// Frames spent in states 20, 21, 23, 24 and 25.
  int Get_FinishDelay() const { return m_nFinishDelay; }
  /// Frames spent in GAMESTATE_GAME_END_RESULT_GETITEM; 0 in any other state.
  int Get_ItemModeDelay() const { return m_nItemModeDelay; }
  /// Frames spent in GAMESTATE_FAIL.
  int Get_FailGameDelay() const { return m_nFailGameDelay; }
  /// Frames spent in GAMESTATE_CLEAR.
  int Get_ClearGameDealy() const { return m_nClearGameDelay; }
  /// Frames spent in GAMESTATE_GAME_MONSTERAPPEAR.
  int Get_MonsterAppearDelay() const { return m_nMonsterAppearDelay; }
  void Set_MonsterAppearDelay(int frames) { m_nMonsterAppearDelay = frames; }
  /// Frames the time-slow item has been on (it goes off at 600).
  int Get_TimeSlowDelay() const { return m_nTimeSlowDelay; }
  /// Frames the white flash still shows.
  int Get_FlashDelay() const { return m_nFlashDelay; }
  void Set_FlashDelay(int frames) { m_nFlashDelay = frames; }

  // --- gauges ---
  int Get_BatteryPoint() const { return m_nBatteryPoint; }
  /// Stores the battery; a value lower than the current one breaks the combo (combo point 0).
  void Set_BatteryPoint(int battery);
  /// A hint ran out: one battery point lost (none below 0); true while any is left.
  bool Set_LoseBattery();
  int Get_EnergyPoint() const { return m_nEnergyPoint; }
  /// Stores the energy (negative as 0). On reaching the limit: the robot may be
  /// assembled; once it has appeared, a normal attack is requested, or on every
  /// third time a skill attack becomes due.
  void Set_EnergyPoint(int energy);
  int Get_EnergyLimit() const { return m_nEnergyLimit; }
  /// Stored truncated toward zero.
  void Set_EnergyLimit(float limit);
  /// Times the energy limit was reached since the robot appeared.
  int Get_SkillEnergyPoint() const { return m_nSkillEnergyPoint; }
  float Get_ComboPoint() const { return m_fComboPoint; }
  void Set_ComboPoint(int combo) { m_fComboPoint = static_cast<float>(combo); }
  /// True when the combo point stands exactly at the combo limit.
  bool Get_CheckBonus() const;
  /// Which skill attack comes next (1-based).
  int Get_AttackLevel() const { return m_nAttackLevel; }
  void Set_AttackLevel(int level) { m_nAttackLevel = level; }
  int Get_AttackLevelLimit() const { return m_nAttackLevelLimit; }
  void Set_AttackLevelLimit(int limit) { m_nAttackLevelLimit = limit; }
  /// After a skill attack: the next attack level (back to 1 past the limit),
  /// energy and skill energy 0, no skill attack due.
  void Set_AttackLevelUp();
  /// Empties the energy once it stands at its limit (the HUD asks when it has
  /// shown the full gauge long enough); a lower energy is left as it is.
  void Set_EmptyFullEnergy();
  /// True when the energy stands at (or above) its limit.
  bool Get_EnergyFull() const { return m_nEnergyPoint >= m_nEnergyLimit; }
  /// The recovery item taken: the battery back to full and the item used up.
  void Set_RecoverBattery();
  int Get_FinishPowerPoint() const { return m_nFinishPowerPoint; }
  void Set_FinishPowerPoint(int points) { m_nFinishPowerPoint = points; }
  /// One car tapped away during the finisher.
  void Set_AddFinishPower() { ++m_nFinishPowerPoint; }
  int Get_FinishPowerLimitPoint() const { return m_nFinishPowerLimitPoint; }
  void Set_FinishPowerLimitPoint(int points) { m_nFinishPowerLimitPoint = points; }
  /// Remaining frames of the finisher window.
  int Get_TimeLimitFinish() const { return m_nTimeLimitFinish; }
  void Set_TimeLimitFinish(int frames) { m_nTimeLimitFinish = frames; }
  int Get_TimeLimitMaxFinish() const { return m_nTimeLimitMaxFinish; }
  void Set_TimeLimitMaxFinish(int frames) { m_nTimeLimitMaxFinish = frames; }
  /// Order number of the next car to leave the board in the current pick.
  int Get_CarFlyCount() const { return m_nCarFlyCount; }
  void Set_CarFlyCount(int count) { m_nCarFlyCount = count; }

  // --- hint and picks ---
  /// Length of the next hint the board builds.
  int Get_HintLength() const { return m_nHintLength; }
  void Set_HintLength(int length) { m_nHintLength = length; }
  /// Starts a hint: empties the picks, copies the cars, sets the timer from the
  /// tuning by difficulty (1.5 times while time slow is on) and enters GAMESTATE_GAME_PLAY.
  void Set_Hint(const std::vector<Index_Car>& cars);
  /// Hint time left in percent of its total; 100 when the hint has no timer.
  float Get_HintTimePercentage() const;
  /// Frames of hint time left.
  int Get_HintTimeLeft() const { return m_nHintTimeLeft; }
  /// Drops the last car of the hint (`last` true) or the first one; nothing when empty.
  void Set_RemoveHint(bool last);
  /// Takes one picked car; false (and nothing taken) in GAMESTATE_GAME_END or
  /// when as many cars are picked as the hint has.
  bool Set_GameSelect(Index_Car car);
  /// Drops the picks of a drag that was cancelled before its release: nothing
  /// is judged, and the next drag picks from the hint's start.
  void Set_CancelGameSelect() { m_PickedCars.clear(); }
  /// Judges the picks when a drag ends: an item car first is an item pick of
  /// any length; otherwise in order wins over reversed (so a hint that reads the
  /// same both ways is always in order); a short or wrong pick is a retry and
  /// its picks are dropped. A solved pick raises the combo once the robot can be assembled.
  void Set_GameEndCheck();
  /// The last car of a judged pick has left the board: an item pick goes on to
  /// its announcement (GAMESTATE_GAME_END_RESULT_GETITEM); a solved pick fills
  /// one energy point and goes on to GAMESTATE_GAME_END_CARFLY. The fly order
  /// starts again from 0.
  void Set_CarOutEnd();
  /// Where GAMESTATE_GAME_END_CARFLY leads once the HUD's gear effects are
  /// over: the robot assembly when it may be assembled and has not appeared,
  /// a skill attack when one is due, else the next hint.
  GameState Get_CarFlyEnd() const;
  /// Enters the state Get_CarFlyEnd names (the tutorial's third hint moves on
  /// to its assembly page).
  void Set_CarFlyEnd();
  /// A wrong pick has been shown: the hint goes on (GAMESTATE_GAME_PLAY).
  void Set_GameRetryEnd() { Set_GameState(GAMESTATE_GAME_PLAY); }
  /// The lost battery has been shown: a new hint comes (GAMESTATE_GAME_READY).
  void Set_GameDamageEnd() { Set_GameState(GAMESTATE_GAME_READY); }
  /// The robot stands after assembling: the attack sign (GAMESTATE_ATTACKTEXT).
  void Set_RobotAppearEnd() { Set_GameState(GAMESTATE_ATTACKTEXT); }
  /// The skill attack's animation is over (GAMESTATE_ROBOTATTACK_END).
  void Set_RobotAttackEnd() { Set_GameState(GAMESTATE_ROBOTATTACK_END); }
  /// The finisher's animation is over (GAMESTATE_FINISH_END).
  void Set_FinishAttackEnd() { Set_GameState(GAMESTATE_FINISH_END); }

  /// On the tutorial stage, a tutorial at step `from` moves on to `to` and
  /// asks for that step's page; true when it moved. Anywhere else nothing happens.
  bool Set_TutorialStepOn(TutorialStep from, TutorialStep to);

  /// Copies of the lists.
  std::vector<Index_Car> Get_CarGarage() const { return m_CarGarage; }
  void Set_CarGarage(const std::vector<Index_Car>& garage) { m_CarGarage = garage; }
  std::vector<Index_Car> Get_CarHintVector() const { return m_CarHint; }

  // --- monsters ---
  /// Takes the stage's monster list and preloads each monster's image.
  void Set_Monster(const std::vector<int>& monsters);
  /// Appends one monster index.
  void Set_AddMonster(int monster);
  /// Removes the head of the list, if any.
  void Set_RemoveAppearMonster();
  /// The head of the list (the current monster), or -1 when it is empty.
  int Get_NextMonster() const;
  /// Monsters left, the current one included.
  int Get_LeftMonsterCount() const { return static_cast<int>(m_MonsterList.size()); }
  /// The entry at a 0-based position, or -1 outside the list.
  int Get_MonsterIndexByPosition(int position) const;
  int Get_MonsterMaxCount() const { return m_nMonsterMaxCount; }
  int Get_MonsterMaxHP() const { return m_nMonsterMaxHP; }
  void Set_MonsterMaxHP(int hp) { m_nMonsterMaxHP = hp; }
  int Get_MonsterHP() const { return m_nMonsterHP; }
  /// Stores the hit points; a value of 0 or more clears the HP-zero flag until the next update.
  void Set_MonsterHP(int hp);
  int Get_MonsterDamage() const { return m_nMonsterDamage; }
  /// Deals a blow: hit points fall by it, stopping at 0 (which sets the HP-zero flag).
  void Set_MonsterDamage(int damage);
  /// A monster arrives with its hit points, alive, and its finisher gauge
  /// empty (a failed try's taps stay only for the same monster's retry).
  void Set_MonsterArrive(int maxHp, int hp);
  /// A blow of the robot: with the combo bonus on it strikes half again as
  /// hard and flashes the screen; a finisher blow turns the monster red and
  /// deals the finisher's fixed damage whatever the combo.
  void Set_RobotHit(int damage, bool finisher);
  /// A blow of an assist bot: the monster flinches red.
  void Set_AssistBotHit(int damage);
  /// Before the robot stands in the city nothing can finish a monster: it
  /// keeps at least one hit point.
  void Set_MonsterHoldOut();
  /// Hit points in percent of the maximum; 100 when the maximum is 0.
  float Get_MonsterHpPercentage() const;
  int Get_MonsterKillCount() const { return m_nMonsterKillCount; }
  void Set_AddMonsterKillCount() { ++m_nMonsterKillCount; }
  /// The monster's death is over: it is dead and counts as killed.
  void Set_MonsterKilled() {
    m_bMonsterDead = true;
    ++m_nMonsterKillCount;
  }

  // --- result ---
  bool Get_GameWin() const { return m_bGameWin; }
  /// Once per battle: marks the stage won and records it as cleared with three
  /// stars in the profile (no second record on a replay). Saving is the caller's.
  void Set_GameWin();

  // --- flags ---
  bool Get_RobotCombine() const { return m_bRobotCombine; }
  void Set_RobotCombine(bool on) { m_bRobotCombine = on; }
  bool Get_RobotAppear() const { return m_bRobotAppear; }
  /// The robot stands in the city: energy 0, limit 3 (every third solved pick strikes).
  void Set_RobotAppear(bool on);
  bool Get_RobotNormalAttack() const { return m_bRobotNormalAttack; }
  void Set_RobotNormalAttack(bool on) { m_bRobotNormalAttack = on; }
  bool Get_RobotAttack() const { return m_bRobotAttack; }
  bool Get_MonsterAppear() const { return m_bMonsterAppear; }
  void Set_MonsterAppear(bool on) { m_bMonsterAppear = on; }
  bool Get_MonsterHit() const { return m_bMonsterHit; }
  void Set_MonsterHit(bool on) { m_bMonsterHit = on; }
  bool Get_MonsterHPZero() const { return m_bMonsterHPZero; }
  bool Get_MonsterDead() const { return m_bMonsterDead; }
  void Set_MonsterDead(bool on) { m_bMonsterDead = on; }
  bool Get_ComboPower() const { return m_bComboPower; }
  bool Get_SpecialCarReady() const { return m_bSpecialCarReady; }
  void Set_SpecialCarReady(bool on) { m_bSpecialCarReady = on; }
  bool Get_ItemGet() const { return m_bItemGet; }
  void Set_ItemGet(bool on) { m_bItemGet = on; }
  bool Get_TimeSlow() const { return m_bTimeSlow; }
  void Set_TimeSlow(bool on) { m_bTimeSlow = on; }
  bool Get_AssistBot() const { return m_bAssistBot; }
  void Set_AssistBot(bool on) { m_bAssistBot = on; }
  bool Get_ChangeCar() const { return m_bChangeCar; }
  void Set_ChangeCar(bool on) { m_bChangeCar = on; }
  bool Get_Recover() const { return m_bRecover; }
  void Set_Recover(bool on) { m_bRecover = on; }
  bool Get_MonsterRed() const { return m_bMonsterRed; }
  void Set_MonsterRed(bool on) { m_bMonsterRed = on; }
  bool Get_IsRobotIdleState() const { return m_bIsRobotIdleState; }
  void Set_IsRobotIdleState(bool on) { m_bIsRobotIdleState = on; }
  bool Get_OnTutorial() const { return m_bOnTutorial; }
  void Set_OnTutorial(bool on) { m_bOnTutorial = on; }
  bool Get_IsLastStage() const { return m_bIsLastStage; }
  void Set_LastStage(bool on) { m_bIsLastStage = on; }
  bool Get_ExitGame() const { return m_bExitGame; }
  void Set_ExitGame(bool on) { m_bExitGame = on; }

  Property_Game(const Property_Game&) = delete;
  Property_Game& operator=(const Property_Game&) = delete;

 private:
  Property_Game() = default;

  // Held like every other registry of the game (see Table_Game).
  static std::unique_ptr<Property_Game>& Instance();

  GameState m_eGameState = GAMESTATE_READY;
  ItemMode m_eItemMode = ITEMMODE_NONE;
  GameTouchState m_eGameTouchState = GAMETOUCHSTATE_NONE;
  Index_City m_eIndexCity = INDEXCITY_CITY;
  TutorialStep m_eTutorialStep = TUTORIALSTEP_NONE;
  float m_fRoadVelocity = 0;
  float m_fCityVelocity = 0;
  int m_nActNum = 0;
  int m_nStageNum = 0;
  int m_nQuakeDelay = 0;
  int m_nUiQuakeDelay = 0;
  int m_nReadyDelay = 0;
  int m_nCombineDelay = 0;
  int m_nAttackDelay = 0;
  int m_nFinishDelay = 0;
  int m_nItemModeDelay = 0;
  int m_nFailGameDelay = 0;
  int m_nClearGameDelay = 0;
  int m_nMonsterAppearDelay = 0;
  int m_nTimeSlowDelay = 0;
  int m_nFlashDelay = 0;
  int m_nBatteryPoint = 0;
  int m_nEnergyPoint = 0;
  int m_nEnergyLimit = 0;
  int m_nSkillEnergyPoint = 0;
  int m_nSkillEnergyLimit = 3;
  float m_fComboPoint = 0;
  int m_nAttackLevel = 1;
  int m_nAttackLevelLimit = 1;
  int m_nMonsterMaxHP = 0;
  int m_nMonsterHP = 0;
  int m_nMonsterDamage = 0;
  int m_nFinishPowerPoint = 0;
  int m_nFinishPowerLimitPoint = 0;
  int m_nMonsterKillCount = 0;
  int m_nCarFlyCount = 0;
  int m_nMonsterMaxCount = 0;
  int m_nHintLength = 1;
  int m_nHintTimeLeft = 0;
  int m_nHintTimeTotal = 0;
  int m_nTimeLimitFinish = 0;
  int m_nTimeLimitMaxFinish = 0;
  bool m_bRobotCombine = false;
  bool m_bRobotAppear = false;
  bool m_bRobotNormalAttack = false;
  bool m_bRobotAttack = false;
  bool m_bMonsterAppear = false;
  bool m_bMonsterHit = false;
  bool m_bMonsterHPZero = false;
  bool m_bMonsterDead = false;
  bool m_bGameWin = false;
  bool m_bComboPower = false;
  bool m_bSpecialCarReady = false;
  bool m_bItemGet = false;
  bool m_bTimeSlow = false;
  bool m_bAssistBot = false;
  bool m_bChangeCar = false;
  bool m_bRecover = false;
  bool m_bMonsterRed = false;
  bool m_bIsRobotIdleState = false;
  bool m_bOnTutorial = false;
  bool m_bIsLastStage = false;
  bool m_bExitGame = false;
  std::vector<Index_Car> m_CarGarage;
  std::vector<Index_Car> m_CarHint;
  std::vector<Index_Car> m_PickedCars;
  std::vector<int> m_MonsterList;
};
