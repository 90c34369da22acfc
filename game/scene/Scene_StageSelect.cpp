// The stage select screen; see Scene_StageSelect.h.
#include "scene/Scene_StageSelect.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Game_AssetReport.h"
#include "base/Game_Host.h"
#include "base/Game_Layout.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/layout.h"
#include "engine/text.h"
#include "object/Object_CityBackGround.h"
#include "object/Object_Robot.h"
#include "property/Property_Game.h"
#include "property/Property_Global.h"
#include "property/Property_Stage.h"
#include "property/Property_User.h"
#include "scene/Dialog_GetParts.h"
#include "scene/Dialog_GetSkill.h"
#include "scene/Dialog_Layout.h"
#include "scene/Dialog_RobotSetting.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Game_Result.h"
#include "scene/Scene_Game.h"
#include "sound/Effect_Sound.h"
#include "sound/Sound_Play.h"
#include "table/Table_Game.h"
#include "table/Table_Level.h"
#include "table/Table_LevelInfo.h"
#include "table/Table_Monster.h"
#include "table/Table_MonsterInfo.h"
#include "table/Table_Stage.h"
#include "table/Table_StageInfo.h"
#include "table/Table_Text.h"

namespace {

// The skill icons of "panel_robotinfo", and which of them each skill level shows.
constexpr const char* kSkillIcons[] = {"rocketpunch_sp", "rocketpunch", "missile_sp",
                                       "missile",        "sword_sp",    "sword"};
// Each row lists the full set for its level rather than additions to the row before. A name used
// here must also stand in kSkillIcons, because Setting_Layout hides the icons through that list
// before any are shown.
struct SkillIcons {
  int skillLevel;
  std::vector<const char*> shown;
};
// Built on the first call and shared from then on. Its rows cover skill levels 1 to 6; for a level
// outside them no row matches and the icons stay hidden.
const std::vector<SkillIcons>& Get_SkillIconTable() {
  static const std::vector<SkillIcons> table = {
      {1, {"rocketpunch"}},
      {2, {"rocketpunch_sp"}},
      {3, {"rocketpunch_sp", "missile"}},
      {4, {"rocketpunch_sp", "missile_sp"}},
      {5, {"rocketpunch_sp", "missile_sp", "sword"}},
      {6, {"rocketpunch_sp", "missile_sp", "sword_sp"}},
  };
  return table;
}

// A null root gives null, so a caller can search a panel the layout may lack and test just the
// result.
template <class Widget>
Widget* Find(const engine::Node* root, const char* name) {
  return root ? engine::LayoutLoader::findAs<Widget>(root, name) : nullptr;
}

// Does nothing when the root is null or holds no such node, so optional parts of a layout need no
// check at the call.
void Set_Visible(const engine::Node* root, const char* name, bool visible) {
  if (engine::Node* node = root ? engine::LayoutLoader::find(root, name) : nullptr) node->setVisible(visible);
}

// A missing image widget is passed over. A picture that fails to load is reported and the screen
// carries on without it.
void Load_Image(engine::ImageView* image, const std::string& path) {
  if (image && !image->loadTexture(path)) Report_AssetProblem(image->imageError());
}

}  // namespace

