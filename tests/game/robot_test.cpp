// The robot: the attack frames its layout's hit box marks, blows that take
// the level's attack power off the monster (half as much again with combo
// power), every attack level playing its own range and handing the battle on,
// frame-bound sounds once per frame passed even at half speed, the landing's
// concrete, the idle flag, the menu robot's taps (and none in the battle), and
// a missing part picture that is reported once while the robot still fights.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Game_Reset.h"
#include "base/Game_AssetReport.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "object/Object_CityDirection.h"
#include "object/Object_Robot.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "sound/Effect_Sound.h"
#include "table/Table_Game.h"

namespace {

constexpr int kMonsterHp = 100000;

class Robot : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    engine::KeyValueStore::openShared({});
    scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().step();
    game = Property_Game::Get();
    game->Set_MonsterMaxHP(kMonsterHp);
    game->Set_MonsterHP(kMonsterHp);
  }
  void TearDown() override {
    Game_Reset();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);  // a test below reads an asset folder of its own
  }

  Object_Robot* MakeRobot(bool inBattle, engine::Vec2 at = {600, -25}) {
    Object_Robot* robot = Object_Robot::create(inBattle);
    robot->setPosition(at);
    scene->addChild(robot);
    return robot;
  }
  // One battle frame: the timeline steps, then the robot's update.
  static void Frames(Object_Robot* robot, int n) {
    for (int i = 0; i < n; ++i) {
      engine::Director::instance().step();
      robot->Update_Orvo();
    }
  }
  // Frames until the robot idles again; the blows it dealt (damage per hit).
  std::vector<int> RunUntilIdle(Object_Robot* robot, int limit = 1000) {
    std::vector<int> blows;
    for (int i = 0; i < limit && robot->Get_RobotState() != ROBOTSTATE_GAMEIDLE; ++i) {
      const int before = game->Get_MonsterHP();
      game->Set_MonsterHit(false);
      Frames(robot, 1);
      if (game->Get_MonsterHit()) blows.push_back(before - game->Get_MonsterHP());
    }
    EXPECT_EQ(robot->Get_RobotState(), ROBOTSTATE_GAMEIDLE);
    return blows;
  }
  // Lands the robot and lets it idle.
  Object_Robot* MakeIdleRobot() {
    Object_Robot* robot = MakeRobot(true);
    robot->Set_RobotState(ROBOTSTATE_GAMEAPPEARS);
    RunUntilIdle(robot);
    return robot;
  }
  static int AttackPower() {
    return Table_Game::Get()
        ->Get_LevelTable()
        ->Get_Levelinfo(Property_User::Get()->Get_Level())
        ->Get_Attack();
  }
  // Solved picks up to the combo limit switch combo power on.
  void ComboPowerOn() {
    game->Set_RobotCombine(true);
    for (int i = 0; i < Property_Global::Get()->Get_ComboLimit(); ++i) {
      game->Set_Hint({INDEX_CAR_1});
      game->Set_GameSelect(INDEX_CAR_1);
      game->Set_GameEndCheck();
    }
    ASSERT_TRUE(game->Get_ComboPower());
  }

  engine::Scene* scene = nullptr;
  Property_Game* game = nullptr;
};

// The robot's frame ranges (first, last) and the attack record of each attack range.
struct AttackRange {
  RobotState state;
  RobotAction action;
  int record;
};
const AttackRange kAttacks[] = {
    {ROBOTSTATE_GAMENORMALATTACK_1, ROBOTACTION_ATTACK_1, 1},
    {ROBOTSTATE_GAMENORMALATTACK_2, ROBOTACTION_ATTACK_2, 2},
    {ROBOTSTATE_GAMEATTACK_3, ROBOTACTION_ATTACK_3, 3},
    {ROBOTSTATE_GAMEATTACK_4, ROBOTACTION_ATTACK_4, 4},
    {ROBOTSTATE_GAMEATTACK_5, ROBOTACTION_ATTACK_5, 5},
    {ROBOTSTATE_GAMEATTACK_6, ROBOTACTION_ATTACK_6, 6},
    {ROBOTSTATE_GAMEATTACK_7, ROBOTACTION_ATTACK_7, 7},
    {ROBOTSTATE_GAMEATTACK_8, ROBOTACTION_ATTACK_8, 8},
    {ROBOTSTATE_FINISHATTACK_1, ROBOTACTION_FINISHATTACK_1, 1},
    {ROBOTSTATE_FINISHATTACK_2, ROBOTACTION_FINISHATTACK_2, 1},
};

