// Base of the battle objects; see Game_Orvo.h.
#include "base/Game_Orvo.h"

Game_Orvo::Game_Orvo() = default;

Game_Orvo::~Game_Orvo() = default;

void Game_Orvo::Set_Dead(bool dead) {
  m_bDead = dead;
}

bool Game_Orvo::Get_Dead() {
  return m_bDead;
}

int Game_Orvo::Get_ObjectType() {
  return m_nObjectType;
}
