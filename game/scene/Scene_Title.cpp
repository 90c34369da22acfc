// The title scene; see Scene_Title.h.
#include "scene/Scene_Title.h"

#include <algorithm>

#include "base/Game_AssetReport.h"
#include "base/Game_Host.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/layout.h"
#include "object/Object_CityBackGround.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "scene/Dialog_Layout.h"
#include "scene/Dialog_Option.h"
#include "scene/Dialog_SceneChange.h"
#include "sound/Effect_Sound.h"
#include "sound/Sound_Play.h"
#include "table/Table_Text.h"

namespace {

// The lettered buttons' Korean pictures: the layout's own are the English
// ones. The pressed picture also stands for the disabled one.
struct KoreanButton {
  // Name of the button node that Setting_Layout looks up under panel_buttons.
  const char* name;
  const char* normal;
  const char* pressed;
};
constexpr KoreanButton kStartKo{"button_start", "Image/UI/Button/bt_start_norm_ko.png",
                                "Image/UI/Button/bt_start_press_ko.png"};
constexpr KoreanButton kOptionKo{"button_option", "Image/UI/Button/bt_option_norm_ko.png",
                                 "Image/UI/Button/bt_option_press_ko.png"};
constexpr KoreanButton kExitKo{"button_exit", "Image/UI/Button/bt_exit_norm_ko.png",
                               "Image/UI/Button/bt_exit_press_ko.png"};

}  // namespace

// Fails only when the base class does. A layout that cannot be used still ends in true, because
// the touch blocker then takes over the start button's part.
bool Scene_Title::init() {
  if (!Scene_Parent::init()) return false;
  Property_Game* game = Property_Game::Get();
  // Acts count from 1 and the city index from 0, so act 1 gives 0 and act 3 gives 2. The clamp
  // keeps other values in range: act 4 would give 3 and becomes 2, and 0 would give -1 and becomes
  // 0.
  game->Set_IndexCity(
      static_cast<Index_City>(std::clamp(Property_Global::Get()->Get_SelectedAct() - 1, 0, 2)));

  m_pCityBackGround = Object_CityBackGround::create();
  m_pCityBackGround->setColor({255, 255, 255});
  m_pCityBackGround->setPositionY(kCityY);
  addChild(m_pCityBackGround);

  if (!Setting_Layout()) {
    // Without its buttons a tap anywhere starts, so a broken install still
    // leads into the game.
    engine::Panel* blocker = Create_TouchBlocker();
    blocker->addTouchEventListener([this](engine::Widget*, engine::TouchEvent event) {
      if (event == engine::TouchEvent::Ended && !Dialog_SceneChange::Get()) Set_StartGame();
    });
    addChild(blocker);
  }

  schedule([this](float seconds) { Update_CityBackGround(seconds); }, "Update_CityBackGround");
  schedule([this](float seconds) { Update_CheckLogin(seconds); }, "Update_CheckLogin");
  addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_OPEN));
  // The playing index is 0 after a stop and while the music option is off, so PlayMusic is called
  // then too. With the option off it starts no track but still records MUSIC_TITLE as the last
  // music asked for.
  if (Effect_Sound* sound = Effect_Sound::Get(); sound && Effect_Sound::INDEX_NOWPLAYMUSIC != MUSIC_TITLE) {
    sound->PlayMusic(MUSIC_TITLE, true);
  }

  auto* keys = engine::KeyListener::create();
  keys->onReleased = [this](int keyCode) { Event_KeyReleased(keyCode); };
  engine::Director::instance().events().addKeyListener(keys, this);
  return true;
}

bool Scene_Title::Setting_Layout() {
  m_pLayoutRoot = Load_DialogLayout(kLayoutPath);
  if (!m_pLayoutRoot) return false;
  // Added before the buttons are looked up, so a layout that lacks the panel or the start button
  // still becomes a child of the scene although false is returned.
  addChild(m_pLayoutRoot);
  engine::Node* panel = engine::LayoutLoader::find(m_pLayoutRoot, "panel_buttons");
  if (!panel) {
    Report_AssetProblem(std::string(kLayoutPath) + ": no node \"panel_buttons\"");
    return false;
  }
  const bool korean = Table_Text::Get_IsKorean();
  // Stores the found button in the given member and routes its touches to Event_ButtonTouch. A
  // missing button leaves the member null and gets no listener. If the Korean pictures fail to
  // load, that is reported and the button is wired all the same.
  const auto wire = [&](engine::Button*& button, const char* name, const KoreanButton* ko) {
    button = Find_DialogWidget<engine::Button>(panel, kLayoutPath, name);
    if (!button) return;
    if (korean && ko && !button->loadTextures(ko->normal, ko->pressed, ko->pressed)) {
      Report_AssetProblem(button->imageError());
    }
    button->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEvent event) { Event_ButtonTouch(sender, event); });
  };
  wire(m_pButtonStart, kStartKo.name, &kStartKo);
  wire(m_pButtonOption, kOptionKo.name, &kOptionKo);
  wire(m_pButtonExit, kExitKo.name, &kExitKo);
  wire(m_pButtonGooglePlay, "button_googleplay", nullptr);
  wire(m_pButtonAchievement, "button_achievement", nullptr);
  wire(m_pButtonFacebook, "button_facebook", nullptr);
  // Without the start button the game could not be entered by touch.
  return m_pButtonStart != nullptr;
}

