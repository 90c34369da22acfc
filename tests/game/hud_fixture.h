// The two battle HUDs over the real battle layout, made and driven as the
// battle scene does: the hint HUD in "panel_hint" with "panel_enemy_life", the
// control HUD beside the layout with "panel_gameui"; every frame the battle
// state's update, then the hint HUD's, then the control HUD's. Tests set the
// battle state between frames and read what the widgets show.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game_Reset.h"
#include "base/Game_AssetReport.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "engine/timeline.h"
#include "engine/widgets.h"
#include "property/Property_Game.h"
#include "property/Property_User.h"
#include "sound/Effect_Sound.h"
#include "ui/UI_Controller.h"
#include "ui/UI_Hint.h"

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Game_Reset(); }

  /// A fresh process: the real assets, an empty store, problems collected.
  void Start() {
    Game_Reset();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    engine::KeyValueStore::openShared({});
    assetProblems.clear();
    Set_AssetProblemSink([this](const std::string& message) { assetProblems.push_back(message); });
  }

  /// A fresh battle in act 1 against `monsters` (in survival mode when asked):
  /// loads the battle layout, makes both HUDs and runs the first frame.
  void Build(const std::vector<int>& monsters = {0, 10, 2}, bool survival = false) {
    Start();  // a fresh player too: no fade left over from an earlier case
    Property_User::Get()->Set_SurvaivalMode(survival);
    game = Property_Game::Get();
    game->Set_ActNum(1);
    game->Set_StageNum(3);
    game->Set_BatteryPoint(3);
    game->Set_EnergyLimit(10);
    game->Set_MonsterMaxHP(100);
    game->Set_MonsterHP(100);
    game->Set_TimeLimitMaxFinish(600);
    game->Set_TimeLimitFinish(600);
    game->Set_FinishPowerLimitPoint(40);
    game->Set_Monster(monsters);
    Effect_Sound::Create();
    scene = engine::Scene::create();
    root = engine::LayoutLoader::loadNode("Scene/GameScene.csb");
    ASSERT_NE(root, nullptr) << engine::LayoutLoader::lastError();
    scene->addChild(root);
    hintPanel = engine::LayoutLoader::find(root, "panel_ui/panel_hint");
    gameUi = engine::LayoutLoader::find(root, "panel_ui/panel_gameui");
    ASSERT_NE(hintPanel, nullptr);
    ASSERT_NE(gameUi, nullptr);
    hint = UI_Hint::create(hintPanel->contentSize());
    hint->Set_MonsterHpLayout(engine::LayoutLoader::find(hintPanel, "panel_enemy_life"));
    hintPanel->addChild(hint);
    controller = UI_Controller::create(gameUi->contentSize());
    controller->Set_GameUILayout(gameUi);
    scene->addChild(controller);
    scene->schedule(
        [this](float) {
          game->Update_Property();
          hint->Update_Orvo();
          controller->Update_Orvo();
        },
        "battle");
    engine::Director::instance().runWithScene(scene);
    Frames(1);
    Audio().setLogging(true);
    Audio().clear();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step();
  }
  static engine::RecordingAudio& Audio() {
    return dynamic_cast<engine::RecordingAudio&>(engine::Director::instance().audio());
  }
  /// A node of the game UI panel, by name or "a/b" chain.
  engine::Node* Ui(const std::string& name) const { return engine::LayoutLoader::find(gameUi, name); }
  template <class T>
  T* UiAs(const std::string& name) const {
    return engine::LayoutLoader::findAs<T>(gameUi, name);
  }
  /// The robot in the city, as the battle scene leaves it after the assembly.
  void RobotInCity() {
    game->Set_RobotCombine(true);
    game->Set_RobotAppear(true);
  }

  Property_Game* game = nullptr;
  engine::Scene* scene = nullptr;
  engine::Node* root = nullptr;
  engine::Node* hintPanel = nullptr;
  engine::Node* gameUi = nullptr;
  UI_Hint* hint = nullptr;
  UI_Controller* controller = nullptr;
  std::vector<std::string> assetProblems;
};
