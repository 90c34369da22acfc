// The won stage's result; see Dialog_GameClear.h.
#include "scene/Dialog_GameClear.h"

#include <algorithm>
#include <string>

#include "engine/action.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "scene/Dialog_Layout.h"
#include "sound/Effect_Sound.h"
#include "sound/Sound_Play.h"
#include "table/Table_Text.h"

namespace {

constexpr const char* kCaptionPath = "result_dialog/text";
constexpr const char* kLevelNumberPath = "result_dialog/lv_number";
constexpr const char* kExpGaugePath = "result_dialog/exp_gauge";
constexpr const char* kButtonNextPath = "result_dialog/button_next";

// The level number and caption jump when the level goes up.
void Pop(engine::Node* node) {
  if (!node) return;
  node->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(0.08f, 1.35f), engine::ScaleTo::create(0.14f, 1.0f)}));
}

float Percent(float exp, float target) {
  if (target <= 0) return 100;
  return std::clamp(exp / target * 100.0f, 0.0f, 100.0f);
}

}  // namespace

Dialog_GameClear* Dialog_GameClear::createLayer(Layer_Orvo* parent, const Game_ClearResult& clear) {
  return makeLayer(parent, clear);
}

void Dialog_GameClear::SettingDialog(const Game_ClearResult& clear) {
  m_Clear = clear;
  m_nFrameCount = 0;

  // Nothing beneath may be touched while the result is up.
  engine::Panel* blocker = Create_TouchBlocker();
  addChild(blocker);
  m_pDialogNode = Add_PlayedLayout(this, kLayoutPath);
  if (m_pDialogNode) {
    m_pCaption = Find_DialogWidget<engine::Text>(m_pDialogNode, kLayoutPath, kCaptionPath);
    m_pLevelNumber = Find_DialogWidget<engine::Text>(m_pDialogNode, kLayoutPath, kLevelNumberPath);
    m_pExpGauge = Find_DialogWidget<engine::LoadingBar>(m_pDialogNode, kLayoutPath, kExpGaugePath);
    m_pButtonNext = Find_DialogWidget<engine::Button>(m_pDialogNode, kLayoutPath, kButtonNextPath);
  }
  // No button to go on with: a tap anywhere does what it would.
  Set_ButtonOrTapAnywhere(
      m_pButtonNext, blocker,
      [this](engine::Widget* sender, engine::TouchEvent event) { Event_ButtonTouch(sender, event); },
      [this] {
        Play_SFX(SFX_BUTTON_HIT);
        Set_Leave();
      });

  if (!m_Clear.topLevel) {
    Set_LevelNumber(m_Clear.levelBefore);
    m_nShownLevel = m_Clear.levelBefore;
    m_fGaugeTarget = static_cast<float>(m_Clear.reqExpBefore);
    m_fGaugeExp = static_cast<float>(m_Clear.expBefore);
    m_fExpToAdd = static_cast<float>(m_Clear.stageExp);
    Set_Gauge(Percent(m_fGaugeExp, m_fGaugeTarget));
    Set_Caption(Table_Text::Get_Text(m_pCaption, C_R_TEXT_EXP) + " + " + std::to_string(m_Clear.stageExp));
  } else {
    if (m_pLevelNumber) m_pLevelNumber->setString("MAX");
    m_nShownLevel = m_Clear.maxLevel;
    Set_Gauge(100);
    Set_Caption(Table_Text::Get_Text(m_pCaption, C_R_TEXT_LEVELMAX));
  }

  if (Effect_Sound* sound = Effect_Sound::Get()) {
    sound->StopMusic(false);
    sound->PlayMusic(MUSIC_CLEAR, false);
  }
  schedule([this](float seconds) { Update_FadeBackGround(seconds); }, "Update_FadeBackGround");
}

void Dialog_GameClear::Update_FadeBackGround(float) {
  Step_DimBackground(this, kDimOpacity, kDimStep);
  ++m_nFrameCount;
  if (m_nShownLevel >= m_Clear.maxLevel) {
    Set_Gauge(100);
    return;
  }
  // The stage's experience comes in evenly over the gauge's frames and ends
  // exactly on what the profile holds: worked out from the frame count, not
  // summed in steps, so rounding never adds a step past the target.
  const float frames = static_cast<float>(std::min(m_nFrameCount, kGaugeFrames));
  const float added = static_cast<float>(m_Clear.stageExp) * frames / static_cast<float>(kGaugeFrames);
  m_fExpToAdd = static_cast<float>(m_Clear.stageExp) - added;
  const float total = static_cast<float>(m_Clear.expBefore) + added;
  // Only a level actually gained turns the gauge over, once.
  if (!m_bWrapped && m_Clear.levelUp && total >= static_cast<float>(m_Clear.reqExpBefore)) {
    m_bWrapped = true;
    m_fGaugeTarget = static_cast<float>(m_Clear.reqExpAfter);
    Set_LevelNumber(m_Clear.levelAfter);
    Set_Caption(Table_Text::Get_Text(m_pCaption, C_R_TEXT_LEVELUP));
    Pop(m_pCaption);
    Pop(m_pLevelNumber);
    if (m_Clear.levelAfter >= m_Clear.maxLevel) {
      if (m_pLevelNumber) m_pLevelNumber->setString("MAX");
      Set_Caption(Table_Text::Get_Text(m_pCaption, C_R_TEXT_LEVELMAX));
      m_nShownLevel = m_Clear.maxLevel;
      Set_Gauge(100);
      return;
    }
  }
  m_fGaugeExp = m_bWrapped ? total - static_cast<float>(m_Clear.reqExpBefore) : total;
  Set_Gauge(Percent(m_fGaugeExp, m_fGaugeTarget));
}

void Dialog_GameClear::Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  Play_SFX(SFX_BUTTON_HIT);
  if (sender == m_pButtonNext) Set_Leave();
}

void Dialog_GameClear::Set_Leave() {
  if (m_bLeaving) return;
  m_bLeaving = true;
  // A replay goes back to the stage played; a first clear on to what it opened.
  Property_Global* global = Property_Global::Get();
  if (m_Clear.clearedBefore) {
    global->Set_SelectedAct(m_Clear.act);
    global->Set_SelectedStage(m_Clear.stage);
  } else {
    const Property_User* user = Property_User::Get();
    const int act = user->Get_NextPlayAct();
    global->Set_SelectedAct(act);
    global->Set_SelectedStage(user->Get_NextPlayStage(act));
  }
  if (Effect_Sound* sound = Effect_Sound::Get()) sound->StopMusic(false);
  Property_Game::Get()->Set_ExitGame(true);
}

void Dialog_GameClear::Set_Gauge(float percent) {
  if (m_pExpGauge) m_pExpGauge->setPercent(percent);
}

void Dialog_GameClear::Set_LevelNumber(int level) {
  if (m_pLevelNumber) m_pLevelNumber->setString(std::to_string(level));
}

void Dialog_GameClear::Set_Caption(const std::string& text) {
  if (m_pCaption) m_pCaption->setString(text);
}
