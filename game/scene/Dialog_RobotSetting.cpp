// The robot setting dialog; see Dialog_RobotSetting.h.
#include "scene/Dialog_RobotSetting.h"

#include "base/Game_AssetReport.h"
#include "engine/layout.h"
#include "engine/text.h"
#include "object/Object_Robot.h"
#include "property/Property_Robot.h"
#include "property/Property_User.h"
#include "scene/Dialog_Layout.h"
#include "sound/Sound_Play.h"
#include "table/Table_Game.h"
#include "table/Table_Text.h"

namespace {

// Builds the robot dressing dialog and keeps its tabs, part list, preview robot and player profile
// in step. Setup creates one remembered item per slot, loads the layout, wires the buttons and
// dresses the preview from the profile. A tab touch fills the list for its slot; a tap on an owned
// entry then equips that part, saves a loaded profile, retints the entries and redresses the
// preview. Two orders tie this together: tab buttons are stored in the order of the tab table, and
// list entries in part index order, so a position found by comparing pointers gives the slot or
// the part.
struct TabInfo {
  const char* buttonName;
  RobotParts slot;
  const char* korean[3];  // normal, pressed, disabled
};

// The order of the tabs on screen, which is also the order of m_TabButtons.
constexpr TabInfo kTabs[] = {
    {"button_headparts",
     ROBOTPARTS_HEAD,
     {"Image/UI/Button/bt_ps_head_norm_ko.png", "Image/UI/Button/bt_ps_head_press_ko.png",
      "Image/UI/Button/bt_ps_head_dis_ko.png"}},
    {"button_bodyparts",
     ROBOTPARTS_BODY,
     {"Image/UI/Button/bt_ps_body_norm_ko.png", "Image/UI/Button/bt_ps_body_press_ko.png",
      "Image/UI/Button/bt_ps_body_dis_ko.png"}},
    {"button_leftarmparts",
     ROBOTPARTS_F_ARM,
     {"Image/UI/Button/bt_ps_arm1_norm_ko.png", "Image/UI/Button/bt_ps_arm1_press_ko.png",
      "Image/UI/Button/bt_ps_arm1_dis_ko.png"}},
    {"button_rightarmparts",
     ROBOTPARTS_B_ARM,
     {"Image/UI/Button/bt_ps_arm2_norm_ko.png", "Image/UI/Button/bt_ps_arm2_press_ko.png",
      "Image/UI/Button/bt_ps_arm2_dis_ko.png"}},
    {"button_legparts",
     ROBOTPARTS_LEG,
     {"Image/UI/Button/bt_ps_legs_norm_ko.png", "Image/UI/Button/bt_ps_legs_press_ko.png",
      "Image/UI/Button/bt_ps_legs_dis_ko.png"}},
};

// The slots in the order their items are made.
constexpr RobotParts kItemSlots[] = {ROBOTPARTS_HEAD, ROBOTPARTS_BODY, ROBOTPARTS_F_ARM, ROBOTPARTS_B_ARM,
                                     ROBOTPARTS_LEG};

constexpr const char* kPartsNameNode = "text_partsname";
constexpr const char* kUnknownPartsName = "???";

// An empty slot gives 0, which is also the index of the slot's first part, so callers cannot tell
// the two apart.
Index_RobotParts Get_EquippedIndex(RobotParts slot) {
  const Property_Robot* worn = Property_User::Get()->Get_EquipRobotParts(slot);
  return worn ? worn->Get_PartsIndex() : 0;
}

}  // namespace

// Flattens the table in tab order, three pictures per tab: five tabs give 15 paths, starting with
// the head's normal, pressed and disabled ones.
std::vector<std::string> Dialog_RobotSetting::Get_KoreanImagePaths() {
  std::vector<std::string> paths;
  for (const TabInfo& tab : kTabs) paths.insert(paths.end(), std::begin(tab.korean), std::end(tab.korean));
  return paths;
}

Dialog_RobotSetting* Dialog_RobotSetting::createLayer(Layer_Orvo* parent) {
  return makeLayer(parent);
}

Dialog_RobotSetting::~Dialog_RobotSetting() = default;

