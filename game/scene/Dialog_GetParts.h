// The announcement of one robot part won in the last battle: its name, its
// slot's label and the slot's icon, closed with OK. The stage select opens one
// per waiting gift. The part that completes the collection also reports the
// all-parts achievement to the host; since every gift of a battle is in the
// profile before the first announcement opens, each of that battle's
// announcements reports it (the host ignores repeats).
#pragma once

#include <string>
#include <vector>

#include "base/Dialog_Parent.h"
#include "engine/widgets.h"
#include "table/Table_GiftPartsInfo.h"
#include "table/Table_Types.h"

class Dialog_GetParts : public Dialog_Instance<Dialog_GetParts> {
 public:
  static constexpr engine::Color4 kBackgroundColor{0, 0, 0, 100};
  static constexpr const char* kLayoutPath = "Dialog/GetPartsDialog.csb";
  /// The achievement for owning every robot part.
  static constexpr int kAchievementAllParts = 4;

  /// The announcement of `gift` (owned by the stage table) over `parent` (not
  /// owned), autoreleased; the caller adds it.
  static Dialog_GetParts* createLayer(Layer_Orvo* parent, const Table_GiftPartsInfo* gift);

  /// Builds the dialog (called by createLayer): a touch-swallowing panel, the
  /// layout, the title, the slot icon, the name and slot label in the device
  /// language, the Korean OK button on a Korean device, and the achievement.
  void SettingDialog(const Table_GiftPartsInfo* gift);

  /// The OK button's pictures on a Korean device (pressed also when disabled).
  static constexpr const char* kOkNormalKorean = "Image/UI/Button/bt_ok_norm_ko.png";
  static constexpr const char* kOkPressedKorean = "Image/UI/Button/bt_ok_press_ko.png";
  /// The Korean pictures the dialog swaps in, which no layout names (for the asset check).
  static std::vector<std::string> Get_KoreanImagePaths() { return {kOkNormalKorean, kOkPressedKorean}; }

  /// OK button: on a release, the button sound; over OK the dialog removes itself.
  void Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event);

  const Table_GiftPartsInfo* Get_GiftPartsInfo() const { return m_pGiftPartsInfo; }
  engine::Button* Get_OkButton() const { return m_pButtonOk; }

  /// The slot of a gift's parts type ("HEAD", "BODY", "B_ARM", "F_ARM",
  /// "LEG"); false for any other text.
  static bool Get_PartsSlot(const std::string& partsType, RobotParts* slot);
  /// The icon node of a slot ("parts_icon_head" ...).
  static const char* Get_PartsIconName(RobotParts slot);
  /// The English label of a slot ("HEAD", "BODY", "ARM 1", "ARM 2", "LEGS").
  static const char* Get_PartsSlotLabel(RobotParts slot);

 private:
  const Table_GiftPartsInfo* m_pGiftPartsInfo = nullptr;  // owned by the stage table
  engine::Button* m_pButtonOk = nullptr;                  // in the layout
};