// Must name every picture of the KoreanButton constants above: a further one added there has to be
// added here by hand.
std::vector<std::string> Scene_Title::Get_KoreanImagePaths() {
  return {kStartKo.normal,   kStartKo.pressed, kOptionKo.normal,
          kOptionKo.pressed, kExitKo.normal,   kExitKo.pressed};
}

void Scene_Title::Update_CityBackGround(float) {
  Property_Game* game = Property_Game::Get();
  if (game->Get_CityVelocity() != kCitySpeed) game->Set_CityVelocity(kCitySpeed);
  m_pCityBackGround->Update_Orvo();
}

void Scene_Title::Update_CheckLogin(float) {
  Property_User* user = Property_User::Get();
  // Polling means that a sign-in begun by the Google Play button needs no callback: once the host
  // reports success, the next frame swaps the buttons.
  user->Set_SignIn_Google(Game_Host::Get_SignInSucceeded());
  Set_GooglePlayServiceConnect(user->Get_SignInGoogle());
}

void Scene_Title::Set_GooglePlayServiceConnect(bool signedIn) {
  // Either button may be null here, since Setting_Layout insists on the start button alone.
  if (m_pButtonGooglePlay) m_pButtonGooglePlay->setVisible(!signedIn);
  if (m_pButtonAchievement) m_pButtonAchievement->setVisible(signedIn);
}

// One handler serves all the wired buttons and tells them apart by comparing the sender with the
// member pointers. The sound comes before the action, so it is heard even when Set_StartGame or
// Set_OpenOption returns early.
void Scene_Title::Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  Play_SFX(SFX_BUTTON_HIT);
  if (sender == m_pButtonStart) {
    Set_StartGame();
  } else if (sender == m_pButtonOption) {
    Set_OpenOption();
  } else if (sender == m_pButtonExit) {
    engine::Director::instance().end();
  } else if (sender == m_pButtonGooglePlay) {
    Game_Host::Set_SignIn();
  } else if (sender == m_pButtonAchievement) {
    Game_Host::Set_ViewAchievements();
  } else if (sender == m_pButtonFacebook) {
    Game_Host::Set_ShowFaceBookPage();
  }
}

void Scene_Title::Set_StartGame() {
  // One press is one change of scene, however fast the taps come.
  if (Dialog_SceneChange::Get()) return;
  addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_CLOSE, SCENE_KIND_ACTSELECT));
}

void Scene_Title::Set_OpenOption() {
  // A second opening would overwrite the remembered options with ones already changed, and
  // Set_CloseOption would then miss the change.
  if (Dialog_Option::Get()) return;
  const Property_User* user = Property_User::Get();
  m_bOptionMusic = user->Get_IsPlayMusic();
  m_bOptionSfx = user->Get_IsPlaySfx();
  addChild(Dialog_Option::createLayer(this));
}

void Scene_Title::Set_CloseOption() {
  Dialog_Option* option = Dialog_Option::Get();
  if (!option) return;
  Property_User* user = Property_User::Get();
  // Compares with the values held at opening, not with each toggle: music switched from on to off
  // counts as a change, while off and on again does not and saves nothing.
  const bool changed = user->Get_IsPlayMusic() != m_bOptionMusic || user->Get_IsPlaySfx() != m_bOptionSfx;
  // As the dialog's own close button: only a profile read from the store is
  // written back.
  if (changed && user->Get_LoadedInfomation()) user->Save_Data();
  option->removeFromParent();
}

void Scene_Title::Event_KeyReleased(int keyCode) {
  if (keyCode != engine::kKeyBack) return;
  // Tested before the sound, so a back key ignored during a scene change is also silent.
  if (Dialog_SceneChange::Get()) return;
  Play_SFX(SFX_BUTTON_HIT);
  if (Dialog_Option::Get()) {
    Set_CloseOption();
  } else {
    engine::Director::instance().end();
  }
}
