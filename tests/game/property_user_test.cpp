// The player profile: the first-start profile, the save text (the example
// profile loads to what it says and saves back byte for byte), progress and
// parts queries, and stored texts that cannot be read back, which must start a
// new profile without destroying what was stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Game_Reset.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/store.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "table/Table_Game.h"

namespace {

// Level 1, 40 experience, both sounds on, opening movie seen, stage 1 of act 1
// cleared, the five starting parts owned and worn.
const std::string kExample =
    "1:40:0:1:1:1:0:0:1:1/1/3:5:0/0/1:3/0/1:1/0/1:2/0/1:4/0/1:5:0/0/1:3/0/1:1/0/1:2/0/1:4/0/1:";

// Each test gets its own store file, and most follow one path: StorePlain or Save_Data puts a text
// in the store, Reload builds a new profile from the file, and the checks compare that profile,
// the raw store and the messages gathered in reported_.
class PropertyUser : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();  // the tables built from the game's own assets, whatever ran before
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    // The process id and the test's name keep test programs that run at the same time from writing
    // into each other's store.
    file_ = std::filesystem::temp_directory_path() /
            ("voltaris_profile_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".store");
    // A file left behind by an earlier run would turn a first start into a load.
    std::filesystem::remove(file_);
    ASSERT_TRUE(engine::KeyValueStore::openShared(file_));
    Property_User::Set_ProblemReporter([this](const std::string& message) { reported_.push_back(message); });
  }
  void TearDown() override {
    Game_Reset();
    // The shared store is taken off the file before the file is deleted.
    engine::KeyValueStore::openShared({});
    std::filesystem::remove(file_);
  }

  static engine::KeyValueStore& Store() { return engine::KeyValueStore::shared(); }
  static void StorePlain(const std::string& plain) {
    // Scrambling and unscrambling are the same call: applied once here it gives the stored form,
    // applied again in StoredPlain it gives the plain text back.
    Store().set(Property_User::kStoreKey, Table_Game::Get_EncDecryptText(plain));
  }
  static std::string StoredPlain() {
    return Table_Game::Get_EncDecryptText(Store().getString(Property_User::kStoreKey));
  }
  // A fresh process: the store is read from its file and the profile loaded again.
  Property_User* Reload() {
    // Without the Clear, Get would hand back the profile already in memory and the load would
    // prove nothing about the store. Pointers to the earlier profile must not be used afterwards;
    // callers take the returned one.
    Property_User::Clear();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and only fit
    // functions returning void.
    EXPECT_TRUE(engine::KeyValueStore::openShared(file_));
    Property_User* user = Property_User::Get();
    user->Load_Data();
    return user;
  }
  // Stores `plain` as the profile (no copy set aside yet) and loads it
  // afresh; what was stored is left in `stored`.
  Property_User* LoadPlain(const std::string& plain, std::string* stored) {
    // A copy left by an earlier case would push this one's copy to a numbered key, and the check
    // of kUnreadableKey would compare with the wrong text.
    Store().remove(Property_User::kUnreadableKey);
    StorePlain(plain);
    *stored = Store().getString(Property_User::kStoreKey);
    reported_.clear();
    return Reload();
  }
  // The order is that of the save text, not of the slot numbers: the example's records 0, 3, 1, 2,
  // 4 come out as head, body, B_ARM, F_ARM and leg. Part index 0 at level 1 is the starting part
  // of each slot.
  static void ExpectStartingParts(const std::vector<std::unique_ptr<Property_Robot>>& list) {
    const std::vector<RobotParts> order = {ROBOTPARTS_HEAD, ROBOTPARTS_BODY, ROBOTPARTS_B_ARM,
                                           ROBOTPARTS_F_ARM, ROBOTPARTS_LEG};
    // Stops before the loop indexes past a shorter list. It returns only from this helper, so the
    // calling test goes on with its remaining checks.
    ASSERT_EQ(list.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      EXPECT_EQ(list[i]->Get_RobotParts(), order[i]);
      EXPECT_EQ(list[i]->Get_PartsIndex(), 0);
      EXPECT_EQ(list[i]->Get_Level(), 1);
    }
  }

  std::filesystem::path file_;
  std::vector<std::string> reported_;
};

