// The city director: monsters brought in with their hit points, and fragment
// bursts that fly inside the city view's box, fade, and leave the physics
// world again.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Game_Reset.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "object/Object_Building.h"
#include "object/Object_CityDirection.h"
#include "object/Object_Monster.h"
#include "property/Property_Game.h"
#include "property/Property_User.h"
#include "table/Table_Game.h"

namespace {

// Drives the city view without a battle around it: each test sets values on the shared
// Property_Game, calls the director's update by hand and reads back the monster, the buildings or
// the fragments. That update turns the appear flags and speeds into objects, while stepping the
// engine runs the scene and its physics. Tests of moving things therefore need both calls each
// frame, the step first and then the update. Set_MonsterAppear and Set_AddFragmentEffect can also
// be called directly, without waiting for an update.
class CityDirection : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    engine::KeyValueStore::openShared({});
    // A fixed seed makes drand48-family draws repeat from run to run, so bounds checked over many
    // frames do not pass or fail by chance.
    srand48(3);
    scene = engine::Scene::createWithPhysics({0, -900});
    director = Object_CityDirection::create({720, 555});
    director->setPosition(0, 525);
    scene->addChild(director);
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().step();
  }
  void TearDown() override { Game_Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step();
  }
  engine::Scene* scene = nullptr;
  Object_CityDirection* director = nullptr;
};

TEST_F(CityDirection, MonsterArrivesWithTheHitPointsOfItsRecord) {
  Property_Game* game = Property_Game::Get();
  game->Set_ActNum(1);
  game->Set_Monster({2, 5});
  game->Set_MonsterAppear(true);
  // One update consumes the appear flag: it creates the monster, copies the record's maximum into
  // both hit point values and lowers the flag again.
  director->Update_Orvo();
  const Table_MonsterInfo* info = Table_Game::Get()->Get_MonsterTable()->Get_MonsterInfo(2);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(game->Get_MonsterMaxHP(), static_cast<int>(info->Get_MaxHpPoint()));
  EXPECT_EQ(game->Get_MonsterHP(), game->Get_MonsterMaxHP());
  EXPECT_FALSE(game->Get_MonsterAppear());
  EXPECT_EQ(director->Get_MonsterIndex(), 2);

  Property_Game::Clear();
  game = Property_Game::Get();
  game->Set_ActNum(4);  // survival
  game->Set_Monster({7});
  director->Set_MonsterAppear();
  EXPECT_EQ(game->Get_MonsterMaxHP(), 5000);
}

TEST_F(CityDirection, FragmentsFlyInsideTheCityViewFadeAndLeaveTheWorld) {
  engine::PhysicsWorld* world = scene->physicsWorld();
  struct Case {
    INDEX_FRAGMENTEFFECT kind;
    std::size_t pieces;
  };
  for (const Case c : {Case{FRAGMENTEFFECT_ROBOT, 10}, Case{FRAGMENTEFFECT_MONSTER_LARGE, 15},
                       Case{FRAGMENTEFFECT_MONSTER_SMALL, 5}}) {
    director->Set_AddFragmentEffect(c.kind, 300, 40);
    EXPECT_EQ(director->Get_FragmentCount(), c.pieces);
    // Counted while the burst is still in the world, so the drop to bodies - c.pieces below shows
    // that exactly this burst's bodies went.
    const std::size_t bodies = world->bodyCount();
    for (int frame = 0; frame < 100 && director->Get_FragmentCount() > 0; ++frame) {
      Frames(1);
      director->Update_Orvo();
    }
    EXPECT_EQ(director->Get_FragmentCount(), 0u) << "a fragment lives about 85 frames";
    EXPECT_EQ(world->bodyCount(), bodies - c.pieces);
  }
  // Over a long battle the pieces never pile up.
  for (int burst = 0; burst < 50; ++burst) {
    director->Set_AddFragmentEffect(FRAGMENTEFFECT_MONSTER_LARGE, 200, 60);
    for (int frame = 0; frame < 20; ++frame) {
      Frames(1);
      director->Update_Orvo();
      for (const auto& piece : director->Get_PhysicsLayer()->children()) {
        const engine::Vec2 p = piece->position();
        EXPECT_TRUE(p.x > -40 && p.x < 760 && p.y > -40 && p.y < 600) << p.x << "," << p.y;
      }
    }
  }
  // A burst comes every 20 frames and a piece lives about 85, so at most five bursts overlap: 15
  // pieces each, 75 in all, out of 750 thrown.
  EXPECT_LE(director->Get_FragmentCount(), 15u * 5);
}

