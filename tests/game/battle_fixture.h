// A battle scene for a chosen stage, run headless frame by frame as the
// player's device would run it, with touches in world points, the recording
// audio backend logging what is heard, and every random draw seeded.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/Game_Reset.h"
#include "base/Game_AssetReport.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/process.h"
#include "engine/store.h"
#include "game/finger.h"
#include "object/Object_TileMap.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "scene/Dialog_NormalConfirm.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Scene_Game.h"
#include "scene/Scene_Pause.h"
#include "sound/Effect_Sound.h"
#include "table/Table_Game.h"

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override { Game_Reset(); }
  void TearDown() override { Game_Reset(); }

  /// A battle of act `act`, stage `stage` (the first act's first stage asks the
  /// tutorial question), stepped until its opening cover has gone.
  void Start(int act, int stage, unsigned seed = 1) {
    // A fresh battle on a fresh profile; what the test set up before (scene
    // factories, the sound player) stays.
    engine::resetProcessState();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    engine::KeyValueStore::openShared({});
    Set_AssetProblemSink([this](const std::string& message) { assetProblems.push_back(message); });
    Property_User::Clear();
    Property_Global::Get()->Set_SelectedAct(act);
    Property_Global::Get()->Set_SelectedStage(stage);
    nextSeed = seed * 7919u;
    Table_Random::Set_SeedSource([this] { return nextSeed++; });
    Scene_Game::Set_SeedSource([seed] { return static_cast<long>(seed); });
    Scene_Game::Set_CloseHandler([this] { ++closed; });
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_PAUSE, [] { return Scene_Pause::createScene(); });
    if (!Effect_Sound::Get()) Effect_Sound::Create();
    Audio().setLogging(true);
    engine::Director::instance().runWithScene(Scene_Game::createScene());
    battle = Scene_Game::Get();
    ASSERT_NE(battle, nullptr);
    game = Property_Game::Get();
    Frames(1);
  }

  /// One frame, noting every change of the battle state with its frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Director::instance().step();
      const GameState now = Property_Game::Get()->Get_GameState();
      if (states.empty() || states.back().second != now) {
        states.emplace_back(engine::Director::instance().frameCount(), now);
      }
    }
  }
  /// Steps until the state is `state` (true) or `limit` frames pass.
  bool Until(GameState state, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (game->Get_GameState() == state) return true;
      Frames(1);
    }
    return game->Get_GameState() == state;
  }
  /// Steps until the battle's own question is open (it waits for the opening
  /// cover); null when it has not come after `limit` frames.
  Dialog_NormalConfirm* UntilQuestion(int limit = 120) {
    for (int i = 0; i < limit && !battle->Get_Question(); ++i) Frames(1);
    return battle->Get_Question();
  }
  std::vector<GameState> StatesSeen() const {
    std::vector<GameState> seen;
    for (const auto& entry : states) seen.push_back(entry.second);
    return seen;
  }

  static engine::Vec2 CentreOf(const engine::Node* node) {
    const engine::Size size = node->contentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  static void Down(engine::Vec2 p) { finger::Down(p); }
  static void Move(engine::Vec2 p) { finger::Move(p); }
  static void Up(engine::Vec2 p) { finger::Up(p); }
  /// Taps a node's centre: down in one frame, up in the next.
  void Tap(const engine::Node* node) {
    Down(CentreOf(node));
    Frames(1);
    Up(CentreOf(node));
    Frames(1);
  }
  /// Drags along the current hint path, one cell per frame.
  void SolveHint() {
    std::vector<engine::Vec2> points;
    for (const Object_TileData* tile : battle->Get_TileMap()->Get_HintPath())
      points.push_back(CentreOf(tile));
    finger::Drag(points, [this] { Frames(1); });
  }

  static engine::RecordingAudio& Audio() { return finger::Audio(); }
  /// How often an effect was heard, by its file's stem ("damage").
  static int Heard(const std::string& stem) {
    int n = 0;
    for (const auto& call : Audio().callsOf("play")) n += call.path == "Sound/sfx_" + stem + ".ogg";
    return n;
  }

  Scene_Game* battle = nullptr;
  Property_Game* game = nullptr;
  std::vector<std::pair<uint64_t, GameState>> states;
  std::vector<std::string> assetProblems;
  int closed = 0;
  unsigned nextSeed = 1;
};