// The steps build on each other: the layout yields the widgets, then the act and stage are
// settled, and only then can the list, city and robot be filled in. A layout that cannot be used
// does not make this fail; the later steps test their widgets for null.
bool Scene_StageSelect::init() {
  if (!Scene_Parent::init()) return false;
  Property_User* user = Property_User::Get();
  Property_Global* global = Property_Global::Get();
  const int selectedAct = global->Get_SelectedAct();
  const bool survival = selectedAct == kSurvivalAct;
  // Has to be set before Set_PreviewBackGround, which reads this flag to decide which act's city
  // to show.
  user->Set_SurvaivalMode(survival);
  m_nAct = 0;
  m_nStage = 0;
  m_pFocusItem = nullptr;
  m_fTouchCount = 0;

  if (!Setting_Layout()) {
    // Without its buttons a tap anywhere goes back, so a broken install never
    // leaves the player stuck here.
    engine::Panel* blocker = Create_TouchBlocker();
    // Set_SceneChange refuses while a cover is up, so repeated taps on the blocker start one
    // change of scene at most.
    blocker->addTouchEventListener([this](engine::Widget*, engine::TouchEvent event) {
      if (event == engine::TouchEvent::Ended) Set_SceneChange(SCENE_KIND_ACTSELECT);
    });
    addChild(blocker);
  }
  Set_UserInfo();

  if (!survival) {
    Game_Layout row = Load_LayoutOrStandIn(kRowLayoutPath);
    auto* model = Find<engine::Widget>(row.node, "panel_stagewidthlist");
    if (!model) Report_MissingWidget(kRowLayoutPath, "panel_stagewidthlist");
    // The model must be in place before Set_StageList runs, since that appends its rows as default
    // items of the list.
    if (m_pListView && model) m_pListView->setItemModel(model);
    m_nAct = selectedAct;
    m_nStage = global->Get_SelectedStage();
    m_fTouchCount = 0;
    if (m_pListView && model) Set_StageList();
  } else {
    // Survival borrows a random story act: lrand48() % 3 is 0 to 2, so the act is 1 to 3. The
    // start button later stores this number as the selected act, replacing kSurvivalAct; the
    // profile's survival flag set above is what still tells the modes apart.
    m_nAct = static_cast<int>(lrand48() % 3) + 1;
    m_nStage = 1;
    if (m_pListView) m_pListView->setVisible(false);
  }

  Set_PreviewBackGround();
  Refresh_RobotObject();
  if (survival) {
    Set_SurvivalPanel();
    schedule([this](float seconds) { Update_CheckLogin(seconds); }, "Update_CheckLogin");
  } else if (m_pSurvivalMode) {
    m_pSurvivalMode->setVisible(false);
  }

  schedule([this](float seconds) { Update_CityBackGround(seconds); }, "Update_CityBackGround");
  schedule([this](float seconds) { Update_RobotPreview(seconds); }, "Update_RobotPreview");
  schedule([this](float seconds) { Update_GetSkillOrGetPartsDialog(seconds); },
           "Update_GetSkillOrGetPartsDialog");

  // At kCoverZOrder, 101, the cover lies above the hint at 100, which may be added later while
  // this scene runs.
  addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_OPEN), kCoverZOrder);
  Property_Game::Clear();
  if (Effect_Sound::INDEX_NOWPLAYMUSIC == 0) {
    if (Effect_Sound* sound = Effect_Sound::Get()) sound->PlayMusic(MUSIC_TITLE, true);
  }
  auto* keys = engine::KeyListener::create();
  keys->onReleased = [this](int keyCode) { Event_KeyReleased(keyCode); };
  // The handler captures this scene, so the listener is registered together with it and must not
  // outlive it.
  engine::Director::instance().events().addKeyListener(keys, this);
  return true;
}