// Bursts on bursts in one frame (an endless fight) keep the newest 80 pieces:
// the oldest leave the world and the scene at once, so a frame's physics stays bounded.
TEST_F(CityDirection, BurstsFasterThanPiecesFadeKeepTheNewestEighty) {
  engine::PhysicsWorld* world = scene->physicsWorld();
  director->Set_AddFragmentEffect(FRAGMENTEFFECT_ROBOT, 300, 40);
  // Taking off the robot's ten pieces gives the bodies that are there without fragments, the base
  // for the count after the flood.
  const std::size_t bodiesBefore = world->bodyCount() - 10;
  // The Ref keeps the node alive after the layer drops it, so its parent and body can still be
  // asked for below.
  const engine::Ref<engine::Node> first = director->Get_PhysicsLayer()->children().front();
  // 70 bursts of 15 make 1050 pieces with no frame between them, so none can have faded and the
  // cap alone brings the count to 80.
  for (int burst = 0; burst < 70; ++burst)
    director->Set_AddFragmentEffect(FRAGMENTEFFECT_MONSTER_LARGE, 200, 60);
  EXPECT_EQ(director->Get_FragmentCount(), 80u);
  EXPECT_EQ(world->bodyCount(), bodiesBefore + 80);
  EXPECT_EQ(director->Get_PhysicsLayer()->children().size(), 80u);
  EXPECT_EQ(first->parent(), nullptr) << "the robot's pieces were the oldest";
  EXPECT_FALSE(world->hasBody(first.get()));
  Frames(1);
  director->Update_Orvo();
  EXPECT_EQ(director->Get_FragmentCount(), 80u);
}

TEST_F(CityDirection, BuildingsStreamInAndTheMonsterSmashesWhatItReaches) {
  Property_Game* game = Property_Game::Get();
  game->Set_ActNum(1);
  game->Set_CityVelocity(6);
  director->Update_Orvo();
  ASSERT_EQ(director->Get_BuildingCount(), 1u) << "a building enters at the right edge";
  // None come while the robot is being assembled.
  game->Set_RobotCombine(true);
  std::size_t most = 0;
  // At speed 6, 400 updates scroll 2400 points, more than three view widths, so the building
  // already in the street has time to leave.
  for (int i = 0; i < 400; ++i) {
    director->Update_Orvo();
    most = std::max(most, director->Get_BuildingCount());
  }
  EXPECT_LE(most, 1u);
  // The combine flag stays up for the rest of the stage; once the robot has landed the street fills again
  // at once.
  ASSERT_EQ(director->Get_BuildingCount(), 0u) << "the last one has left";
  game->Set_RobotAppear(true);
  director->Update_Orvo();
  EXPECT_EQ(director->Get_BuildingCount(), 1u) << "a building enters on the robot's first frame";
  ASSERT_TRUE(game->Get_RobotCombine());

  game->Set_Monster({2});
  game->Set_MonsterAppear(true);
  director->Update_Orvo();
  ASSERT_NE(director->Get_Monster(), nullptr);
  // The monster walks in; every building that has clearly passed its middle is smashed.
  int smashed = 0;
  for (int i = 0; i < 1500; ++i) {
    Frames(1);
    director->Update_Orvo();
    const engine::Rect monster = director->Get_Monster()->Get_MonsterSpriteRect();
    const float middle = monster.origin.x + monster.size.width / 2;
    for (const auto& child : director->children()) {
      auto* building = dynamic_cast<Object_Building*>(child.get());
      if (!building) continue;
      const engine::Rect box = building->boundingBox();
      // Three quarters of the building must lie more than 20 points left of the monster's middle
      // before it has to be broken, which leaves room for the frames around first contact.
      if (box.origin.x + box.size.width * 0.75f < middle - 20) {
        EXPECT_TRUE(building->Get_DestrotyState()) << "frame " << i << ": a building past the monster stands";
      }
      // Adds one for each broken building in each frame, so this is not a number of buildings;
      // only its being above zero matters.
      smashed += building->Get_DestrotyState();
    }
  }
  EXPECT_GT(smashed, 0);
  EXPECT_LT(director->Get_BuildingCount(), 10u) << "gone buildings leave the stream";
}

}  // namespace
