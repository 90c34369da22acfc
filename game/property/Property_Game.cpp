// The battle state; see Property_Game.h.
#include "property/Property_Game.h"

#include <algorithm>
#include <cstddef>

#include "base/Game_Trace.h"
#include "engine/texture.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "table/Table_Game.h"

namespace {

// The time-slow item lasts 10 s.
constexpr int kTimeSlowFrames = 600;
// Combo points lost per frame while the bonus is on.
constexpr float kComboDecay = 0.01f;
// Hint time factor while time slow is on.
constexpr float kTimeSlowFactor = 1.5f;
// The battery the recovery item refills to.
constexpr int kRecoverBattery = 3;
// The finisher's blow, more than any monster has; the white flash of a combo blow.
constexpr int kFinishDamage = 999;
constexpr int kComboFlashFrames = 3;

}  // namespace

// The instance lives in a function-local static, so it is built on first use and no other global's
// construction order matters. Returning a reference to the owner lets Get fill it and Clear empty
// it.
std::unique_ptr<Property_Game>& Property_Game::Instance() {
  static std::unique_ptr<Property_Game> instance;
  return instance;
}

// Builds the state on demand, so the first call after Clear starts a fresh battle. The singleton
// keeps ownership: a pointer held across Clear dangles and must be fetched again.
Property_Game* Property_Game::Get() {
  auto& instance = Instance();
  if (!instance) instance.reset(new Property_Game());
  return instance.get();
}

void Property_Game::Clear() {
  Instance().reset();
}

// One frame of battle time. The scroll speeds climb to their table limits, the effect delays run
// down to zero, and only the counter belonging to the current state moves, so a state change also
// decides which clock runs.
void Property_Game::Update_Property() {
  Table_Game* tables = Table_Game::Get();
  const Table_Road* road = tables->Get_RoadTable();
  const Table_City* city = tables->Get_CityTable();
  m_fRoadVelocity = std::min(m_fRoadVelocity + road->Get_VelocityIncrease(), road->Get_VelocityLimit());
  m_fCityVelocity = std::min(m_fCityVelocity + city->Get_VelocityIncrease(), city->Get_VelocityLimit());

  if (m_nQuakeDelay > 0) --m_nQuakeDelay;
  if (m_nUiQuakeDelay > 0) --m_nUiQuakeDelay;
  if (m_nFlashDelay > 0) --m_nFlashDelay;

  // Once the death sequence has ended the flag belongs to the monster's exit.
  if (!m_bMonsterDead) m_bMonsterHPZero = m_nMonsterHP <= 0;

  switch (m_eGameState) {
    case GAMESTATE_READY:
      ++m_nReadyDelay;
      break;
    case GAMESTATE_GAME_MONSTERAPPEAR:
      ++m_nMonsterAppearDelay;
      break;
    case GAMESTATE_GAME_PLAY:
      m_nFailGameDelay = 0;
      // A monster without hit points waits for its finisher: the hint must not run out meanwhile.
      if (!m_bMonsterHPZero) --m_nHintTimeLeft;
      // Holds the time at zero once it has run out, so the percentage derived from it never goes
      // negative.
      m_nHintTimeLeft = std::max(m_nHintTimeLeft, 0);
      break;
    case GAMESTATE_FINISH_READY:
      m_nTimeLimitFinish = std::max(m_nTimeLimitFinish - 1, 0);
      break;
    case GAMESTATE_ROBOTCOMBINE:
      ++m_nCombineDelay;
      break;
    // The attack phases share one counter. Set_GameState zeroes it on entering each of them, so it
    // reads as frames since the current phase began, not since the attack began.
    case GAMESTATE_ATTACKTEXT:
    case GAMESTATE_ROBOTATTACK_START:
    case GAMESTATE_ROBOTATTACK:
    case GAMESTATE_ROBOTATTACK_END:
      ++m_nAttackDelay;
      break;
    case GAMESTATE_FINISH_TEXT:
    case GAMESTATE_FINISH_INTRO:
    case GAMESTATE_FINISH_OK:
    case GAMESTATE_FINISH_END:
    case GAMESTATE_FINISH_FAIL:
      ++m_nFinishDelay;
      break;
    case GAMESTATE_FAIL:
      ++m_nFailGameDelay;
      break;
    case GAMESTATE_CLEAR:
      ++m_nClearGameDelay;
      break;
    case GAMESTATE_GAME_END_RESULT_GETITEM:
      ++m_nItemModeDelay;
      break;
    default:
      break;
  }

  if (m_bTimeSlow) {
    if (++m_nTimeSlowDelay >= kTimeSlowFrames) {
      m_bTimeSlow = false;
      m_nTimeSlowDelay = 0;
    }
  }

  // The item counter is zeroed in every other state, which is why Set_GameState needs no reset for
  // it.
  if (m_eGameState != GAMESTATE_GAME_END_RESULT_GETITEM) m_nItemModeDelay = 0;

  // A skill attack in progress holds the combo where it is.
  if (m_bComboPower && !m_bRobotAttack) {
    m_fComboPoint -= kComboDecay;
    if (m_fComboPoint <= 0) {
      m_fComboPoint = 0;
      m_bComboPower = false;
    }
  }
}

