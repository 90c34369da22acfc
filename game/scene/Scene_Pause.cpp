// The pause scene; see Scene_Pause.h.
#include "scene/Scene_Pause.h"

#include "base/Game_AssetReport.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/layout.h"
#include "property/Property_User.h"
#include "scene/Dialog_Layout.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Scene_Game.h"
#include "sound/Effect_Sound.h"
#include "sound/Sound_Play.h"
#include "table/Table_Text.h"

namespace {

// The buttons' Korean pictures: the layout's own are the English ones. The
// pressed picture also stands for the disabled one.
struct KoreanButton {
  // Also the name Setting_Layout searches for, so a button and its pictures cannot be paired
  // wrongly.
  const char* name;
  const char* normal;
  const char* pressed;
};
constexpr KoreanButton kResumeKo{"button_back", "Image/UI/Button/bt_resume_norm_ko.png",
                                 "Image/UI/Button/bt_resume_press_ko.png"};
constexpr KoreanButton kQuitKo{"button_quit", "Image/UI/Button/bt_exit_norm_ko.png",
                               "Image/UI/Button/bt_exit_press_ko.png"};

void Set_KoreanPictures(engine::Button* button, const KoreanButton& pictures) {
  // A failed load is only reported. The caller still adds the button's listener, so the button
  // stays usable.
  if (!button->loadTextures(pictures.normal, pictures.pressed, pictures.pressed)) {
    Report_AssetProblem(button->imageError());
  }
}

}  // namespace

bool Scene_Pause::init() {
  if (!Scene_Parent::init()) return false;
  m_bOpenedSfx = Property_User::Get()->Get_IsPlaySfx();
  m_bOpenedMusic = Property_User::Get()->Get_IsPlayMusic();
  if (!Setting_Layout()) {
    // Without buttons a tap anywhere resumes, so a broken install never
    // leaves the player stuck in the pause.
    engine::Panel* blocker = Create_TouchBlocker();
    blocker->addTouchEventListener([this](engine::Widget*, engine::TouchEvent event) {
      if (event == engine::TouchEvent::Ended && !Dialog_SceneChange::Get()) Set_Resume();
    });
    addChild(blocker);
  }

  auto* keys = engine::KeyListener::create();
  keys->onReleased = [this](int keyCode) { Event_KeyReleased(keyCode); };
  engine::Director::instance().events().addKeyListener(keys, this);

  addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_OPEN));
  return true;
}

// Returns false in three cases: the layout does not load, it lacks the options node, or neither
// button is found. In the last two the layout is already a child and stays on screen, and init()
// puts the blocker on top of it.
bool Scene_Pause::Setting_Layout() {
  m_pLayoutRoot = Load_DialogLayout(kLayoutPath);
  if (!m_pLayoutRoot) return false;
  addChild(m_pLayoutRoot);
  engine::Node* options = engine::LayoutLoader::find(m_pLayoutRoot, kOptionNodePath);
  if (!options) {
    Report_AssetProblem(std::string(kLayoutPath) + ": no node \"" + kOptionNodePath + "\"");
    return false;
  }

  const auto onButton = [this](engine::Widget* sender, engine::TouchEvent event) {
    Event_ButtonTouch(sender, event);
  };
  // The widgets are looked up below the options node, not the root. One that is not found stays
  // null and is skipped, so a single missing button or box does not disable the others.
  m_pButtonBack = Find_DialogWidget<engine::Button>(options, kLayoutPath, kResumeKo.name);
  m_pButtonQuit = Find_DialogWidget<engine::Button>(options, kLayoutPath, kQuitKo.name);
  if (m_pButtonBack) {
    if (Table_Text::Get_IsKorean()) Set_KoreanPictures(m_pButtonBack, kResumeKo);
    m_pButtonBack->addTouchEventListener(onButton);
  }
  if (m_pButtonQuit) {
    if (Table_Text::Get_IsKorean()) Set_KoreanPictures(m_pButtonQuit, kQuitKo);
    m_pButtonQuit->addTouchEventListener(onButton);
  }

  const Property_User* user = Property_User::Get();
  m_pCheckBoxSound = Find_DialogWidget<engine::CheckBox>(options, kLayoutPath, "checkbox_sound");
  m_pCheckBoxMusic = Find_DialogWidget<engine::CheckBox>(options, kLayoutPath, "checkbox_music");
  for (engine::CheckBox* box : {m_pCheckBoxSound, m_pCheckBoxMusic}) {
    if (!box) continue;
    box->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEvent event) { Event_CheckBoxTouch(sender, event); });
  }
  // Inverted on purpose: with effects on, the box is left unselected. Event_CheckBoxTouch reads
  // the box with the same meaning, so both must change together.
  if (m_pCheckBoxSound) m_pCheckBoxSound->setSelected(!user->Get_IsPlaySfx());
  if (m_pCheckBoxMusic) m_pCheckBoxMusic->setSelected(!user->Get_IsPlayMusic());
  // Without either button the player could not leave by touch.
  return m_pButtonBack || m_pButtonQuit;
}