TEST_F(Robot, AttackFramesAreWhereTheLayoutShowsTheHitBoxOneBlowPerAttackRecordEntry) {
  MakeRobot(true);
  const std::vector<int>& frames = Object_Robot::Get_AttackFrames();
  ASSERT_FALSE(frames.empty());
  EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
  EXPECT_LE(frames.back(), Object_Robot::kLastAttackFrame);
  // Seeking a frame shows the hit box exactly on the listed frames.
  engine::Timeline* timeline = Object_Robot::Get_RobotTimeline();
  ASSERT_GE(timeline->lastFrame(), 2130);
  engine::Node* hitbox = engine::LayoutLoader::find(Object_Robot::Get_RobotNode(), "hitbox01");
  ASSERT_NE(hitbox, nullptr);
  EXPECT_EQ(hitbox->opacity(), 0) << "the hit box is never seen";
  for (int frame = 0; frame <= Object_Robot::kLastAttackFrame; ++frame) {
    timeline->gotoFrameAndPause(frame);
    const bool listed = std::binary_search(frames.begin(), frames.end(), frame);
    ASSERT_EQ(hitbox->isVisible(), listed) << "frame " << frame;
  }
  // Every blow falls strictly inside an attack range (its first frame is seen
  // before the attack starts, its last is never reached), as many as the record has entries.
  const Table_Robot* table = Table_Game::Get()->Get_RobotTable();
  std::size_t inRanges = 0;
  for (const AttackRange& attack : kAttacks) {
    const Table_RobotTimeline* range = table->Get_RobotTimeline(attack.action);
    const auto count = std::count_if(frames.begin(), frames.end(), [range](int f) {
      return f > range->Get_StartNum() && f < range->Get_EndNum() - 1;
    });
    if (attack.state >= ROBOTSTATE_FINISHATTACK_1) {
      EXPECT_GE(count, 1) << "action " << attack.action;
    } else {
      EXPECT_EQ(static_cast<std::size_t>(count),
                table->Get_RobotAttackInfo(attack.record)->Get_AttackPercentList().size())
          << "action " << attack.action;
    }
    inRanges += static_cast<std::size_t>(count);
  }
  EXPECT_EQ(inRanges, frames.size()) << "a hit frame outside every attack range";
}

TEST_F(Robot, NormalAttackTakesTheAttackPowerOffTheMonsterAndHalfAgainWithComboPower) {
  Property_User::Get()->Set_Level(7);
  const int power = AttackPower();
  ASSERT_GT(power, 0);
  const int hit = power * 50 / 100;  // two blows of half the power each
  Object_Robot* robot = MakeIdleRobot();

  robot->Set_RobotState(ROBOTSTATE_GAMENORMALATTACK_1);
  EXPECT_FALSE(game->Get_IsRobotIdleState() && robot->Get_RobotState() != ROBOTSTATE_GAMEIDLE);
  EXPECT_EQ(RunUntilIdle(robot), (std::vector<int>{hit, hit}));
  EXPECT_EQ(game->Get_MonsterHP(), kMonsterHp - 2 * hit);
  EXPECT_EQ(game->Get_FlashDelay(), 0);

  ComboPowerOn();
  game->Set_MonsterHP(kMonsterHp);
  robot->Set_RobotState(ROBOTSTATE_GAMENORMALATTACK_1);
  EXPECT_EQ(RunUntilIdle(robot), (std::vector<int>{hit + hit / 2, hit + hit / 2}));
  EXPECT_EQ(game->Get_FlashDelay(), 3);
  // Outside an attack the hit count is 0 again.
  Frames(robot, 1);
  EXPECT_EQ(robot->Get_HitCount(), 0);
}