TEST_F(PropertyUser, FirstStartGivesTheStartingProfileAndWritesNothing) {
  // A selection other than 1, so that finding act 1 after the load shows that the load set it.
  Property_Global::Get()->Set_SelectedAct(3);
  Property_User* user = Property_User::Get();
  EXPECT_FALSE(user->Get_LoadedInfomation());
  user->Load_Data();
  EXPECT_TRUE(user->Get_LoadedInfomation());
  EXPECT_EQ(user->Get_Level(), 1);
  EXPECT_EQ(user->Get_Exp(), 0);
  EXPECT_TRUE(user->Get_IsPlaySfx());
  EXPECT_TRUE(user->Get_IsPlayMusic());
  EXPECT_TRUE(user->Get_StageList().empty());
  ExpectStartingParts(user->Get_InventoryList());
  ExpectStartingParts(user->Get_EquipList());
  EXPECT_EQ(user->Get_NextPlayAct(), 1);
  EXPECT_EQ(Property_Global::Get()->Get_SelectedAct(), 1);
  // Not one key is written: neither a saved profile nor a copy set aside.
  EXPECT_EQ(Store().size(), 0u);
  EXPECT_TRUE(user->Get_LoadProblem().empty());
  EXPECT_TRUE(reported_.empty());
}

TEST_F(PropertyUser, TheExampleProfileLoadsAndSavesBackByteForByte) {
  StorePlain(kExample);
  Property_User* user = Reload();
  EXPECT_TRUE(user->Get_LoadProblem().empty()) << user->Get_LoadProblem();
  EXPECT_EQ(user->Get_Level(), 1);
  EXPECT_EQ(user->Get_Exp(), 40);
  EXPECT_EQ(user->Get_SurvivalScore(), 0);
  EXPECT_TRUE(user->Get_IsPlaySfx());
  EXPECT_TRUE(user->Get_IsPlayMusic());
  EXPECT_TRUE(user->Get_IsPlayOpeningMovie());
  EXPECT_FALSE(user->Get_IsTutorialParts());
  EXPECT_FALSE(user->Get_RateCheck());
  ASSERT_EQ(user->Get_StageList().size(), 1u);
  EXPECT_TRUE(user->Get_IsClearStage(1, 1));
  ExpectStartingParts(user->Get_InventoryList());
  ExpectStartingParts(user->Get_EquipList());

  // Taken before the save, so that the comparison covers the scrambled bytes as well as the plain
  // text.
  const std::string stored = Store().getString(Property_User::kStoreKey);
  ASSERT_TRUE(user->Save_Data());
  EXPECT_EQ(user->Get_SaveText(), kExample);
  EXPECT_EQ(Store().getString(Property_User::kStoreKey), stored);
  // What the store holds is the scrambled text, not the plain one.
  EXPECT_NE(stored, kExample);
  EXPECT_EQ(stored.size(), kExample.size());
  EXPECT_EQ(stored.find('\0'), std::string::npos);
}

