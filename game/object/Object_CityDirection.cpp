// The city view's director; see Object_CityDirection.h.
#include "object/Object_CityDirection.h"

#include "property/Property_Game.h"
#include "table/Table_Game.h"

namespace {

// Every survival monster takes the same beating.
constexpr int kSurvivalMonsterHp = 5000;
constexpr int kSurvivalAct = 4;

}  // namespace

Object_CityDirection* Object_CityDirection::create(engine::Size size) {
  return engine::autoreleased<Object_CityDirection>(size);
}

Object_CityDirection::Object_CityDirection(engine::Size size) {
  m_nObjectType = 5;
  setContentSize(size);
  instance = this;
}

Object_CityDirection::~Object_CityDirection() {
  if (instance == this) instance = nullptr;
}

void Object_CityDirection::Update_Orvo() {
  Update_Robot();
  Update_Monster();
}

void Object_CityDirection::Update_Robot() {
  Property_Game* game = Property_Game::Get();
  // Without a robot in the city its moves take no time: it stands idle, lands
  // at once and its skill attacks end as soon as they start.
  game->Set_IsRobotIdleState(true);
  game->Set_RobotNormalAttack(false);
  switch (game->Get_GameState()) {
    case GAMESTATE_ROBOTAPPEAR:
      game->Set_GameState(GAMESTATE_ATTACKTEXT);
      break;
    case GAMESTATE_ROBOTATTACK:
      game->Set_GameState(GAMESTATE_ROBOTATTACK_END);
      break;
    default:
      break;
  }
}

void Object_CityDirection::Update_Monster() {
  Property_Game* game = Property_Game::Get();
  if (m_nMonsterIndex >= 0 && game->Get_MonsterDead()) m_nMonsterIndex = -1;
  if (m_nMonsterIndex < 0 && game->Get_MonsterAppear()) {
    Set_MonsterAppear();
    game->Set_MonsterAppear(false);
  }
}

void Object_CityDirection::Set_MonsterAppear() {
  Property_Game* game = Property_Game::Get();
  if (game->Get_GameWin()) return;
  const int next = game->Get_NextMonster();
  if (next < 0) return;
  m_nMonsterIndex = next;
  if (game->Get_ActNum() == kSurvivalAct) {
    game->Set_MonsterMaxHP(kSurvivalMonsterHp);
    game->Set_MonsterHP(kSurvivalMonsterHp);
  } else if (const Table_MonsterInfo* info = Table_Game::Get()->Get_MonsterTable()->Get_MonsterInfo(next)) {
    game->Set_MonsterMaxHP(static_cast<int>(info->Get_MaxHpPoint()));
    game->Set_MonsterHP(static_cast<int>(info->Get_MaxHpPoint()));
  }
  game->Set_MonsterDead(false);
}
