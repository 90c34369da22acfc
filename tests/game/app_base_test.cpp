// Scene, dialog and battle-object bases: the singleton pattern and ownership;
// the game's process reset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Game_Reset.h"
#include "base/Dialog_Parent.h"
#include "base/Game_AssetReport.h"
#include "base/Game_Orvo.h"
#include "base/Game_Trace.h"
#include "base/Scene_Parent.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/physics.h"
#include "engine/store.h"
#include "object/Object_Robot.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "scene/Scene_Game.h"
#include "sound/Effect_Sound.h"

namespace {

// A minimal scene layer for the tests: `built` shows that init got past the base class, and
// `failNextInit` makes that same init report failure, so one type serves both the working and the
// failing path.
class Scene_Sample : public Scene_Instance<Scene_Sample> {
 public:
  bool init() override {
    if (!Scene_Parent::init()) return false;
    built = true;
    // The failure is reported only after the base init has succeeded, so a test sees a layer that
    // is already partly built being turned down.
    return !failNextInit;
  }
  static engine::Scene* createPhysicsScene() {
    // Gravity goes in by address, and the address is that of a local, so it is good only until
    // makeScene returns.
    const engine::Vec2 gravity{0, -900};
    return makeScene(&gravity);
  }
  bool built = false;
  // Static because it has to be set before there is an instance. Nothing in init clears it, so
  // despite its name it fails every later init until a test sets it back to false.
  static inline bool failNextInit = false;
};

class Dialog_Sample : public Dialog_Instance<Dialog_Sample> {
 public:
  // The fourth component, 100, is the value the dialog test expects back from opacity().
  static constexpr engine::Color4 kBackgroundColor{0, 0, 0, 100};
  static Dialog_Sample* createLayer(Layer_Orvo* parent, int question) { return makeLayer(parent, question); }
  // The question given to createLayer arrives here by way of makeLayer; storing it lets a test see
  // that the argument came through.
  void SettingDialog(int question) { m_nQuestion = question; }
  int m_nQuestion = 0;
};

class Object_Sample : public Game_Orvo {
 public:
  // A fixed type number, which the ownership test reads back through Get_ObjectType.
  Object_Sample() { m_nObjectType = 3; }
  void Update_Orvo() override { ++updates; }
  void OnTouchStartEvent(engine::Vec2) override {}
  void OnTouchMoveEvent(engine::Vec2) override {}
  void OnTouchEndEvent(engine::Vec2) override {}
  int updates = 0;
};

class BaseClassTest : public ::testing::Test {
 protected:
  // The state under test is process-wide, so it is reset on both sides: before, against whatever
  // ran earlier, and after, so that nothing is left for later tests.
  void SetUp() override { Game_Reset(); }
  void TearDown() override { Game_Reset(); }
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
  // No director runs this scene, so the Ref is what keeps it alive while its physics world is
  // examined.
  engine::Ref<engine::Scene> scene(Scene_Sample::createPhysicsScene());
  ASSERT_NE(scene->physicsWorld(), nullptr);
  EXPECT_FLOAT_EQ(scene->physicsWorld()->gravity().y, -900);
}

TEST_F(BaseClassTest, ALayerWhoseBuildingFailsIsDestroyedAndNotHandedOut) {
  Scene_Sample::failNextInit = true;
  EXPECT_EQ(Scene_Sample::create(), nullptr);
  // Put back at once, since the flag is static and would make the scenes of later tests fail as
  // well.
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
  // Both dialogs are children of the layer at this point, so Get has to have moved on to the
  // second, and removing the first must not clear it.
  auto* newer = Dialog_Sample::createLayer(layer, 2);
  layer->addChild(newer);
  older->removeFromParent();
  EXPECT_EQ(Dialog_Sample::Get(), newer);
}

TEST_F(BaseClassTest, ABattleObjectBelongsToTheNodeItIsAddedTo) {
  engine::Ref<engine::Node> owner = engine::make<engine::Node>();
  auto* object = engine::autoreleased<Object_Sample>();
  owner->addChild(object);
  // Draining gives up the pool's reference. The one left is the owner's, hence the count of 1
  // below, and the raw pointer stays usable only while the owner keeps the child.
  engine::ReleasePool::drain();
  EXPECT_EQ(object->referenceCount(), 1);
  EXPECT_FALSE(object->Get_Dead());
  EXPECT_EQ(object->Get_ObjectType(), 3);
  object->Set_Dead(true);
  EXPECT_TRUE(object->Get_Dead());
  // This drops the last reference, so `object` must not be touched afterwards; only the owner is
  // asked.
  owner->removeAllChildren();
  EXPECT_EQ(owner->childCount(), 0u);
}

namespace {

// The first draws of the lrand48 sequence as they are now.
std::vector<long> Draws() {
  std::vector<long> draws;
  // Each call moves the shared sequence on by four, so two results match only if the sequence was
  // put back in between.
  for (int i = 0; i < 4; ++i) draws.push_back(lrand48());
  return draws;
}

}  // namespace

TEST_F(BaseClassTest, TheGameResetLeavesNothingOfTheRunBefore) {
  const std::vector<long> fresh = Draws();
  Game_Reset();
  EXPECT_EQ(Draws(), fresh) << "the reset puts the lrand48 sequence back too";
  // Read before the run changes it, so the later comparison does not depend on a fixed starting
  // level.
  const int freshLevel = Property_User::Get()->Get_Level();

  // A run: the assets, a scene with a robot, music, handlers, sinks and selections.
  engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
  engine::KeyValueStore::openShared({});
  engine::Scene* scene = Scene_Sample::createScene();
  engine::Director::instance().runWithScene(scene);
  scene->addChild(Object_Robot::create(false));
  engine::Director::instance().step();
  Effect_Sound::Create()->PlayMusic(MUSIC_TITLE, true);
  int closes = 0;
  // The handler, the sink and the trace buffer all refer to locals of this test, so the reset must
  // let go of them before the test returns.
  Scene_Game::Set_CloseHandler([&closes] { ++closes; });
  std::vector<std::string> problems;
  Set_AssetProblemSink([&problems](const std::string& message) { problems.push_back(message); });
  Report_AssetProblem("Fx/None.csb: not found");
  std::string trace;
  Game_Trace::Open_Buffer(&trace);
  Property_Global::Get()->Set_SelectedAct(3);
  Property_User::Get()->Set_Level(7);
  srand48(99);
  // These checks prove that the run really left something behind; without them the null and zero
  // checks after the reset could pass for no reason.
  ASSERT_NE(Scene_Sample::Get(), nullptr);
  ASSERT_NE(Object_Robot::Get_RobotNode(), nullptr);
  ASSERT_NE(Effect_Sound::INDEX_NOWPLAYMUSIC, 0);
  ASSERT_EQ(problems.size(), 1u);

  Game_Reset();
  EXPECT_EQ(engine::Director::instance().runningScene(), nullptr);
  EXPECT_EQ(Scene_Sample::Get(), nullptr);
  EXPECT_EQ(Object_Robot::Get_RobotNode(), nullptr);
  EXPECT_EQ(Object_Robot::Get_RobotTimeline(), nullptr);
  EXPECT_TRUE(Object_Robot::Get_AttackFrames().empty());
  EXPECT_EQ(Effect_Sound::Get(), nullptr);
  EXPECT_EQ(Effect_Sound::INDEX_NOWPLAYMUSIC, 0);
  EXPECT_EQ(Effect_Sound::INDEX_NOWSELECTEDMUSIC, 0);
  // A false result with `closes` still 0 shows that the handler from the run was not called.
  EXPECT_FALSE(Scene_Game::Set_CloseByHandler());
  EXPECT_EQ(closes, 0);
  EXPECT_FALSE(Game_Trace::Is_On());
  EXPECT_EQ(Property_Global::Get()->Get_SelectedAct(), 1);
  EXPECT_EQ(Property_User::Get()->Get_Level(), freshLevel);
  // The run reseeded with 99, so equal draws mean the reset restored the starting sequence.
  EXPECT_EQ(Draws(), fresh);
  // The same problem is said again, and to the standard error, not the old sink.
  testing::internal::CaptureStderr();
  Report_AssetProblem("Fx/None.csb: not found");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("voltaris: Fx/None.csb: not found"),
            std::string::npos);
  // Still the single message from before the reset, so the old sink received nothing more.
  EXPECT_EQ(problems.size(), 1u);
}
