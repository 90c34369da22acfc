// The won stage's result over the battle: the experience the clear brought
// ("EXP + 120"), the gauge filling toward the level's requirement over half a
// second and wrapping with "LEVEL UP!!!" when the level went up, "MAX" at the
// top level, the clear music, and a next button that leaves the battle for
// the stage to play next (the same stage again when it had been cleared
// before).
//
// The clear itself was applied and saved when the battle was won (see
// Game_Result.h); the dialog only shows it.
#pragma once

#include "base/Dialog_Parent.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "scene/Game_Result.h"

class Dialog_GameClear : public Dialog_Instance<Dialog_GameClear> {
 public:
  /// Starts clear; Update_FadeBackGround dims the battle.
  static constexpr engine::Color4 kBackgroundColor{0, 0, 0, 0};
  static constexpr const char* kLayoutPath = "Dialog/GameClearDialog.csb";
  /// Frames the gauge takes to take in the stage's experience.
  static constexpr int kGaugeFrames = 30;
  /// The background's opacity when dimmed, and its rise per frame.
  static constexpr int kDimOpacity = 150;
  static constexpr int kDimStep = 10;

  /// The result of `clear` over `parent` (not owned), autoreleased; the caller
  /// adds it to `parent`.
  static Dialog_GameClear* createLayer(Layer_Orvo* parent, const Game_ClearResult& clear);

  /// Builds the dialog (called by createLayer): a touch-swallowing panel, the
  /// layout with its timeline played once, the level, caption and gauge as
  /// they stood before the clear, the clear music, and the frame update.
  void SettingDialog(const Game_ClearResult& clear);
  /// Every frame: dims the background and moves the gauge (see the file comment).
  void Update_FadeBackGround(float seconds);
  /// Next button: on a release over it, the button sound, the next stage
  /// selected, the music stopped and the battle asked to close. Once.
  void Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event);

  engine::Button* Get_ButtonNext() const { return m_pButtonNext; }
  engine::Text* Get_Caption() const { return m_pCaption; }
  engine::Text* Get_LevelNumber() const { return m_pLevelNumber; }
  engine::LoadingBar* Get_ExpGauge() const { return m_pExpGauge; }
  /// The experience the gauge shows now, within the shown level.
  float Get_GaugeExp() const { return m_fGaugeExp; }

 private:
  void Set_Gauge(float percent);
  void Set_LevelNumber(int level);
  void Set_Caption(const std::string& text);
  void Set_Leave();

  engine::Node* m_pDialogNode = nullptr;  // the layout's root
  engine::Button* m_pButtonNext = nullptr;
  engine::Text* m_pCaption = nullptr;
  engine::Text* m_pLevelNumber = nullptr;
  engine::LoadingBar* m_pExpGauge = nullptr;
  Game_ClearResult m_Clear;
  int m_nFrameCount = 0;
  int m_nShownLevel = 0;     // the top level once it is reached: the gauge then stays full
  float m_fExpToAdd = 0;     // stage experience not yet on the gauge
  float m_fGaugeExp = 0;     // experience shown within the shown level
  float m_fGaugeTarget = 0;  // what the shown level needs (100 %)
  bool m_bWrapped = false;   // the gauge has passed into the level gained
  bool m_bLeaving = false;
};
