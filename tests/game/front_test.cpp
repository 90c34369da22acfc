// The front door, headless: the launch fits the design area to the device and
// covers the side strips of a widened one; the logo loads the profile before
// it shows anything and moves to the title on its tenth frame, once; the
// title keeps its music, swaps the sign-in buttons as the host's answer
// changes, passes its buttons to the host, and its back key closes the option
// dialog before it quits; going to the background pauses what it should; a
// battle left during a fade leaves the fade behind.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Game_Application.h"
#include "engine/host.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "game/menu_fixture.h"
#include "object/Object_CityBackGround.h"
#include "object/Object_TileData.h"
#include "object/Object_TileMap.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "scene/Dialog_NormalConfirm.h"
#include "scene/Dialog_Option.h"
#include "scene/Scene_ActSelect.h"
#include "scene/Scene_Game.h"
#include "scene/Scene_Logo.h"
#include "scene/Scene_MoviePlayer.h"
#include "scene/Scene_Pause.h"
#include "scene/Scene_StageSelect.h"
#include "scene/Scene_Title.h"
#include "table/Table_Effect.h"
#include "table/Table_Game.h"

namespace {

// A host that answers the sign-in query as told and notes every call.
class RecordingHost : public engine::Host {
 public:
  void callVoid(std::string_view method, std::string_view) override { calls.emplace_back(method); }
  void callVoidInt(std::string_view method, std::string_view, int) override { calls.emplace_back(method); }
  // Gives the same answer to every question, whatever the method, and is left out of calls, so a
  // title that asks again and again adds nothing to the list the tests compare.
  bool callBool(std::string_view, std::string_view) override { return signedIn; }
  bool signedIn = false;
  std::vector<std::string> calls;
};

class Front : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The launch makes the sound player itself, as the app does.
    Effect_Sound::Destroy();
    engine::setHost(&host);
  }
  // The host is a member of the fixture, so the engine's pointer to it is cleared first, before
  // the rest is torn down.
  void TearDown() override {
    engine::setHost(nullptr);
    MenuTest::TearDown();
  }

  // The app launched on a device of `frame` pixels; nothing stepped yet.
  static void Launch(engine::Size frame = {1080, 1920}) {
    // The frame size comes before the launch, which fits the design area to it. The ASSERT leaves
    // only this helper: after a failed launch the test goes on and stops at its own checks.
    engine::Director::instance().setFrameSize(frame);
    ASSERT_TRUE(Game_Application::Set_Launch());
  }
  // Steps until the title is on screen with its opening cover gone.
  static Scene_Title* UntilTitle() {
    // Goes on while there is no title or a cover is still up, for at most 200 steps. A title that
    // never comes gives null, so the result has to be checked before use.
    for (int i = 0; i < 200 && (!Scene_Title::Get() || Dialog_SceneChange::Get()); ++i) Steps(1);
    EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);
    return Scene_Title::Get();
  }
  static void BackKey() {
    engine::Director::instance().events().keyPressed(engine::kKeyBack);
    engine::Director::instance().events().keyReleased(engine::kKeyBack);
  }
  static int ButtonSounds() {
    const auto calls = Audio().callsOf("play");
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const auto& call) {
      return call.path == "Sound/sfx_button_hit.ogg";
    }));
  }
  static int MusicStarts(const std::string& path) {
    const auto calls = Audio().callsOf("track");
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const auto& call) { return call.path == path; }));
  }
  // The one live music track (the test fails when there is none or more).
  static engine::RecordingAudio::TrackState Track() {
    // EXPECT rather than ASSERT, as ASSERT cannot be used in a function that returns a value. With
    // no live track an empty state is returned instead of reading begin() of an empty container.
    EXPECT_EQ(Audio().liveTracks().size(), 1u);
    return Audio().liveTracks().empty() ? engine::RecordingAudio::TrackState{}
                                        : Audio().liveTracks().begin()->second;
  }

  RecordingHost host;
};

