// The yes/no question and the sound options, headless, through real taps on
// their widgets: "no" closes and "yes" runs only the caller's action, two
// questions open at once each closed only by their owner, the question and
// buttons in both languages, touches kept from the scene beneath, the option
// boxes read from and written to the profile and applied to the sound player,
// and dialogs whose layout is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Game_AssetReport.h"
#include "base/Scene_Parent.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/store.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "game/menu_fixture.h"
#include "property/Property_User.h"
#include "scene/Dialog_NormalConfirm.h"
#include "scene/Dialog_Option.h"
#include "sound/Effect_Sound.h"
#include "table/Table_Text.h"

namespace {

// A scene layer with a full-screen button of its own that counts touches.
class Scene_Sample : public Scene_Instance<Scene_Sample> {
 public:
  bool init() override {
    if (!Scene_Parent::init()) return false;
    // The counter button is added in init, before any dialog, so a dialog added later lies above
    // it and has to keep the taps from it. It counts through the address of touches.
    Add_TouchCounter(this, &touches);
    return true;
  }
  int touches = 0;
};

class Scene_Above : public Scene_Instance<Scene_Above> {};

class MenuDialogs : public MenuTest {
 protected:
  // The base set-up comes first, then the scene starts, and only then is the layer asked for. The
  // recorder is cleared last, so the call counts in the tests begin at zero whatever the start-up
  // played.
  void SetUp() override {
    MenuTest::SetUp();
    Start(Scene_Sample::createScene());
    layer = Scene_Sample::Get();
    Audio().clear();
  }

  static int Plays(const std::string& path) {
    int n = 0;
    for (const auto& call : Audio().callsOf("play")) n += call.path == path;
    return n;
  }
  static engine::Button* ButtonNo(const Dialog_NormalConfirm* dialog) {
    return engine::LayoutLoader::findAs<engine::Button>(dialog, "button_no");
  }
  // The dialog is created for and added to the same layer. The returned pointer does not keep it
  // alive; a test that still asks the dialog something after it has closed holds it in an
  // engine::Ref.
  Dialog_NormalConfirm* Ask(Layer_Orvo* on, C_R_TEXT text) {
    auto* dialog = Dialog_NormalConfirm::createLayer(on, text);
    on->addChild(dialog);
    return dialog;
  }
  Dialog_Option* Options() {
    auto* dialog = Dialog_Option::createLayer(layer);
    layer->addChild(dialog);
    return dialog;
  }