// Enters a state and restarts the counter its phase is timed by. The trace fires only on a real
// change, but the resets below also run when the same state is set again, which restarts that
// phase.
void Property_Game::Set_GameState(GameState state) {
  if (state != m_eGameState) Game_Trace::Trace_State(state);
  m_eGameState = state;
  switch (state) {
    case GAMESTATE_ATTACKTEXT:
    case GAMESTATE_ROBOTATTACK_START:
    case GAMESTATE_ROBOTATTACK:
    case GAMESTATE_ROBOTATTACK_END:
      m_nAttackDelay = 0;
      break;
    case GAMESTATE_FINISH_TEXT:
    case GAMESTATE_FINISH_INTRO:
    case GAMESTATE_FINISH_READY:
    case GAMESTATE_FINISH_OK:
    case GAMESTATE_FINISH_END:
    case GAMESTATE_FINISH_FAIL:
      m_nFinishDelay = 0;
      break;
    case GAMESTATE_GAME_MONSTERAPPEAR:
      m_nMonsterAppearDelay = 0;
      // Entering this state consumes the front of the monster queue. Setting it twice therefore
      // drops two monsters, even without another state in between.
      Set_RemoveAppearMonster();
      break;
    default:
      break;
  }
}

void Property_Game::Set_BatteryPoint(int battery) {
  // Losing battery costs the combo points; a refill or an unchanged value keeps them.
  if (battery < m_nBatteryPoint) m_fComboPoint = 0;
  if (battery != m_nBatteryPoint) Game_Trace::Trace_Battery(battery);
  m_nBatteryPoint = battery;
}

// Returns whether any battery is left after the loss: going from 1 to 0 gives false, and at 0 it
// stays 0 and gives false again.
bool Property_Game::Set_LoseBattery() {
  Set_BatteryPoint(std::max(m_nBatteryPoint - 1, 0));
  return m_nBatteryPoint > 0;
}

// A full gauge unlocks combining. Once the robot has appeared, each call that finds the gauge full
// also adds one skill point: below the skill limit that means a normal attack, at the limit the
// special car and the skill attack. With a skill limit of 3, two full calls give normal attacks
// and the third the skill attack. The gauge is not emptied here, so calling again while it is full
// counts again.
void Property_Game::Set_EnergyPoint(int energy) {
  m_nEnergyPoint = std::max(energy, 0);
  if (m_nEnergyPoint < m_nEnergyLimit) return;
  if (!m_bRobotCombine) m_bRobotCombine = true;
  if (m_bRobotAppear) {
    ++m_nSkillEnergyPoint;
    if (m_nSkillEnergyPoint < m_nSkillEnergyLimit) {
      m_bRobotNormalAttack = true;
    } else {
      m_bSpecialCarReady = true;
      m_bRobotAttack = true;
    }
  }
}

void Property_Game::Set_EnergyLimit(float limit) {
  m_nEnergyLimit = static_cast<int>(limit);
}

