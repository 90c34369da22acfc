// The pause scene, headless, pushed over a stand-in battle through the real
// scene-change cover and driven by real taps and key presses: resume pops it
// and the battle opens its own cover; quit asks first and only "yes" goes to
// the title; the back key closes only the pause scene's own question, then
// resumes, and is ignored while a cover is on screen; the boxes switch the
// profile's options and the music as they should; the buttons follow the
// device language; a missing layout still lets the player out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Game_AssetReport.h"
#include "base/Scene_Parent.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/widgets.h"
#include "game/menu_fixture.h"
#include "property/Property_User.h"
#include "scene/Dialog_NormalConfirm.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Scene_Pause.h"
#include "sound/Effect_Sound.h"

namespace {

// Stands in for the battle beneath, and for the title a quit leads to.
class Scene_Battle : public Scene_Instance<Scene_Battle> {};
class Scene_TitleStandIn : public Scene_Instance<Scene_TitleStandIn> {};

constexpr const char* kButtonSound = "Sound/sfx_button_hit.ogg";

class PauseScene : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_PAUSE, [] { return Scene_Pause::createScene(); });
    Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_TITLE, [] { return Scene_TitleStandIn::createScene(); });
    Dialog_SceneChange::Set_PopSceneHandler([this] { ++battleCovers; });
    Start(Scene_Battle::createScene());
  }

  // Audio calls of one op (and path, when given) since the pause scene was shown.
  std::vector<engine::RecordingAudio::Call> Calls(const std::string& op, const std::string& path = {}) const {
    std::vector<engine::RecordingAudio::Call> found;
    const auto& calls = Audio().calls();
    for (std::size_t i = mark; i < calls.size(); ++i) {
      if (calls[i].op == op && (path.empty() || calls[i].path == path)) found.push_back(calls[i]);
    }
    return found;
  }
  int Plays(const std::string& op, const std::string& path = {}) const { return int(Calls(op, path).size()); }
  // Frames until no cover is on screen (at most two covers' worth), then two
  // more: a scene changed by a cover goes with the frames after it.
  static void UntilUncovered() {
    for (int i = 0; i < 120 && Dialog_SceneChange::Get(); ++i) Steps(1);
    ASSERT_EQ(Dialog_SceneChange::Get(), nullptr);
    Steps(2);
  }
  static void BackKey() {
    engine::Director::instance().events().keyPressed(engine::kKeyBack);
    engine::Director::instance().events().keyReleased(engine::kKeyBack);
    Steps(1);
  }
  // Pauses the battle as the game does: a closing cover pushes the pause
  // scene, which opens its own cover; returns once nothing covers it.
  Scene_Pause* Pause() {
    Scene_Battle* battle = Scene_Battle::Get();
    battle->addChild(Dialog_SceneChange::createLayer(battle, SCENECHANGE_CLOSE, SCENE_KIND_PAUSE));
    UntilUncovered();
    Scene_Pause* pause = Scene_Pause::Get();
    EXPECT_NE(pause, nullptr);
    EXPECT_TRUE(pause && pause->isRunning());
    mark = Audio().calls().size();
    return pause;
  }
  static bool BattleOnScreen() {
    return Scene_Battle::Get() && Scene_Battle::Get()->isRunning() && !Scene_Pause::Get();
  }

  // Counts the covers (scene-change dialogs) among a layer's children.
  static int Covers(const engine::Node* layer) {
    int n = 0;
    for (const auto& child : layer->children())
      n += dynamic_cast<Dialog_SceneChange*>(child.get()) != nullptr;
    return n;
  }

  std::size_t mark = 0;  // audio calls before the pause scene was shown
  int battleCovers = 0;
};

