// The lost stage's result over the battle: "FAILED", the player's level and
// experience as they stand (nothing is granted or saved), and a next button
// that leaves the battle for the stage selection, back on the lost stage.
#pragma once

#include "base/Dialog_Parent.h"
#include "engine/text.h"
#include "engine/widgets.h"

class Dialog_GameFail : public Dialog_Instance<Dialog_GameFail> {
 public:
  /// Starts clear; Update_FadeBackGround dims the battle.
  static constexpr engine::Color4 kBackgroundColor{0, 0, 0, 0};
  static constexpr const char* kLayoutPath = "Dialog/GameFailedDialog.csb";
  static constexpr int kDimOpacity = 150;
  static constexpr int kDimStep = 10;

  /// The result over `parent` (not owned), autoreleased; the caller adds it.
  static Dialog_GameFail* createLayer(Layer_Orvo* parent);

  /// Builds the dialog (called by createLayer): a touch-swallowing panel, the
  /// layout with its timeline played once, the level, gauge and caption.
  void SettingDialog();
  /// Every frame: dims the background up to kDimOpacity.
  void Update_FadeBackGround(float seconds);
  /// Next button: on a release over it, the button sound, the lost stage
  /// selected, the music stopped and the battle asked to close. Once.
  void Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event);

  engine::Button* Get_ButtonNext() const { return m_pButtonNext; }
  engine::Text* Get_Caption() const { return m_pCaption; }
  engine::Text* Get_LevelNumber() const { return m_pLevelNumber; }
  engine::LoadingBar* Get_ExpGauge() const { return m_pExpGauge; }

 private:
  void Set_Leave();

  engine::Node* m_pDialogNode = nullptr;  // the layout's root
  engine::Button* m_pButtonNext = nullptr;
  engine::Text* m_pCaption = nullptr;
  engine::Text* m_pLevelNumber = nullptr;
  engine::LoadingBar* m_pExpGauge = nullptr;
  bool m_bLeaving = false;
};
