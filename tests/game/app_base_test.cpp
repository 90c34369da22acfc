// Scene, dialog and battle-object bases: the singleton pattern and ownership.
#include <gtest/gtest.h>

#include "base/Dialog_Parent.h"
#include "base/Game_Orvo.h"
#include "base/Scene_Parent.h"
#include "engine/director.h"
#include "engine/physics.h"

namespace {

class Scene_Sample : public Scene_Instance<Scene_Sample> {
 public:
  bool init() override {
    if (!Scene_Parent::init()) return false;
    built = true;
    return !failNextInit;
  }
  static engine::Scene* createPhysicsScene() {
    const engine::Vec2 gravity{0, -900};
    return makeScene(&gravity);
  }
  bool built = false;
  static inline bool failNextInit = false;
};

class Dialog_Sample : public Dialog_Instance<Dialog_Sample> {
 public:
  static constexpr engine::Color4 kBackgroundColor{0, 0, 0, 100};
  static Dialog_Sample* createLayer(Layer_Orvo* parent, int question) { return makeLayer(parent, question); }
  void SettingDialog(int question) { m_nQuestion = question; }
  int m_nQuestion = 0;
};

class Object_Sample : public Game_Orvo {
 public:
  Object_Sample() { m_nObjectType = 3; }
  void Update_Orvo() override { ++updates; }
  void OnTouchStartEvent(engine::Vec2) override {}
  void OnTouchMoveEvent(engine::Vec2) override {}
  void OnTouchEndEvent(engine::Vec2) override {}
  int updates = 0;
};

class BaseClassTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Director::instance().reset(); }
  void TearDown() override { engine::Director::instance().reset(); }
};

}  // namespace

TEST_F(BaseClassTest, ASceneIsReachableThroughGetOnlyWhileItsLayerLives) {
  EXPECT_EQ(Scene_Sample::Get(), nullptr);
  auto& director = engine::Director::instance();
  director.runWithScene(Scene_Sample::createScene());
  director.step();
  ASSERT_NE(Scene_Sample::Get(), nullptr);
  EXPECT_TRUE(Scene_Sample::Get()->built);
  EXPECT_EQ(Scene_Sample::Get()->parent(), director.runningScene());
  EXPECT_EQ(director.runningScene()->physicsWorld(), nullptr);
  director.replaceScene(engine::Scene::create());
  director.step();
  EXPECT_EQ(Scene_Sample::Get(), nullptr);
}

TEST_F(BaseClassTest, ABattleLikeSceneCarriesAPhysicsWorldWithItsGravity) {
  engine::Ref<engine::Scene> scene(Scene_Sample::createPhysicsScene());
  ASSERT_NE(scene->physicsWorld(), nullptr);
  EXPECT_FLOAT_EQ(scene->physicsWorld()->gravity().y, -900);
}

TEST_F(BaseClassTest, ALayerWhoseBuildingFailsIsDestroyedAndNotHandedOut) {
  Scene_Sample::failNextInit = true;
  EXPECT_EQ(Scene_Sample::create(), nullptr);
  Scene_Sample::failNextInit = false;
  EXPECT_EQ(Scene_Sample::Get(), nullptr);
}

TEST_F(BaseClassTest, ADialogKnowsItsParentAndGetTurnsNullOnceItRemovesItself) {
  auto& director = engine::Director::instance();
  director.runWithScene(Scene_Sample::createScene());
  director.step();
  Scene_Sample* layer = Scene_Sample::Get();
  auto* dialog = Dialog_Sample::createLayer(layer, 8);
  layer->addChild(dialog);
  ASSERT_EQ(Dialog_Sample::Get(), dialog);
  EXPECT_EQ(dialog->Get_ParentLayer(), layer);
  EXPECT_EQ(dialog->m_nQuestion, 8);
  EXPECT_EQ(dialog->opacity(), 100);
  EXPECT_EQ(dialog->contentSize(), director.visibleSize());
  dialog->removeFromParent();
  director.step();
  EXPECT_EQ(Dialog_Sample::Get(), nullptr);
}

TEST_F(BaseClassTest, AnOlderDialogGoingAwayLeavesTheNewestOneInGet) {
  auto& director = engine::Director::instance();
  director.runWithScene(Scene_Sample::createScene());
  director.step();
  Scene_Sample* layer = Scene_Sample::Get();
  auto* older = Dialog_Sample::createLayer(layer, 1);
  layer->addChild(older);
  auto* newer = Dialog_Sample::createLayer(layer, 2);
  layer->addChild(newer);
  older->removeFromParent();
  EXPECT_EQ(Dialog_Sample::Get(), newer);
}

TEST_F(BaseClassTest, ABattleObjectBelongsToTheNodeItIsAddedTo) {
  engine::Ref<engine::Node> owner = engine::make<engine::Node>();
  auto* object = engine::autoreleased<Object_Sample>();
  owner->addChild(object);
  engine::ReleasePool::drain();
  EXPECT_EQ(object->referenceCount(), 1);
  EXPECT_FALSE(object->Get_Dead());
  EXPECT_EQ(object->Get_ObjectType(), 3);
  object->Set_Dead(true);
  EXPECT_TRUE(object->Get_Dead());
  owner->removeAllChildren();
  EXPECT_EQ(owner->childCount(), 0u);
}
