// A fresh director with a running scene, the SDL text hooks and the build's assets.
#pragma once

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/process.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sdl/text.h"
#include "engine/texture.h"

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::resetProcessState();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    engine::sdl::installText();
    scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().step();  // the scene becomes the running one
  }
  void TearDown() override {
    engine::resetProcessState();
    engine::sdl::uninstallText();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step();
  }

  engine::Scene* scene = nullptr;
};
