// The announcement of the special attack the player's new level unlocked: its
// icon and its name, closed with OK. The stage select opens it before any
// parts announcement.
#pragma once

#include <string>
#include <vector>

#include "base/Dialog_Parent.h"
#include "engine/widgets.h"
#include "table/Table_Types.h"

class Dialog_GetSkill : public Dialog_Instance<Dialog_GetSkill> {
 public:
  static constexpr engine::Color4 kBackgroundColor{0, 0, 0, 100};
  static constexpr const char* kLayoutPath = "Dialog/GetSkillDialog.csb";
  static constexpr int kSkillLevelCount = 6;

  /// The announcement over `parent` (not owned), autoreleased; the caller adds it.
  static Dialog_GetSkill* createLayer(Layer_Orvo* parent);

  /// Builds the dialog (called by createLayer): a touch-swallowing panel, the
  /// layout, the title, the icon and name of the skill of the player's level,
  /// and the Korean OK button on a Korean device.
  void SettingDialog();

  /// The OK button's pictures on a Korean device (pressed also when disabled).
  static constexpr const char* kOkNormalKorean = "Image/UI/Button/bt_ok_norm_ko.png";
  static constexpr const char* kOkPressedKorean = "Image/UI/Button/bt_ok_press_ko.png";
  /// The Korean pictures the dialog swaps in, which no layout names (for the asset check).
  static std::vector<std::string> Get_KoreanImagePaths() { return {kOkNormalKorean, kOkPressedKorean}; }

  /// OK button: on a release, the button sound; over OK the dialog removes itself.
  void Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event);

  engine::Button* Get_OkButton() const { return m_pButtonOk; }

  /// The icon node of a skill level 1..6 ("ico_special_attack_rocketpunch_norm"
  /// ...); levels outside are clamped into the range.
  static const char* Get_SkillIconName(int skillLevel);
  /// The name text of a skill level 1..6, clamped likewise.
  static C_R_TEXT Get_SkillNameText(int skillLevel);

 private:
  engine::Button* m_pButtonOk = nullptr;  // in the layout
};