  Scene_Sample* layer = nullptr;
};

// The counts run on through both halves: "no" leaves yes at 0 with one button sound, then the tap
// on the second question brings yes to 1 and the sounds to 2.
TEST_F(MenuDialogs, NoClosesTheQuestionAndYesRunsOnlyTheCallersAction) {
  int yes = 0;
  Dialog_NormalConfirm* question = Ask(layer, C_R_TEXT_EXIT_QUESTION);
  question->Set_YesAction([&] { ++yes; });
  EXPECT_EQ(Dialog_NormalConfirm::Get(), question);
  Tap(ButtonNo(question));
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(Dialog_NormalConfirm::Get(), nullptr);
  EXPECT_EQ(layer->childCount(), 1u);
  EXPECT_EQ(Plays("Sound/sfx_button_hit.ogg"), 1);

  question = Ask(layer, C_R_TEXT_EXIT_QUESTION);
  // The action closes the dialog while the tap on its button is still being handled, so the dialog
  // has to survive being taken out of the tree by its own callback. The local pointer is captured
  // by reference and stays in scope past the tap.
  question->Set_YesAction([&] {
    ++yes;
    question->Close();  // the caller's action may close it from inside
  });
  Tap(question->Get_ButtonYes());
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(Dialog_NormalConfirm::Get(), nullptr);
  EXPECT_EQ(Plays("Sound/sfx_button_hit.ogg"), 2);
  EXPECT_EQ(layer->touches, 0) << "the taps never reached the scene beneath";
}

// The battle asks the tutorial question; the pause scene, pushed over it,
// asks its own. Each owner closes only the one it made.
TEST_F(MenuDialogs, TwoQuestionsOpenAtOnceAreEachClosedOnlyByTheirOwner) {
  // Held by a Ref so that Is_Open() can still be asked after the dialog has closed and its parent
  // has let go of it.
  engine::Ref<Dialog_NormalConfirm> tutorial(Ask(layer, C_R_TEXT_TUTORIAL_QUESTION));
  auto& director = engine::Director::instance();
  director.pushScene(Scene_Above::createScene());
  director.step();
  engine::Ref<Dialog_NormalConfirm> exit(Ask(Scene_Above::Get(), C_R_TEXT_EXIT_QUESTION));
  EXPECT_EQ(Dialog_NormalConfirm::Get(), exit.get());

  Tap(ButtonNo(exit.get()));  // the pause scene's "no"
  EXPECT_FALSE(exit->Is_Open());
  EXPECT_TRUE(tutorial->Is_Open()) << "the battle's question is still unanswered";
  // Get() first gave the newest question; with that one closed it has to fall back to the older
  // one still open, not to null.
  EXPECT_EQ(Dialog_NormalConfirm::Get(), tutorial.get());

  // The pause scene's back key: it asks again, then closes its own question.
  exit = Ask(Scene_Above::Get(), C_R_TEXT_EXIT_QUESTION);
  exit->Close();
  exit->Close();  // twice is harmless
  EXPECT_TRUE(tutorial->Is_Open());

  director.popScene();
  director.step();
  EXPECT_TRUE(tutorial->Is_Open());
  tutorial->Close();
  EXPECT_EQ(Dialog_NormalConfirm::Get(), nullptr);
}

// Only Korean has its own text, font and _ko pictures here; French stands for a language that has
// none and must get the English ones.
TEST_F(MenuDialogs, TheQuestionAndItsButtonsFollowTheDeviceLanguage) {
  struct Case {
    engine::Language language;
    C_R_TEXT text;
    const char* yesImage;
    const char* noPressedImage;
  };
  const Case cases[] = {
      {engine::Language::English, C_R_TEXT_EXIT_QUESTION, "Image/UI/Button/bt_yes_norm.png",
       "Image/UI/Button/bt_no_press.png"},
      {engine::Language::Korean, C_R_TEXT_TUTORIAL_QUESTION, "Image/UI/Button/bt_yes_norm_ko.png",
       "Image/UI/Button/bt_no_press_ko.png"},
      {engine::Language::French, C_R_TEXT_TUTORIAL_QUESTION, "Image/UI/Button/bt_yes_norm.png",
       "Image/UI/Button/bt_no_press.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.language));
    engine::Device::setLanguage(c.language);
    Dialog_NormalConfirm* question = Ask(layer, c.text);
    auto* label = engine::LayoutLoader::findAs<engine::Text>(question, "text_context");
    ASSERT_NE(label, nullptr);
    const bool korean = c.language == engine::Language::Korean;
    EXPECT_EQ(label->string(),
              korean ? Table_Text::Get_KoreanText(c.text) : Table_Text::Get_EnglishText(c.text));
    if (korean) {
      EXPECT_EQ(label->fontFile(), Table_Text::kKoreanFont);
    }
    EXPECT_EQ(question->Get_ButtonYes()->normalImage(), c.yesImage);
    EXPECT_EQ(ButtonNo(question)->pressedImage(), c.noPressedImage);
    question->Close();
  }
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// A selected box means off, so each check compares with the negated option: music on and effects
// off gives an unselected music box and a selected sound box. All four pairs are tried, so a box
// wired to the wrong option would show.
TEST_F(MenuDialogs, TheOptionBoxesShowTheProfileSelectedWhileASoundIsOff) {
  for (bool music : {true, false}) {
    for (bool sfx : {true, false}) {
      Property_User::Get()->Set_PlayMusic(music);
      Property_User::Get()->Set_PlaySfx(sfx);
      Dialog_Option* options = Options();
      EXPECT_EQ(Dialog_Option::Get(), options);
      ASSERT_NE(options->Get_CheckBoxMusic(), nullptr);
      ASSERT_NE(options->Get_CheckBoxSound(), nullptr);
      EXPECT_EQ(options->Get_CheckBoxMusic()->isSelected(), !music);
      EXPECT_EQ(options->Get_CheckBoxSound()->isSelected(), !sfx);
      options->removeFromParent();
    }
  }
}

TEST_F(MenuDialogs, TheMusicBoxStartsPausesAndResumesTheMusic) {
  Property_User::Get()->Set_PlayMusic(false);
  sound->PlayMusic(MUSIC_TITLE, true);  // recorded only: the option is off
  // Nothing has been started yet, so the single track counted after the first tap must come from
  // the box.
  ASSERT_TRUE(Audio().callsOf("track").empty());
  Dialog_Option* options = Options();
  engine::CheckBox* box = options->Get_CheckBoxMusic();

  Tap(box);  // on: nothing was playing, so the title music starts
  EXPECT_TRUE(Property_User::Get()->Get_IsPlayMusic());
  EXPECT_FALSE(box->isSelected());
  auto tracks = Audio().callsOf("track");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].path, "Sound/music_title.ogg");
  EXPECT_TRUE(tracks[0].loop);

  Tap(box);  // off: paused
  EXPECT_FALSE(Property_User::Get()->Get_IsPlayMusic());
  EXPECT_TRUE(box->isSelected());
  EXPECT_EQ(Audio().callsOf("pause").size(), 1u);

  Tap(box);  // on again: the paused track goes on, no second track
  EXPECT_EQ(Audio().callsOf("resume").size(), 1u);
  EXPECT_EQ(Audio().callsOf("track").size(), 1u);
  EXPECT_EQ(Plays("Sound/sfx_button_hit.ogg"), 0) << "the music box makes no button sound";
}

// The option changes before the button sound is asked for: turning effects off leaves the option
// false and the count at 0, turning them on makes it true and the count 1.
TEST_F(MenuDialogs, TheSoundBoxIsHeardWhenItTurnsEffectsOnAndSilentWhenItTurnsThemOff) {
  Dialog_Option* options = Options();
  Tap(options->Get_CheckBoxSound());
  EXPECT_FALSE(Property_User::Get()->Get_IsPlaySfx());
  EXPECT_EQ(Plays("Sound/sfx_button_hit.ogg"), 0);
  Tap(options->Get_CheckBoxSound());
  EXPECT_TRUE(Property_User::Get()->Get_IsPlaySfx());
  EXPECT_EQ(Plays("Sound/sfx_button_hit.ogg"), 1);
  EXPECT_EQ(layer->touches, 0);
}

// A save needs both a loaded profile and a change. The unloaded profile is changed too and still
// stays out of the store, where it could otherwise overwrite a player's saved one.
TEST_F(MenuDialogs, ClosingTheOptionsSavesAChangedProfileButNeverAnUnloadedOne) {
  struct Case {
    const char* name;
    bool loaded;
    bool change;
    bool saved;
  };
  const Case cases[] = {
      {"loaded and changed", true, true, true},
      {"loaded, nothing changed", true, false, false},
      {"never loaded", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A newly opened store and a cleared profile for each case; without them the save of the first
    // case would still be there when the second expects none.
    engine::KeyValueStore::openShared({});
    Property_User::Clear();
    if (c.loaded) Property_User::Get()->Load_Data();
    Audio().clear();
    Dialog_Option* options = Options();
    if (c.change) Tap(options->Get_CheckBoxMusic());
    Tap(engine::LayoutLoader::find(options, "button_esc"));
    EXPECT_EQ(Dialog_Option::Get(), nullptr);
    // The music box is silent, so the one sound is the close button's, with or without a change.
    EXPECT_EQ(Plays("Sound/sfx_button_hit.ogg"), 1);
    EXPECT_EQ(engine::KeyValueStore::shared().get(Property_User::kStoreKey).has_value(), c.saved);
    if (c.saved) {
      // The profile in memory is dropped and read back, so the value comes from the store. Music
      // was on, and one tap turned it off.
      Property_User::Clear();
      Property_User::Get()->Load_Data();
      EXPECT_FALSE(Property_User::Get()->Get_IsPlayMusic());
    }
  }
}

TEST_F(MenuDialogs, ADialogWithoutItsLayoutSaysSoOnceAndATapAnywhereClosesIt) {
  const std::filesystem::path empty = std::filesystem::path(::testing::TempDir()) / "menu_dialogs_no_layouts";
  std::filesystem::create_directories(empty);
  // From here on the asset folder has no layouts, so both dialogs are built without widgets: their
  // getters give null and the dialog itself has to answer the tap.
  engine::Files::setAssetRoot(empty);

  int yes = 0;
  Dialog_NormalConfirm* question = Ask(layer, C_R_TEXT_EXIT_QUESTION);
  EXPECT_EQ(question->Get_ButtonYes(), nullptr);
  question->Set_YesAction([&] { ++yes; });
  Tap(layer);
  EXPECT_EQ(Dialog_NormalConfirm::Get(), nullptr) << "a tap is \"no\"";
  EXPECT_EQ(yes, 0);

  Dialog_Option* options = Options();
  EXPECT_EQ(options->Get_CheckBoxMusic(), nullptr);
  Tap(layer);
  EXPECT_EQ(Dialog_Option::Get(), nullptr);
  EXPECT_EQ(layer->touches, 0) << "the taps closed the dialogs and went no further";

  ASSERT_EQ(problems.size(), 2u) << "one message per layout, not one per missing widget";
  // A find() result of 0 means that the message begins with the layout's path. The messages come
  // in the order in which the dialogs were opened.
  EXPECT_EQ(problems[0].find("Dialog/NormalConfirmDialog.csb"), 0u) << problems[0];
  EXPECT_EQ(problems[1].find("Dialog/OptionDialog.csb"), 0u) << problems[1];
}

}  // namespace
