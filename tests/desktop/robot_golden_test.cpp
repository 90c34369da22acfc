// Golden screenshots of the robot wearing two different part sets: the
// starting parts, and a later set in every slot, so equipping a part visibly
// changes the robot.
#include "app/Game_Reset.h"
#include "desktop_fixture.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "golden.h"
#include "object/Object_Robot.h"
#include "property/Property_User.h"
#include "table/Table_Game.h"

namespace {

class GoldenRobot : public DesktopTest {
 protected:
  void TearDown() override {
    DesktopTest::TearDown();
    Game_Reset();
  }
  engine::Image Dressed(int partIndex) {
    engine::KeyValueStore::openShared({});
    Property_User::Clear();
    Property_User* user = Property_User::Get();
    user->Load_Data();  // a new player's profile, wearing the starting parts
    if (partIndex >= 0) {
      const Table_Robot* robot = Table_Game::Get()->Get_RobotTable();
      for (int slot = ROBOTPARTS_HEAD; slot <= ROBOTPARTS_LEG; ++slot) {
        const int index = std::min(partIndex, robot->Get_PartsCount(RobotParts(slot)) - 1);
        user->Set_RobotPartsEquip(RobotParts(slot), index, 1);
      }
    }
    auto* backdrop = engine::ColorLayer::create({40, 60, 90, 255}, {720, 1280});
    scene->addChild(backdrop);
    Object_Robot* robot = Object_Robot::create(false);
    robot->setPosition(360, 420);
    robot->Set_RobotState(ROBOTSTATE_SETTINGPREVIEW);
    scene->addChild(robot);
    for (int i = 0; i < 40; ++i) {
      robot->Update_Orvo();
      steps(1);
    }
    engine::Image image = golden::Render(*scene, 720, 1280);
    scene->removeAllChildren();
    return image;
  }
};

TEST_F(GoldenRobot, TwoPartSetsLookDifferent) {
  golden::ExpectMatches(Dressed(-1), "robot_parts_first");
  golden::ExpectMatches(Dressed(6), "robot_parts_later");
}

}  // namespace