// Finds the widgets and hooks up the buttons. Only a missing layout or back button makes it return
// false; other missing widgets leave null pointers, which the code using them has to test.
bool Scene_StageSelect::Setting_Layout() {
  m_pLayoutRoot = Load_DialogLayout(kLayoutPath);
  if (!m_pLayoutRoot) return false;
  addChild(m_pLayoutRoot);
  const auto panel = [this](const char* name) {
    engine::Node* node = engine::LayoutLoader::find(m_pLayoutRoot, name);
    if (!node) Report_MissingWidget(kLayoutPath, name);
    return node;
  };
  m_pPanelSystemButton = panel("panel_systembutton");
  m_pPanelUserInfo = panel("panel_userinfo");
  m_pPanelStage = panel("panel_stage");
  m_pPanelPreview = panel("panel_preview");
  m_pSurvivalMode = panel("node_survival_mode");
  if (m_pPanelPreview) m_pPanelRobotInfo = engine::LayoutLoader::find(m_pPanelPreview, "panel_robotinfo");
  // Set_UserInfo only switches icons on, so all of them are hidden here first. Run the other way
  // round, this would blank the icons of the player's level.
  for (const char* icon : kSkillIcons) Set_Visible(m_pPanelRobotInfo, icon, false);

  const auto onButton = [this](engine::Widget* sender, engine::TouchEvent event) {
    Event_ButtonTouch(sender, event);
  };
  // A null parent gives a null button, so a missing panel also leaves its buttons null instead of
  // failing here.
  const auto button = [&](engine::Node* parent, const char* name) -> engine::Button* {
    if (!parent) return nullptr;
    auto* found = Find_DialogWidget<engine::Button>(parent, kLayoutPath, name);
    if (found) found->addTouchEventListener(onButton);
    return found;
  };
  m_pTextAttack = Find<engine::Text>(m_pPanelRobotInfo, "text_attack");
  m_pButtonStart = button(m_pPanelSystemButton, "button_start");
  m_pButtonBack = button(m_pPanelSystemButton, "button_back");
  m_pButtonRobotSetting = button(m_pPanelRobotInfo, "button_robotsetting");
  if (m_pPanelStage) {
    m_pListView = Find_DialogWidget<engine::ListView>(m_pPanelStage, kLayoutPath, "listview_stage");
  }
  // The back button is the one widget that decides the result: without it init lays the tap
  // blocker over whatever was loaded.
  return m_pButtonBack != nullptr;
}

void Scene_StageSelect::Set_UserInfo() {
  const Property_User* user = Property_User::Get();
  const Table_Level* levels = Table_Game::Get()->Get_LevelTable();
  const Table_LevelInfo* level = levels->Get_Levelinfo(user->Get_Level());
  const bool top = user->Get_Level() >= levels->Get_MaxLevel();
  if (auto* number = Find<engine::Text>(m_pPanelUserInfo, "LV_number")) {
    number->setString(top ? "MAX" : std::to_string(user->Get_Level()));
  }
  // Looked up among the root's direct children, unlike the searches through LayoutLoader, and the
  // cast gives null if the node is not a loading bar.
  auto* exp = m_pLayoutRoot
                  ? dynamic_cast<engine::LoadingBar*>(m_pLayoutRoot->getChildByName("loadingbar_exp"))
                  : nullptr;
  if (exp && level) {
    const float required = static_cast<float>(level->Get_ReqExp());
    // With 50 of 200 experience the bar stands at 25 percent. The top level and a requirement of
    // zero both show a full bar, which also keeps the division away from zero.
    exp->setPercent(top || required <= 0 ? 100.0f : static_cast<float>(user->Get_Exp()) / required * 100.0f);
  }
  // A level without a table row counts as skill level 1, so the plain "rocketpunch" icon is shown.
  const int skillLevel = level ? level->Get_SkillLevel() : 1;
  for (const SkillIcons& row : Get_SkillIconTable()) {
    if (row.skillLevel != skillLevel) continue;
    for (const char* icon : row.shown) Set_Visible(m_pPanelRobotInfo, icon, true);
  }
}

