// The program's start through the logo with a damaged profile: a store file
// that cannot be read, or a readable store whose saved profile cannot, is
// kept aside and told in one line, and the game starts on a new profile and
// reaches the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "desktop_app.h"
#include "engine/store.h"
#include "property/Property_User.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class FrontProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::path(VOLTARIS_TEST_OUTPUT_DIR) / "front_program" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(saves());
  }
  std::filesystem::path saves() const { return dir / "saves"; }
  // A headless run on to the title; its standard error in `err`.
  int runToTitle() {
    std::vector<std::string> args = {"voltaris",   "--headless",    "--frames", "60",
                                     "--trace",    trace(),         "--assets", VOLTARIS_ASSET_DIR,
                                     "--save-dir", saves().string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int status = voltaris::runProgram(int(argv.size()), argv.data());
    err = testing::internal::GetCapturedStderr();
    return status;
  }
  std::string trace() const { return (dir / "trace.jsonl").string(); }
  std::filesystem::path dir;
  std::string err;
};

TEST_F(FrontProgram, ADamagedProfileIsKeptAsideToldOnceAndANewOneStarts) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& store)> damage;
    std::vector<std::string> said;  // in the one line
    std::filesystem::path keptAs;   // a file beside the store, or "" when kept inside it
  };
  const Case cases[] = {
      {"an unreadable store file",
       [](const std::filesystem::path& store) {
         std::ofstream(store, std::ios::binary) << "\x01\x02 not a store";
       },
       {"voltaris.store"},
       "voltaris.store.corrupt"},
      {"a store whose profile cannot be read",
       [](const std::filesystem::path& store) {
         ASSERT_TRUE(engine::KeyValueStore::openShared(store));
         ASSERT_TRUE(engine::KeyValueStore::shared().set(Property_User::kStoreKey, "no profile in here"));
         engine::KeyValueStore::openShared({});
       },
       {"\"userinfo\" cannot be read", "a new profile starts"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(saves());
    std::filesystem::create_directories(saves());
    c.damage(saves() / "voltaris.store");
    ASSERT_EQ(runToTitle(), 0) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    for (const std::string& part : c.said) EXPECT_NE(err.find(part), std::string::npos) << err;
    if (!c.keptAs.empty()) {
      EXPECT_TRUE(std::filesystem::exists(saves() / c.keptAs));
    }
    EXPECT_NE(ReadFile(trace()).find("\"name\":\"Scene_Title\""), std::string::npos) << "the game goes on";
  }
}

TEST_F(FrontProgram, ABrokenTableFileStopsTheStartInOneLineNamingIt) {
  // Only the tables and fonts: the logo reads the tables with the profile,
  // before anything is shown.
  const auto assets = dir / "assets";
  std::filesystem::create_directories(assets);
  for (const char* folder : {"Table", "Font"}) {
    std::filesystem::copy(std::filesystem::path(VOLTARIS_ASSET_DIR) / folder, assets / folder);
  }
  std::filesystem::resize_file(assets / "Table" / "leveltable", 10);
  std::vector<std::string> args = {"voltaris", "--headless",    "--frames",   "5",
                                   "--assets", assets.string(), "--save-dir", saves().string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStderr();
  EXPECT_EQ(voltaris::runProgram(int(argv.size()), argv.data()), 1);
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("voltaris: Table/leveltable", 0), 0u) << err;
}

}  // namespace
