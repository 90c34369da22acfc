// The desktop host: the game's eight calls through Game_Host, what is kept in
// the save folder across sessions, damaged and unwritable host files, the
// pages it opens (or names), and the list it shows over the running scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/Game_Host.h"
#include "desktop_fixture.h"
#include "desktop_host.h"
#include "engine/device.h"
#include "engine/host.h"
#include "engine/sdl/renderer.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "golden.h"
#include "host_list.h"
#include "input_record.h"

namespace {

using voltaris::DesktopHost;
using voltaris::DesktopHostSettings;
using voltaris::LeaderboardEntry;

// Drives the game's static Game_Host calls against a real DesktopHost and checks the results by
// reading the host back, by opening a new host on the same folder, or by looking at the nodes in
// the scene. Session builds each host and installs it in the engine, which is how the Game_Host
// calls reach it. What survives between sessions is only what lies in folder_, while said_ and
// opened_ gather the messages and page addresses of the hosts Session makes during one test. The
// engine is given a plain pointer, so a test must keep the returned host alive for as long as it
// makes Game_Host calls.
class DesktopHostTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // The process id keeps test processes running side by side apart, and the test name keeps
    // tests within one process apart.
    folder_ = std::filesystem::temp_directory_path() /
              ("voltaris_host_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an aborted run could otherwise feed old scores
    // into this test.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // The hosts are locals of the test body and are gone by now, so the engine's pointer is
    // cleared before the base fixture resets the engine.
    engine::setHost(nullptr);
    std::filesystem::remove_all(folder_);
    DesktopTest::TearDown();
  }

  // A host on this test's folder, as a session of the program makes it; the
  // next session is a new host on the same folder.
  std::unique_ptr<DesktopHost> Session(std::string date = "2026-12-23") {
    DesktopHostSettings settings;
    settings.storeFile = StoreFile();
    settings.say = [this](const std::string& message) { said_.push_back(message); };
    // Captured by value: the parameter ends when Session returns, but the host asks for the day
    // later.
    settings.today = [date] { return date; };
    // Returning true reports the page as opened, so the host has nothing to say about it and no
    // real browser starts.
    settings.openBrowser = [this](const std::string& url, std::string*) {
      opened_.push_back(url);
      return true;
    };
    auto host = std::make_unique<DesktopHost>(settings);
    engine::setHost(host.get());
    return host;
  }
  std::filesystem::path StoreFile() const { return folder_ / voltaris::kHostStoreName; }

  // The texts shown in the host's list, top to bottom.
  std::vector<std::string> ShownTexts() const {
    // Stays empty when no list is shown. The order comes from the draw order, and the cast passes
    // over nodes that are not text, such as panels.
    std::vector<std::string> texts;
    engine::Node* list = scene->getChildByName(voltaris::kHostListName);
    if (!list) return texts;
    list->visitInDrawOrder([&texts](engine::Node& node) {
      if (auto* text = dynamic_cast<engine::Text*>(&node)) texts.push_back(text->string());
    });
    return texts;
  }

  std::filesystem::path folder_;
  // Not cleared between sessions, so a count covers every host the test has made so far unless the
  // test clears it itself.
  std::vector<std::string> said_;
  std::vector<std::string> opened_;
};

TEST_F(DesktopHostTest, SignInSucceedsOfflineAndIsRememberedByTheNextSession) {
  {
    auto host = Session();
    EXPECT_FALSE(Game_Host::Get_SignInSucceeded());
    Game_Host::Set_SignIn();
    EXPECT_TRUE(Game_Host::Get_SignInSucceeded());
  }
  auto next = Session();
  EXPECT_TRUE(Game_Host::Get_SignInSucceeded());
  EXPECT_TRUE(said_.empty());
}

