// The stage select screen, between the act select and the battle. For a story
// act it lists the act's stages three to a row: cleared ones with their
// cleared picture and mark, the next one open, the rest locked and greyed; a
// tap (not a scroll) on an open stage focuses it and start plays it. For the
// survival act the list gives way to the survival panel: the best score and
// the leaderboard or sign-in button, whichever the sign-in state calls for.
//
// Every visit shows the player's level, experience, attack and unlocked
// special attacks, the robot over the act's running city, and announces the
// rewards waiting from the last battle, one dialog at a time: the new skill
// first, then each new part. The first time the player owns a second head, a
// one-time hint points at the robot setting button.
//
// The back key closes whichever robot setting or reward dialog is open (only
// that one) and otherwise returns to the act select; it does nothing while a
// scene-change cover is on screen.
#pragma once

#include <memory>
#include <vector>

#include "base/Scene_Parent.h"
#include "engine/ref.h"
#include "engine/text.h"
#include "engine/timeline.h"
#include "engine/widgets.h"

class Object_CityBackGround;
class Object_Robot;
class Property_Stage;

class Scene_StageSelect : public Scene_Instance<Scene_StageSelect> {
 public:
  static constexpr const char* kLayoutPath = "Scene/StageSelectScene.csb";
  static constexpr const char* kRowLayoutPath = "UserNode/StageWidthListNode.csb";
  static constexpr const char* kStageLayoutPath = "UserNode/StageNode.csb";
  static constexpr const char* kHintLayoutPath = "UserNode/tutorial_custom.csb";
  static constexpr int kSurvivalAct = 4;
  static constexpr int kStagesPerRow = 3;
  /// Where a row's entries sit: the first at kFirstEntryX, each next kEntryStepX on, points.
  static constexpr float kFirstEntryX = 150;
  static constexpr float kEntryStepX = 210;
  /// A touch on an entry with this many began and moved events is a scroll, not a tap.
  static constexpr int kScrollTouchCount = 10;
  /// The city runs behind the robot at this speed.
  static constexpr float kPreviewCitySpeed = 6.0f;
  static constexpr engine::Color3 kTintUnfocused{100, 100, 100};
  static constexpr engine::Color3 kTintFocused{255, 255, 255};
  /// The robot setting hint: its scale, z-order, place and frame ranges.
  static constexpr float kHintScale = 1.01f;
  static constexpr int kHintZOrder = 100;
  /// Scene covers are drawn above everything on the screen, the hint too.
  static constexpr int kCoverZOrder = kHintZOrder + 1;
  static constexpr int kHintShowEnd = 95;
  static constexpr int kHintButtonStart = 100;
  static constexpr int kHintButtonEnd = 199;

  /// One entry of the stage list.
  class StageInfoItem {
   public:
    StageInfoItem(int act, int stage) : m_nActNum(act), m_nStageNum(stage) {}
    int Get_ActNum() const { return m_nActNum; }
    int Get_StageNum() const { return m_nStageNum; }
    bool Get_ClearStage() const { return m_bClear; }
    void Set_ClearStage(bool clear) { m_bClear = clear; }
    /// The first stage after the last cleared one.
    bool Get_NextStage() const { return m_bNext; }
    void Set_NextStage() { m_bNext = true; }
    engine::Widget* Get_StageNode() const { return m_pStageNode; }
    void Set_StageNode(engine::Widget* node) { m_pStageNode = node; }

   private:
    int m_nActNum;
    int m_nStageNum;
    bool m_bClear = false;
    bool m_bNext = false;
    engine::Widget* m_pStageNode = nullptr;  // in the list view
  };

  /// Builds the screen (see the file comment), schedules its per-frame work,
  /// opens its cover, empties the battle state and starts the title music when
  /// none plays. Fails only when the layer cannot be made.
  bool init() override;