// The width follows the device's shape at height 1280: 768x1024 gives 1280 * 768 / 1024 = 960, and
// 320x480 gives 853.3, expected as 854. The offset is half of what goes beyond 720: (960 - 720) /
// 2 = 120 and (854 - 720) / 2 = 67.
TEST_F(Front, LaunchFitsTheDesignAreaToTheDeviceAndCoversTheSideStrips) {
  struct Case {
    engine::Size frame;
    float designWidth;
    const char* cover;  // "" for none
    float offset;
  };
  const Case cases[] = {
      {{768, 1024}, 960, "Image/UI/Background/ipad_letterboxcover.png", 120},
      {{1536, 2048}, 960, "Image/UI/Background/ipad_letterboxcover.png", 120},
      {{320, 480}, 854, "Image/UI/Background/3gs_letterboxcover.png", 67},
      {{1080, 1920}, 720, "", 0},
      {{1024, 768}, 720, "", 0},  // a landscape tablet matches nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height)));
    engine::Director& director = engine::Director::instance();
    // Each case launches again from a reset director and a cleared profile, so no scene or size
    // from the one before remains.
    director.reset();
    Property_User::Clear();
    Launch(c.frame);
    EXPECT_EQ(director.designSize(), (engine::Size{c.designWidth, 1280}));
    EXPECT_EQ(director.frameInterval(), 1.0 / 60.0);
    EXPECT_EQ(director.windowTitle(), "VOLTARIS");
    Steps(1);
    engine::Scene* logo = director.runningScene();
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(Scene_Logo::Get(), nullptr);
    EXPECT_EQ(logo->position().x, c.offset);
    // The cover is the scene's last child, drawn above the logo's own layer.
    const auto* cover = dynamic_cast<const engine::Sprite*>(logo->children().back().get());
    // Without a cover the last child is not a sprite, so the cast gives null, and the checks of
    // the sprite below are skipped.
    if (*c.cover == '\0') {
      EXPECT_EQ(cover, nullptr);
      continue;
    }
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(cover->texture(), nullptr);
    EXPECT_EQ(cover->texture()->name(), c.cover);
    // The cover is a child of the shifted scene, so its own x takes the shift back: 120 - 120 = 0
    // puts its left edge on the left edge of the design area.
    EXPECT_EQ(cover->position().x, -c.offset);
    EXPECT_EQ(cover->position().y, 0);
    EXPECT_EQ(cover->anchorPoint(), (engine::Vec2{0, 0}));
  }
}