TEST_F(PropertyUser, SavedFieldsSurviveAReloadAndUnsavedOnesComeBackFresh) {
  Property_User* user = Property_User::Get();
  user->Load_Data();
  // The level, experience and sound settings differ from a new profile's, so these checks cannot
  // pass merely because the reload fell back to the starting values.
  user->Set_Level(7);
  user->Set_Exp(1234);
  user->Set_SurvivalScore(88);
  user->Set_PlaySfx(false);
  user->Set_PlayMusic(false);
  user->Set_PlayOpeningMovie();
  user->Set_TutorialParts(true);
  user->Set_RateCheck(true);
  user->Add_ClearStage(1, 1, 3);
  user->Add_ClearStage(1, 2, 0);
  user->Add_ClearStage(2, 5, 3);
  user->Set_AddRobotPartsInventory(ROBOTPARTS_LEG, 19, 1);
  user->Set_AddRobotPartsInventory(ROBOTPARTS_F_ARM, 22, 2);
  user->Set_RobotPartsEquip(ROBOTPARTS_LEG, 19, 1);
  // Not saved:
  user->Set_TutorialStage(true);
  user->Set_SurvaivalMode(true);
  user->Set_SignIn_Google(true);
  user->Set_GetSkill(true);
  // The profile hands back the very pointer it was given, so the gift has to stay alive while it
  // waits to be announced.
  const Table_GiftPartsInfo gift("HEAD", "x");
  user->Set_AddGetPartsInfo(&gift);
  // Comparing this text after the reload covers the whole save at once; the single checks further
  // down tell which field was lost.
  const std::string text = user->Get_SaveText();
  ASSERT_TRUE(user->Save_Data());

  user = Reload();
  EXPECT_TRUE(user->Get_LoadProblem().empty()) << user->Get_LoadProblem();
  EXPECT_EQ(user->Get_SaveText(), text);
  EXPECT_EQ(user->Get_Level(), 7);
  EXPECT_EQ(user->Get_Exp(), 1234);
  EXPECT_EQ(user->Get_SurvivalScore(), 88);
  EXPECT_FALSE(user->Get_IsPlaySfx());
  EXPECT_FALSE(user->Get_IsPlayMusic());
  EXPECT_TRUE(user->Get_IsPlayOpeningMovie());
  EXPECT_TRUE(user->Get_IsTutorialParts());
  EXPECT_TRUE(user->Get_RateCheck());
  EXPECT_TRUE(user->Get_IsClearStage(1, 1));
  EXPECT_FALSE(user->Get_IsClearStage(1, 2));  // saved with 0 stars
  EXPECT_TRUE(user->Get_IsClearStage(2, 5));
  EXPECT_TRUE(user->Get_HasRobotParts(ROBOTPARTS_F_ARM, 22));
  EXPECT_EQ(user->Get_InventoryRobotParts(ROBOTPARTS_F_ARM, 22)->Get_Level(), 2);
  EXPECT_EQ(user->Get_EquipRobotParts(ROBOTPARTS_LEG)->Get_PartsIndex(), 19);
  EXPECT_FALSE(user->Get_IsTutorialStage());
  EXPECT_FALSE(user->Get_SurvivalMode());
  EXPECT_FALSE(user->Get_SignInGoogle());
  EXPECT_FALSE(user->Get_GetNewSkill());
  EXPECT_EQ(user->Get_GetPartsInfo(), nullptr);
  const std::string plain = StoredPlain();
  ASSERT_FALSE(plain.empty());
  // The last item ends with a colon too; that is how a text cut short is told from a whole one.
  EXPECT_EQ(plain.back(), ':');
}

TEST_F(PropertyUser, NextActAndStage) {
  Property_User* user = Property_User::Get();
  user->Load_Data();
  const int stagesOfAct1 = Table_Game::Get()->Get_StageTable()->Get_MaxStageOfAct(1);
  // The loop below needs a stage before the last one, and the replay further down needs stage 2.
  ASSERT_GE(stagesOfAct1, 2);
  EXPECT_EQ(user->Get_NextPlayStage(2), 1);
  for (int stage = 1; stage < stagesOfAct1; ++stage) user->Add_ClearStage(1, stage, 3);
  EXPECT_EQ(user->Get_NextPlayAct(), 1);
  user->Add_ClearStage(1, stagesOfAct1, 3);
  EXPECT_EQ(user->Get_NextPlayAct(), 2);
  // The next stage is one past the highest cleared and is not capped by the table: with 11 stages
  // in act 1 it is 12, a number no stage of the act has.
  EXPECT_EQ(user->Get_NextPlayStage(1), stagesOfAct1 + 1);
  for (int stage = 1; stage <= 3; ++stage) user->Add_ClearStage(2, stage, 3);
  EXPECT_EQ(user->Get_NextPlayStage(2), 4);
  // A replay of an earlier act's stage does not take the next act back.
  user->Add_ClearStage(1, 2, 3);
  EXPECT_EQ(user->Get_NextPlayAct(), 2);

  // Loading selects the next act.
  user->Save_Data();
  Reload();
  EXPECT_EQ(Property_Global::Get()->Get_SelectedAct(), 2);

  // The last stage of act 3 opens the survival act.
  user = Property_User::Get();
  // Act 2 stands at only three cleared stages here, so the query goes by the last stage of act 3
  // being cleared and does not ask for the act before it to be finished.
  user->Add_ClearStage(3, Table_Game::Get()->Get_StageTable()->Get_MaxStageOfAct(3), 3);
  EXPECT_EQ(user->Get_NextPlayAct(), 4);
}

