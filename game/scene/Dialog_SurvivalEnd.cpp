// The end of a survival run; see Dialog_SurvivalEnd.h.
#include "scene/Dialog_SurvivalEnd.h"

#include <string>
#include <utility>

#include "engine/action.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "scene/Dialog_Layout.h"
#include "sound/Effect_Sound.h"
#include "table/Table_Text.h"

namespace {

// Builds the result dialog of a finished survival run and takes the player out of the battle.
// SettingDialog puts a touch blocker under the layout, looks up the widgets and fills them from
// the run it is given; it computes no score itself. The OK button and the tap-anywhere fallback
// both end in Set_Leave, which acts only once: it selects the survival act's stage, then closes
// the battle.
constexpr const char* kText1Path = "Dialog/text_1";
constexpr const char* kText2Path = "Dialog/text_2";
constexpr const char* kButtonOkPath = "Dialog/ok_button";
constexpr const char* kRecordScorePath = "Dialog/text_recordscore";
constexpr const char* kBestRecordPath = "Dialog/text_bestrecord";
// Where the OK button leads: the survival act's only stage.
constexpr int kSurvivalAct = 4;

}  // namespace

Dialog_SurvivalEnd* Dialog_SurvivalEnd::createLayer(Layer_Orvo* parent, const Game_SurvivalResult& run,
                                                    std::function<void()> closeBattle) {
  Dialog_SurvivalEnd* dialog = makeLayer(parent, run);
  if (dialog) dialog->m_CloseBattle = std::move(closeBattle);
  return dialog;
}

void Dialog_SurvivalEnd::SettingDialog(const Game_SurvivalResult& run) {
  // Nothing beneath may be touched while the result is up.
  engine::Panel* blocker = Create_TouchBlocker();
  addChild(blocker);
  m_pDialogNode = Load_DialogLayout(kLayoutPath);
  // If the layout does not load, the button and text pointers stay null. Each later use tests its
  // own pointer, and the dialog can still be left through the blocker.
  if (m_pDialogNode) {
    addChild(m_pDialogNode);
    for (const auto& [path, text] :
         {std::pair{kText1Path, C_R_TEXT_YOUDEFEATED}, std::pair{kText2Path, C_R_TEXT_MONSTER}}) {
      if (auto* label = Find_DialogWidget<engine::Text>(m_pDialogNode, kLayoutPath, path)) {
        label->setString(Table_Text::Get_Text(label, text));
      }
    }
    m_pButtonOk = Find_DialogWidget<engine::Button>(m_pDialogNode, kLayoutPath, kButtonOkPath);
    m_pRecordScore = Find_DialogWidget<engine::Text>(m_pDialogNode, kLayoutPath, kRecordScorePath);
    m_pBestRecord = Find_DialogWidget<engine::Text>(m_pDialogNode, kLayoutPath, kBestRecordPath);
  }
  // No button to go on with: a tap anywhere does what it would.
  Set_ButtonOrTapAnywhere(
      m_pButtonOk, blocker,
      [this](engine::Widget* sender, engine::TouchEvent event) { Event_ButtonTouch(sender, event); },
      [this] { Set_Leave(); });

  if (m_pRecordScore) m_pRecordScore->setString(std::to_string(run.score));
  if (m_pBestRecord) {
    m_pBestRecord->setString(Table_Text::Get_Text(m_pBestRecord, C_R_TEXT_NEW_BESTRECORD));
    m_pBestRecord->setVisible(run.newBest);
    // The endless blink is started only for a new best; otherwise the text stays hidden with no
    // action running on it.
    if (run.newBest)
      m_pBestRecord->runAction(engine::RepeatForever::create(engine::Blink::create(kBlinkSeconds, 1)));
  }
}

void Dialog_SurvivalEnd::Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended || sender != m_pButtonOk) return;
  Set_Leave();
}

void Dialog_SurvivalEnd::Set_Leave() {
  if (m_bLeaving) return;
  m_bLeaving = true;
  Property_Global::Get()->Set_SelectedAct(kSurvivalAct);
  Property_Global::Get()->Set_SelectedStage(1);
  // The run's music ends with the run, as a stage result's button ends it:
  // left playing, the stage select would take it for its own and keep it.
  if (Effect_Sound* sound = Effect_Sound::Get()) sound->StopMusic(false);
  if (m_CloseBattle) {
    m_CloseBattle();
  } else {
    Property_Game::Get()->Set_ExitGame(true);
  }
}