// Called for survival only, so in a story act the rank and sign-in buttons stay null and no sender
// in Event_ButtonTouch matches them.
void Scene_StageSelect::Set_SurvivalPanel() {
  if (!m_pSurvivalMode) return;
  m_pSurvivalMode->setVisible(true);
  const auto onButton = [this](engine::Widget* sender, engine::TouchEvent event) {
    Event_ButtonTouch(sender, event);
  };
  m_pButtonRank = Find_DialogWidget<engine::Button>(m_pSurvivalMode, kLayoutPath, "bt_rank_for_survival");
  m_pButtonSignIn = Find_DialogWidget<engine::Button>(m_pSurvivalMode, kLayoutPath, "bt_rank_for_signin");
  for (engine::Button* button : {m_pButtonRank, m_pButtonSignIn}) {
    if (button) button->addTouchEventListener(onButton);
  }
  if (auto* title = Find<engine::Text>(m_pSurvivalMode, "txt_survival_mode")) {
    title->setString(Table_Text::Get_Text(title, C_R_TEXT_SURVIVALMODE));
  }
  // The space in this name is part of the key and has to match the layout's node name exactly.
  if (auto* best = Find<engine::Text>(m_pSurvivalMode, "txt_best record")) {
    best->setString(Table_Text::Get_Text(best, C_R_TEXT_BESTRECORD));
  }
  if (auto* record = Find<engine::Text>(m_pSurvivalMode, "txt_record")) {
    record->setString(std::to_string(Property_User::Get()->Get_SurvivalScore()));
  }
  // Comes after the two buttons are found, as it switches their visibility. It uses the state held
  // in the profile until Update_CheckLogin first asks the host.
  Set_GooglePlayServiceConnect(Property_User::Get()->Get_SignInGoogle());
}

// Needs a list view with its item model set, which init checks before calling. Stages must be
// handled in ascending order, because Set_StagelistItem judges each one by the item appended just
// before it.
void Scene_StageSelect::Set_StageList() {
  const Table_Stage* stages = Table_Game::Get()->Get_StageTable();
  const Table_Monster* monsters = Table_Game::Get()->Get_MonsterTable();
  const Property_User* user = Property_User::Get();
  const int count = stages->Get_MaxStageOfAct(m_nAct);
  int rows = 0;
  int focusedRow = 1;
  float x = kFirstEntryX;
  engine::Node* row = nullptr;
  for (int stage = 1; stage <= count; ++stage) {
    // Opens a new row at stages 1, 4, 7 and so on: for stage 4, (4 - 1) % 3 is 0, while stages 5
    // and 6 join the same row.
    if ((stage - 1) % kStagesPerRow == 0) {
      m_pListView->pushBackDefaultItem();
      row = m_pListView->item(m_pListView->itemCount() - 1);
      ++rows;
      x = kFirstEntryX;
    }
    auto item = std::make_unique<StageInfoItem>(m_nAct, stage);
    Game_Layout layout = Load_LayoutOrStandIn(kStageLayoutPath);
    auto* entry = Find<engine::Widget>(layout.node, "panel_stage");
    if (!entry) {
      Report_MissingWidget(kStageLayoutPath, "panel_stage");
      // A plain panel takes the place of a missing entry, so the stage can still be touched,
      // tinted and focused.
      entry = engine::Panel::create({180, 180});
      entry->setAnchorPoint({0.5f, 0.5f});
    }
    engine::Ref<engine::Widget> hold(entry);  // while it moves from the file's root into the row
    entry->removeFromParent();
    entry->runAction(layout.timeline);
    layout.timeline->play(0, layout.timeline->lastFrame(), true);
    entry->setTouchEnabled(true);
    entry->addTouchEventListener([this](engine::Widget* sender, engine::TouchEvent event) {
      Event_StageListItemTouch(sender, event);
    });
    if (row) {
      // Entries of a row sit at x = 150, 360 and 570, at half the row's height.
      entry->setPosition({x, row->contentSize().height / 2});
      row->addChild(entry);
    }
    x += kEntryStepX;

    const Table_StageInfo* info = stages->Get_TableStageInfo(m_nAct, stage);
    const std::vector<int> stageMonsters = info ? info->Get_MonsterIndexVector() : std::vector<int>{};
    // The last monster in the stage's list supplies the pictures. With no stage info or an empty
    // list this is null, and the entry keeps the pictures from its layout.
    const Table_MonsterInfo* monster =
        stageMonsters.empty() ? nullptr : monsters->Get_MonsterInfo(stageMonsters.back());
    const Property_Stage* record = user->Get_ClearStage(m_nAct, stage);
    // Hands the item over to m_StageItems, so the local pointer is empty afterwards.
    Set_StagelistItem(entry, record, std::move(item));

    auto* thumb = Find<engine::ImageView>(entry, "img_monster");
    auto* clearThumb = Find<engine::ImageView>(entry, "img_monster_clear");
    if (monster) {
      Load_Image(thumb, monster->Get_ImageThumbPath());
      Load_Image(clearThumb, monster->Get_ImageClearThumbPath());
    }
    const bool cleared = record && record->Get_Clear();
    if (clearThumb) clearThumb->setVisible(cleared);
    Set_Visible(entry, "img_cleartext", cleared);
    // The stage's number on its badge, for a list that reads at a glance.
    if (auto* number = Find<engine::Text>(entry, "text_stagenum")) number->setString(std::to_string(stage));
    // By now Set_StagelistItem has lowered m_nStage to the act's last stage if it lay beyond it,
    // so the comparison finds a row in that case too.
    if (stage == m_nStage) focusedRow = rows;
  }
  m_pListView->refreshView();
  // The share of rows above the focused one: with 4 rows and the focus in row 2 it is 1 / 4, or 25
  // percent. The last row scrolls to the very end, and so does an empty list, which avoids
  // dividing by zero.
  const float percent = rows == 0 || focusedRow >= rows
                            ? 100.0f
                            : static_cast<float>(focusedRow - 1) / static_cast<float>(rows) * 100.0f;
  m_pListView->scrollToPercentVertical(percent, 0.001f, false);
}