TEST_F(Front, EveryKindOfSceneChangeMakesItsSceneThroughTheLaunchsFactories) {
  struct Case {
    SCENE_KIND kind;
    std::function<bool()> shown;
  };
  // Makes a check for one movie. The index is captured by value because the check runs after this
  // helper has returned.
  const auto movie = [](Index_Movie index) {
    return
        [index] { return Scene_MoviePlayer::Get() && Scene_MoviePlayer::Get()->Get_MovieIndex() == index; };
  };
  const Case cases[] = {
      {SCENE_KIND_ACTSELECT, [] { return Scene_ActSelect::Get() != nullptr; }},
      {SCENE_KIND_STAGESELECT, [] { return Scene_StageSelect::Get() != nullptr; }},
      {SCENE_KIND_MOVIE_OPENING, movie(MOVIE_OPENING)},
      {SCENE_KIND_MOVIE_ACT2, movie(MOVIE_ACT2)},
      {SCENE_KIND_MOVIE_ACT3, movie(MOVIE_ACT3)},
      {SCENE_KIND_MOVIE_ENDING, movie(MOVIE_ENDING)},
      // The battle asks its own tutorial question, whichever way it came.
      {SCENE_KIND_GAME, [] { return Scene_Game::Get() != nullptr; }},
      {SCENE_KIND_TUTORIALGAME, [] { return Scene_Game::Get() != nullptr; }},
      {SCENE_KIND_PAUSE, [] { return Scene_Pause::Get() && engine::Director::instance().sceneCount() == 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    engine::Director::instance().reset();
    Property_User::Clear();
    Launch();
    Scene_Title* title = UntilTitle();
    ASSERT_NE(title, nullptr);
    // The cover closes over the title and then brings up the scene of its kind. The pause scene is
    // pushed over the title, which is why its check wants two scenes on the stack.
    title->addChild(Dialog_SceneChange::createLayer(title, SCENECHANGE_CLOSE, c.kind));
    Steps(Dialog_SceneChange::kClosedFrame + 2);
    EXPECT_TRUE(c.shown());
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
}

TEST_F(Front, LogoLoadsTheProfileFirstAndMovesToTheTitleOnItsTenthFrameOnce) {
  // A saved player of level 7, and a stale profile in memory that must not win.
  Property_User::Get()->Set_NewProfile();
  Property_User::Get()->Set_Level(7);
  ASSERT_TRUE(Property_User::Get()->Save_Data());
  Property_User::Clear();
  // The levels tell the outcomes apart: 7 if the saved profile was loaded, 3 if the one in memory
  // stayed. A new profile would start at 1.
  Property_User::Get()->Set_Level(3);

  Launch();
  ASSERT_NE(Scene_Logo::Get(), nullptr);
  EXPECT_TRUE(Property_User::Get()->Get_LoadedInfomation()) << "loaded while the logo was built";
  EXPECT_EQ(Property_User::Get()->Get_Level(), 7);
  EXPECT_NE(Scene_Logo::Get()->Get_LayoutRoot(), nullptr);
  EXPECT_TRUE(problems.empty()) << problems.front();

  const std::string particle =
      Table_Game::Get()->Get_EffectTable()->Get_EffectImagePath(EFFECT_PARTICLE_LINE);
  // Counts the logo's updates, not the steps, since a step need not update the logo. Updates 1 to
  // 9 must start nothing; by the tenth the cover, the particle picture and the sound player must
  // be there, and later passes must find the same cover.
  int updates = 0;
  Dialog_SceneChange* cover = nullptr;
  for (int frame = 0; frame < 30 && Scene_Logo::Get(); ++frame) {
    const int before = Scene_Logo::Get()->Get_FrameCount();
    Steps(1);
    // The step may have replaced the logo, so this comes before its Get() is used again.
    if (!Scene_Logo::Get() || Scene_Title::Get()) break;
    if (Scene_Logo::Get()->Get_FrameCount() != before) ++updates;
    if (updates < Scene_Logo::kLogoFrames) {
      EXPECT_EQ(Dialog_SceneChange::Get(), nullptr) << "update " << updates;
      EXPECT_FALSE(engine::TextureCache::shared().contains(particle)) << "update " << updates;
      EXPECT_EQ(Effect_Sound::Get(), nullptr);
    } else if (!cover) {
      cover = Dialog_SceneChange::Get();
      ASSERT_NE(cover, nullptr) << "the tenth update starts the cover";
      EXPECT_EQ(cover->Get_SceneKind(), SCENE_KIND_TITLE);
      EXPECT_TRUE(engine::TextureCache::shared().contains(particle));
      EXPECT_NE(Effect_Sound::Get(), nullptr);
    } else {
      EXPECT_EQ(Dialog_SceneChange::Get(), cover) << "one cover, never a second";
    }
  }
  // The count stops with the cover: more updates during the closing frames would make it larger
  // than kLogoFrames.
  EXPECT_EQ(updates, Scene_Logo::kLogoFrames);
  ASSERT_NE(UntilTitle(), nullptr);
  EXPECT_EQ(Property_User::Get()->Get_Level(), 7) << "the title does not load it again";
}

TEST_F(Front, ACorruptSavedProfileIsKeptAsideAndANewOneStartsWithOneMessage) {
  engine::KeyValueStore::shared().set(Property_User::kStoreKey, "not a profile at all");
  std::vector<std::string> said;
  // Set before the launch, because the profile is loaded inside it and the message would otherwise
  // be missed.
  Property_User::Set_ProblemReporter([&](const std::string& line) { said.push_back(line); });
  Launch();
  ASSERT_NE(UntilTitle(), nullptr);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("a new profile starts"), std::string::npos) << said[0];
  // The unreadable text is kept word for word under a second key, so a new profile can take the
  // first key without losing it.
  EXPECT_EQ(engine::KeyValueStore::shared().getString(Property_User::kUnreadableKey), "not a profile at all");
  EXPECT_EQ(Property_User::Get()->Get_Level(), 1);
}

TEST_F(Front, TitleKeepsItsMusicAndItsCityRunning) {
  Launch();
  Scene_Title* title = UntilTitle();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(Track().path, "Sound/music_title.ogg");
  EXPECT_FALSE(Track().paused);
  EXPECT_EQ(Property_Game::Get()->Get_CityVelocity(), Scene_Title::kCitySpeed);
  EXPECT_EQ(title->Get_CityBackGround()->position().y, Scene_Title::kCityY);
  EXPECT_EQ(Property_Game::Get()->Get_IndexCity(), INDEXCITY_CITY) << "a new player's act 1";
  const float skyX = title->Get_CityBackGround()->Get_SkylineSprite(0, 0)->position().x;
  Steps(10);
  EXPECT_LT(title->Get_CityBackGround()->Get_SkylineSprite(0, 0)->position().x, skyX) << "the city scrolls";

  // Back to the title from the title: a new title, the same track playing on.
  title->addChild(Dialog_SceneChange::createLayer(title, SCENECHANGE_CLOSE, SCENE_KIND_TITLE));
  // UntilTitle accepts any title without a cover, so the change is stepped through first;
  // otherwise the old title could be taken for the new one.
  Steps(40);
  Scene_Title* again = UntilTitle();
  ASSERT_NE(again, nullptr);
  // The old title may be gone by now; only its address is compared, nothing is read through it.
  EXPECT_NE(again, title);
  EXPECT_EQ(MusicStarts("Sound/music_title.ogg"), 1);
  EXPECT_FALSE(Track().paused);
}

TEST_F(Front, AKoreanDeviceGetsTheKoreanStartOptionAndExitButtons) {
  struct Case {
    engine::Language language;
    const char* start;
    const char* option;
    const char* exit;
    const char* exitDisabled;
  };
  const Case cases[] = {
      {engine::Language::English, "Image/UI/Button/bt_start_norm.png", "Image/UI/Button/bt_option_norm.png",
       "Image/UI/Button/bt_exit_norm.png", "Image/UI/Button/bt_exit_dis.png"},
      // The pressed picture stands for the disabled one.
      {engine::Language::Korean, "Image/UI/Button/bt_start_norm_ko.png",
       "Image/UI/Button/bt_option_norm_ko.png", "Image/UI/Button/bt_exit_norm_ko.png",
       "Image/UI/Button/bt_exit_press_ko.png"},
  };
  for (const Case& c : cases) {
    engine::Director::instance().reset();
    Property_User::Clear();
    engine::Device::setLanguage(c.language);
    Launch();
    Scene_Title* title = UntilTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Get_ButtonStart()->normalImage(), c.start);
    EXPECT_EQ(title->Get_ButtonOption()->normalImage(), c.option);
    EXPECT_EQ(title->Get_ButtonExit()->normalImage(), c.exit);
    EXPECT_EQ(title->Get_ButtonExit()->disabledImage(), c.exitDisabled);
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Front, SignInButtonsSwapWithinOneFrameOfTheHostsAnswer) {
  Launch();
  Scene_Title* title = UntilTitle();
  ASSERT_NE(title, nullptr);
  // On, off and on again, so the swap is tried in both directions. After one step the profile's
  // flag and both buttons agree with the host, and exactly one of the two buttons shows.
  for (bool signedIn : {true, false, true}) {
    SCOPED_TRACE(signedIn);
    host.signedIn = signedIn;
    Steps(1);
    EXPECT_EQ(Property_User::Get()->Get_SignInGoogle(), signedIn);
    EXPECT_EQ(title->Get_ButtonGooglePlay()->isVisible(), !signedIn);
    EXPECT_EQ(title->Get_ButtonAchievement()->isVisible(), signedIn);
  }
}

TEST_F(Front, TitleButtonsReachTheHostTheOptionsAndTheActSelect) {
  Launch();
  Scene_Title* title = UntilTitle();
  ASSERT_NE(title, nullptr);
  // Only one of the two sign-in buttons shows at a time, so the host's answer is changed before
  // each tap, with a step to let the title follow.
  host.signedIn = true;
  Steps(1);
  Tap(title->Get_ButtonAchievement());
  host.signedIn = false;
  Steps(1);
  Tap(title->Get_ButtonGooglePlay());
  Tap(title->Get_ButtonFacebook());
  // The whole list is compared, so a call too many, a missing one or a wrong order fails.
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"Set_ViewAchievements", "Set_SignIn", "Set_ShowFaceBookPage"}));
  EXPECT_EQ(ButtonSounds(), 3) << "each with the button sound";

  Tap(title->Get_ButtonOption());
  ASSERT_NE(Dialog_Option::Get(), nullptr);
  Tap(Dialog_Option::Get()->Get_CheckBoxMusic());  // the option's own buttons work over the title
  EXPECT_FALSE(Property_User::Get()->Get_IsPlayMusic());
  // The tap has changed the profile in memory only; it is written to the store when the dialog
  // closes.
  EXPECT_TRUE(engine::KeyValueStore::shared().getString(Property_User::kStoreKey).empty());
  BackKey();
  EXPECT_EQ(Dialog_Option::Get(), nullptr);
  // Closed by the back key as by its own button: the changed option is saved.
  Property_User::Clear();
  Property_User::Get()->Load_Data();
  EXPECT_FALSE(Property_User::Get()->Get_IsPlayMusic());

  Tap(title->Get_ButtonStart());
  ASSERT_NE(Dialog_SceneChange::Get(), nullptr);
  EXPECT_EQ(Dialog_SceneChange::Get()->Get_SceneKind(), SCENE_KIND_ACTSELECT);
  Dialog_SceneChange* cover = Dialog_SceneChange::Get();
  Tap(title->Get_ButtonStart());  // under the cover: no second change of scene
  EXPECT_EQ(Dialog_SceneChange::Get(), cover);
  EXPECT_FALSE(engine::Director::instance().isEnding());
}