TEST_F(PropertyUser, StageQueries) {
  Property_User* user = Property_User::Get();
  user->Add_ClearStage(1, 1, 3);
  user->Add_ClearStage(1, 2, 3);
  user->Add_ClearStage(1, 5, 3);
  // Add_ClearStage appends and does not replace: stage 1-2 now has two records, 3 stars and then
  // 0, and the queries below differ in which one they use.
  user->Add_ClearStage(1, 2, 0);
  EXPECT_EQ(user->Get_StageClearCount(1), 5);  // the highest, not the number of records
  EXPECT_EQ(user->Get_StageClearCount(2), 0);
  EXPECT_TRUE(user->Get_IsClearStage(1, 2));                  // the first record decides
  EXPECT_EQ(user->Get_ClearStage(1, 2)->Get_StarCount(), 0);  // the last one is found
  EXPECT_EQ(user->Get_ClearStage(3, 1), nullptr);
}

TEST_F(PropertyUser, PartsAndAnnouncements) {
  Property_User* user = Property_User::Get();
  user->Load_Data();
  // Equipping exchanges the part of one slot: BODY goes to index 2 and the other four stay at 0.
  user->Set_RobotPartsEquip(ROBOTPARTS_BODY, 2, 1);
  for (const auto& part : user->Get_EquipList()) {
    EXPECT_EQ(part->Get_PartsIndex(), part->Get_RobotParts() == ROBOTPARTS_BODY ? 2 : 0);
  }
  EXPECT_FALSE(user->Get_HasRobotParts(ROBOTPARTS_BODY, 2));
  EXPECT_FALSE(user->Get_AllParts());

  const Table_GiftPartsInfo first("HEAD", "a"), second("LEG", "b");
  EXPECT_EQ(user->Get_GetPartsInfo(), nullptr);
  // The announcements form a queue: each read takes the oldest one out, and null says that none is
  // left, so asking twice does not give the same answer.
  user->Set_AddGetPartsInfo(&first);
  user->Set_AddGetPartsInfo(&second);
  EXPECT_EQ(user->Get_GetPartsInfo(), &first);
  EXPECT_EQ(user->Get_GetPartsInfo(), &second);
  EXPECT_EQ(user->Get_GetPartsInfo(), nullptr);
}