bool Property_Game::Get_CheckBonus() const {
  // Exact comparison works because Set_GameEndCheck stores this same converted limit when the
  // combo fills. The first frame of decay ends the match, while a skill attack, which pauses the
  // decay, prolongs it.
  return m_fComboPoint == static_cast<float>(Property_Global::Get()->Get_ComboLimit());
}

void Property_Game::Set_RobotAppear(bool on) {
  m_bRobotAppear = on;
  m_nEnergyPoint = 0;
  m_nEnergyLimit = 3;
}

// Levels run from 1 to the limit and wrap: with a limit of 3, level 3 goes back to 1. Clearing the
// attack flag matters as well, since Get_CarFlyEnd would otherwise choose another skill attack.
void Property_Game::Set_AttackLevelUp() {
  ++m_nAttackLevel;
  if (m_nAttackLevel > m_nAttackLevelLimit) m_nAttackLevel = 1;
  m_nEnergyPoint = 0;
  m_nSkillEnergyPoint = 0;
  m_bRobotAttack = false;
}

void Property_Game::Set_EmptyFullEnergy() {
  if (Get_EnergyFull()) Set_EnergyPoint(0);
}

void Property_Game::Set_RecoverBattery() {
  Set_BatteryPoint(kRecoverBattery);
  m_bRecover = false;
}

// An item pick branches off before the energy is raised, so it charges nothing. For a solved hint
// the energy must go up here, because Set_EnergyPoint raises the flags that Get_CarFlyEnd later
// reads.
void Property_Game::Set_CarOutEnd() {
  m_nCarFlyCount = 0;
  if (m_eGameState == GAMESTATE_GAME_END_ITEM) {
    Set_GameState(GAMESTATE_GAME_END_RESULT_GETITEM);
    return;
  }
  Set_TutorialStepOn(TUTORIALSTEP_ROBOTCOMBINE, TUTORIALSTEP_ROBOTATTACK);
  Set_EnergyPoint(m_nEnergyPoint + 1);
  Set_GameState(GAMESTATE_GAME_END_CARFLY);
}

// Combining comes first and is possible only until the robot has appeared. After that a pending
// skill attack is chosen, and otherwise play returns to the next deal.
GameState Property_Game::Get_CarFlyEnd() const {
  if (m_bRobotCombine && !m_bRobotAppear) return GAMESTATE_ROBOTCOMBINE;
  if (m_bRobotAppear && m_bRobotAttack) return GAMESTATE_ROBOTATTACK_START;
  return GAMESTATE_GAME_READY;
}

void Property_Game::Set_CarFlyEnd() {
  const GameState next = Get_CarFlyEnd();
  Set_GameState(next);
  if (next == GAMESTATE_ROBOTCOMBINE) Set_TutorialStepOn(TUTORIALSTEP_THIRDHINT, TUTORIALSTEP_ROBOTCOMBINE);
}

// Advances only from the exact step named, so repeated or out-of-order calls change nothing and
// return false, as do calls outside the tutorial stage.
bool Property_Game::Set_TutorialStepOn(TutorialStep from, TutorialStep to) {
  if (!Property_User::Get()->Get_IsTutorialStage() || m_eTutorialStep != from) return false;
  m_eTutorialStep = to;
  m_bOnTutorial = true;
  return true;
}

void Property_Game::Set_Hint(const std::vector<Index_Car>& cars) {
  m_PickedCars.clear();
  m_CarHint = cars;

  const Property_Global* global = Property_Global::Get();
  const int n = static_cast<int>(cars.size());
  int total = 0;
  if (Property_User::Get()->Get_SurvivalMode()) {
    total = global->Get_OneCarHintTime_Hard(n);
  } else if (m_nActNum == 1) {
    total = global->Get_OneCarHintTime_Easy(n);
  } else if (m_nActNum == 2) {
    total = global->Get_OneCarHintTime_Normal(n);
  } else if (m_nActNum == 3) {
    total = global->Get_OneCarHintTime_Hard(n);
  }
  // Time slow is read only when a hint is set: a total of 300 frames becomes 450, and switching it
  // on during a hint does not lengthen that one.
  if (m_bTimeSlow) total = static_cast<int>(static_cast<float>(total) * kTimeSlowFactor);
  m_nHintTimeTotal = total;
  m_nHintTimeLeft = total;
  // Comes last, so play starts with the new hint and its full time already in place.
  Set_GameState(GAMESTATE_GAME_PLAY);
}