  /// All buttons, on a release over them.
  void Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event);
  /// Touches on stage entries: a tap on a cleared or the next stage focuses it.
  void Event_StageListItemTouch(engine::Widget* sender, engine::TouchEvent event);
  /// A released key: the back key (see the file comment); others are ignored.
  void Event_KeyReleased(int keyCode);

  /// Fills the list with the act's stages, three to a row, and scrolls to the focused row.
  void Set_StageList();
  /// Marks one entry from its clear record (or none) and appends the item.
  void Set_StagelistItem(engine::Widget* node, const Property_Stage* record,
                         std::unique_ptr<StageInfoItem> item);
  /// Moves the focus to a cleared or next stage.
  void Set_ListItemFocus(StageInfoItem* item);
  /// Puts the city of the shown act behind the robot.
  void Set_PreviewBackGround();
  /// A new robot in the equipped parts, and the attack of the player's level.
  void Refresh_RobotObject();
  /// Shows the leaderboard button when connected, the sign-in button otherwise.
  void Set_GooglePlayServiceConnect(bool connected);

  void Update_CityBackGround(float seconds);
  void Update_RobotPreview(float seconds);
  /// Opens at most one waiting reward announcement; with none left, plays an
  /// act end left waiting by a quit (its movie); then the one-time hint.
  void Update_GetSkillOrGetPartsDialog(float seconds);
  /// Survival only: follows the host's sign-in state.
  void Update_CheckLogin(float seconds);

  int Get_Act() const { return m_nAct; }
  int Get_Stage() const { return m_nStage; }
  StageInfoItem* Get_FocusItem() const { return m_pFocusItem; }
  const std::vector<std::unique_ptr<StageInfoItem>>& Get_StageItems() const { return m_StageItems; }
  engine::ListView* Get_StageListView() const { return m_pListView; }
  engine::Button* Get_ButtonStart() const { return m_pButtonStart; }
  engine::Button* Get_ButtonBack() const { return m_pButtonBack; }
  engine::Button* Get_ButtonRobotSetting() const { return m_pButtonRobotSetting; }
  engine::Button* Get_ButtonRank() const { return m_pButtonRank; }
  engine::Button* Get_ButtonSignIn() const { return m_pButtonSignIn; }
  engine::Node* Get_SurvivalPanel() const { return m_pSurvivalMode; }
  engine::Node* Get_LayoutRoot() const { return m_pLayoutRoot; }
  Object_CityBackGround* Get_CityBackGround() const { return m_pCityBackGround; }
  Object_Robot* Get_RobotObject() const { return m_pRobotObject; }
  /// The robot setting hint, once it has been added (null before).
  engine::Node* Get_HintOverlay() const { return m_pHintOverlay.get(); }
  engine::Timeline* Get_HintTimeline() const { return m_pHintTimeline.get(); }

 private:
  bool Setting_Layout();
  void Set_UserInfo();
  void Set_SurvivalPanel();
  void Open_RobotSetting();
  /// The robot setting has closed: the robot wears what was equipped, and a
  /// hint that led into the dialog is done.
  void Set_RobotSettingClosed();
  /// The closing cover to `kind`, unless one is already under way.
  void Set_SceneChange(int kind);

  engine::Node* m_pLayoutRoot = nullptr;  // children of this layer, found in its layout
  engine::Node* m_pPanelSystemButton = nullptr;
  engine::Node* m_pPanelUserInfo = nullptr;
  engine::Node* m_pPanelStage = nullptr;
  engine::Node* m_pPanelPreview = nullptr;
  engine::Node* m_pPanelRobotInfo = nullptr;
  engine::Node* m_pSurvivalMode = nullptr;
  engine::Button* m_pButtonStart = nullptr;
  engine::Button* m_pButtonBack = nullptr;
  engine::Button* m_pButtonRobotSetting = nullptr;
  engine::Button* m_pButtonRank = nullptr;
  engine::Button* m_pButtonSignIn = nullptr;
  engine::Text* m_pTextAttack = nullptr;
  engine::ListView* m_pListView = nullptr;

  int m_nAct = 0;
  int m_nStage = 0;
  StageInfoItem* m_pFocusItem = nullptr;  // one of m_StageItems
  std::vector<std::unique_ptr<StageInfoItem>> m_StageItems;
  float m_fTouchCount = 0;

  Object_CityBackGround* m_pCityBackGround = nullptr;  // in "panel_background"
  Object_Robot* m_pRobotObject = nullptr;              // in "panel_robot"
  engine::Ref<engine::Node> m_pHintOverlay;
  engine::Ref<engine::Timeline> m_pHintTimeline;
};
