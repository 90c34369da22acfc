// The end of a survival run over the battle: "YOU DEFEATED n MONSTER", a
// blinking "BEST RECORD!!" when the run beat the stored best, and an OK button
// that leaves the battle for the survival page of the stage selection.
//
// The run's score was applied and saved when the run was lost (see
// Game_Result.h); the dialog only shows it.
#pragma once

#include <functional>

#include "base/Dialog_Parent.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "scene/Game_Result.h"

class Dialog_SurvivalEnd : public Dialog_Instance<Dialog_SurvivalEnd> {
 public:
  static constexpr engine::Color4 kBackgroundColor{0, 0, 0, 100};
  static constexpr const char* kLayoutPath = "Dialog/SurvivalEndDialog.csb";
  /// The best-record text blinks once a second.
  static constexpr float kBlinkSeconds = 1.0f;

  /// The result of `run` over `parent` (not owned), autoreleased; the caller
  /// adds it. `closeBattle` closes the battle at once when the player leaves;
  /// without it, the battle state is told to close it on its next frame.
  static Dialog_SurvivalEnd* createLayer(Layer_Orvo* parent, const Game_SurvivalResult& run,
                                         std::function<void()> closeBattle = {});

  /// Builds the dialog (called by createLayer): a touch-swallowing panel, the
  /// layout (no timeline), the texts, the score and the best-record text.
  void SettingDialog(const Game_SurvivalResult& run);
  /// OK button: on its release (no sound), the survival page selected, the
  /// music stopped and the battle closed at once. Once.
  void Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event);

  engine::Button* Get_ButtonOk() const { return m_pButtonOk; }
  engine::Text* Get_RecordScore() const { return m_pRecordScore; }
  engine::Text* Get_BestRecord() const { return m_pBestRecord; }

 private:
  void Set_Leave();

  engine::Node* m_pDialogNode = nullptr;  // the layout's root
  engine::Button* m_pButtonOk = nullptr;
  engine::Text* m_pRecordScore = nullptr;
  engine::Text* m_pBestRecord = nullptr;
  bool m_bLeaving = false;
  std::function<void()> m_CloseBattle;
};
