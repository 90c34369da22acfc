// Timed layout effects and particles: when an effect counts as finished, a
// looping one never does, after-images come one per frame beneath the main
// animation, and a particle moves along its compass angle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Game_Reset.h"
#include "base/Game_AssetReport.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "object/Effect_ActionObject.h"
#include "object/Effect_CarDiss.h"
#include "object/Effect_Object.h"
#include "table/Table_Game.h"

namespace {

// Each test gets one 30-frame layout, Fx/Dot.csb, in its own folder and an empty running scene.
// One director step moves an effect by one frame, so the tests give lengths in steps.
class EffectObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per test: CTest runs these side by side.
    root = std::filesystem::path(::testing::TempDir()) / "effect_objects" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(root / "Fx");
    // A 30-frame effect: one dot that fades out.
    std::ofstream(root / "Fx/Dot.csb") << R"({"nodes": [{"name": "dot"}],
      "timeline": {"duration": 30, "tracks": [{"node": "dot", "property": "opacity",
        "keys": [{"frame": 0, "value": 255}, {"frame": 30, "value": 0}]}]}})";
    Game_Reset();
    engine::Files::setAssetRoot(root.string());
    scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    // This step makes the scene the running one before an effect is added, so it is not counted
    // among the effect's frames.
    engine::Director::instance().step();
  }
  void TearDown() override { Game_Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step();
  }

  std::filesystem::path root;
  engine::Scene* scene = nullptr;
};

TEST_F(EffectObjects, OnceEffectIsDeadAfterItsLastFrame) {
  Effect_ActionObject* effect = Effect_ActionObject::create("Fx/Dot.csb", 0, false);
  scene->addChild(effect);
  Frames(29);
  EXPECT_FALSE(effect->Get_Dead());
  Frames(1);
  EXPECT_EQ(effect->Get_Timeline()->currentFrame(), 30);
  EXPECT_TRUE(effect->Get_Dead());
}

// Starting at frame 20 of 30 leaves 10 frames: still alive after 9 steps, dead after the 10th.
TEST_F(EffectObjects, EffectStartedLateEndsSooner) {
  Effect_ActionObject* effect = Effect_ActionObject::create("Fx/Dot.csb", 20, false);
  scene->addChild(effect);
  Frames(9);
  EXPECT_FALSE(effect->Get_Dead());
  Frames(1);
  EXPECT_TRUE(effect->Get_Dead());
}

// 200 steps are more than six full passes of the 30 frames, so passing the last frame does not end
// a looping effect; Set_Dead does.
TEST_F(EffectObjects, LoopingEffectIsDeadOnlyWhenToldSo) {
  Effect_ActionObject* effect = Effect_ActionObject::create("Fx/Dot.csb", 0, true);
  scene->addChild(effect);
  Frames(200);
  EXPECT_FALSE(effect->Get_Dead());
  effect->Set_Dead(true);
  EXPECT_TRUE(effect->Get_Dead());
}

// Three copies at most: the count runs 1, 2, 3, 3, 3 over the five frames. The main node has
// z-order 3 and the copies 2, 1 and 0, so they all lie below it.
TEST_F(EffectObjects, AfterImagesComeOnePerFrameBeneathTheMainAnimation) {
  Effect_ActionObject* effect = Effect_ActionObject::create("Fx/Dot.csb", 0, false);
  effect->Set_AfterEffect({50, 50, 255}, 3, 150, true);
  scene->addChild(effect);
  EXPECT_EQ(effect->Get_RootNode()->localZOrder(), 3);
  std::vector<int> zOrders;
  for (int frame = 1; frame <= 5; ++frame) {
    Frames(1);
    // Emptied for each frame, so after the loop it holds the copies of the fifth frame only.
    zOrders.clear();
    for (const auto& child : effect->children()) {
      if (child.get() != effect->Get_RootNode()) zOrders.push_back(child->localZOrder());
    }
    EXPECT_EQ(zOrders.size(), static_cast<std::size_t>(std::min(frame, 3))) << "frame " << frame;
  }
  EXPECT_EQ(zOrders, (std::vector<int>{2, 1, 0}));
  const engine::Node* copy = effect->children().back().get();
  EXPECT_EQ(copy->opacity(), 150);
  EXPECT_EQ(copy->color(), (engine::Color3{50, 50, 255}));
  EXPECT_TRUE(copy->isCascadeOpacityEnabled());
}

// No step is run: the effect is dead from the start. Its root node still exists, without children.
TEST_F(EffectObjects, MissingLayoutShowsNothingAndEndsAtOnce) {
  Effect_ActionObject* effect = Effect_ActionObject::create("Fx/Nowhere.csb", 0, false);
  scene->addChild(effect);
  EXPECT_TRUE(effect->Get_RootNode()->children().empty());
  EXPECT_TRUE(effect->Get_Dead());
}

TEST_F(EffectObjects, ACarDissolveWithoutItsParticlePictureSaysSoOnce) {
  engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
  // The tables are loaded while the real assets are in place; then the root moves to a folder
  // without the picture, so that the picture is what is missing.
  Table_Game::Get();
  engine::Files::setAssetRoot(root.string());  // no pictures here
  std::vector<std::string> problems;
  Set_AssetProblemSink([&problems](const std::string& message) { problems.push_back(message); });
  scene->addChild(Effect_CarDiss::create());
  scene->addChild(Effect_CarDiss::create());
  // Taken away before the first ASSERT, which can leave the test early: the sink holds a reference
  // to the local list.
  Set_AssetProblemSink(nullptr);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind("Image/Effect/ParticleEffect/particle_line.png: ", 0), 0u) << problems[0];
}

// Angle 0 points up and angles grow clockwise: x moves by 10 times the sine, y by 10 times the
// cosine. So 90 gives (10, 0), 450 is one turn more and gives the same, and -90 equals 270.
TEST_F(EffectObjects, ParticleMovesAlongItsCompassAngle) {
  struct Case {
    float angle;
    engine::Vec2 moved;
  };
  const Case cases[] = {{0, {0, 10}},    {90, {10, 0}},   {180, {0, -10}},
                        {270, {-10, 0}}, {-90, {-10, 0}}, {450, {10, 0}}};
  for (const Case& c : cases) {
    Effect_Object* particle = Effect_Object::create();
    particle->Set_MoveByAngle(c.angle, 10);
    EXPECT_NEAR(particle->position().x, c.moved.x, 1e-4) << "angle " << c.angle;
    EXPECT_NEAR(particle->position().y, c.moved.y, 1e-4) << "angle " << c.angle;
  }
}

}  // namespace