float Property_Game::Get_HintTimePercentage() const {
  if (m_nHintTimeTotal == 0) return 100.0f;
  return static_cast<float>(m_nHintTimeLeft) / static_cast<float>(m_nHintTimeTotal) * 100.0f;
}

// Takes one car off either end, so a hint solved backwards can shrink from its last car. An empty
// hint is left alone.
void Property_Game::Set_RemoveHint(bool last) {
  if (m_CarHint.empty()) return;
  if (last) {
    m_CarHint.pop_back();
  } else {
    m_CarHint.erase(m_CarHint.begin());
  }
}

// Refuses a pick once the round has ended or the picks are as many as the hint's cars, so false
// means the car was not recorded.
bool Property_Game::Set_GameSelect(Index_Car car) {
  if (m_eGameState == GAMESTATE_GAME_END) return false;
  if (m_PickedCars.size() >= m_CarHint.size()) return false;
  m_PickedCars.push_back(car);
  return true;
}

void Property_Game::Set_GameEndCheck() {
  m_nAttackDelay = 0;

  const std::size_t picked = m_PickedCars.size();
  const std::size_t hint = m_CarHint.size();
  // The hint shrinks while solved cars fly off, so the picks may outnumber it: compare within bounds only.
  bool forward = picked <= hint;
  for (std::size_t i = 0; forward && i < picked; ++i) forward = m_PickedCars[i] == m_CarHint[i];
  // The backward reading is tried only when the forward one fails, so a hint that reads the same
  // both ways counts as forward. For a hint A, B, C, picks C, B, A compare with indices 2, 1, 0
  // and match in reverse.
  bool backward = !forward && picked <= hint;
  for (std::size_t i = 0; backward && i < picked; ++i) backward = m_PickedCars[i] == m_CarHint[hint - 1 - i];
  // The loops also accept a matching part, such as two right cars out of three; only a complete
  // chain counts as solved.
  if (picked != hint) forward = backward = false;

  // The item car is picked alone: whatever follows it, the drag is an item pick.
  if (picked > 0 && m_PickedCars.front() == INDEX_CAR_ITEM) {
    m_bItemGet = true;
    forward = true;
  }

  GameState judged = forward ? GAMESTATE_GAME_END : GAMESTATE_GAME_END_REVERSE;
  if (!forward && !backward) {
    judged = GAMESTATE_GAME_RETRY;
  } else if (m_bItemGet) {
    judged = GAMESTATE_GAME_END_ITEM;
  }
  Set_GameState(judged);
  Game_Trace::Trace_Judge(m_PickedCars, judged);
  if (judged == GAMESTATE_GAME_RETRY) {
    m_PickedCars.clear();
    return;
  }
  if (judged == GAMESTATE_GAME_END_ITEM) {
    // The flag is used up here so the next drag is judged afresh. Returning now also keeps an item
    // pick from earning a combo point.
    m_bItemGet = false;
    return;
  }

  // The combo counts only once the robot can be assembled.
  if (!m_bComboPower && m_bRobotCombine) {
    m_fComboPoint += 1;
    const float limit = static_cast<float>(Property_Global::Get()->Get_ComboLimit());
    // With a limit of 5, the fifth solved hint switches the power on. No points are added while it
    // runs; Update_Property drains them and switches it off at zero.
    if (m_fComboPoint >= limit) {
      m_fComboPoint = limit;
      m_bComboPower = true;
    }
  }
}

void Property_Game::Set_Monster(const std::vector<int>& monsters) {
  m_MonsterList = monsters;
  m_nMonsterMaxCount = static_cast<int>(monsters.size());
  // Loading the images now keeps a monster's first appearance from stalling a frame.
  const Table_Monster* table = Table_Game::Get()->Get_MonsterTable();
  for (int index : monsters) {
    if (const Table_MonsterInfo* info = table->Get_MonsterInfo(index)) {
      engine::TextureCache::shared().get(info->Get_ImagePath());
    }
  }
}

