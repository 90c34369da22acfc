// Whole headless battles through the program on a fresh save folder: a won
// stage leaves its experience, its gift parts and its record in the store the
// next start reads; a lost one leaves nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store.h"
#include "program_run.h"
#include "property/Property_User.h"

namespace {

class ResultProgram : public ProgramRun {
 protected:
  ResultProgram() : ProgramRun("result_program") {}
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
