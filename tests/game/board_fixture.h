// A puzzle board in a running scene, driven as the battle drives it: every
// frame the battle state's update, then the board's; touches go in as world
// points through the engine's input and reach the board in its own
// coordinates. Randomness is seeded, so every test sees the same boards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Game_Reset.h"
#include "base/Game_AssetReport.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/files.h"
#include "engine/process.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "game/finger.h"
#include "object/Object_TileMap.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "sound/Effect_Sound.h"
#include "table/Table_Game.h"

class BoardTest : public ::testing::Test {
 protected:
  /// Where the board's origin sits in the world, so tests see touches converted.
  static constexpr engine::Vec2 kBoardOrigin{0, 120};

  void SetUp() override {
    Game_Reset();
    Build(1);
  }
  void TearDown() override { Game_Reset(); }

  /// A fresh battle in act 1 stage 1 (hints of 1 to 3 cars unless told) with its
  /// board, random draws seeded by `seed`.
  void Build(unsigned seed, std::vector<Index_Car> garage = {INDEX_CAR_1, INDEX_CAR_2, INDEX_CAR_3,
                                                             INDEX_CAR_4, INDEX_CAR_5, INDEX_CAR_6}) {
    // A fresh battle; what the test set up before (the demonstration switch,
    // a trace) stays.
    engine::resetProcessState();
    engine::Director& director = engine::Director::instance();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    engine::KeyValueStore::openShared({});
    Set_AssetProblemSink([this](const std::string& message) { assetProblems.push_back(message); });
    Property_User::Clear();
    Property_Game::Clear();
    nextSeed = seed * 7919u;
    Table_Random::Set_SeedSource([this] { return nextSeed++; });
    srand48(seed);
    game = Property_Game::Get();
    game->Set_ActNum(1);
    game->Set_StageNum(1);
    game->Set_BatteryPoint(3);
    game->Set_MonsterMaxHP(100);
    game->Set_MonsterHP(100);
    game->Set_CarGarage(garage);
    game->Set_GameState(GAMESTATE_GAME_READY);
    if (!Effect_Sound::Get()) Effect_Sound::Create();

    scene = engine::Scene::create();
    board = Object_TileMap::create(game->Get_CarGarage(), {4, 5}, {180, 105});
    board->setPosition(kBoardOrigin);
    scene->addChild(board);
    auto* listener = engine::TouchListener::create();
    listener->onBegan = [this](const engine::Touch& t) {
      board->OnTouchStartEvent(board->convertToNodeSpace(t.location));
      return true;
    };
    listener->onMoved = [this](const engine::Touch& t) {
      board->OnTouchMoveEvent(board->convertToNodeSpace(t.location));
    };
    listener->onEnded = [this](const engine::Touch& t) {
      board->OnTouchEndEvent(board->convertToNodeSpace(t.location));
    };
    director.events().addTouchListener(listener, scene);
    scene->schedule(
        [this](float) {
          Property_Game::Get()->Update_Property();
          board->Update_Orvo();
        },
        "battle");
    director.runWithScene(scene);
    director.step();  // the board's first frame
    Audio().setLogging(true);
    Audio().clear();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step();
  }
  /// Steps until the board has dealt a full board and a hint is set (state play).
  void UntilHint(int limit = 400) {
    for (int i = 0; i < limit && game->Get_GameState() != GAMESTATE_GAME_PLAY; ++i) Frames(1);
    ASSERT_EQ(game->Get_GameState(), GAMESTATE_GAME_PLAY) << "no hint after " << limit << " frames";
  }

  /// The world point of a cell's centre, or of a point inside it (fractions of the cell).
  static engine::Vec2 Cell(int x, int y, float fx = 0.5f, float fy = 0.5f) {
    return {kBoardOrigin.x + (x + fx) * 180, kBoardOrigin.y + (y + fy) * 105};
  }
  static engine::Vec2 CellOf(const Object_TileData* tile) {
    return Cell(static_cast<int>(tile->Get_Point().x), static_cast<int>(tile->Get_Point().y));
  }
  static void Down(engine::Vec2 p) { finger::Down(p); }
  static void Move(engine::Vec2 p) { finger::Move(p); }
  static void Up(engine::Vec2 p) { finger::Up(p); }
  /// A finger through the centres of `cells`, one event per frame, then released.
  void Drag(const std::vector<Object_TileData*>& cells) {
    std::vector<engine::Vec2> points;
    for (const Object_TileData* tile : cells) points.push_back(CellOf(tile));
    finger::Drag(points, [this] { Frames(1); });
  }

  static engine::RecordingAudio& Audio() { return finger::Audio(); }
  /// The effects played since the last clear, by their file's stem ("carselect0").
  static std::vector<std::string> Played() {
    std::vector<std::string> names;
    for (const auto& call : Audio().callsOf("play")) {
      std::string stem = call.path.substr(call.path.rfind("sfx_") + 4);
      names.push_back(stem.substr(0, stem.size() - 4));
    }
    return names;
  }

  Object_TileData* Tile(int x, int y) const { return board->Get_TileData(x, y); }
  int CountCars(Index_Car kind) const {
    int n = 0;
    for (const Object_Car* car : board->Get_CarList()) n += car->Get_CarIndex() == kind;
    return n;
  }

  Property_Game* game = nullptr;
  engine::Scene* scene = nullptr;
  Object_TileMap* board = nullptr;
  unsigned nextSeed = 1;
  std::vector<std::string> assetProblems;
};