TEST_F(DesktopHostTest, AchievementsAndScoresAreKeptWithTheirDaysAcrossSessions) {
  {
    auto host = Session("2026-12-23");
    Game_Host::Set_SendAchievementsUnloclk(0);
    Game_Host::Set_SendAchievementsUnloclk(3);
    Game_Host::Set_SendAchievementsUnloclk(5);   // no such achievement: skipped, said
    Game_Host::Set_SendAchievementsUnloclk(-1);  // the same
    Game_Host::Set_SendLeaderBoardScore(40);
    Game_Host::Set_SendLeaderBoardScore(-7);  // not a score: skipped, said
  }
  // One message each for 5, -1 and -7: two bad values of the same call are reported separately.
  EXPECT_EQ(said_.size(), 3u);
  auto host = Session("2026-12-24");
  Game_Host::Set_SendAchievementsUnloclk(0);  // earned again: the first day stays
  Game_Host::Set_SendAchievementsUnloclk(4);
  Game_Host::Set_SendLeaderBoardScore(90);
  Game_Host::Set_SendLeaderBoardScore(40);  // equal to an earlier score: ranks after it
  const std::map<int, std::string> days = {{0, "2026-12-23"}, {3, "2026-12-23"}, {4, "2026-12-24"}};
  EXPECT_EQ(host->achievements(), days);
  const std::vector<LeaderboardEntry> board = {{90, "2026-12-24"}, {40, "2026-12-23"}, {40, "2026-12-24"}};
  EXPECT_EQ(host->leaderboard(), board);
  // Read back by a third host, which shows the order of equal scores is stored too. That host is a
  // temporary and ends with this statement, so no Game_Host call may follow it.
  EXPECT_EQ(Session()->leaderboard(), board);
}

TEST_F(DesktopHostTest, TheLeaderboardKeepsTheTenBestScores) {
  auto host = Session();
  // Out of order on purpose. The first ten fill the board with 5 as the lowest; 1 then finds no
  // place, and 100 pushes the 5 out.
  for (int score : {5, 50, 15, 60, 25, 70, 35, 80, 45, 90, 1, 100})
    Game_Host::Set_SendLeaderBoardScore(score);
  std::vector<int> scores;
  auto next = Session();
  for (const auto& entry : next->leaderboard()) scores.push_back(entry.score);
  EXPECT_EQ(scores, (std::vector<int>{100, 90, 80, 70, 60, 50, 45, 35, 25, 15}));
}

// Eight bad calls, four distinct ones made twice, give four messages. A known name with the wrong
// signature must have no effect either: the 500 is not stored and nobody is signed in.
TEST_F(DesktopHostTest, UnknownMethodsAndWrongSignaturesAreSkippedAndSaidOnce) {
  auto host = Session();
  for (int round = 0; round < 2; ++round) {
    host->callVoid("Set_NoSuchMethod", "()V");
    host->callVoid("Set_SignIn", "(I)V");
    host->callVoidInt("Set_SendLeaderBoardScore", "()V", 500);
    EXPECT_FALSE(host->callBool("Get_SignInSucceeded", "()V"));
  }
  EXPECT_EQ(said_.size(), 4u);
  EXPECT_FALSE(host->signedIn());
  EXPECT_TRUE(host->leaderboard().empty());
}

TEST_F(DesktopHostTest, DamagedHostFilesAreKeptAsideAndAFreshOneStartsWithOneMessage) {
  struct Case {
    const char* name;
    std::string leaderboard;  // the stored entry; empty: the whole file is damaged
  };
  // One bad line condemns its whole entry: in the second case the good "100 2026-12-23" is dropped
  // along with the "90". The last score does not fit a 32-bit int.
  const std::vector<Case> cases = {
      {"a file that is not a store", ""},
      {"a line without a date", "100 2026-12-23\n90\n"},
      {"a date that is not one", "100 yesterday\n"},
      {"a negative score", "-5 2026-12-23\n"},
      {"a number too large", "99999999999 2026-12-23\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, so each case clears the folder and the messages itself.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    said_.clear();
    if (c.leaderboard.empty()) {
      // The temporary stream closes at the end of this statement, so the bytes are on disk before
      // the host reads them.
      std::ofstream(StoreFile()) << "scribbles";
    } else {
      engine::KeyValueStore damaged(StoreFile());
      ASSERT_TRUE(damaged.set("leaderboard", c.leaderboard));
      ASSERT_TRUE(damaged.set("achievements", "1 2026-12-20\n"));
    }
    {
      auto host = Session();
      EXPECT_TRUE(host->leaderboard().empty());
      ASSERT_EQ(said_.size(), 1u);
      Game_Host::Set_SendLeaderBoardScore(12);
      // The new score goes into a fresh entry, so saving it brings no second message.
      EXPECT_EQ(said_.size(), 1u);
    }
    auto next = Session();
    EXPECT_EQ(next->leaderboard(), (std::vector<LeaderboardEntry>{{12, "2026-12-23"}}));
    if (c.leaderboard.empty()) {
      std::ifstream in(folder_ / "host.store.corrupt");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "scribbles");
    } else {
      engine::KeyValueStore kept(StoreFile());
      ASSERT_TRUE(kept.load());
      // When only one entry is bad, its text moves unchanged to a second key in the same store,
      // and the file itself is not set aside.
      EXPECT_EQ(kept.getString("leaderboard.unreadable"), c.leaderboard);
      EXPECT_EQ(next->achievements().size(), 1u);  // the readable entry is untouched
    }
  }
}

