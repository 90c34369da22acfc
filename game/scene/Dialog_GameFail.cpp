// The lost stage's result; see Dialog_GameFail.h.
#include "scene/Dialog_GameFail.h"

#include <algorithm>
#include <string>

#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "scene/Dialog_Layout.h"
#include "sound/Effect_Sound.h"
#include "sound/Sound_Play.h"
#include "table/Table_Game.h"
#include "table/Table_Text.h"

namespace {

// Builds the result from the profile and the level table, then leaves two things running: a
// scheduled step that darkens the background and a touch path that ends in Set_Leave. That path
// comes from the next button or, when the layout has none, from a tap on the blocker. Set_Leave
// does not remove the dialog; it stores the stage selection and raises the exit flag on
// Property_Game.
constexpr const char* kCaptionPath = "result_dialog/TEXT";
constexpr const char* kLevelNumberPath = "result_dialog/lv_number";
constexpr const char* kExpGaugePath = "result_dialog/exp_gauge";
constexpr const char* kButtonNextPath = "result_dialog/button_next";

}  // namespace

Dialog_GameFail* Dialog_GameFail::createLayer(Layer_Orvo* parent) {
  return makeLayer(parent);
}

void Dialog_GameFail::SettingDialog() {
  // Nothing beneath may be touched while the result is up.
  engine::Panel* blocker = Create_TouchBlocker();
  // Added before the layout so that the layout's widgets come after it among the children and are
  // not covered by the panel that swallows touches.
  addChild(blocker);
  m_pDialogNode = Add_PlayedLayout(this, kLayoutPath);
  if (m_pDialogNode) {
    // A layout that does not load leaves these pointers null, so each later use has to allow for
    // null.
    m_pButtonNext = Find_DialogWidget<engine::Button>(m_pDialogNode, kLayoutPath, kButtonNextPath);
    m_pLevelNumber = Find_DialogWidget<engine::Text>(m_pDialogNode, kLayoutPath, kLevelNumberPath);
    m_pExpGauge = Find_DialogWidget<engine::LoadingBar>(m_pDialogNode, kLayoutPath, kExpGaugePath);
    m_pCaption = Find_DialogWidget<engine::Text>(m_pDialogNode, kLayoutPath, kCaptionPath);
  }
  // No button to go on with: a tap anywhere does what it would.
  Set_ButtonOrTapAnywhere(
      m_pButtonNext, blocker,
      [this](engine::Widget* sender, engine::TouchEvent event) { Event_ButtonTouch(sender, event); },
      [this] {
        Play_SFX(SFX_BUTTON_HIT);
        Set_Leave();
      });

  const Property_User* user = Property_User::Get();
  const Table_Level* levels = Table_Game::Get()->Get_LevelTable();
  const int level = user->Get_Level();
  if (m_pLevelNumber) {
    m_pLevelNumber->setString(level >= levels->Get_MaxLevel() ? std::string("MAX") : std::to_string(level));
  }
  if (m_pExpGauge) {
    const Table_LevelInfo* info = levels->Get_Levelinfo(level);
    // A missing level row counts as a requirement of 0, which shows a full gauge instead of
    // dividing by zero. With 30 experience of 120 required the gauge stands at 25; the clamp holds
    // it at 100 when the experience exceeds the requirement.
    const int required = info ? info->Get_ReqExp() : 0;
    const float percent =
        required > 0 ? static_cast<float>(user->Get_Exp()) / static_cast<float>(required) * 100.0f : 100.0f;
    m_pExpGauge->setPercent(std::clamp(percent, 0.0f, 100.0f));
  }
  if (m_pCaption) m_pCaption->setString(Table_Text::Get_Text(m_pCaption, C_R_TEXT_FAILED));

  schedule([this](float seconds) { Update_FadeBackGround(seconds); }, "Update_FadeBackGround");
}

void Dialog_GameFail::Update_FadeBackGround(float) {
  Step_DimBackground(this, kDimOpacity, kDimStep);
}

void Dialog_GameFail::Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  Play_SFX(SFX_BUTTON_HIT);
  if (sender == m_pButtonNext) Set_Leave();
}

void Dialog_GameFail::Set_Leave() {
  // Further releases can arrive before the battle closes; they stop here, so the selection and the
  // exit request are made once.
  if (m_bLeaving) return;
  m_bLeaving = true;
  // The stage selection opens on the stage just lost, for another try.
  const Property_Game* game = Property_Game::Get();
  Property_Global::Get()->Set_SelectedAct(game->Get_ActNum());
  Property_Global::Get()->Set_SelectedStage(game->Get_StageNum());
  if (Effect_Sound* sound = Effect_Sound::Get()) sound->StopMusic(false);
  // Comes last, so the selection is already stored when the exit flag is raised.
  Property_Game::Get()->Set_ExitGame(true);
}