TEST_F(PauseScene, ResumePopsThePauseAndTheBattleOpensItsOwnCover) {
  Scene_Pause* pause = Pause();
  Tap(pause->Get_ButtonBack());
  EXPECT_EQ(Plays("play", kButtonSound), 1);
  EXPECT_NE(Dialog_SceneChange::Get(), nullptr) << "the cover closes before the scene goes";
  EXPECT_NE(Scene_Pause::Get(), nullptr);
  UntilUncovered();
  EXPECT_TRUE(BattleOnScreen());
  EXPECT_EQ(battleCovers, 1);
  EXPECT_EQ(engine::Director::instance().sceneCount(), 1u);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PauseScene, ACancelledPressLeavesNothingPressedAndDoesNothing) {
  // As the engine cancels a touch when the app goes to the background.
  struct Case {
    const char* name;
    engine::Widget* (*widget)(Scene_Pause*);
  };
  const Case cases[] = {
      {"resume", [](Scene_Pause* p) -> engine::Widget* { return p->Get_ButtonBack(); }},
      {"quit", [](Scene_Pause* p) -> engine::Widget* { return p->Get_ButtonQuit(); }},
      {"sound box", [](Scene_Pause* p) -> engine::Widget* { return p->Get_CheckBoxSound(); }},
  };
  Scene_Pause* pause = Pause();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Widget* widget = c.widget(pause);
    ASSERT_NE(widget, nullptr);
    const bool soundOn = Property_User::Get()->Get_IsPlaySfx();
    const engine::Size size = widget->contentSize();
    finger::Down(widget->convertToWorldSpace({size.width / 2, size.height / 2}));
    Steps(1);
    EXPECT_TRUE(widget->isHighlighted());
    engine::Director::instance().events().touchCancelled();
    Steps(2);
    EXPECT_FALSE(widget->isHighlighted());
    EXPECT_EQ(Plays("play", kButtonSound), 0);
    EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);
    EXPECT_EQ(pause->Get_ExitConfirm(), nullptr);
    EXPECT_EQ(Property_User::Get()->Get_IsPlaySfx(), soundOn);
  }
  Tap(pause->Get_ButtonBack());
  EXPECT_NE(Dialog_SceneChange::Get(), nullptr) << "the next tap acts";
}

TEST_F(PauseScene, QuitAsksFirstAndOnlyYesGoesToTheTitleDroppingTheBattle) {
  Scene_Pause* pause = Pause();
  Tap(pause->Get_ButtonQuit());
  Dialog_NormalConfirm* question = pause->Get_ExitConfirm();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->Get_ParentLayer(), pause);
  Steps(60);
  EXPECT_EQ(Scene_Pause::Get(), pause) << "a question alone changes nothing";

  Tap(engine::LayoutLoader::find(question, "button_no"));
  EXPECT_EQ(pause->Get_ExitConfirm(), nullptr);
  Steps(60);
  EXPECT_EQ(Scene_Pause::Get(), pause);

  Tap(pause->Get_ButtonQuit());
  Tap(pause->Get_ExitConfirm()->Get_ButtonYes());
  EXPECT_EQ(Plays("play", kButtonSound), 4) << "quit, no, quit, yes: one sound each";
  UntilUncovered();
  EXPECT_NE(Scene_TitleStandIn::Get(), nullptr);
  EXPECT_EQ(Scene_Pause::Get(), nullptr);
  EXPECT_EQ(Scene_Battle::Get(), nullptr) << "the paused battle is dropped";
  EXPECT_EQ(engine::Director::instance().sceneCount(), 1u);
  EXPECT_EQ(battleCovers, 0);
}

TEST_F(PauseScene, TheBackKeyClosesOnlyItsOwnQuestionThenResumes) {
  // The battle's own question (its tutorial one) waits beneath the pause.
  engine::Ref<Dialog_NormalConfirm> battleQuestion(
      Dialog_NormalConfirm::createLayer(Scene_Battle::Get(), C_R_TEXT_TUTORIAL_QUESTION));
  Scene_Battle::Get()->addChild(battleQuestion.get());
  Scene_Pause* pause = Pause();

  Tap(pause->Get_ButtonQuit());
  ASSERT_NE(pause->Get_ExitConfirm(), nullptr);
  BackKey();
  EXPECT_EQ(pause->Get_ExitConfirm(), nullptr);
  EXPECT_TRUE(battleQuestion->Is_Open()) << "not the pause scene's to close";
  Steps(40);
  EXPECT_EQ(Scene_Pause::Get(), pause) << "closing the question did not resume";
  EXPECT_EQ(Dialog_SceneChange::Get(), nullptr);

  BackKey();
  EXPECT_TRUE(battleQuestion->Is_Open()) << "the back key resumes: the battle's question stays";
  UntilUncovered();
  EXPECT_TRUE(BattleOnScreen());
  EXPECT_EQ(Plays("play", kButtonSound), 3) << "quit, then one sound per back key";
  EXPECT_EQ(battleCovers, 1);
}