TEST_F(Front, BackKeyClosesTheOptionDialogOnlyThenQuits) {
  Launch();
  // Not UntilTitle, which waits for the cover to go: the title is wanted here with its cover still
  // opening.
  for (int i = 0; i < 200 && !Scene_Title::Get(); ++i) Steps(1);
  ASSERT_NE(Scene_Title::Get(), nullptr);
  ASSERT_NE(Dialog_SceneChange::Get(), nullptr) << "the title's own cover is still opening";
  BackKey();
  EXPECT_FALSE(engine::Director::instance().isEnding()) << "ignored under a cover";

  Scene_Title* title = UntilTitle();
  Tap(title->Get_ButtonOption());
  ASSERT_NE(Dialog_Option::Get(), nullptr);
  // Taken after the tap on the option button, so that the difference of 1 below is the back key's
  // own sound.
  const int sounds = ButtonSounds();
  BackKey();
  EXPECT_EQ(Dialog_Option::Get(), nullptr);
  EXPECT_FALSE(engine::Director::instance().isEnding());
  EXPECT_EQ(ButtonSounds(), sounds + 1) << "the button sound, once";
  BackKey();
  EXPECT_TRUE(engine::Director::instance().isEnding());
}

TEST_F(Front, ExitButtonEndsTheApplication) {
  Launch();
  Scene_Title* title = UntilTitle();
  ASSERT_NE(title, nullptr);
  Tap(title->Get_ButtonExit());
  EXPECT_TRUE(engine::Director::instance().isEnding());
}