TEST_F(DesktopHostTest, AHostFileThatCannotBeWrittenIsSaidOnceAndTheSessionKeepsItsScores) {
  // With a plain file in place of the folder, no store file can be created below it, whatever
  // rights the tests run with.
  std::filesystem::remove_all(folder_);
  std::ofstream(folder_) << "a file where the save folder should be";
  auto host = Session();
  for (int score : {10, 20, 30}) Game_Host::Set_SendLeaderBoardScore(score);
  Game_Host::Set_SendAchievementsUnloclk(1);
  // Four changes fail to save but only the first failure is told; the counts below come from
  // memory.
  EXPECT_EQ(said_.size(), 1u);
  EXPECT_EQ(host->leaderboard().size(), 3u);
  EXPECT_EQ(host->achievements().size(), 1u);
  std::filesystem::remove(folder_);
}

TEST_F(DesktopHostTest, PagesOpenTheirFixedAddressOrAreOnlyNamedHeadless) {
  {
    auto host = Session();
    Game_Host::Set_ShowFaceBookPage();
    Game_Host::Set_ShowRateDemandDialog();
    const DesktopHostSettings defaults;
    EXPECT_EQ(opened_, (std::vector<std::string>{defaults.socialPageUrl, defaults.ratePageUrl}));
    EXPECT_TRUE(said_.empty());
  }
  // No browser callback is set here, so the host puts the address into its message instead.
  DesktopHostSettings headless;
  headless.say = [this](const std::string& message) { said_.push_back(message); };
  DesktopHost quiet(headless);
  engine::setHost(&quiet);
  Game_Host::Set_ShowRateDemandDialog();
  ASSERT_EQ(said_.size(), 1u);
  EXPECT_NE(said_[0].find(headless.ratePageUrl), std::string::npos);
}