TEST_F(PropertyUser, UnreadableTextsStartANewProfileAndAreKeptAside) {
  // Begins with the colon that closes the item before it, so a case can end on a number or a
  // record and append this. The count of worn parts and their five records follow.
  const std::string tail = ":5:0/0/1:3/0/1:1/0/1:2/0/1:4/0/1:";  // the worn parts
  // `fault` is a piece of the message, so the wording around it is free to change while the cause
  // and its place stay pinned.
  struct Case {
    const char* name;
    std::string plain;
    const char* fault;  // part of the message
  };
  // Without its last three characters the example ends in "4/0", with no closing colon. A stage
  // count of -1 read as 0 would make the record "1/1/3" the count of owned parts, which is not a
  // number, so that text is refused as a whole.
  const std::vector<Case> cases = {
      {"too few items", "1:40:0:1:1:", "ends before item 6"},
      {"cut short inside a record", kExample.substr(0, kExample.size() - 3), "colon"},
      {"cut short after a count", "1:40:0:1:1:1:0:0:1:1/1/3:5:0/0/1:", "announces 5 owned parts"},
      {"record with two fields", "1:40:0:1:1:1:0:0:1:1/1:0" + tail, "fewer than three fields"},
      {"record with four fields", "1:40:0:1:1:1:0:0:1:1/1/3/3:0" + tail, "more than three fields"},
      {"empty field", "1:40:0:1:1:1:0:0:1:1//3:0" + tail, "not a number"},
      {"non-numeric item", "1:4x:0:1:1:1:0:0:0:0" + tail, "item 2 (experience)"},
      {"empty item", "1::0:1:1:1:0:0:0:0" + tail, "item 2"},
      {"plus sign", "+1:40:0:1:1:1:0:0:0:0" + tail, "item 1 (level)"},
      {"number beyond int", "1:99999999999:0:1:1:1:0:0:0:0" + tail, "item 2"},
      {"count beyond the text", "1:40:0:1:1:1:0:0:1000000:0" + tail, "announces 1000000 stage records"},
      // A negative count stands for no records only when the rest then reads whole.
      {"negative count before a record", "1:40:0:1:1:1:0:0:-1:1/1/3:0" + tail,
       "item 10 (number of owned parts)"},
      {"items left over", kExample + "7:", "unexpected items"},
      {"level 0", "0:40:0:1:1:1:0:0:0:0" + tail, "level 0"},
      {"level above the table", "9999:40:0:1:1:1:0:0:0:0" + tail, "level 9999"},
      {"act outside the table", "1:0:0:1:1:1:0:0:1:9/1/3:0" + tail, "act 9"},
      {"a won survival stage", "1:0:0:1:1:1:0:0:1:4/1/3:0" + tail, "act 4 is not a story act"},
      {"act 0", "1:0:0:1:1:1:0:0:1:0/1/3:0" + tail, "act 0"},
      {"stage outside its act", "1:0:0:1:1:1:0:0:1:1/99/3:0" + tail, "has stages 1 to"},
      {"slot outside 0 to 4", "1:0:0:1:1:1:0:0:0:1:7/0/1" + tail, "slot 7"},
      {"part index beyond its slot", "1:0:0:1:1:1:0:0:0:1:0/500/1" + tail, "has parts 0 to"},
      {"negative part index", "1:0:0:1:1:1:0:0:0:1:0/-1/1" + tail, "has parts 0 to"},
      {"a slot without a worn part", "1:0:0:1:1:1:0:0:0:0:4:0/0/1:3/0/1:1/0/1:2/0/1:", "slot 4"},
      {"not a profile at all", "hello", "colon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string stored;
    Property_User* user = LoadPlain(c.plain, &stored);
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_EQ(reported_[0], user->Get_LoadProblem());
    EXPECT_NE(user->Get_LoadProblem().find(c.fault), std::string::npos) << user->Get_LoadProblem();
    EXPECT_NE(user->Get_LoadProblem().find(file_.string()), std::string::npos) << user->Get_LoadProblem();
    // A new profile, and nothing of the bad text in it.
    EXPECT_EQ(user->Get_Level(), 1);
    EXPECT_EQ(user->Get_Exp(), 0);
    EXPECT_TRUE(user->Get_StageList().empty());
    ExpectStartingParts(user->Get_InventoryList());
    ExpectStartingParts(user->Get_EquipList());
    EXPECT_EQ(Property_Global::Get()->Get_SelectedAct(), 1);
    // The stored text is untouched and a copy is kept, also across a restart.
    EXPECT_EQ(Store().getString(Property_User::kStoreKey), stored);
    EXPECT_EQ(Store().getString(Property_User::kUnreadableKey), stored);
    // Reads the file again, so the copy is shown to be on disk and not only in memory.
    ASSERT_TRUE(engine::KeyValueStore::openShared(file_));
    EXPECT_EQ(Store().getString(Property_User::kUnreadableKey), stored);
  }
}

TEST_F(PropertyUser, AValueOutOfRangeWithOneRightReadingIsRepairedAndTheRestKept) {
  // kExample after its first two items (level 1, 40 experience), and after its eight plain items.
  const std::string afterExp = kExample.substr(std::string("1:40:").size());
  const std::string afterScore = kExample.substr(std::string("1:40:0:").size());
  // The first ":5:" is the end of the stage record and the count of owned parts, so a case can
  // give the record its own star count, as in "1/1/4" followed by this.
  const std::string parts = kExample.substr(kExample.find(":5:"));
  struct Case {
    const char* name;
    std::string plain;
    int level, exp, survivalScore;
    std::size_t stageRecords;
    const char* repair;  // part of the message
  };
  // Experience and survival score are brought into 0 to 1000000000: -5 becomes 0, 2147483647
  // becomes 1000000000. A star count out of range becomes 3 from either side, both 4 and -2. A
  // count of -1 is read as 0 here because the parts after it then read whole.
  const std::vector<Case> cases = {
      // What a stage with point_exp -5 used to save.
      {"negative experience", "1:-5:" + afterExp, 1, 0, 0, 1, "experience -5 is now 0"},
      {"experience that would overflow", "1:2147483647:" + afterExp, 1, 1000000000, 0, 1,
       "experience 2147483647 is now 1000000000"},
      {"negative survival score", "1:40:-1:" + afterScore, 1, 40, 0, 1, "survival score -1 is now 0"},
      {"survival score beyond a billion", "1:40:2000000000:" + afterScore, 1, 40, 1000000000, 1,
       "survival score 2000000000 is now 1000000000"},
      {"too many stars", "1:40:0:1:1:1:0:0:1:1/1/4" + parts, 1, 40, 0, 1, "star count 4 is now 3"},
      {"negative stars", "1:40:0:1:1:1:0:0:1:1/1/-2" + parts, 1, 40, 0, 1, "star count -2 is now 3"},
      {"negative count", "1:40:0:1:1:1:0:0:-1" + parts, 1, 40, 0, 0,
       "item 9 (number of stage records) -1 is read as 0"},
      {"two at once", "1:-5:-1:" + afterScore, 1, 0, 0, 1,
       "experience -5 is now 0; survival score -1 is now 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string stored;
    Property_User* user = LoadPlain(c.plain, &stored);
    // Said once, naming the store; nothing set aside, nothing written.
    ASSERT_EQ(reported_.size(), 1u);
    // LoadRepair and LoadProblem are separate: a repaired text fills only the first, and its
    // profile is kept.
    EXPECT_EQ(reported_[0], user->Get_LoadRepair());
    EXPECT_NE(user->Get_LoadRepair().find(c.repair), std::string::npos) << user->Get_LoadRepair();
    EXPECT_NE(user->Get_LoadRepair().find(file_.string()), std::string::npos) << user->Get_LoadRepair();
    EXPECT_EQ(user->Get_LoadProblem(), "");
    EXPECT_EQ(Store().getString(Property_User::kStoreKey), stored);
    EXPECT_FALSE(Store().get(Property_User::kUnreadableKey).has_value());
    // The repaired values, and the records and parts kept.
    EXPECT_EQ(user->Get_Level(), c.level);
    EXPECT_EQ(user->Get_Exp(), c.exp);
    EXPECT_EQ(user->Get_SurvivalScore(), c.survivalScore);
    ASSERT_EQ(user->Get_StageList().size(), c.stageRecords);
    // The negative count case keeps no stage record, and Get_ClearStage would give null.
    if (c.stageRecords) {
      EXPECT_TRUE(user->Get_IsClearStage(1, 1));
      EXPECT_EQ(user->Get_ClearStage(1, 1)->Get_StarCount(), 3);
    }
    ExpectStartingParts(user->Get_InventoryList());
    ExpectStartingParts(user->Get_EquipList());
    // The next save keeps the repair, and the start after it has nothing to say.
    ASSERT_TRUE(user->Save_Data());
    reported_.clear();
    user = Reload();
    EXPECT_TRUE(reported_.empty()) << reported_.front();
    EXPECT_EQ(user->Get_Exp(), c.exp);
  }
}

TEST_F(PropertyUser, AnEarlierUnreadableTextIsNeverOverwritten) {
  StorePlain("1:2:");
  const std::string first = Store().getString(Property_User::kStoreKey);
  Reload();
  Reload();  // the same text again is not kept twice
  // Two keys: the profile and one copy. A copy for each start would fill the store with the same
  // text.
  EXPECT_EQ(Store().size(), 2u);
  StorePlain("3:4:");
  const std::string second = Store().getString(Property_User::kStoreKey);
  Property_User* user = Reload();
  EXPECT_EQ(Store().getString(Property_User::kUnreadableKey), first);
  // The first copy's key already holds a different text, so the second goes to the same key with
  // ".2" behind it.
  EXPECT_EQ(Store().getString(std::string(Property_User::kUnreadableKey) + ".2"), second);
  EXPECT_NE(user->Get_LoadProblem().find("userinfo.unreadable.2"), std::string::npos);

  // Playing on and saving replaces only the unreadable profile.
  user->Set_Exp(5);
  ASSERT_TRUE(user->Save_Data());
  user = Reload();
  EXPECT_TRUE(user->Get_LoadProblem().empty());
  EXPECT_EQ(user->Get_Exp(), 5);
  EXPECT_EQ(Store().getString(Property_User::kUnreadableKey), first);
}

TEST_F(PropertyUser, AFailedTextLeavesTheProfileUntouched) {
  Property_User* user = Property_User::Get();
  ASSERT_TRUE(user->Set_SaveText(kExample));
  std::string error;
  // This text reads through to its last item, with level 5 and a cleared stage; only the check of
  // the worn parts refuses it. An error found that late would leave a half-changed profile if
  // values were taken over while reading.
  EXPECT_FALSE(user->Set_SaveText("5:0:0:1:1:1:0:0:1:1/1/3:0:0:", &error));  // no worn parts
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(user->Get_SaveText(), kExample);
}

}  // namespace