void Property_Game::Set_AddMonster(int monster) {
  m_MonsterList.push_back(monster);
}

void Property_Game::Set_RemoveAppearMonster() {
  if (!m_MonsterList.empty()) m_MonsterList.erase(m_MonsterList.begin());
}

// The front of the queue, or -1 when no monster is left, so callers must check before using it as
// a table index.
int Property_Game::Get_NextMonster() const {
  return m_MonsterList.empty() ? -1 : m_MonsterList.front();
}

int Property_Game::Get_MonsterIndexByPosition(int position) const {
  if (position < 0 || position >= static_cast<int>(m_MonsterList.size())) return -1;
  return m_MonsterList[static_cast<std::size_t>(position)];
}

void Property_Game::Set_MonsterHP(int hp) {
  // A monster arrives with its hit points whole; a failed finisher gives a
  // tenth back. Blows go through Set_MonsterDamage.
  if (hp != m_nMonsterHP || hp == m_nMonsterMaxHP) {
    Game_Trace::Trace_Monster(Get_NextMonster(), hp, hp == m_nMonsterMaxHP && hp > 0);
  }
  m_nMonsterHP = hp;
  if (hp >= 0) m_bMonsterHPZero = false;
}

// Hit points stop at zero while the recorded damage keeps the full blow: 8 damage on 5 points
// stores 8 and leaves 0. The zero flag is raised at once instead of waiting for the next
// Update_Property.
void Property_Game::Set_MonsterDamage(int damage) {
  m_nMonsterDamage = damage;
  const int before = m_nMonsterHP;
  m_nMonsterHP -= damage;
  if (m_nMonsterHP <= 0) {
    m_nMonsterHP = 0;
    m_bMonsterHPZero = true;
  }
  if (m_nMonsterHP != before) Game_Trace::Trace_Monster(Get_NextMonster(), m_nMonsterHP, false);
}

void Property_Game::Set_MonsterArrive(int maxHp, int hp) {
  // The maximum must be set before the hit points, because Set_MonsterHP compares the two to trace
  // a full-strength arrival.
  m_nMonsterMaxHP = maxHp;
  Set_MonsterHP(hp);
  m_bMonsterDead = false;
  m_nFinishPowerPoint = 0;
}

// The combo adds half again, rounded down: 7 becomes 10. A finisher then replaces the damage
// altogether, so the combo adds only its flash to that blow.
void Property_Game::Set_RobotHit(int damage, bool finisher) {
  if (m_bComboPower) {
    m_nFlashDelay = kComboFlashFrames;
    damage = static_cast<int>(damage + damage * 0.5);
  }
  if (finisher) {
    m_bMonsterRed = true;
    damage = kFinishDamage;
  }
  m_bMonsterHit = true;
  Set_MonsterDamage(damage);
}

void Property_Game::Set_AssistBotHit(int damage) {
  m_bMonsterHit = true;
  m_bMonsterRed = true;
  Set_MonsterDamage(damage);
}

// Until the robot has appeared the monster cannot be finished: a blow that took it to zero is
// undone to 1 point, which also lowers the zero flag.
void Property_Game::Set_MonsterHoldOut() {
  if (!m_bRobotAppear && m_nMonsterHP < 1) Set_MonsterHP(1);
}

float Property_Game::Get_MonsterHpPercentage() const {
  // Before any monster has arrived the maximum is zero; reporting a full bar avoids the division.
  if (m_nMonsterMaxHP == 0) return 100.0f;
  return static_cast<float>(m_nMonsterHP) / static_cast<float>(m_nMonsterMaxHP) * 100.0f;
}

// The win is recorded once per battle, as later calls return at the flag. A stage already in the
// user's records is updated in place, and a new record is added only when none exists.
void Property_Game::Set_GameWin() {
  if (m_bGameWin) return;
  m_bGameWin = true;
  Property_User* user = Property_User::Get();
  if (Property_Stage* record = user->Get_ClearStage(m_nActNum, m_nStageNum)) {
    record->Set_Clear(3);
  } else {
    user->Add_ClearStage(m_nActNum, m_nStageNum, 3);
  }
}
