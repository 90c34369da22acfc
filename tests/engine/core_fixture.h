// A fresh director for every engine test, and a running scene to put nodes in.
#pragma once

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/process.h"
#include "engine/ref.h"
#include "engine/scene.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::resetProcessState();
    scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().step();  // the scene becomes the running one
  }
  void TearDown() override { engine::resetProcessState(); }

  void steps(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step();
  }

  engine::Scene* scene = nullptr;
};
