// Whole headless battles through the program on a fresh save folder: a won
// stage leaves its experience, its gift parts and its record in the store the
// next start reads; a lost one leaves nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop_app.h"
#include "engine/files.h"
#include "engine/store.h"
#include "property/Property_User.h"

namespace {

class ResultProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per test: CTest runs the tests of this file side by side.
    dir = std::filesystem::path(VOLTARIS_TEST_OUTPUT_DIR) / "result_program" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    engine::KeyValueStore::openShared({});
    Property_User::Clear();
  }
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), "voltaris");
    for (const std::string& extra :
         {std::string("--headless"), std::string("--assets"), std::string(VOLTARIS_ASSET_DIR),
          std::string("--save-dir"), (dir / "saves").string()}) {
      args.push_back(extra);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int status = voltaris::runProgram(int(argv.size()), argv.data());
    err = testing::internal::GetCapturedStderr();
    return status;
  }
  // The profile the next start would load from the save folder.
  Property_User* StoredProfile() {
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    EXPECT_TRUE(engine::KeyValueStore::openShared(dir / "saves" / "voltaris.store"));
    Property_User::Clear();
    Property_User* user = Property_User::Get();
    user->Load_Data();
    return user;
  }
  std::filesystem::path dir;
  std::string err;
};

TEST_F(ResultProgram, AutoplayWinningStageThreeSavesItsExperienceGiftsAndRecord) {
  ASSERT_EQ(run({"--stage", "1-3", "--autoplay", "--seed", "7"}), 0) << err;
  const Property_User* user = StoredProfile();
  EXPECT_TRUE(user->Get_LoadProblem().empty()) << user->Get_LoadProblem();
  // 130 experience toward level 1's 100.
  EXPECT_EQ(user->Get_Level(), 2);
  EXPECT_EQ(user->Get_Exp(), 30);
  ASSERT_NE(user->Get_ClearStage(1, 3), nullptr);
  EXPECT_EQ(user->Get_ClearStage(1, 3)->Get_StarCount(), 3);
  // The stage's gifts: BODY, B_ARM and F_ARM "R UDAR-1", the second part of each slot after the first.
  for (const RobotParts slot : {ROBOTPARTS_BODY, ROBOTPARTS_B_ARM, ROBOTPARTS_F_ARM}) {
    EXPECT_TRUE(user->Get_HasRobotParts(slot, 2)) << "slot " << slot;
  }
  EXPECT_EQ(user->Get_InventoryList().size(), 5u + 3u);
}

TEST_F(ResultProgram, ALostBattleSavesNothing) {
  ASSERT_EQ(run({"--stage", "1-2", "--seed", "9", "--frames", "2400"}), 0) << err;
  const Property_User* user = StoredProfile();
  EXPECT_EQ(engine::KeyValueStore::shared().getString(Property_User::kStoreKey), "");
  EXPECT_TRUE(user->Get_StageList().empty());
  EXPECT_EQ(user->Get_Exp(), 0);
}

}  // namespace
