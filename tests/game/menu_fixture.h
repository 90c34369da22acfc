// The world the menu scenes and dialogs run in, headless: a fresh director
// with the recording audio backend logging, the device in English, the game's
// assets, an empty profile, act 1 stage 1 selected, the sound player made anew,
// no scene factories, and every asset problem collected in `problems`. A test's own SetUp calls
// this one, registers what its scenes need, then starts its first scene.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game_Reset.h"
#include "base/Game_AssetReport.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/widgets.h"
#include "game/finger.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "scene/Dialog_SceneChange.h"
#include "sound/Effect_Sound.h"

// Puts a full-screen panel on `layer` that counts in `touches` the touches
// reaching it, for a scene beneath a dialog to show what the dialog let through.
inline void Add_TouchCounter(engine::Node* layer, int* touches) {
  auto* panel = engine::Panel::create(layer->contentSize());
  panel->setTouchEnabled(true);
  panel->addTouchEventListener([touches](engine::Widget*, engine::TouchEvent event) {
    if (event == engine::TouchEvent::Began) ++*touches;
  });
  layer->addChild(panel);
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    Audio().setLogging(true);
    engine::Device::setLanguage(engine::Language::English);
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    engine::KeyValueStore::openShared({});
    sound = Effect_Sound::Create();
    Set_AssetProblemSink([this](const std::string& message) { problems.push_back(message); });
  }
  void TearDown() override {
    Game_Reset();
    // A test may have switched the language or the asset folder.
    engine::Device::setLanguage(engine::Language::English);
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
  }

  // Runs `scene` as the first scene and shows its first frame.
  static void Start(engine::Scene* scene) {
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().step();
  }
  static engine::RecordingAudio& Audio() { return finger::Audio(); }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step();
  }
  // A finger down and up on the middle of a widget, then a frame.
  static void Tap(const engine::Node* widget) {
    ASSERT_NE(widget, nullptr);
    const engine::Size size = widget->contentSize();
    const engine::Vec2 centre = widget->convertToWorldSpace({size.width / 2, size.height / 2});
    finger::Down(centre);
    finger::Up(centre);
    Steps(1);
  }

  Effect_Sound* sound = nullptr;
  std::vector<std::string> problems;
};
