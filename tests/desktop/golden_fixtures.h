// The worlds the golden screenshots are taken in: the headless menu or battle
// fixture with the real text drawing installed, and the running scene drawn
// offscreen.
#pragma once

#include "engine/device.h"
#include "engine/director.h"
#include "engine/sdl/text.h"
#include "engine/texture.h"
#include "game/battle_fixture.h"
#include "game/menu_fixture.h"
#include "golden.h"

class MenuGolden : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    engine::sdl::installText();
  }
  void TearDown() override {
    MenuTest::TearDown();
    engine::sdl::uninstallText();
  }
  // The running scene over the whole design area (wider on a tablet).
  static engine::Image Render() {
    const engine::Size design = engine::Director::instance().designSize();
    return golden::RenderRunningScene(int(design.width), int(design.height));
  }
};

// The battle fixture builds its world when a test starts a battle.
class BattleGolden : public BattleTest {
 protected:
  void SetUp() override { engine::sdl::installText(); }
  void TearDown() override {
    BattleTest::TearDown();
    engine::Device::setLanguage(engine::Language::English);
    engine::sdl::uninstallText();
  }
  static engine::Image Render() { return golden::RenderRunningScene(720, 1280); }
};
