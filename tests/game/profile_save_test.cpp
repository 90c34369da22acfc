// Saving the profile when things go wrong: a store that cannot be written
// (full disk, the save folder gone or turned into a file, a read-only folder)
// keeps the last saved profile, says so once and lets the game play on; and a
// saving process killed at any moment leaves the old or the new profile,
// never a broken one.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Game_Reset.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/store.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "table/Table_Game.h"

namespace {

// Set to make every flush to disk fail as on a full disk.
bool g_diskFull = false;
int FlushUnlessFull(int fd) {
  if (g_diskFull) {
    errno = ENOSPC;
    return -1;
  }
  return ::fsync(fd);
}

class ProfileSave : public ::testing::Test {
 protected:
  void SetUp() override {
    Game_Reset();
    engine::Files::setAssetRoot(VOLTARIS_ASSET_DIR);
    folder_ = std::filesystem::temp_directory_path() /
              ("voltaris_save_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    file_ = folder_ / "voltaris.store";
    Property_User::Set_ProblemReporter([this](const std::string& message) { reported_.push_back(message); });
  }
  void TearDown() override {
    g_diskFull = false;
    Game_Reset();
    engine::KeyValueStore::openShared({});
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }

  // The game's start: the store opened from its file and the profile loaded.
  Property_User* Start() {
    Property_User::Clear();
    engine::KeyValueStore::shared() = engine::KeyValueStore(file_, FlushUnlessFull);
    EXPECT_TRUE(engine::KeyValueStore::shared().load());
    Property_User* user = Property_User::Get();
    user->Load_Data();
    EXPECT_TRUE(user->Get_LoadProblem().empty()) << user->Get_LoadProblem();
    return user;
  }

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::vector<std::string> reported_;
};

TEST_F(ProfileSave, AFailedSaveKeepsTheLastProfileSaysSoOnceAndTheGamePlaysOn) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&folder)> breakIt, mendIt;
    bool fileRemains;  // the last saved file is still there to be read back
  };
  const std::vector<Case> cases = {
      {"a full disk", [](const auto&) { g_diskFull = true; }, [](const auto&) { g_diskFull = false; }, true},
      {"the folder turned into a file",
       [](const auto& folder) {
         std::filesystem::remove_all(folder);
         std::ofstream(folder) << "not a folder";
       },
       [](const auto& folder) { std::filesystem::remove(folder); }, false},
      {"a read-only folder",
       [](const auto& folder) {
         std::filesystem::permissions(
             folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
       },
       [](const auto& folder) { std::filesystem::permissions(folder, std::filesystem::perms::owner_all); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The superuser writes into a read-only folder all the same.
    if (std::string(c.name) == "a read-only folder" && ::geteuid() == 0) continue;
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    reported_.clear();
    Property_User* user = Start();
    user->Set_Exp(10);
    ASSERT_TRUE(user->Save_Data());

    c.breakIt(folder_);
    user->Set_Exp(20);
    std::string error;
    EXPECT_FALSE(user->Save_Data(&error));
    // The store's file is named once, at the start, as in every message of the program.
    EXPECT_EQ(error.find(file_.string()), 0u) << error;
    EXPECT_EQ(error.find(file_.string(), 1), std::string::npos) << error;
    user->Set_Exp(30);
    EXPECT_FALSE(user->Save_Data());
    ASSERT_EQ(reported_.size(), 1u);  // said once, not at every save
    EXPECT_EQ(user->Get_Exp(), 30);   // the game plays on with what it has
    if (c.fileRemains) {
      engine::KeyValueStore onDisk(file_);
      ASSERT_TRUE(onDisk.load());
      const std::string plain = Table_Game::Get_EncDecryptText(onDisk.getString(Property_User::kStoreKey));
      EXPECT_EQ(plain.substr(0, 5), "1:10:");
    }

    // Mended, the next save writes the latest profile; a new failure is said again.
    c.mendIt(folder_);
    ASSERT_TRUE(user->Save_Data());
    EXPECT_EQ(Start()->Get_Exp(), 30);
    c.breakIt(folder_);
    EXPECT_FALSE(Property_User::Get()->Save_Data());
    EXPECT_EQ(reported_.size(), 2u);
    c.mendIt(folder_);
  }
}

TEST_F(ProfileSave, ASaveFolderRemovedWhilePlayingIsMadeAgain) {
  Property_User* user = Start();
  ASSERT_TRUE(user->Save_Data());
  std::filesystem::remove_all(folder_);
  user->Set_Exp(7);
  EXPECT_TRUE(user->Save_Data());
  EXPECT_TRUE(reported_.empty());
  EXPECT_EQ(Start()->Get_Exp(), 7);
}

TEST_F(ProfileSave, AKillAtAnyMomentOfASaveLeavesTheOldOrTheNewProfile) {
  ASSERT_TRUE(Start()->Save_Data());
  std::mt19937 random(20261223);  // the same kill moments on every run
  std::uniform_int_distribution<int> delayMicroseconds(0, 15000);
  int lastExp = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    engine::KeyValueStore::openShared({});  // the child takes the writer's lock
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves as fast as it can, each profile a little further on and of a
      // different length, until it is killed.
      engine::KeyValueStore::openShared(file_);
      Property_User::Clear();
      Property_User* user = Property_User::Get();
      user->Load_Data();
      for (int i = 0; i < 1000000; ++i) {
        user->Set_Exp(user->Get_Exp() + 1);
        user->Set_SurvivalScore((i % 3 == 0) ? i * 1009 : i % 10);
        user->Save_Data();
      }
      ::_exit(0);
    }
    ::usleep(useconds_t(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The file reads back, the profile decodes, and it is not older than before.
    const int exp = Start()->Get_Exp();
    EXPECT_GE(exp, lastExp);
    lastExp = exp;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    }
  }
  EXPECT_TRUE(reported_.empty());
  EXPECT_GT(lastExp, 0);  // the children did save
}

}  // namespace