void Dialog_RobotSetting::SettingDialog() {
  // The items are made before the layout is loaded, so Get_SelectedPartsItem finds one for each
  // slot even when setup returns early below.
  for (RobotParts slot : kItemSlots) {
    m_SelectedPartsItems.push_back(std::make_unique<SelectedPartsItem>(slot, Get_EquippedIndex(slot)));
  }
  m_nTouchCount = 0;

  // The blocker goes in before the layout, which therefore lies above it.
  engine::Panel* blocker = Create_TouchBlocker();
  addChild(blocker);
  engine::Node* root = Load_DialogLayout(kLayoutPath);
  if (!root) {
    // No close button: a tap anywhere closes, as the close button would.
    blocker->addTouchEventListener([this](engine::Widget*, engine::TouchEvent event) {
      if (event != engine::TouchEvent::Ended) return;
      // Calling an empty std::function throws, and the screen beneath may have set no hook, hence
      // the test.
      if (m_CloseAction) m_CloseAction();
      removeFromParent();
    });
    // Nothing past this point exists in that case: the tab list stays empty and the preview robot,
    // list view and close button stay null, which is why the other methods test for them.
    return;
  }
  addChild(root);
  m_pLayoutRoot = root;

  engine::Node* setting = Find_DialogWidget<engine::Node>(root, kLayoutPath, "panel_robotsetting");
  // The root stands in for a missing panel, so the lookups below still have a node to search and
  // the preview robot still has a possible parent.
  if (!setting) setting = root;
  engine::Node* preview = Find_DialogWidget<engine::Node>(setting, kLayoutPath, "panel_robotpreview");
  if (preview) m_pPanelRobotImg = Find_DialogWidget<engine::Node>(preview, kLayoutPath, "panel_robotimg");
  engine::Node* select = Find_DialogWidget<engine::Node>(setting, kLayoutPath, "panel_robotpartsselect");

  const bool korean = Table_Text::Get_IsKorean();
  for (const TabInfo& tab : kTabs) {
    engine::Button* button =
        select ? Find_DialogWidget<engine::Button>(select, kLayoutPath, tab.buttonName) : nullptr;
    // A missing button is stored as null rather than skipped, because position i here must match
    // kTabs[i]. Without the null, a missing body tab would make the left arm button list body
    // parts.
    m_TabButtons.push_back(button);
    if (!button) continue;
    // The pictures are loaded only on a Korean device. A failed load is reported, and the button
    // is still wired below.
    if (korean && !button->loadTextures(tab.korean[0], tab.korean[1], tab.korean[2])) {
      Report_AssetProblem(button->imageError());
    }
    button->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEvent event) { Event_ButtonTouch(sender, event); });
  }

  if (engine::Node* partsList = Find_DialogWidget<engine::Node>(setting, kLayoutPath, "panel_partslist")) {
    m_pListView = Find_DialogWidget<engine::ListView>(partsList, kLayoutPath, "listview_partsitem");
  }
  m_pButtonClose = Find_DialogWidget<engine::Button>(setting, kLayoutPath, "button_close");
  if (m_pButtonClose) {
    m_pButtonClose->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEvent event) { Event_ButtonTouch(sender, event); });
  }

  // The preview takes the shared robot skeleton over from the stage select's
  // robot, which gets it back when the stage select dresses a new one.
  m_pPreviewRobot = Object_Robot::create(false);
  m_pPreviewRobot->Set_RobotState(ROBOTSTATE_SETTINGPREVIEW);
  engine::Node* robotParent = m_pPanelRobotImg ? m_pPanelRobotImg : setting;
  // Centred across its parent and 100 up from its origin: in a panel 300 wide the robot stands at
  // (150, 100).
  m_pPreviewRobot->setPosition({robotParent->contentSize().width / 2, 100});
  robotParent->addChild(m_pPreviewRobot);
  // The five setters dress the preview directly. Set_PreviewRobotParts is not needed here, since
  // the items already hold these same indexes.
  m_pPreviewRobot->Set_HeadParts(Get_EquippedIndex(ROBOTPARTS_HEAD));
  m_pPreviewRobot->Set_BodyParts(Get_EquippedIndex(ROBOTPARTS_BODY));
  m_pPreviewRobot->Set_LeftArmParts(Get_EquippedIndex(ROBOTPARTS_F_ARM));
  m_pPreviewRobot->Set_RightArmParts(Get_EquippedIndex(ROBOTPARTS_B_ARM));
  m_pPreviewRobot->Set_LegParts(Get_EquippedIndex(ROBOTPARTS_LEG));
  // Its owner runs it every frame: a robot tapped three times flinches and
  // must find its way back to idling.
  schedule([this](float) { Update_RobotPreview(); }, "Update_RobotPreview");
}

void Dialog_RobotSetting::Update_RobotPreview() {
  if (m_pPreviewRobot) m_pPreviewRobot->Update_Orvo();
}

