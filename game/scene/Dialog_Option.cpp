// The sound options; see Dialog_Option.h.
#include "scene/Dialog_Option.h"

#include "property/Property_User.h"
#include "scene/Dialog_Layout.h"
#include "sound/Effect_Sound.h"
#include "sound/Sound_Play.h"

Dialog_Option* Dialog_Option::createLayer(Layer_Orvo* parent) {
  return makeLayer(parent);
}

void Dialog_Option::SettingDialog() {
  // Nothing beneath may be touched while the options are up.
  // No close button without the layout: a tap anywhere closes.
  engine::Node* root = Add_DialogLayout(this, kLayoutPath, [this] { removeFromParent(); });
  if (!root) return;

  m_pButtonEsc = Find_DialogWidget<engine::Button>(root, kLayoutPath, "button_esc");
  if (m_pButtonEsc) {
    m_pButtonEsc->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEvent event) { Event_ButtonTouch(sender, event); });
  }
  m_pCheckBoxMusic = Find_DialogWidget<engine::CheckBox>(root, kLayoutPath, "checkbox_music");
  m_pCheckBoxSound = Find_DialogWidget<engine::CheckBox>(root, kLayoutPath, "checkbox_sound");
  const Property_User* user = Property_User::Get();
  for (engine::CheckBox* box : {m_pCheckBoxMusic, m_pCheckBoxSound}) {
    if (!box) continue;
    box->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEvent event) { Event_CheckBoxTouch(sender, event); });
  }
  if (m_pCheckBoxMusic) m_pCheckBoxMusic->setSelected(!user->Get_IsPlayMusic());
  if (m_pCheckBoxSound) m_pCheckBoxSound->setSelected(!user->Get_IsPlaySfx());
}

void Dialog_Option::Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  Play_SFX(SFX_BUTTON_HIT);
  if (sender != m_pButtonEsc) return;
  // Only a profile read from the store is written back: saving a fresh one
  // would put a new player's progress over the saved one.
  Property_User* user = Property_User::Get();
  if (m_bChanged && user->Get_LoadedInfomation()) user->Save_Data();
  removeFromParent();
}

void Dialog_Option::Event_CheckBoxTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  auto* box = dynamic_cast<engine::CheckBox*>(sender);
  if (!box) return;
  Property_User* user = Property_User::Get();
  Effect_Sound* sound = Effect_Sound::Get();
  // The box flips after this handler: selected here means the sound was off.
  const bool turnOn = box->isSelected();
  if (box == m_pCheckBoxMusic) {
    user->Set_PlayMusic(turnOn);
    m_bChanged = true;
    if (!sound) return;
    if (!turnOn) {
      sound->PauseMusic();
    } else if (Effect_Sound::INDEX_NOWPLAYMUSIC != 0) {
      sound->ResumeMusic();
    } else {
      sound->PlayMusic(MUSIC_TITLE, true);
    }
  } else if (box == m_pCheckBoxSound) {
    user->Set_PlaySfx(turnOn);
    m_bChanged = true;
    // Heard, since effects are on now: the player hears what was switched on.
    if (turnOn) Play_SFX(SFX_BUTTON_HIT);
  }
}
