// Costs of the battle state's per-frame work and of the profile's save and load.
//
// The battle runs Update_Property once per frame and judges a pick whenever a
// drag ends; the profile is saved after every cleared stage and loaded once at
// start-up. The profile figures use a late-game profile: all 106 parts owned
// and 34 stage records. Needs the built assets for the tables: set
// VOLTARIS_ASSETS, or run the binary from its build folder (it looks for
// ../assets beside itself).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "bench_assets.h"
#include "engine/files.h"
#include "engine/ref.h"
#include "engine/store.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "table/Table_Game.h"

namespace {

const std::vector<Index_Car> kHint = {INDEX_CAR_1, INDEX_CAR_2, INDEX_CAR_3, INDEX_CAR_4, INDEX_CAR_5};

// A battle in the middle of play: robot assembled, combo building, a monster with hit points.
Property_Game* PlayingBattle() {
  Property_Game::Clear();
  Property_Game* game = Property_Game::Get();
  game->Set_ActNum(2);
  game->Set_StageNum(3);
  game->Set_BatteryPoint(3);
  game->Set_MonsterMaxHP(5000);
  game->Set_MonsterHP(5000);
  game->Set_RobotCombine(true);
  game->Set_TimeSlow(true);
  game->Set_Hint(kHint);
  return game;
}

void BM_UpdateProperty(benchmark::State& state) {
  Property_Game* game = PlayingBattle();
  for (auto _ : state) {
    game->Update_Property();
    benchmark::DoNotOptimize(game->Get_HintTimePercentage());
  }
  Property_Game::Clear();
}
BENCHMARK(BM_UpdateProperty);

// A five-car hint set, picked car by car in reverse and judged.
void BM_PickAndJudge(benchmark::State& state) {
  Property_Game* game = PlayingBattle();
  for (auto _ : state) {
    game->Set_Hint(kHint);
    for (auto it = kHint.rbegin(); it != kHint.rend(); ++it) game->Set_GameSelect(*it);
    game->Set_GameEndCheck();
    benchmark::DoNotOptimize(game->Get_GameState());
    game->Set_ComboPoint(0);
  }
  Property_Game::Clear();
}
BENCHMARK(BM_PickAndJudge);

// One battle frame's state update followed by a whole pick-and-judge cycle.
void BM_UpdatePropertyPlusPickAndJudge(benchmark::State& state) {
  Property_Game* game = PlayingBattle();
  for (auto _ : state) {
    game->Update_Property();
    game->Set_Hint(kHint);
    for (Index_Car car : kHint) game->Set_GameSelect(car);
    game->Set_GameEndCheck();
    benchmark::DoNotOptimize(game->Get_GameState());
    game->Set_ComboPoint(0);
  }
  Property_Game::Clear();
}
BENCHMARK(BM_UpdatePropertyPlusPickAndJudge);

// All 106 parts owned, the best ones worn, 33 story stages cleared plus one 0-star record.
void MakeLateGameProfile() {
  Property_User::Clear();
  Property_User* user = Property_User::Get();
  user->Set_NewProfile();
  const Table_Robot* robot = Table_Game::Get()->Get_RobotTable();
  const Table_Stage* stages = Table_Game::Get()->Get_StageTable();
  for (int slot = 0; slot < ROBOTPARTS_COUNT; ++slot) {
    const auto parts = static_cast<RobotParts>(slot);
    for (int index = 1; index < robot->Get_PartsCount(parts); ++index) {
      user->Set_AddRobotPartsInventory(parts, index, 1);
    }
    user->Set_RobotPartsEquip(parts, robot->Get_PartsCount(parts) - 1, 1);
  }
  for (int act = 1; act <= 3; ++act) {
    for (int stage = 1; stage <= stages->Get_MaxStageOfAct(act); ++stage) user->Add_ClearStage(act, stage, 3);
  }
  user->Add_ClearStage(1, 1, 0);
  user->Set_Level(Table_Game::Get()->Get_LevelTable()->Get_MaxLevel());
  user->Set_Exp(98765);
  user->Set_SurvivalScore(4321);
}

void SaveAndLoad(benchmark::State& state) {
  MakeLateGameProfile();
  Property_User* user = Property_User::Get();
  if (static_cast<int>(user->Get_InventoryList().size()) != 106 || user->Get_StageList().size() != 34) {
    state.SkipWithError("the tables do not give a 106-part, 34-record profile");
    return;
  }
  const std::string text = user->Get_SaveText();
  for (auto _ : state) {
    user->Save_Data();
    user->Load_Data();
    benchmark::DoNotOptimize(user->Get_Level());
  }
  if (!user->Get_LoadProblem().empty() || user->Get_SaveText() != text) {
    state.SkipWithError("the profile did not load back to itself");
  }
  state.counters["text_bytes"] = static_cast<double>(text.size());
  Property_User::Clear();
}

void BM_ProfileSaveLoadInMemory(benchmark::State& state) {
  engine::KeyValueStore::openShared({});
  SaveAndLoad(state);
}
BENCHMARK(BM_ProfileSaveLoadInMemory)->Unit(benchmark::kMicrosecond);

// The same through a store file: the save is an atomic, flushed write.
void BM_ProfileSaveLoadToFile(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("voltaris_property_bench_" + std::to_string(getpid()) + ".store");
  std::filesystem::remove(file);
  engine::KeyValueStore::openShared(file);
  SaveAndLoad(state);
  engine::KeyValueStore::openShared({});
  std::filesystem::remove(file);
}
BENCHMARK(BM_ProfileSaveLoadToFile)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithAssets("property_bench", argc, argv);
}