TEST_F(DesktopHostTest, OnlyPlainHttpsAddressesReachTheBrowser) {
  // The whole string has to qualify: https at the very start, something after it, and no space,
  // quote, line break or non-ASCII byte anywhere.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://voltaris.example/community", true},
      {"https://voltaris.example/a?b=c&d=e#f", true},
      {"http://voltaris.example/", false},
      {"https://", false},
      {"-https://voltaris.example/", false},
      {"file:///etc/passwd", false},
      {"https://voltaris.example/ --help", false},
      {"https://voltaris.example/\";rm", false},
      {"https://voltaris.example/\n", false},
      {"https://voltaris.example/\xc3\xa9", false},
      {"", false},
  };
  for (const auto& [url, safe] : cases) {
    EXPECT_EQ(voltaris::isSafeBrowserUrl(url), safe) << url;
  }
  std::string error;
  // Single quotes are refused as well, and the caller gets a reason.
  EXPECT_FALSE(voltaris::openWithSystemBrowser("https://x.example/'quoted'", &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(DesktopHostTest, TheListsShowOverTheSceneAndCloseOnATap) {
  auto host = Session("2026-12-23");
  Game_Host::Set_ViewLeaderBoard();
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Survival ranking", "No scores yet"}));

  Game_Host::Set_SendAchievementsUnloclk(2);
  Game_Host::Set_SendLeaderBoardScore(321);
  Game_Host::Set_ViewAchievements();  // replaces the ranking
  // The fixture's scene starts empty, so a single child means the second list took the first one's
  // place and was not stacked on it.
  ASSERT_EQ(scene->childCount(), 1u);
  // After the heading, titles and states alternate. Achievement 2, counted from 0, is the third
  // title and carries its day.
  const std::vector<std::string> achievements = {
      "Achievements", "The story begins",  "Locked", "City defender",    "Locked", "Desert defender",
      "2026-12-23",   "Guardian of space", "Locked", "Complete arsenal", "Locked"};
  EXPECT_EQ(ShownTexts(), achievements);

  // A tap anywhere closes it, and the scene below never hears it.
  bool sceneTouched = false;
  // Covers the full 720 x 1280 scene, so a tap that got past the list would land on it at either
  // point.
  engine::Panel* below = engine::Panel::create({720, 1280});
  below->setTouchEnabled(true);
  below->addTouchEventListener([&](engine::Widget*, engine::TouchEvent) { sceneTouched = true; });
  scene->addChild(below);
  steps(1);
  // One tap near a corner and one in the centre, so closing does not depend on hitting a
  // particular spot.
  for (engine::Vec2 at : {engine::Vec2{20, 20}, engine::Vec2{360, 640}}) {
    Game_Host::Set_ViewLeaderBoard();
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"Survival ranking", "1.  321", "2026-12-23"}));
    steps(1);
    engine::Director::instance().events().touchBegan(at);
    engine::Director::instance().events().touchEnded(at);
    steps(1);
    EXPECT_EQ(scene->getChildByName(voltaris::kHostListName), nullptr);
  }
  EXPECT_FALSE(sceneTouched);
}

TEST_F(DesktopHostTest, TheBackKeyClosesAShownListAndNeverReachesTheSceneBelow) {
  auto host = Session();
  int backKeys = 0;
  engine::KeyListener* keys = engine::KeyListener::create();
  keys->onReleased = [&backKeys](int code) { backKeys += code == engine::kKeyBack; };
  engine::Director::instance().events().addKeyListener(keys, scene);
  steps(1);
  Game_Host::Set_ViewAchievements();
  steps(1);
  // The scene listens for releases, so a list that closed on the press and stopped listening there
  // would let the matching release through.
  for (const voltaris::InputKind kind : {voltaris::InputKind::KeyPressed, voltaris::InputKind::KeyReleased}) {
    voltaris::applyInput({1, kind, {}, engine::kKeyBack});
  }
  EXPECT_EQ(scene->getChildByName(voltaris::kHostListName), nullptr);
  EXPECT_EQ(backKeys, 0) << "the title would have quit";
  voltaris::applyInput({1, voltaris::InputKind::KeyReleased, {}, engine::kKeyBack});
  EXPECT_EQ(backKeys, 1) << "with no list the key is the scene's again";
}

TEST_F(DesktopHostTest, GoldenLists) {
  auto host = Session("2026-12-23");
  Game_Host::Set_SendAchievementsUnloclk(0);
  Game_Host::Set_SendAchievementsUnloclk(1);
  // Sent unsorted; the ranking shows 4210, 1520, 980.
  for (int score : {1520, 980, 4210}) Game_Host::Set_SendLeaderBoardScore(score);
  auto shot = [this] {
    auto renderer = engine::sdl::SdlRenderer::createOffscreen(720, 1280);
    renderer->render(*scene);
    return renderer->readPixels();
  };
  Game_Host::Set_ViewAchievements();
  // A skip or failed assertion inside ExpectMatches returns only from that helper, so when goldens
  // are being written the test goes on and writes the second one too.
  golden::ExpectMatches(shot(), "host_achievements_en");
  // Set before the ranking is opened, so that its texts are made in Korean.
  engine::Device::setLanguage(engine::Language::Korean);
  Game_Host::Set_ViewLeaderBoard();
  // Drawn while the language is still Korean. The language is shared by the whole process, so it
  // goes back to English before the comparison.
  const engine::Image ranking = shot();
  engine::Device::setLanguage(engine::Language::English);
  golden::ExpectMatches(ranking, "host_ranking_ko");
}

}  // namespace