// With records for stages 1 to 3, stage 4 becomes the next one since the item before it is
// cleared, and stage 5 stays locked since stage 4 is not. An act's first stage has no item before
// it, so without a record it is unlocked only by holding the focus.
void Scene_StageSelect::Set_StagelistItem(engine::Widget* node, const Property_Stage* record,
                                          std::unique_ptr<StageInfoItem> item) {
  engine::Node* lock = engine::LayoutLoader::find(node, "bg_stagelocknode");
  if (record) {
    if (lock) lock->setVisible(false);
    item->Set_ClearStage(true);
  } else if (!m_StageItems.empty() && m_StageItems.back()->Get_ClearStage()) {
    if (lock) lock->setVisible(false);
    item->Set_ClearStage(false);
    item->Set_NextStage();
  } else {
    item->Set_ClearStage(false);
  }
  // After an act's last stage the profile's next stage lies one beyond it.
  m_nStage = std::min(m_nStage, Table_Game::Get()->Get_StageTable()->Get_MaxStageOfAct(m_nAct));
  // In an act of 10 stages a stored stage of 11 has just become 10, so the last entry takes the
  // focus and every act with stages has one entry able to match.
  if (item->Get_StageNum() == m_nStage) {
    if (lock) lock->setVisible(false);
    m_pFocusItem = item.get();
  } else {
    // Applies to open entries as well as locked ones: full colour marks the focus, while the lock
    // picture tells whether a stage can be played.
    node->setColor(kTintUnfocused);
  }
  // Event_StageListItemTouch recognises an entry by this pointer. The item does not own the node;
  // the list view holds it.
  item->Set_StageNode(node);
  // Appended last, so that back() above still means the previous stage. Growth of the vector moves
  // the owning pointers and not the items, so m_pFocusItem stays valid.
  m_StageItems.push_back(std::move(item));
}