TEST_F(Robot, EveryAttackLevelPlaysItsRangeDealsItsRecordAndHandsTheBattleOn) {
  Property_User::Get()->Set_Level(10);
  const int power = AttackPower();
  Object_Robot* robot = MakeIdleRobot();
  const Table_Robot* table = Table_Game::Get()->Get_RobotTable();
  for (const AttackRange& attack : kAttacks) {
    SCOPED_TRACE(attack.state);
    const bool finishing = attack.state >= ROBOTSTATE_FINISHATTACK_1;
    game->Set_GameState(finishing ? GAMESTATE_FINISH_OK : GAMESTATE_ROBOTATTACK);
    game->Set_MonsterHP(kMonsterHp);
    game->Set_MonsterRed(false);
    robot->Set_RobotState(attack.state);
    const Table_RobotTimeline* range = table->Get_RobotTimeline(attack.action);
    engine::Timeline* timeline = Object_Robot::Get_RobotTimeline();
    EXPECT_EQ(timeline->startFrame(), range->Get_StartNum());
    EXPECT_EQ(timeline->endFrame(), range->Get_EndNum());
    int frames = 0;
    std::vector<int> blows;
    while (robot->Get_RobotState() == attack.state && frames < 1000) {
      const int before = game->Get_MonsterHP();
      game->Set_MonsterHit(false);
      Frames(robot, 1);
      ++frames;
      if (game->Get_MonsterHit()) blows.push_back(before - game->Get_MonsterHP());
    }
    // It hands on at the range's last frame but one.
    EXPECT_EQ(frames, range->Get_EndNum() - 1 - range->Get_StartNum());
    EXPECT_EQ(robot->Get_RobotState(), ROBOTSTATE_GAMEIDLE);
    const Table_RobotAttackInfo* record = table->Get_RobotAttackInfo(attack.record);
    if (finishing) {
      EXPECT_EQ(game->Get_GameState(), GAMESTATE_FINISH_END);
      EXPECT_TRUE(game->Get_MonsterRed());
      ASSERT_FALSE(blows.empty());
      EXPECT_EQ(blows[0], 999);  // whatever was left, up to 999 a blow
    } else {
      // A normal attack comes between hints and hands nothing on.
      const bool normal = attack.state <= ROBOTSTATE_GAMENORMALATTACK_2;
      EXPECT_EQ(game->Get_GameState(), normal ? GAMESTATE_ROBOTATTACK : GAMESTATE_ROBOTATTACK_END);
      std::vector<int> expected;
      for (std::size_t i = 0; i < record->Get_AttackPercentList().size(); ++i) {
        const double worth = power * static_cast<double>(record->Get_DamagePercent()) / 100.0;
        expected.push_back(static_cast<int>(record->Get_AttackPercentList()[i] / 100.0 * worth));
      }
      EXPECT_EQ(blows, expected);
    }
  }
}