TEST_F(PauseScene, TheBackKeyDoesNothingWhileACoverIsOnScreen) {
  // While the pause scene's own opening cover plays.
  Scene_Battle* battle = Scene_Battle::Get();
  battle->addChild(Dialog_SceneChange::createLayer(battle, SCENECHANGE_CLOSE, SCENE_KIND_PAUSE));
  for (int i = 0; i < 120 && !Scene_Pause::Get(); ++i) Steps(1);
  ASSERT_NE(Scene_Pause::Get(), nullptr);
  Steps(2);
  ASSERT_NE(Dialog_SceneChange::Get(), nullptr) << "the opening cover is still up";
  mark = Audio().calls().size();
  BackKey();
  EXPECT_EQ(Plays("play"), 0);
  UntilUncovered();
  EXPECT_NE(Scene_Pause::Get(), nullptr) << "the key pressed under the cover did not resume";

  // While a resume is already closing: pressing again starts no second change.
  Scene_Pause* pause = Scene_Pause::Get();
  BackKey();
  ASSERT_NE(Dialog_SceneChange::Get(), nullptr);
  BackKey();
  BackKey();
  EXPECT_EQ(Plays("play", kButtonSound), 1);
  EXPECT_EQ(Covers(pause), 1) << "one closing cover";
  UntilUncovered();
  EXPECT_TRUE(BattleOnScreen());
  EXPECT_EQ(battleCovers, 1);
  EXPECT_EQ(engine::Director::instance().sceneCount(), 1u) << "popped once, not twice";
}

TEST_F(PauseScene, TheBoxesSwitchTheProfileOptionsAndTheMusic) {
  sound->PlayMusic(MUSIC_BOSSBATTLE, true);  // the battle's track
  const int track = sound->Get_MusicId();
  Scene_Pause* pause = Pause();
  engine::CheckBox* music = pause->Get_CheckBoxMusic();
  engine::CheckBox* effects = pause->Get_CheckBoxSound();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(effects, nullptr);
  EXPECT_FALSE(music->isSelected());
  EXPECT_FALSE(effects->isSelected());

  Tap(music);  // off: the track pauses where it is
  EXPECT_FALSE(Property_User::Get()->Get_IsPlayMusic());
  EXPECT_TRUE(music->isSelected());
  EXPECT_TRUE(Audio().liveTracks().at(track).paused);
  Tap(music);  // on again: the same track resumes, nothing restarts
  EXPECT_TRUE(Property_User::Get()->Get_IsPlayMusic());
  EXPECT_FALSE(Audio().liveTracks().at(track).paused);
  EXPECT_EQ(Plays("track"), 0);
  EXPECT_EQ(Plays("resume"), 1);

  Tap(effects);  // off: silent
  EXPECT_FALSE(Property_User::Get()->Get_IsPlaySfx());
  EXPECT_TRUE(effects->isSelected());
  EXPECT_EQ(Plays("play"), 0);
  Tap(effects);  // on: the button sound says so
  EXPECT_TRUE(Property_User::Get()->Get_IsPlaySfx());
  EXPECT_EQ(Plays("play", kButtonSound), 1);
}