// Expects a cleared or next stage, which Event_StageListItemTouch makes sure of. The act and stage
// taken here are what the start button plays, and they are taken over before the test below.
void Scene_StageSelect::Set_ListItemFocus(StageInfoItem* item) {
  m_nAct = item->Get_ActNum();
  m_nStage = item->Get_StageNum();
  if (item == m_pFocusItem || !(item->Get_ClearStage() || item->Get_NextStage())) return;
  if (m_pFocusItem) {
    m_pFocusItem->Get_StageNode()->setColor(kTintUnfocused);
    // Back to its own picture: the cleared one only once the stage is won (the
    // stage left may be the next one, still to play).
    Set_Visible(m_pFocusItem->Get_StageNode(), "img_monster_clear", m_pFocusItem->Get_ClearStage());
  }
  // Replaced only after the old entry has been tinted and given its picture back, as both steps
  // reach it through this pointer.
  m_pFocusItem = item;
  item->Get_StageNode()->setColor(kTintFocused);
  // A focused entry shows its ordinary picture even when the stage is cleared; the cleared one
  // returns when the focus moves on.
  Set_Visible(item->Get_StageNode(), "img_monster_clear", false);
}

// One counter serves all entries: it grows while a touch lasts, and the event that ends the touch
// decides between tap and scroll.
void Scene_StageSelect::Event_StageListItemTouch(engine::Widget* sender, engine::TouchEvent event) {
  // A cover takes the touch away (a cancel): under it nothing is picked.
  if (Dialog_SceneChange::Get()) {
    // Cleared here too, or the events counted before the cover came would be added to the next
    // touch.
    m_fTouchCount = 0;
    return;
  }
  if (event == engine::TouchEvent::Began || event == engine::TouchEvent::Moved) {
    m_fTouchCount += 1;
    return;
  }
  // A began event with 8 moves counts 9 and is a tap; with 9 moves it reaches kScrollTouchCount
  // and is taken as a scroll.
  if (m_fTouchCount < kScrollTouchCount) {
    for (const auto& item : m_StageItems) {
      if (item->Get_StageNode() != sender) continue;
      // A locked stage gives neither sound nor focus.
      if (item->Get_ClearStage() || item->Get_NextStage()) {
        Play_SFX(SFX_BUTTON_HIT);
        Set_ListItemFocus(item.get());
      }
      break;
    }
  }
  m_fTouchCount = 0;
}

// The sound comes before the choice of button, so a press is heard even when a cover then keeps it
// from changing the scene.
void Scene_StageSelect::Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event) {
  if (event != engine::TouchEvent::Ended) return;
  Play_SFX(SFX_BUTTON_HIT);
  if (sender == m_pButtonStart) {
    // Tested before anything is written, so a late press cannot alter the selected stage of a
    // change already running.
    if (Dialog_SceneChange::Get()) return;  // a change of scene is already under way
    // A battle that still exists is taken down before a new one is asked for.
    if (Scene_Game* battle = Scene_Game::Get()) battle->removeFromParent(true);
    Property_Global::Get()->Set_SelectedAct(m_nAct);
    Property_Global::Get()->Set_SelectedStage(m_nStage);
    Set_SceneChange(SCENE_KIND_GAME);
  } else if (sender == m_pButtonBack) {
    Set_SceneChange(SCENE_KIND_ACTSELECT);
  } else if (sender == m_pButtonRobotSetting) {
    Open_RobotSetting();
  } else if (sender == m_pButtonRank) {
    Game_Host::Set_ViewLeaderBoard();
  } else if (sender == m_pButtonSignIn) {
    Game_Host::Set_SignIn();
  }
}

void Scene_StageSelect::Open_RobotSetting() {
  if (Dialog_RobotSetting::Get()) return;  // one is open already
  // Moves the hint on from its showing frames, 0 to 95, to its button frames, 100 to 199.
  // Set_RobotSettingClosed relies on this jump to tell that the hint was followed.
  if (m_pHintTimeline) m_pHintTimeline->play(kHintButtonStart, kHintButtonEnd, false);
  Dialog_RobotSetting* dialog = Dialog_RobotSetting::createLayer(this);
  if (!dialog) return;
  // The back key does not go through this action; Event_KeyReleased calls Set_RobotSettingClosed
  // itself.
  dialog->Set_CloseAction([this] { Set_RobotSettingClosed(); });
  // Passed as functions, so the dialog sees the hint as it is at the time of asking, null if none
  // has been added.
  dialog->Set_HintOverlay([this] { return m_pHintOverlay.get(); }, [this] { return m_pHintTimeline.get(); });
  addChild(dialog);
}