TEST_F(Robot, FrameSoundsPlayOncePerFramePassedEvenAtHalfSpeed) {
  engine::Director::instance().reset();
  auto& audio = dynamic_cast<engine::RecordingAudio&>(engine::Director::instance().audio());
  audio.setLogging(true);
  Effect_Sound::Create();
  engine::ReleasePool::drain();
  scene = engine::Scene::createWithPhysics({0, -900});
  Object_CityDirection* city = Object_CityDirection::create({720, 555});
  city->setPosition(0, 525);
  scene->addChild(city);
  engine::Director::instance().runWithScene(scene);
  engine::Director::instance().step();
  // The director's own robot: the director tells it where its concrete goes.
  Object_Robot* robot = city->Get_Robot();
  Object_Robot::Get_RobotTimeline()->setTimeSpeed(0.5f);
  auto plays = [&audio](const std::string& stem) {
    const auto calls = audio.callsOf("play");
    return std::count_if(calls.begin(), calls.end(),
                         [&stem](const auto& c) { return c.path == "Sound/sfx_" + stem + ".ogg"; });
  };

  // The landing: one thud, and concrete where the feet come down.
  robot->Set_RobotState(ROBOTSTATE_GAMEAPPEARS);
  RunUntilIdle(robot);
  EXPECT_EQ(plays("robot_landing"), 1);
  EXPECT_EQ(city->Get_FragmentCount(), 10u);

  // The super sword attack is the densest run of sounds.
  audio.clear();
  game->Set_GameState(GAMESTATE_ROBOTATTACK);
  robot->Set_RobotState(ROBOTSTATE_GAMEATTACK_8);
  RunUntilIdle(robot, 2000);
  const std::map<std::string, long> expected = {{"robot_combinesub1", 1},
                                                {"robot_swordswing", 5},
                                                {"robot_dash", 3},
                                                {"robot_swordhit0", 13},
                                                {"robot_swordhit1", 3}};
  for (const auto& [stem, count] : expected) EXPECT_EQ(plays(stem), count) << stem;
  EXPECT_EQ(audio.callsOf("play").size(), 25u) << "nothing else, nothing twice";
}

TEST_F(Robot, TellsTheBattleWhenItIdles) {
  Object_Robot* robot = MakeRobot(true);
  robot->Set_RobotState(ROBOTSTATE_GAMEAPPEARS);
  Frames(robot, 1);
  EXPECT_FALSE(game->Get_IsRobotIdleState());
  RunUntilIdle(robot);
  Frames(robot, 1);
  EXPECT_TRUE(game->Get_IsRobotIdleState());
  Frames(robot, 100);  // the idle loop goes round and round
  EXPECT_TRUE(game->Get_IsRobotIdleState());
  robot->Set_RobotState(ROBOTSTATE_GAMENORMALATTACK_2);
  Frames(robot, 1);
  EXPECT_FALSE(game->Get_IsRobotIdleState());

  // A hint running out makes an idle robot flinch, and then idle again.
  RunUntilIdle(robot);
  game->Set_GameState(GAMESTATE_GAME_DAMAGE);
  Frames(robot, 1);
  EXPECT_EQ(robot->Get_RobotState(), ROBOTSTATE_GAMEDAMAGE);
  game->Set_GameState(GAMESTATE_GAME_READY);
  RunUntilIdle(robot);
  Frames(robot, 1);
  EXPECT_TRUE(game->Get_IsRobotIdleState());
}

TEST_F(Robot, OnlyAMenuRobotTakesTapsAndFlinchesAtTheThird) {
  // The battle builds its robot before the battle scene is the running one:
  // told it is in the battle, it makes no touch area that would take the board's touches.
  Object_Robot* battle = MakeRobot(true, {360, 100});
  EXPECT_EQ(battle->Get_TouchButton(), nullptr);
  for (const auto& child : battle->children()) EXPECT_EQ(dynamic_cast<engine::Widget*>(child.get()), nullptr);
  battle->removeFromParent();

  Object_Robot* menu = MakeRobot(false, {360, 100});
  ASSERT_NE(menu->Get_TouchButton(), nullptr);
  Frames(menu, 40);  // the stage select's robot lands, then idles
  EXPECT_TRUE(game->Get_IsRobotIdleState());
  auto tap = [] {
    engine::Director::instance().events().touchBegan({360, 300});
    engine::Director::instance().events().touchEnded({360, 300});
  };
  tap();
  tap();
  EXPECT_EQ(menu->Get_TapCount(), 2);
  EXPECT_EQ(menu->Get_RobotState(), ROBOTSTATE_STAGEPREVIEW);
  tap();
  EXPECT_EQ(menu->Get_TapCount(), 0);
  EXPECT_EQ(menu->Get_RobotState(), ROBOTSTATE_GAMEDAMAGE);
  RunUntilIdle(menu);
}