TEST_F(Front, BackgroundOnAMenuOnlyStopsTheLoopAndPausesTheMusic) {
  Launch();
  ASSERT_NE(UntilTitle(), nullptr);
  Game_Application::Set_EnterBackground();
  EXPECT_FALSE(engine::Director::instance().isAnimating());
  EXPECT_TRUE(Track().paused);
  EXPECT_EQ(Dialog_SceneChange::Get(), nullptr) << "no pause is asked for";
  Game_Application::Set_EnterForeground();
  EXPECT_TRUE(engine::Director::instance().isAnimating());
  EXPECT_FALSE(Track().paused);
  // Forty more frames, to catch a pause scene that came late instead of at once.
  Steps(40);
  EXPECT_EQ(Scene_Pause::Get(), nullptr);
  EXPECT_NE(Scene_Title::Get(), nullptr);
}

TEST_F(Front, BackgroundDuringABattlePausesItAndTheMusicComesBackWithTheApp) {
  Launch();
  ASSERT_NE(UntilTitle(), nullptr);
  // Act, stage and seed are set before the change of scene, so that the battle starts with them;
  // the fixed seed gives it the same random start in each run.
  Property_Global::Get()->Set_SelectedAct(1);
  Property_Global::Get()->Set_SelectedStage(2);
  Scene_Game::Set_SeedSource([] { return 5L; });
  // The battle through the factories the launch registered.
  Scene_Title::Get()->addChild(
      Dialog_SceneChange::createLayer(Scene_Title::Get(), SCENECHANGE_CLOSE, SCENE_KIND_GAME));
  // During the change there may be no live track, or the title's may still be there, so the
  // battle's music counts as started only when one track is live and it is not the title's.
  const auto battleMusic = [] {
    return Scene_Game::Get() && Audio().liveTracks().size() == 1 &&
           Audio().liveTracks().begin()->second.path != "Sound/music_title.ogg";
  };
  for (int i = 0; i < 900 && !battleMusic(); ++i) Steps(1);
  ASSERT_TRUE(battleMusic()) << "the battle's own music";
  Steps(30);
  Game_Application::Set_EnterBackground();
  EXPECT_TRUE(Track().paused);
  Game_Application::Set_EnterForeground();
  EXPECT_FALSE(Track().paused);
  // The pause scene needs frames to appear, so it is looked for only some steps after the return
  // to the foreground.
  Steps(60);
  EXPECT_NE(Scene_Pause::Get(), nullptr) << "the pause scene waits for the player";
  EXPECT_FALSE(Track().paused);
}