engine::Button* Dialog_RobotSetting::Get_TabButton(RobotParts slot) const {
  // The bound is the number of stored buttons, not the table's size, so a dialog without a layout
  // returns null instead of reading past an empty vector.
  for (std::size_t i = 0; i < m_TabButtons.size(); ++i) {
    if (kTabs[i].slot == slot) return m_TabButtons[i];
  }
  return nullptr;
}

// Returns a pointer into an item this dialog owns, valid as long as the dialog; a slot missing
// from kItemSlots gives null.
Dialog_RobotSetting::SelectedPartsItem* Dialog_RobotSetting::Get_SelectedPartsItem(RobotParts slot) const {
  for (const auto& item : m_SelectedPartsItems) {
    if (item->Get_RobotParts() == slot) return item.get();
  }
  return nullptr;
}

void Dialog_RobotSetting::Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  Play_SFX(SFX_BUTTON_HIT);
  if (sender == m_pButtonClose) {
    // The hook runs before the removal, because removing the dialog from its parent may destroy it
    // together with the stored function.
    if (m_CloseAction) m_CloseAction();
    removeFromParent();
    return;
  }
  for (std::size_t i = 0; i < m_TabButtons.size(); ++i) {
    if (sender != m_TabButtons[i]) continue;
    if (kTabs[i].slot == ROBOTPARTS_HEAD) {
      // Both the hook and the timeline it returns may be missing; the tab works the same without
      // them.
      engine::Timeline* hint = m_HintTimeline ? m_HintTimeline() : nullptr;
      if (hint) hint->play(200, 299, false);
    }
    for (engine::Button* tab : m_TabButtons) {
      if (tab) tab->setBright(tab != sender);
    }
    Set_PartsList(kTabs[i].slot);
    return;
  }
}

void Dialog_RobotSetting::Set_PartsList(RobotParts slot) {
  // The raw pointers are dropped before the list view removes its entries, so none is left
  // pointing at a removed widget.
  m_PartsItemList.clear();
  if (m_pListView) m_pListView->removeAllItems();
  // Set before the entries are made, because Set_RefreshListItemOption and the entry touches read
  // the slot from here.
  m_eCurrentSlot = slot;
  if (!m_pListView) return;

  const Table_Game* tables = Table_Game::Get();
  engine::Node* model = tables->Get_CsbDataTable()->Get_CsbData(CSBDATA_PARTSINFO);
  const int count = tables->Get_RobotTable()->Get_PartsCount(slot);
  const Property_User* user = Property_User::Get();
  for (Index_RobotParts i = 0; i < count; ++i) {
    // Each row needs its own copy of the template. The cast gives null when the copy is not a
    // widget, and the empty row below then takes its place.
    auto* entry = model ? dynamic_cast<engine::Widget*>(engine::LayoutLoader::clone(model)) : nullptr;
    if (!entry) {
      // The template is reported by the asset check; an empty row keeps the
      // list's indexes right.
      entry = engine::Panel::create({0, 0});
    }
    entry->setCascadeOpacityEnabled(true);
    entry->setCascadeColorEnabled(true);
    m_PartsItemList.push_back(entry);
    m_pListView->pushBackCustomItem(entry);
    // Unowned parts keep their row, so row numbers still equal part indexes, but get no listener
    // and cannot be touched.
    if (user->Get_HasRobotParts(slot, i)) {
      entry->setTouchEnabled(true);
      entry->addTouchEventListener([this](engine::Widget* sender, engine::TouchEvent event) {
        Event_PartsListItemTouch(sender, event);
      });
    } else {
      entry->setTouchEnabled(false);
    }
  }
  // Needs the slot and the finished entry list, so it comes after the loop.
  Set_RefreshListItemOption();

  // The worn part comes from the remembered item, which Set_PreviewRobotParts updates on each
  // equip, so reopening a tab shows the latest choice.
  const SelectedPartsItem* item = Get_SelectedPartsItem(slot);
  const std::size_t entries = m_PartsItemList.size();
  for (std::size_t j = 0; j < entries; ++j) {
    if (item && static_cast<std::size_t>(item->Get_PartsIndex()) == j) {
      m_PartsItemList[j]->setColor(kTintWorn);
      // Spreads the rows evenly over 0 to 100: with 5 entries, row 2 gives 2 / 4 * 100 = 50 and
      // row 4 gives 100. Row 0 is handled apart, since a list of one entry would divide 0 by 0.
      const float percent = j == 0 ? 0.0f : static_cast<float>(j) / static_cast<float>(entries - 1) * 100.0f;
      m_pListView->scrollToPercentVertical(percent, 0.001f, false);
    } else {
      m_PartsItemList[j]->setColor(kTintOther);
    }
  }
}

