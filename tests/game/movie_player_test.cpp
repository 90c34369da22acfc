// The movie player, headless, reached through the real scene-change cover the
// way the game reaches it: the opening on a new profile (half speed, the
// opening achievement, the flag that it was seen, then the first battle as a
// tutorial), the rating prompt asked once at the end of the act movies, the
// ending's music and the way back to the title, a movie that cannot be
// loaded, and a movie that no touch or key can skip.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/Scene_Parent.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/host.h"
#include "engine/timeline.h"
#include "game/finger.h"
#include "game/menu_fixture.h"
#include "property/Property_User.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Scene_MoviePlayer.h"

namespace {

// Stand-ins for the scenes around the movies.
class Scene_FromStandIn : public Scene_Instance<Scene_FromStandIn> {};
class Scene_BattleStandIn : public Scene_Instance<Scene_BattleStandIn> {};
class Scene_ActSelectStandIn : public Scene_Instance<Scene_ActSelectStandIn> {};
class Scene_TitleStandIn : public Scene_Instance<Scene_TitleStandIn> {};

struct HostCall {
  std::string method;
  int arg;
  bool operator==(const HostCall&) const = default;
};

class RecordingHost : public engine::Host {
 public:
  void callVoid(std::string_view method, std::string_view) override {
    calls.push_back({std::string(method), -1});
  }
  void callVoidInt(std::string_view method, std::string_view, int arg) override {
    calls.push_back({std::string(method), arg});
  }
  bool callBool(std::string_view, std::string_view) override { return false; }
  std::vector<HostCall> calls;
};

const HostCall kOpeningAchievement{"Set_SendAchievementsUnloclk", 0};
const HostCall kRatePrompt{"Set_ShowRateDemandDialog", -1};

class MoviePlayer : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    engine::setHost(&host);
    Property_User::Get()->Load_Data();  // a new profile: the store is empty
    const struct {
      SCENE_KIND kind;
      Index_Movie movie;
    } movies[] = {{SCENE_KIND_MOVIE_OPENING, MOVIE_OPENING},
                  {SCENE_KIND_MOVIE_ACT2, MOVIE_ACT2},
                  {SCENE_KIND_MOVIE_ACT3, MOVIE_ACT3},
                  {SCENE_KIND_MOVIE_ENDING, MOVIE_ENDING}};
    for (const auto& m : movies) {
      const Index_Movie movie = m.movie;
      Dialog_SceneChange::Set_SceneFactory(m.kind, [movie] { return Scene_MoviePlayer::createScene(movie); });
    }
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_GAME, [this] {
      tutorialWhenTheBattleWasMade = Property_User::Get()->Get_IsTutorialStage();
      return Scene_BattleStandIn::createScene();
    });
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_ACTSELECT,
                                         [] { return Scene_ActSelectStandIn::createScene(); });
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_TITLE, [] { return Scene_TitleStandIn::createScene(); });
    Start(Scene_FromStandIn::createScene());
  }
  void TearDown() override {
    engine::setHost(nullptr);
    MenuTest::TearDown();
  }

  // Closes the running scene towards a movie, as the act select and the
  // battle do, and returns the player once its own cover has opened.
  Scene_MoviePlayer* Play(SCENE_KIND movieKind) {
    Layer_Orvo* from = Scene_FromStandIn::Get();
    EXPECT_NE(from, nullptr);
    if (!from) return nullptr;
    audioMark = Audio().calls().size();
    from->addChild(Dialog_SceneChange::createLayer(from, SCENECHANGE_CLOSE, movieKind));
    for (int i = 0; i < 120 && (Dialog_SceneChange::Get() || !Scene_MoviePlayer::Get()); ++i) Steps(1);
    EXPECT_EQ(Dialog_SceneChange::Get(), nullptr) << "the movie's own cover has opened";
    return Scene_MoviePlayer::Get();
  }
  // Frames until the movie has asked for its next scene; the number of frames.
  static int UntilTheEnd() {
    int frames = 0;
    while (frames < 10000 && !Scene_MoviePlayer::Get()->Get_IsFinished()) {
      Steps(1);
      ++frames;
    }
    return frames;
  }
  // Frames until no cover is left on screen, then one more.
  static void UntilUncovered() {
    for (int i = 0; i < 120 && Dialog_SceneChange::Get(); ++i) Steps(1);
    Steps(1);
  }
  std::vector<engine::RecordingAudio::Call> MusicSince(std::size_t mark) const {
    std::vector<engine::RecordingAudio::Call> tracks;
    const auto& calls = Audio().calls();
    for (std::size_t i = mark; i < calls.size(); ++i)
      if (calls[i].op == "track") tracks.push_back(calls[i]);
    return tracks;
  }
  // Starts the next movie from a fresh stand-in, as after a later battle.
  void BackToAStandIn() {
    engine::Director::instance().replaceScene(Scene_FromStandIn::createScene());
    Steps(2);
  }

  RecordingHost host;
  std::size_t audioMark = 0;
  bool tutorialWhenTheBattleWasMade = false;
};

