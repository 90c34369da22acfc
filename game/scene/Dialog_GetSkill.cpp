// The announcement of a newly unlocked special attack; see Dialog_GetSkill.h.
#include "scene/Dialog_GetSkill.h"

#include <algorithm>
#include <string>

#include "engine/text.h"
#include "property/Property_User.h"
#include "scene/Dialog_Layout.h"
#include "sound/Sound_Play.h"
#include "table/Table_Game.h"
#include "table/Table_Text.h"

namespace {

// Picks an icon and a name in two steps: the player's level gives a skill level through the level
// table, and the skill level gives a row of a fixed array. SettingDialog does both while it builds
// the dialog, so the level must already be raised in the profile when the dialog is created. Both
// public lookups go through Get_SkillInfo and therefore agree on the row.
struct SkillInfo {
  const char* iconName;
  C_R_TEXT name;
};

// By skill level, 1 first.
constexpr SkillInfo kSkills[Dialog_GetSkill::kSkillLevelCount] = {
    {"ico_special_attack_rocketpunch_norm", C_R_TEXT_ROCKETPUNCH},
    {"ico_special_attack_rocketpunch_sp", C_R_TEXT_SUPER_ROCKETPUNCH},
    {"ico_special_attack_missile_norm", C_R_TEXT_MISSILELAUNCHER},
    {"ico_special_attack_missile_sp", C_R_TEXT_SUPER_MISSILELAUNCHER},
    {"ico_special_attack_sword_norm", C_R_TEXT_SWORDATTACK},
    {"ico_special_attack_sword_sp", C_R_TEXT_SUPER_SWORDATTACK},
};

// Levels are 1-based and the array 0-based: 3 reads index 2, 0 is raised to 1 and reads index 0,
// and 9 is lowered to 6 and reads index 5. Rows and kSkillLevelCount must change together, since a
// row left out would still compile and hold a null icon name.
const SkillInfo& Get_SkillInfo(int skillLevel) {
  return kSkills[std::clamp(skillLevel, 1, Dialog_GetSkill::kSkillLevelCount) - 1];
}

}  // namespace

const char* Dialog_GetSkill::Get_SkillIconName(int skillLevel) {
  return Get_SkillInfo(skillLevel).iconName;
}

C_R_TEXT Dialog_GetSkill::Get_SkillNameText(int skillLevel) {
  return Get_SkillInfo(skillLevel).name;
}

Dialog_GetSkill* Dialog_GetSkill::createLayer(Layer_Orvo* parent) {
  return makeLayer(parent);
}

void Dialog_GetSkill::SettingDialog() {
  // No OK button without the layout: a tap anywhere closes.
  engine::Node* root = Add_DialogLayout(this, kLayoutPath, [this] { removeFromParent(); });
  if (!root) return;

  const Announcement_Frame frame = Set_AnnouncementFrame(
      root, kLayoutPath, C_R_TEXT_GET_NEWSKILL, kOkNormalKorean, kOkPressedKorean,
      [this](engine::Widget* sender, engine::TouchEvent event) { Event_ButtonTouch(sender, event); });
  engine::Node* dialog = frame.dialog;
  m_pButtonOk = frame.buttonOk;

  const Table_LevelInfo* level =
      Table_Game::Get()->Get_LevelTable()->Get_Levelinfo(Property_User::Get()->Get_Level());
  // A level with no row in the table falls back to the first skill, so the dialog still has
  // something to announce.
  const int skillLevel = level ? level->Get_SkillLevel() : 1;
  // Just this icon is switched on; the others are not touched and must be hidden in the layout.
  if (auto* icon = Find_DialogWidget<engine::Node>(dialog, kLayoutPath, Get_SkillIconName(skillLevel))) {
    icon->setVisible(true);
  }
  if (auto* name = Find_DialogWidget<engine::Text>(dialog, kLayoutPath, "text_skill_name")) {
    name->setString(Table_Text::Get_Text(name, Get_SkillNameText(skillLevel)));
  }
}

void Dialog_GetSkill::Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  Play_SFX(SFX_BUTTON_HIT);
  // Must stay the last step, as removal may release the dialog.
  if (sender == m_pButtonOk) removeFromParent();
}