void Dialog_RobotSetting::Set_RefreshListItemOption() {
  const Table_Robot* robot = Table_Game::Get()->Get_RobotTable();
  const Property_User* user = Property_User::Get();
  const bool korean = Table_Text::Get_IsKorean();
  for (std::size_t i = 0; i < m_PartsItemList.size(); ++i) {
    auto* name = engine::LayoutLoader::findAs<engine::Text>(m_PartsItemList[i], kPartsNameNode);
    // The empty rows that replace a missing template have no name node and are passed over.
    if (!name) continue;
    const auto index = static_cast<Index_RobotParts>(i);
    if (!user->Get_HasRobotParts(m_eCurrentSlot, index)) {
      name->setString(kUnknownPartsName);
      continue;
    }
    const Table_RobotPartsInfo* part = robot->Get_RobotPartsInfo(m_eCurrentSlot, index);
    const std::string english = part ? part->Get_Name() : std::string();
    if (korean) {
      name->setFontFile(Table_Text::kKoreanFont);
      name->setString(Table_Text::Get_PartsNameText(english));
    } else {
      name->setString(english);
    }
  }
}

void Dialog_RobotSetting::Event_PartsListItemTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event == engine::TouchEvent::Began || event == engine::TouchEvent::Moved) {
    ++m_nTouchCount;
    return;
  }
  // The press itself counts as one: a press and 8 moves make 9, still a tap, while a press and 9
  // moves make 10, a scroll. The count is read before it is cleared for the next touch.
  const bool tap = m_nTouchCount < kScrollTouchCount;
  m_nTouchCount = 0;
  if (!tap) return;
  for (std::size_t i = 0; i < m_PartsItemList.size(); ++i) {
    if (m_PartsItemList[i] != sender) continue;
    // Rows were added in part index order, so the row's position is the part index.
    const auto index = static_cast<Index_RobotParts>(i);
    const Property_Robot* owned = Property_User::Get()->Get_InventoryRobotParts(m_eCurrentSlot, index);
    if (!owned) return;  // only owned entries are wired
    if (engine::Node* hint = m_HintNode ? m_HintNode() : nullptr) hint->setVisible(false);
    Play_SFX(SFX_BUTTON_HIT);
    Set_EquipRobotParts(m_eCurrentSlot, index, owned->Get_Level());
    return;
  }
}

void Dialog_RobotSetting::Set_EquipRobotParts(RobotParts slot, Index_RobotParts index, int level) {
  Property_User* user = Property_User::Get();
  // The profile changes first, so that the save below writes the new part.
  user->Set_RobotPartsEquip(slot, index, level);
  // Only a profile read from the store is written back: saving a fresh one
  // would put a new player's progress over the saved one. A failed save is
  // reported by the profile and the game carries on.
  if (user->Get_LoadedInfomation()) user->Save_Data();
  // Retints the existing rows instead of rebuilding the list, which keeps the scroll position.
  for (std::size_t i = 0; i < m_PartsItemList.size(); ++i) {
    m_PartsItemList[i]->setColor(static_cast<Index_RobotParts>(i) == index ? kTintWorn : kTintOther);
  }
  Set_PreviewRobotParts(m_eCurrentSlot, index);
}

void Dialog_RobotSetting::Set_PreviewRobotParts(RobotParts slot, Index_RobotParts index) {
  if (m_pPreviewRobot) {
    // F_ARM dresses the left arm and B_ARM the right, the same pairing as in the tab table and in
    // SettingDialog.
    switch (slot) {
      case ROBOTPARTS_HEAD:
        m_pPreviewRobot->Set_HeadParts(index);
        break;
      case ROBOTPARTS_B_ARM:
        m_pPreviewRobot->Set_RightArmParts(index);
        break;
      case ROBOTPARTS_F_ARM:
        m_pPreviewRobot->Set_LeftArmParts(index);
        break;
      case ROBOTPARTS_BODY:
        m_pPreviewRobot->Set_BodyParts(index);
        break;
      case ROBOTPARTS_LEG:
        m_pPreviewRobot->Set_LegParts(index);
        break;
    }
  }
  // Stands outside the robot test, so the remembered part stays current even when there is no
  // preview robot.
  if (SelectedPartsItem* item = Get_SelectedPartsItem(slot)) {
    const Property_Robot* owned = Property_User::Get()->Get_InventoryRobotParts(slot, index);
    item->Set_PartsIndex(index);
    // A part missing from the inventory is remembered at level 1, the level a new item starts
    // with.
    item->Set_Level(owned ? owned->Get_Level() : 1);
  }
}
