// Runs the whole program headless from a test: each test gets a folder of its
// own (CTest runs the tests of a file side by side), the program saves into a
// save folder inside it, and the profile the next start would load can be read
// back from there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Game_Reset.h"
#include "desktop_app.h"
#include "engine/files.h"
#include "engine/store.h"
#include "property/Property_User.h"

// True in a build with AddressSanitizer, where frames cost many times more and
// the sanitizer's own memory hides the game's.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderSanitizers = true;
#else
inline constexpr bool kUnderSanitizers = false;
#endif
#else
inline constexpr bool kUnderSanitizers = false;
#endif

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class ProgramRun : public ::testing::Test {
 protected:
  // `group` names the folder of the test file's tests.
  explicit ProgramRun(std::string group) : group_(std::move(group)) {}

  void SetUp() override {
    dir = std::filesystem::path(VOLTARIS_TEST_OUTPUT_DIR) / group_ /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    Game_Reset();
    engine::KeyValueStore::openShared({});
  }

  std::filesystem::path saves() const { return dir / "saves"; }

  // The program on `args`, headless, reading `assets` and saving into
  // saves(); its standard error in `err`.
  int run(std::vector<std::string> args, const std::string& assets = VOLTARIS_ASSET_DIR) {
    args.insert(args.begin(), "voltaris");
    for (const std::string& extra : {std::string("--headless"), std::string("--assets"), assets,
                                     std::string("--save-dir"), saves().string()}) {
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
    EXPECT_TRUE(engine::KeyValueStore::openShared(saves() / "voltaris.store"));
    Property_User::Clear();
    Property_User* user = Property_User::Get();
    user->Load_Data();
    return user;
  }

  std::filesystem::path dir;
  std::string err;

 private:
  std::string group_;
};
