// The key/value store: round trips, atomic saves and unreadable files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/store.h"

using engine::KeyValueStore;
namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("voltaris-store-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir;
};

TEST_F(StoreTest, ValuesOfAnyBytesSurviveASaveAndALoad) {
  const std::string tricky("line\nbreak\0zero end\n", 20);
  {
    KeyValueStore store(dir / "settings");
    ASSERT_TRUE(store.load());
    EXPECT_TRUE(store.set("userinfo", tricky));
    EXPECT_TRUE(store.set("", "empty key"));
    EXPECT_TRUE(store.set("other", ""));
  }
  KeyValueStore again(dir / "settings");
  std::string error;
  ASSERT_TRUE(again.load(&error)) << error;
  EXPECT_EQ(again.get("userinfo"), tricky);
  EXPECT_EQ(again.getString(""), "empty key");
  EXPECT_EQ(again.get("other"), "");
  EXPECT_EQ(again.get("missing"), std::nullopt);
  EXPECT_EQ(again.getString("missing", "fallback"), "fallback");
  EXPECT_FALSE(fs::exists(dir / "settings.tmp"));
}

TEST_F(StoreTest, AFailedSaveKeepsThePreviousFileAndSaysWhere) {
  KeyValueStore store(dir / "settings");
  ASSERT_TRUE(store.set("userinfo", "good"));
  const std::string before = slurp(dir / "settings");
  // A folder where the temporary file goes makes the write fail, even for root.
  fs::create_directory(dir / "settings.tmp");
  std::string error;
  EXPECT_FALSE(store.set("userinfo", "newer", &error));
  EXPECT_NE(error.find((dir / "settings").string()), std::string::npos) << error;
  EXPECT_EQ(slurp(dir / "settings"), before);
  EXPECT_EQ(store.getString("userinfo"), "newer");  // kept in memory for the next save
}

TEST_F(StoreTest, AStoreInAFolderThatCannotBeMadeReportsIt) {
  std::ofstream(dir / "blocker") << "a file where a folder should be";
  KeyValueStore store(dir / "blocker" / "sub" / "settings");
  std::string error;
  EXPECT_FALSE(store.set("k", "v", &error));
  EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

TEST_F(StoreTest, CorruptFilesAreReportedAndKeptAside) {
  const char* cases[] = {"garbage", "voltaris-store 1\n5 3\nab", "voltaris-store 1\nx y\n",
                         "voltaris-store 1\n1 1\nkv\n"};
  for (const char* content : cases) {
    SCOPED_TRACE(content);
    fs::remove(dir / "settings.corrupt");
    std::ofstream(dir / "settings", std::ios::binary) << content;
    KeyValueStore store(dir / "settings");
    std::string error;
    EXPECT_FALSE(store.load(&error));
    EXPECT_NE(error.find((dir / "settings").string()), std::string::npos) << error;
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(slurp(dir / "settings.corrupt"), content);
  }
}

TEST_F(StoreTest, AMissingFileIsAnEmptyStore) {
  KeyValueStore store(dir / "never-written");
  EXPECT_TRUE(store.load());
  EXPECT_EQ(store.size(), 0u);
}
