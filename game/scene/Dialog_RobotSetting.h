// The dialog in which the player dresses the robot, over the stage select.
// Five tabs choose a slot (head, body, left arm, right arm, legs); the list
// then shows every part of that slot, owned ones by name and the rest as
// "???". Touching an owned part equips it in the profile at once and shows it
// on the preview robot; only that slot changes. A loaded profile is saved at
// once, so the choice outlasts the app however the dialog closes (its close
// button, the back key of the screen beneath, the app being ended).
//
// The screen beneath is told what happened through the hooks it sets: the
// close action (the stage select dresses its own robot again) and the
// one-time robot setting hint, which the head tab moves on and the first
// equipped part hides. Without hooks the dialog just closes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Dialog_Parent.h"
#include "engine/node.h"
#include "engine/timeline.h"
#include "engine/widgets.h"
#include "table/Table_Types.h"

class Object_Robot;

class Dialog_RobotSetting : public Dialog_Instance<Dialog_RobotSetting> {
 public:
  static constexpr engine::Color4 kBackgroundColor{0, 0, 0, 100};
  static constexpr const char* kLayoutPath = "Dialog/RobotSettingDialog.csb";
  /// Part entry tints: the worn part is white, the others dimmed.
  static constexpr engine::Color3 kTintWorn{255, 255, 255};
  static constexpr engine::Color3 kTintOther{100, 100, 100};
  /// Touch events on one entry from which on a touch is a scroll, not a tap.
  static constexpr int kScrollTouchCount = 10;

  /// The part a slot shows: fixed slot, the part index and its level.
  class SelectedPartsItem {
   public:
    SelectedPartsItem(RobotParts parts, Index_RobotParts index)
        : m_eRobotParts(parts), m_nPartsIndex(index) {}
    RobotParts Get_RobotParts() const { return m_eRobotParts; }
    Index_RobotParts Get_PartsIndex() const { return m_nPartsIndex; }
    void Set_PartsIndex(Index_RobotParts index) { m_nPartsIndex = index; }
    int Get_Level() const { return m_nLevel; }
    void Set_Level(int level) { m_nLevel = level; }

   private:
    RobotParts m_eRobotParts;
    Index_RobotParts m_nPartsIndex;
    int m_nLevel = 1;
  };

  /// The dialog over `parent` (not owned), autoreleased; the caller adds it.
  static Dialog_RobotSetting* createLayer(Layer_Orvo* parent);

  /// Builds the dialog (called by createLayer): a touch-swallowing panel, the
  /// layout, the tabs (Korean pictures on a Korean device) and close button
  /// wired, the preview robot dressed from the profile and run every frame,
  /// one item per slot.
  /// The list stays empty until a tab is chosen.
  void SettingDialog();

  // --- what the screen beneath sets (each may stay empty) ---
  /// Runs when the close button closes the dialog, before it is removed.
  void Set_CloseAction(std::function<void()> action) { m_CloseAction = std::move(action); }
  /// The robot setting hint on the screen beneath, and its timeline: the head
  /// tab plays its frames 200..299 once, an equipped part hides it. Both are
  /// looked up through the function each time, so a hint that is gone is null.
  void Set_HintOverlay(std::function<engine::Node*()> node, std::function<engine::Timeline*()> timeline) {
    m_HintNode = std::move(node);
    m_HintTimeline = std::move(timeline);
  }

  // --- events ---
  /// Tabs and close, on a release: the button sound, then the tab's slot is
  /// listed (its tab dimmed, the others bright) or the dialog closes.
  void Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event);
  /// Owned part entries: presses and moves count; a release after fewer than
  /// kScrollTouchCount of them equips the entry. The count restarts each time.
  void Event_PartsListItemTouch(engine::Widget* sender, engine::TouchEvent event);

  /// Per frame: runs the preview robot.
  void Update_RobotPreview();

  // --- operations ---
  /// Lists every part of `slot`, the worn one white and scrolled to.
  void Set_PartsList(RobotParts slot);
  /// Writes each entry's name in the device language, "???" for unowned parts.
  void Set_RefreshListItemOption();
  /// Equips the part in the profile (only that slot changes) and saves a
  /// loaded profile, tints the entries and dresses the preview robot.
  void Set_EquipRobotParts(RobotParts slot, Index_RobotParts index, int level);
  /// Dresses the preview robot's slot and remembers the part for that slot.
  void Set_PreviewRobotParts(RobotParts slot, Index_RobotParts index);

  // --- for the screen beneath and tests ---
  /// The slot listed, or ROBOTPARTS_HEAD (0) before any tab was chosen.
  RobotParts Get_CurrentSlot() const { return m_eCurrentSlot; }
  /// The entries of the listed slot, in part index order.
  const std::vector<engine::Widget*>& Get_PartsItemList() const { return m_PartsItemList; }
  /// The tab buttons: head, body, left arm, right arm, legs (null when missing).
  const std::vector<engine::Button*>& Get_TabButtons() const { return m_TabButtons; }
  /// The tab of a slot, or null.
  engine::Button* Get_TabButton(RobotParts slot) const;
  engine::Button* Get_CloseButton() const { return m_pButtonClose; }
  engine::ListView* Get_PartsListView() const { return m_pListView; }
  Object_Robot* Get_PreviewRobot() const { return m_pPreviewRobot; }
  /// The item of a slot (never null for slots 0..4).
  SelectedPartsItem* Get_SelectedPartsItem(RobotParts slot) const;

  /// The Korean tab pictures the dialog swaps in, which no layout names (for
  /// the asset check).
  static std::vector<std::string> Get_KoreanImagePaths();

  ~Dialog_RobotSetting() override;

 private:
  engine::Node* m_pLayoutRoot = nullptr;  // child of this layer
  engine::Node* m_pPanelRobotImg = nullptr;
  engine::ListView* m_pListView = nullptr;
  engine::Button* m_pButtonClose = nullptr;
  std::vector<engine::Button*> m_TabButtons;  // table order; null for a missing one
  Object_Robot* m_pPreviewRobot = nullptr;    // child of the robot picture panel
  RobotParts m_eCurrentSlot = ROBOTPARTS_HEAD;
  std::vector<engine::Widget*> m_PartsItemList;  // children of the list view
  std::vector<std::unique_ptr<SelectedPartsItem>> m_SelectedPartsItems;
  int m_nTouchCount = 0;
  std::function<void()> m_CloseAction;
  std::function<engine::Node*()> m_HintNode;
  std::function<engine::Timeline*()> m_HintTimeline;
};
