// Cost of the puzzle board's frames, the way the battle runs them: the whole
// engine frame (actions, timelines and schedules of the 20 cells' radar
// effects and the 20 cars' jiggles) plus the battle state's update and the
// board's own update.
//   BM_BoardFrameWithDrag: a full, resting board with a three-car drag in
//     progress (cursors shrinking, highlights on).
//   BM_BoardDealFrame: an empty board refilled until it rests (the refill pass
//     and 20 cars sliding in); reported per frame.
// Needs the built assets (see bench_assets.h).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_assets.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "object/Object_TileMap.h"
#include "property/Property_Game.h"
#include "property/Property_User.h"

namespace {

struct Battle {
  Object_TileMap* board = nullptr;

  Battle() {
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::KeyValueStore::openShared({});
    Property_User::Clear();
    Property_Game::Clear();
    Table_Random::Set_SeedSource([n = 1u]() mutable { return n++; });
    srand48(1);
    Property_Game* game = Property_Game::Get();
    game->Set_ActNum(1);
    game->Set_StageNum(0);
    game->Set_HintLength(3);
    game->Set_MonsterMaxHP(100);
    game->Set_MonsterHP(100);
    game->Set_CarGarage({INDEX_CAR_1, INDEX_CAR_2, INDEX_CAR_3, INDEX_CAR_4});
    game->Set_GameState(GAMESTATE_GAME_READY);
    engine::Scene* scene = engine::Scene::create();
    board = Object_TileMap::create(game->Get_CarGarage(), {4, 5}, {180, 105});
    scene->addChild(board);
    Object_TileMap* b = board;
    scene->schedule(
        [b](float) {
          Property_Game::Get()->Update_Property();
          b->Update_Orvo();
        },
        "battle");
    director.runWithScene(scene);
  }
  ~Battle() {
    engine::Director::instance().reset();
    Property_Game::Clear();
    Table_Random::Set_SeedSource(nullptr);
  }
  static void Frame() { engine::Director::instance().step(); }
};

engine::Vec2 Centre(const Object_TileData* tile) {
  return {(tile->Get_Point().x + 0.5f) * 180, (tile->Get_Point().y + 0.5f) * 105};
}

void BM_BoardFrameWithDrag(benchmark::State& state) {
  Battle battle;
  while (Property_Game::Get()->Get_GameState() != GAMESTATE_GAME_PLAY) Battle::Frame();
  const auto path = battle.board->Get_HintPath();
  battle.board->OnTouchStartEvent(Centre(path[0]));
  battle.board->OnTouchMoveEvent(Centre(path[1]));
  for (auto _ : state) Battle::Frame();
}
BENCHMARK(BM_BoardFrameWithDrag);

void BM_BoardDealFrame(benchmark::State& state) {
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Battle battle;
      state.ResumeTiming();
      while (Property_Game::Get()->Get_GameState() != GAMESTATE_GAME_PLAY) {
        Battle::Frame();
        ++frames;
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_BoardDealFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithAssets("board_bench", argc, argv);
}