// Built from the same constants that Setting_Layout loads, so the checked paths cannot drift from
// the used ones.
std::vector<std::string> Scene_Pause::Get_KoreanImagePaths() {
  return {kResumeKo.normal, kResumeKo.pressed, kQuitKo.normal, kQuitKo.pressed};
}

// The reference keeps the dialog object alive after it has closed, so a non-null pointer alone
// does not mean an open question; Is_Open() decides.
Dialog_NormalConfirm* Scene_Pause::Get_ExitConfirm() const {
  return m_pExitConfirm && m_pExitConfirm->Is_Open() ? m_pExitConfirm.get() : nullptr;
}

void Scene_Pause::Set_Resume() {
  Save_ChangedOptions();
  addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_CLOSE, SCENE_KIND_POPSCENE));
}

void Scene_Pause::Save_ChangedOptions() {
  // As the title's option dialog: a choice made here must outlive a quit, so
  // it is written when the scene closes, whichever way. Only a profile read
  // from the store is written back: saving a fresh one would put a new
  // player's progress over the saved one. Nothing of the battle is in the
  // profile until its result, so this saves the options and nothing more.
  Property_User* user = Property_User::Get();
  const bool changed = user->Get_IsPlaySfx() != m_bOpenedSfx || user->Get_IsPlayMusic() != m_bOpenedMusic;
  if (!changed || !user->Get_LoadedInfomation()) return;
  user->Save_Data();
  m_bOpenedSfx = user->Get_IsPlaySfx();
  m_bOpenedMusic = user->Get_IsPlayMusic();
}

// Acts only on a release. While the quit question is open, the quit button plays its sound but
// opens no second question.
void Scene_Pause::Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  Play_SFX(SFX_BUTTON_HIT);
  if (sender == m_pButtonBack) {
    Set_Resume();
  } else if (sender == m_pButtonQuit && !Get_ExitConfirm()) {
    // Kept in the member before it is shown, so Get_ExitConfirm can find it. A question that was
    // closed earlier is simply replaced here.
    m_pExitConfirm = Dialog_NormalConfirm::createLayer(this, C_R_TEXT_EXIT_QUESTION);
    m_pExitConfirm->Set_YesAction([this] { Event_ButtonTouchExitConfirm(); });
    addChild(m_pExitConfirm.get());
  }
}

void Scene_Pause::Event_ButtonTouchExitConfirm() {
  Save_ChangedOptions();
  // A battle run on its own (the program's --stage) ends here as by its result.
  if (Scene_Game::Set_CloseByHandler()) return;
  addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_CLOSE, SCENE_KIND_TITLE));
}

void Scene_Pause::Event_CheckBoxTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  auto* box = dynamic_cast<engine::CheckBox*>(sender);
  if (!box) return;
  Property_User* user = Property_User::Get();
  // The box flips after this handler: selected here means the sound was off.
  const bool turnOn = box->isSelected();
  if (box == m_pCheckBoxMusic) {
    // The profile is changed before the player is looked up, so the choice is kept even when there
    // is no Effect_Sound.
    user->Set_PlayMusic(turnOn);
    Effect_Sound* sound = Effect_Sound::Get();
    if (!sound) return;
    // Switching on has three outcomes: a non-zero INDEX_NOWPLAYMUSIC resumes that track, otherwise
    // a non-zero INDEX_NOWSELECTEDMUSIC starts from its beginning in a loop, and with both at 0
    // nothing plays.
    if (!turnOn) {
      sound->PauseMusic();
    } else if (Effect_Sound::INDEX_NOWPLAYMUSIC != 0) {
      sound->ResumeMusic();  // the battle's track, where it was paused
    } else if (Effect_Sound::INDEX_NOWSELECTEDMUSIC != 0) {
      // Asked for while music was off, so never started: from its beginning.
      sound->PlayMusic(static_cast<INDEX_MUSICSOUND>(Effect_Sound::INDEX_NOWSELECTEDMUSIC), true);
    }
  } else if (box == m_pCheckBoxSound) {
    // Must come before the sound below, which is meant to be heard under the new setting.
    // Switching off plays nothing.
    user->Set_PlaySfx(turnOn);
    // Heard, since effects are on now: the player hears what was switched on.
    if (turnOn) Play_SFX(SFX_BUTTON_HIT);
  }
}

void Scene_Pause::Event_KeyReleased(int keyCode) {
  if (keyCode != engine::kKeyBack) return;
  if (Dialog_SceneChange::Get()) return;  // a cover is opening or already closing
  Play_SFX(SFX_BUTTON_HIT);
  if (Dialog_NormalConfirm* question = Get_ExitConfirm()) {
    // The member still holds the dialog during Close(), so it cannot be destroyed in the middle of
    // the call; the reference is dropped only afterwards.
    question->Close();
    m_pExitConfirm.reset();
  } else {
    Set_Resume();
  }
}