// A hint resting at frame 95 or earlier has not been followed and stays visible; from frame 100 on
// it has done its work.
void Scene_StageSelect::Set_RobotSettingClosed() {
  Refresh_RobotObject();
  // The hint has led the player into the robot setting; left over the stage
  // select it would point at a dialog that is gone.
  if (m_pHintOverlay && m_pHintTimeline && m_pHintTimeline->currentFrame() >= kHintButtonStart) {
    m_pHintOverlay->setVisible(false);
  }
}

// The single way out of this scene: start, back button, back key, blocker and act end all pass
// through it, so the test for a cover holds for each. The number must be a SCENE_KIND value, as it
// is cast unchecked.
void Scene_StageSelect::Set_SceneChange(int kind) {
  if (Dialog_SceneChange::Get()) return;
  addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_CLOSE, static_cast<SCENE_KIND>(kind)),
           kCoverZOrder);
}

void Scene_StageSelect::Set_PreviewBackGround() {
  // In survival the selected act is 4, which has no city here, so the act drawn at random in init
  // is used instead.
  const int act =
      Property_User::Get()->Get_SurvivalMode() ? m_nAct : Property_Global::Get()->Get_SelectedAct();
  // Turns acts 1 to 3 into city indexes 0 to 2. An act outside that range takes the nearest city:
  // 0 gives index 0 and 4 gives index 2.
  Property_Game::Get()->Set_IndexCity(static_cast<Index_City>(std::clamp(act, 1, 3) - 1));
  m_pCityBackGround = Object_CityBackGround::create();
  engine::Node* background =
      m_pPanelPreview ? engine::LayoutLoader::find(m_pPanelPreview, "panel_background") : nullptr;
  (background ? background : static_cast<engine::Node*>(this))->addChild(m_pCityBackGround);
}

void Scene_StageSelect::Refresh_RobotObject() {
  // The old robot goes before the new one is made, so two never stand in the panel. Its pointer is
  // replaced on the next line and must not be used in between.
  if (m_pRobotObject) m_pRobotObject->removeFromParent();
  m_pRobotObject = Object_Robot::create(false);
  engine::Node* place =
      m_pPanelPreview ? engine::LayoutLoader::find(m_pPanelPreview, "panel_robot") : nullptr;
  if (place) {
    // Centred at the panel's bottom edge.
    m_pRobotObject->setPosition({place->contentSize().width / 2, 0});
    place->addChild(m_pRobotObject);
  } else {
    m_pRobotObject->setPosition({360, 640});
    addChild(m_pRobotObject);
  }
  if (m_pTextAttack) {
    const Table_LevelInfo* level =
        Table_Game::Get()->Get_LevelTable()->Get_Levelinfo(Property_User::Get()->Get_Level());
    // Shows 0 when the level has no table row.
    m_pTextAttack->setString(std::to_string(level ? level->Get_Attack() : 0));
  }
}

void Scene_StageSelect::Set_GooglePlayServiceConnect(bool connected) {
  if (m_pButtonSignIn) m_pButtonSignIn->setVisible(!connected);
  if (m_pButtonRank) m_pButtonRank->setVisible(connected);
}

void Scene_StageSelect::Update_CityBackGround(float) {
  Property_Game* game = Property_Game::Get();
  // Checked every frame, so a speed set elsewhere in the shared battle state lasts no longer than
  // until the next update.
  if (game->Get_CityVelocity() != kPreviewCitySpeed) game->Set_CityVelocity(kPreviewCitySpeed);
  if (m_pCityBackGround) m_pCityBackGround->Update_Orvo();
}

void Scene_StageSelect::Update_RobotPreview(float) {
  if (m_pRobotObject) m_pRobotObject->Update_Orvo();
}