TEST_F(PauseScene, OptionsChangedHereAreSavedWhenItClosesEitherWay) {
  enum class Leave { ResumeButton, BackKey, QuitYes };
  struct Case {
    const char* name;
    Leave leave;
    bool loaded;
    int musicTaps;  // two taps change nothing in the end
    bool saved;
  };
  const Case cases[] = {
      {"resume button", Leave::ResumeButton, true, 1, true},
      {"back key", Leave::BackKey, true, 1, true},
      {"quit, yes", Leave::QuitYes, true, 1, true},
      {"switched and back", Leave::ResumeButton, true, 2, false},
      {"never loaded", Leave::QuitYes, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::KeyValueStore::openShared({});
    Property_User::Clear();
    if (c.loaded) Property_User::Get()->Load_Data();
    if (!Scene_Battle::Get()) {
      engine::Director::instance().replaceScene(Scene_Battle::createScene());
      Steps(1);
    }
    Scene_Pause* pause = Pause();
    ASSERT_NE(pause, nullptr);
    for (int i = 0; i < c.musicTaps; ++i) Tap(pause->Get_CheckBoxMusic());
    switch (c.leave) {
      case Leave::ResumeButton:
        Tap(pause->Get_ButtonBack());
        break;
      case Leave::BackKey:
        BackKey();
        break;
      case Leave::QuitYes:
        Tap(pause->Get_ButtonQuit());
        Tap(pause->Get_ExitConfirm()->Get_ButtonYes());
        break;
    }
    // Saved as the scene starts to close: a quit straight after keeps the choice.
    EXPECT_EQ(engine::KeyValueStore::shared().get(Property_User::kStoreKey).has_value(), c.saved);
    UntilUncovered();
    if (c.saved) {
      Property_User::Clear();
      Property_User::Get()->Load_Data();
      EXPECT_FALSE(Property_User::Get()->Get_IsPlayMusic());
      EXPECT_TRUE(Property_User::Get()->Get_IsPlaySfx());
    }
  }
}

TEST_F(PauseScene, MusicSwitchedOnWithNoTrackCurrentStartsTheLastAskedForLooped) {
  Property_User::Get()->Set_PlayMusic(false);
  sound->PlayMusic(MUSIC_ROBOTBATTLE, true);  // asked for with music off: nothing plays
  ASSERT_EQ(Effect_Sound::INDEX_NOWPLAYMUSIC, 0);
  Scene_Pause* pause = Pause();
  ASSERT_TRUE(pause->Get_CheckBoxMusic()->isSelected()) << "selected while music is off";
  Tap(pause->Get_CheckBoxMusic());
  const auto tracks = Calls("track");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_TRUE(tracks[0].loop);
  EXPECT_EQ(Effect_Sound::INDEX_NOWPLAYMUSIC, MUSIC_ROBOTBATTLE);
  EXPECT_EQ(Plays("resume"), 0);

  // Nothing ever asked for: switching music on starts nothing.
  Tap(pause->Get_CheckBoxMusic());
  Effect_Sound::INDEX_NOWPLAYMUSIC = 0;
  Effect_Sound::INDEX_NOWSELECTEDMUSIC = 0;
  mark = Audio().calls().size();
  Tap(pause->Get_CheckBoxMusic());
  EXPECT_TRUE(Property_User::Get()->Get_IsPlayMusic());
  EXPECT_EQ(Plays("track"), 0);
}

TEST_F(PauseScene, TheButtonsAndTheTitleFollowTheDeviceLanguage) {
  struct Case {
    engine::Language language;
    const char* resumeNormal;
    const char* quitDisabled;
    const char* title;
  };
  const Case cases[] = {
      {engine::Language::English, "Image/UI/Button/bt_resume_norm.png", "Image/UI/Button/bt_exit_dis.png",
       "Image/Effect/Sign/pause_title.png"},
      {engine::Language::Korean, "Image/UI/Button/bt_resume_norm_ko.png",
       "Image/UI/Button/bt_exit_press_ko.png", "Image/Effect/Sign/pause_title_ko.png"},
      {engine::Language::Japanese, "Image/UI/Button/bt_resume_norm.png", "Image/UI/Button/bt_exit_dis.png",
       "Image/Effect/Sign/pause_title.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resumeNormal);
    engine::Device::setLanguage(c.language);
    engine::Ref<Scene_Pause> pause(Scene_Pause::create());
    ASSERT_NE(pause.get(), nullptr);
    EXPECT_EQ(pause->Get_ButtonBack()->normalImage(), c.resumeNormal);
    EXPECT_EQ(pause->Get_ButtonQuit()->disabledImage(), c.quitDisabled);
    const engine::Node* title = engine::LayoutLoader::find(pause.get(), "title");
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->childCount(), 1u) << "one lettering, in the device's language";
    auto* lettering = dynamic_cast<const engine::Sprite*>(title->children()[0].get());
    ASSERT_NE(lettering, nullptr);
    EXPECT_EQ(lettering->texture()->name(), c.title);
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PauseScene, WithoutItsLayoutATapAnywhereResumes) {
  const std::filesystem::path empty =
      std::filesystem::path(testing::TempDir()) / ("pause_no_layout_" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  engine::Files::setAssetRoot(empty.string());
  Scene_Pause* pause = Pause();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->Get_ButtonBack(), nullptr);
  bool named = false;
  for (const std::string& problem : problems)
    named |= problem.find("Scene/PauseScene.csb") != std::string::npos;
  EXPECT_TRUE(named) << "one message names the missing layout";

  engine::Director::instance().events().touchBegan({100, 100});
  engine::Director::instance().events().touchEnded({100, 100});
  UntilUncovered();
  EXPECT_TRUE(BattleOnScreen());
  std::filesystem::remove_all(empty);
}

}  // namespace