TEST_F(Robot, EnergyLightsTheRobotForNinetyFramesWithParticlesInTheLastForty) {
  Object_Robot* robot = MakeIdleRobot();
  game->Set_EnergyPoint(1);
  Frames(robot, 50);
  EXPECT_EQ(robot->Get_ParticleCount(), 0u);
  game->Set_EnergyPoint(2);  // a second gain starts the 90 frames again
  Frames(robot, 50);
  EXPECT_EQ(robot->Get_ParticleCount(), 0u);
  Frames(robot, 40);
  // One a frame; each shrinks away in about 20 frames and then leaves.
  EXPECT_GT(robot->Get_ParticleCount(), 15u);
  EXPECT_LT(robot->Get_ParticleCount(), 25u);
  Frames(robot, 30);
  EXPECT_EQ(robot->Get_ParticleCount(), 0u);
}

TEST_F(Robot, AMissingPartPictureIsReportedOnceAndTheRobotStillFights) {
  // An asset folder like the game's, less the basic head.
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("voltaris_robot_test_" + std::to_string(::getpid()));
  const fs::path assets(VOLTARIS_ASSET_DIR);
  fs::remove_all(root);
  for (const char* dir : {"Table", "UserNode", "Image/Robot/Parts/basic", "Image/Effect", "Image/UI/HUD"}) {
    fs::create_directories(root / dir);
    fs::copy(assets / dir, root / dir, fs::copy_options::recursive);
  }
  fs::remove(root / "Image/Robot/Parts/basic/head.png");
  engine::Files::setAssetRoot(root);
  Table_Game::Clear();
  std::vector<std::string> reports;
  Set_AssetProblemSink([&reports](const std::string& message) { reports.push_back(message); });

  MakeRobot(true);
  ASSERT_FALSE(reports.empty());
  for (const std::string& report : reports) {
    EXPECT_NE(report.find("Image/Robot/Parts/basic/head.png"), std::string::npos) << report;
  }
  const std::size_t once = reports.size();
  Object_Robot* robot = MakeRobot(true);  // a second robot does not say it again
  EXPECT_EQ(reports.size(), once);
  robot->Set_RobotState(ROBOTSTATE_GAMEAPPEARS);
  RunUntilIdle(robot);
  robot->Set_RobotState(ROBOTSTATE_GAMENORMALATTACK_1);
  EXPECT_EQ(RunUntilIdle(robot).size(), 2u);
  EXPECT_LT(game->Get_MonsterHP(), kMonsterHp);
  fs::remove_all(root);
}

}  // namespace

// The skeleton every robot shares is the game's to drop and read again: one
// made from a folder without the robot's layout is a stand-in, and after the
// game's reset the next robot has the real one.
TEST_F(Robot, TheSharedSkeletonIsReadAgainAfterTheGameReset) {
  namespace fs = std::filesystem;
  const fs::path empty = fs::temp_directory_path() / ("voltaris_robot_bare_" + std::to_string(::getpid()));
  fs::create_directories(empty);
  Table_Game::Get();  // the tables as read from the game's assets
  engine::Files::setAssetRoot(empty);
  std::vector<std::string> reports;
  Set_AssetProblemSink([&reports](const std::string& message) { reports.push_back(message); });
  MakeRobot(true);
  ASSERT_NE(Object_Robot::Get_RobotNode(), nullptr);
  EXPECT_EQ(Object_Robot::Get_RobotNode()->getChildByName("node_robot"), nullptr);
  EXPECT_FALSE(reports.empty());

  SetUp();  // the game's reset, then the game's assets
  MakeRobot(true);
  ASSERT_NE(Object_Robot::Get_RobotNode(), nullptr);
  EXPECT_NE(Object_Robot::Get_RobotNode()->getChildByName("node_robot"), nullptr);
  EXPECT_FALSE(Object_Robot::Get_AttackFrames().empty());
  fs::remove_all(empty);
}