// Runs every frame and works down a fixed order: new skill, new parts, waiting act end, hint. Each
// step waits until the dialogs before it have closed.
void Scene_StageSelect::Update_GetSkillOrGetPartsDialog(float) {
  // Announcements wait while a cover is on screen (they would be drawn over
  // the shutters) and while the robot setting is open (it would be buried).
  if (Dialog_SceneChange::Get() || Dialog_RobotSetting::Get()) return;
  Property_User* user = Property_User::Get();
  if (!Dialog_GetSkill::Get()) {
    if (user->Get_GetNewSkill()) {
      if (Dialog_GetSkill* dialog = Dialog_GetSkill::createLayer(this)) addChild(dialog);
      // Cleared even when the dialog could not be made; otherwise the same announcement would be
      // tried again every frame.
      user->Set_GetSkill(false);
    } else if (!Dialog_GetParts::Get()) {
      if (const Table_GiftPartsInfo* gift = user->Get_GetPartsInfo()) {
        if (Dialog_GetParts* dialog = Dialog_GetParts::createLayer(this, gift)) addChild(dialog);
      }
    }
  }
  // An act's end left waiting by a quit after its last stage was won: once
  // the win's rewards are announced, its movie plays as it would have then.
  if (!Dialog_GetSkill::Get() && !Dialog_GetParts::Get() && user->Get_PendingActEnd() != 0) {
    // The cover test at the top has already passed in this call, so Set_SceneChange does not
    // refuse the scene taken here. Returning straight after keeps the hint from appearing under
    // the closing cover.
    Set_SceneChange(Set_TakePendingActEnd(SCENE_KIND_ACTSELECT));
    return;
  }
  // Index 1 is the second head, counting from 0. The hint also waits for an open parts dialog to
  // close.
  if (!user->Get_IsTutorialParts() && !Dialog_GetParts::Get() &&
      user->Get_InventoryRobotParts(ROBOTPARTS_HEAD, 1)) {
    Game_Layout hint = Load_LayoutOrStandIn(kHintLayoutPath);
    // Held by reference, because Open_RobotSetting and Set_RobotSettingClosed use the overlay and
    // its timeline long after this call.
    m_pHintOverlay = hint.node;
    m_pHintTimeline = hint.timeline;
    hint.node->setScale(kHintScale);
    hint.node->setLocalZOrder(kHintZOrder);
    hint.node->setPosition({360, 640});
    hint.node->runAction(hint.timeline);
    hint.timeline->play(0, kHintShowEnd, false);
    addChild(hint.node, kHintZOrder);
    // Set once the hint is on screen, so the condition above fails from the next frame on.
    user->Set_TutorialParts(true);
  }
}

void Scene_StageSelect::Update_CheckLogin(float) {
  Property_User* user = Property_User::Get();
  // The host is asked every frame, so the two buttons swap as soon as a sign-in succeeds or is
  // lost.
  user->Set_SignIn_Google(Game_Host::Get_SignInSucceeded());
  Set_GooglePlayServiceConnect(user->Get_SignInGoogle());
}

void Scene_StageSelect::Event_KeyReleased(int keyCode) {
  if (keyCode != engine::kKeyBack) return;
  if (Dialog_SceneChange::Get()) return;  // a cover is opening or already closing
  Play_SFX(SFX_BUTTON_HIT);
  // Only the dialog on top closes, so one press never takes two screens away.
  const std::vector<engine::Node*> drawn = sortedChildren();
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    engine::Node* child = *it;
    if (child == Dialog_RobotSetting::Get()) {
      // This path removes the dialog directly, so the robot and hint are brought up to date here.
      Set_RobotSettingClosed();
      child->removeFromParent();
      return;
    }
    if (child == Dialog_GetSkill::Get() || child == Dialog_GetParts::Get()) {
      child->removeFromParent();
      return;
    }
  }
  // Reached when none of the three dialogs is open.
  Set_SceneChange(SCENE_KIND_ACTSELECT);
}