TEST_F(MoviePlayer, TheOpeningOnANewProfilePlaysAtHalfSpeedAndLeadsToTheTutorialBattle) {
  Property_User* user = Property_User::Get();
  ASSERT_FALSE(user->Get_IsPlayOpeningMovie());
  Scene_MoviePlayer* player = Play(SCENE_KIND_MOVIE_OPENING);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Get_MovieIndex(), MOVIE_OPENING);
  EXPECT_EQ(host.calls, std::vector<HostCall>{kOpeningAchievement});

  // Marked as seen in the profile's save text (written with the next save).
  EXPECT_TRUE(user->Get_IsPlayOpeningMovie());
  std::string text = user->Get_SaveText();
  for (int item = 0; item < 5; ++item) text.erase(0, text.find(':') + 1);
  EXPECT_EQ(text.substr(0, 2), "1:") << user->Get_SaveText();

  const auto music = MusicSince(audioMark);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].path, "Sound/music_robotbattle.ogg");
  EXPECT_TRUE(music[0].loop);

  // Half speed: one movie frame every two game frames.
  engine::Timeline* timeline = player->Get_Timeline();
  EXPECT_FLOAT_EQ(timeline->timeSpeed(), 0.5f);
  const int before = timeline->currentFrame();
  Steps(40);
  EXPECT_EQ(timeline->currentFrame() - before, 20);

  const int left = timeline->lastFrame() - timeline->currentFrame();
  const int frames = UntilTheEnd();
  EXPECT_NEAR(frames, 2 * left, 2);
  ASSERT_NE(Dialog_SceneChange::Get(), nullptr);
  EXPECT_EQ(Dialog_SceneChange::Get()->Get_Effect(), SCENECHANGE_CLOSE);
  EXPECT_EQ(Dialog_SceneChange::Get()->Get_SceneKind(), SCENE_KIND_TUTORIALGAME);
  UntilUncovered();
  EXPECT_NE(Scene_BattleStandIn::Get(), nullptr);
  EXPECT_EQ(Scene_MoviePlayer::Get(), nullptr);
  EXPECT_TRUE(tutorialWhenTheBattleWasMade);
  EXPECT_EQ(host.calls, std::vector<HostCall>{kOpeningAchievement}) << "no rating prompt after the opening";
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(MoviePlayer, TheActMoviesAskForARatingOnceAtTheirEndAndReturnToTheActSelect) {
  Property_User* user = Property_User::Get();
  for (SCENE_KIND movie : {SCENE_KIND_MOVIE_ACT2, SCENE_KIND_MOVIE_ACT3}) {
    SCOPED_TRACE(movie);
    host.calls.clear();
    ASSERT_NE(Play(movie), nullptr);
    EXPECT_TRUE(host.calls.empty()) << "nothing asked while the movie plays";
    UntilTheEnd();
    EXPECT_EQ(Dialog_SceneChange::Get()->Get_SceneKind(), SCENE_KIND_ACTSELECT);
    UntilUncovered();
    EXPECT_NE(Scene_ActSelectStandIn::Get(), nullptr);
    EXPECT_TRUE(user->Get_RateCheck());
    // The act 2 movie asks the new profile; the act 3 movie finds it asked.
    const std::vector<HostCall> expected =
        movie == SCENE_KIND_MOVIE_ACT2 ? std::vector<HostCall>{kRatePrompt} : std::vector<HostCall>{};
    EXPECT_EQ(host.calls, expected);
    BackToAStandIn();
  }
  EXPECT_FALSE(user->Get_IsPlayOpeningMovie()) << "only the opening marks the opening";
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(MoviePlayer, TheEndingStopsTheBattleMusicPlaysItsOwnOnceAndReturnsToTheTitle) {
  sound->PlayMusic(MUSIC_BOSSBATTLE, true);
  ASSERT_NE(Play(SCENE_KIND_MOVIE_ENDING), nullptr);
  EXPECT_TRUE(Audio().callsOf("stop").size() >= 1u) << "the battle's music is stopped";
  const auto music = MusicSince(audioMark);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].path, "Sound/music_ending.ogg");
  EXPECT_FALSE(music[0].loop);
  UntilTheEnd();
  EXPECT_EQ(Dialog_SceneChange::Get()->Get_SceneKind(), SCENE_KIND_TITLE);
  UntilUncovered();
  EXPECT_NE(Scene_TitleStandIn::Get(), nullptr);
  EXPECT_EQ(MusicSince(audioMark).size(), 1u) << "played once, never started again";
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(MoviePlayer, NoTouchOrKeySkipsTheMovie) {
  Scene_MoviePlayer* player = Play(SCENE_KIND_MOVIE_ACT2);
  ASSERT_NE(player, nullptr);
  for (int i = 0; i < 3; ++i) {
    finger::Down({360, 640});
    finger::Up({360, 640});
    engine::Director::instance().events().keyPressed(engine::kKeyBack);
    engine::Director::instance().events().keyReleased(engine::kKeyBack);
    Steps(1);
  }
  EXPECT_EQ(Scene_MoviePlayer::Get(), player);
  EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);
  EXPECT_TRUE(player->Get_Timeline()->isPlaying());
}

TEST_F(MoviePlayer, AMovieThatCannotBeLoadedIsReportedAndTheGameMovesOn) {
  // No movie has this index, so there is no layout to load.
  Dialog_SceneChange::Set_SceneFactory(
      SCENE_KIND_MOVIE_ENDING, [] { return Scene_MoviePlayer::createScene(static_cast<Index_Movie>(9)); });
  ASSERT_NE(Play(SCENE_KIND_MOVIE_ENDING), nullptr);
  EXPECT_EQ(problems.size(), 1u);
  EXPECT_LT(UntilTheEnd(), 2);
  UntilUncovered();
  EXPECT_NE(Scene_TitleStandIn::Get(), nullptr);
}

}  // namespace