// A battle left through the pause scene while its music fades out (for the
// robot's assembly) leaves the fade behind: the next battle's opening music
// plays on.
TEST_F(Front, AFadeLeftWithItsBattleNeverFadesTheNextBattlesMusic) {
  Launch();
  ASSERT_NE(UntilTitle(), nullptr);
  Scene_Game::Set_SeedSource([] { return 5L; });
  // The ASSERT at the end returns from this lambda only. A title has to be there when it is
  // called, as the cover is added to it.
  const auto battleFromTitle = [](int act, int stage) {
    Property_Global::Get()->Set_SelectedAct(act);
    Property_Global::Get()->Set_SelectedStage(stage);
    Scene_Title::Get()->addChild(
        Dialog_SceneChange::createLayer(Scene_Title::Get(), SCENECHANGE_CLOSE, SCENE_KIND_GAME));
    for (int i = 0; i < 200 && (!Scene_Game::Get() || Dialog_SceneChange::Get()); ++i) Steps(1);
    ASSERT_NE(Scene_Game::Get(), nullptr);
  };
  // Three solved hints fill the energy: the music fades for the assembly.
  battleFromTitle(1, 2);
  // The player outlives the battle, so the same pointer is asked again at the end whether a fade
  // is left.
  Effect_Sound* player = Effect_Sound::Get();
  // Solves hints until the fade starts. Outside GAMESTATE_GAME_PLAY a pass only steps one frame. A
  // hint of three tiles becomes three world points at the tile centres, and the drag over them
  // takes three frames and is released on the last point.
  for (int i = 0; i < 4000 && !player->Get_FadingOut(); ++i) {
    if (Property_Game::Get()->Get_GameState() != GAMESTATE_GAME_PLAY) {
      Steps(1);
      continue;
    }
    std::vector<engine::Vec2> path;
    for (const Object_TileData* tile : Scene_Game::Get()->Get_TileMap()->Get_HintPath()) {
      const engine::Size size = tile->contentSize();
      path.push_back(tile->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    finger::Drag(path, [] { Steps(1); });
  }
  ASSERT_TRUE(player->Get_FadingOut());
  ASSERT_EQ(Property_Game::Get()->Get_GameState(), GAMESTATE_ROBOTCOMBINE);
  // Some of the fade has run when the battle is left, so there is an unfinished fade to leave
  // behind.
  Steps(20);
  BackKey();
  for (int i = 0; i < 200 && (!Scene_Pause::Get() || Dialog_SceneChange::Get()); ++i) Steps(1);
  ASSERT_NE(Scene_Pause::Get(), nullptr);
  Tap(Scene_Pause::Get()->Get_ButtonQuit());
  ASSERT_NE(Scene_Pause::Get()->Get_ExitConfirm(), nullptr);
  Tap(Scene_Pause::Get()->Get_ExitConfirm()->Get_ButtonYes());
  ASSERT_NE(UntilTitle(), nullptr);
  EXPECT_EQ(Track().path, "Sound/music_title.ogg");

  battleFromTitle(1, 2);
  const std::string opening = "Sound/music_monster_appear.ogg";
  for (int i = 0; i < 60 && Track().path != opening; ++i) Steps(1);
  ASSERT_EQ(Track().path, opening);
  // The track is followed by its id, so one that ended or was replaced would be noticed even if
  // the same music played again.
  const int id = Audio().liveTracks().begin()->first;
  Steps(200);
  // ASSERT, because the volume is asked for by this id next. A fade left running would show as a
  // missing track or a volume below 1.
  ASSERT_EQ(Audio().liveTracks().count(id), 1u) << "the opening music was faded out";
  EXPECT_FLOAT_EQ(Audio().trackVolume(id), 1.0f);
  EXPECT_FALSE(player->Get_FadingOut());
}
}  // namespace
