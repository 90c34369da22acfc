// The announcement of one won robot part; see Dialog_GetParts.h.
#include "scene/Dialog_GetParts.h"

#include "base/Game_AssetReport.h"
#include "base/Game_Host.h"
#include "engine/text.h"
#include "property/Property_User.h"
#include "scene/Dialog_Layout.h"
#include "sound/Sound_Play.h"
#include "table/Table_Text.h"

namespace {

// Announces a gift through one table that ties its type text to a slot, an icon node and a label.
// SettingDialog turns the gift's text into a slot with Get_PartsSlot, then asks for the icon and
// label by that slot. The gift is kept as a pointer and not copied, so it must outlive the dialog.
// Each early return in the setup still leaves a way to close: the tap anywhere without a layout,
// or the OK handler attached before the gift is looked at.
struct PartsSlotInfo {
  const char* partsType;  // the gift's text key
  RobotParts slot;
  const char* iconName;
  const char* label;  // English; its Korean form comes from the text table
};

// The arms are named as the robot setting's tabs name them: "ARM 1" is the
// tab of the near (front) arm, which is the robot's left one as it faces the
// monster ("left arm" in Korean), "ARM 2" the far (back), right one. A part
// announced as "ARM 1" is then found under the "ARM 1" tab.
constexpr PartsSlotInfo kPartsSlots[] = {
    {"HEAD", ROBOTPARTS_HEAD, "parts_icon_head", "HEAD"},
    {"BODY", ROBOTPARTS_BODY, "parts_icon_body", "BODY"},
    {"F_ARM", ROBOTPARTS_F_ARM, "parts_icon_arm1", "ARM 1"},
    {"B_ARM", ROBOTPARTS_B_ARM, "parts_icon_arm2", "ARM 2"},
    {"LEG", ROBOTPARTS_LEG, "parts_icon_legs", "LEGS"},
};

const PartsSlotInfo* Find_SlotInfo(RobotParts slot) {
  for (const PartsSlotInfo& info : kPartsSlots) {
    if (info.slot == slot) return &info;
  }
  return nullptr;
}

}  // namespace

// The match is exact and case-sensitive. On false, *slot is left as the caller set it.
bool Dialog_GetParts::Get_PartsSlot(const std::string& partsType, RobotParts* slot) {
  for (const PartsSlotInfo& info : kPartsSlots) {
    if (partsType == info.partsType) {
      *slot = info.slot;
      return true;
    }
  }
  return false;
}

const char* Dialog_GetParts::Get_PartsIconName(RobotParts slot) {
  const PartsSlotInfo* info = Find_SlotInfo(slot);
  return info ? info->iconName : "";
}

// A slot without a row gives an empty string, not null, because SettingDialog builds a std::string
// from the result.
const char* Dialog_GetParts::Get_PartsSlotLabel(RobotParts slot) {
  const PartsSlotInfo* info = Find_SlotInfo(slot);
  return info ? info->label : "";
}

Dialog_GetParts* Dialog_GetParts::createLayer(Layer_Orvo* parent, const Table_GiftPartsInfo* gift) {
  return makeLayer(parent, gift);
}

void Dialog_GetParts::SettingDialog(const Table_GiftPartsInfo* gift) {
  m_pGiftPartsInfo = gift;
  // Counted before anything can fail, so a broken layout never costs the
  // player the achievement.
  if (Property_User::Get()->Get_AllParts()) Game_Host::Set_SendAchievementsUnloclk(kAchievementAllParts);

  // No OK button without the layout: a tap anywhere closes.
  engine::Node* root = Add_DialogLayout(this, kLayoutPath, [this] { removeFromParent(); });
  if (!root) return;

  const Announcement_Frame frame = Set_AnnouncementFrame(
      root, kLayoutPath, C_R_TEXT_GET_NEWPARTS, kOkNormalKorean, kOkPressedKorean,
      [this](engine::Widget* sender, engine::TouchEvent event) { Event_ButtonTouch(sender, event); });
  engine::Node* dialog = frame.dialog;
  m_pButtonOk = frame.buttonOk;

  auto* name = Find_DialogWidget<engine::Text>(dialog, kLayoutPath, "text_parts_name");
  // Without a gift the title and the OK button are already in place, so the dialog can still be
  // closed.
  if (!gift) return;
  RobotParts slot = ROBOTPARTS_HEAD;
  // An unknown type is reported and shows the bare part name, with no icon and no slot label.
  if (!Get_PartsSlot(gift->Get_PartsType(), &slot)) {
    Report_AssetProblem(std::string(kLayoutPath) + ": a gift of unknown parts type \"" +
                        gift->Get_PartsType() + "\"");
    if (name) name->setString(gift->Get_PartsName());
    return;
  }
  // Nothing here hides the other slots' icons, so the layout has to start with them hidden.
  if (auto* icon = Find_DialogWidget<engine::Node>(dialog, kLayoutPath, Get_PartsIconName(slot))) {
    icon->setVisible(true);
  }
  if (!name) return;
  const std::string label = Get_PartsSlotLabel(slot);
  // The English label doubles as the key for the Korean type text, so changing a label in
  // kPartsSlots also changes what Get_PartsTypeText is asked for.
  if (Table_Text::Get_IsKorean()) {
    name->setFontFile(Table_Text::kKoreanFont);
    name->setString(Table_Text::Get_PartsNameText(gift->Get_PartsName()) + "\n" +
                    Table_Text::Get_PartsTypeText(label));
  } else {
    name->setString(gift->Get_PartsName() + "\n" + label);
  }
}

void Dialog_GetParts::Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  Play_SFX(SFX_BUTTON_HIT);
  // Removal may release the dialog, so no member may be used after it.
  if (sender == m_pButtonOk) removeFromParent();
}
