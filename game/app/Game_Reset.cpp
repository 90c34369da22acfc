// The game's process-wide reset; see Game_Reset.h.
#include "app/Game_Reset.h"

#include <cstdlib>

#include "base/Game_AssetReport.h"
#include "base/Game_Trace.h"
#include "engine/process.h"
#include "engine/ref.h"
#include "object/Object_CityDirection.h"
#include "object/Object_Monster.h"
#include "object/Object_Robot.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Scene_Game.h"
#include "sound/Effect_Sound.h"
#include "table/Table_Game.h"
#include "table/Table_Random.h"

namespace {

// What lrand48 starts from in a fresh process (the C library's initial state).
constexpr long kFreshRand48Seed = 0x1234ABCD;

}  // namespace

void Game_Reset() {
  // Scenes and dialogs go first, with the director's reset and a drained
  // pool: their ends clear the scene and dialog instances, and they still find
  // the tables, properties and sound player they reach.
  engine::resetProcessState();
  Effect_Sound::Reset();
  Object_Robot::Clear();
  Object_Monster::Clear();
  Object_CityDirection::Clear();

  Scene_Game::Set_CloseHandler(nullptr);
  Scene_Game::Set_SeedSource(nullptr);
  Dialog_SceneChange::Clear_SceneFactories();
  Table_Random::Set_SeedSource(nullptr);
  Set_AssetProblemSink(nullptr);
  Property_User::Set_ProblemReporter(nullptr);
  Game_Trace::Close();
  srand48(kFreshRand48Seed);

  Property_User::Clear();
  Property_Game::Clear();
  Property_Global::Clear();
  // The tables hold nodes, whose end reaches the director's action manager:
  // they go now, while it lives, not after it at the process's exit.
  Table_Game::Clear();
  engine::ReleasePool::drain();
}
