// The act select screen: the four acts as pages to swipe through. The story
// acts show their name and how far the player has come; an act beyond the
// player's progress is locked (static over a greyed card), and the survival
// act hides behind "???" until the last story act is cleared. Select opens the
// shown act's stage select, or the opening movie the first time act 1 is
// chosen; back returns to the title.
//
// The back key does nothing while a scene-change cover is on screen, so one
// press can never start a second change of scene.
#pragma once

#include <memory>
#include <vector>

#include "base/Scene_Parent.h"
#include "engine/widgets.h"

class Scene_ActSelect : public Scene_Instance<Scene_ActSelect> {
 public:
  static constexpr const char* kLayoutPath = "Scene/ActSelectScene.csb";
  static constexpr const char* kPageLayoutPath = "UserNode/ActNode.csb";
  static constexpr const char* kLockedSurvivalImage = "Image/UI/Background/bg_act4_lock.png";
  /// The survival act, shown last.
  static constexpr int kSurvivalAct = 4;
  /// The open survival page's name is two lines; at this size both sit on
  /// the name's ribbon, where the one-line names of the other acts sit.
  static constexpr float kSurvivalNameFontSize = 38;
  /// Tint of a locked act's card, and of the pages not shown after a turn.
  static constexpr engine::Color3 kLockedTint{150, 150, 150};
  static constexpr engine::Color3 kHiddenPageTint{100, 100, 100};
  static constexpr float kPageTintSeconds = 0.2f;

  /// One page: its widget (a child of the page view) and its act, 1-based.
  class ActInfoPage {
   public:
    ActInfoPage(engine::Widget* layout, int act) : m_pLayout(layout), m_nActNum(act) {}
    engine::Widget* Get_Layout() const { return m_pLayout; }
    int Get_ActNum() const { return m_nActNum; }

   private:
    engine::Widget* m_pLayout;
    int m_nActNum;
  };

  /// Builds the screen: the layout, the pages with the current act's shown,
  /// an opening cover and the back key. Fails only when the layer cannot be made.
  bool init() override;

  /// One page per act of the stage table (see the file comment).
  void Set_ActList();
  /// A page turn: the page shown gives the current act; it tints white, the others grey.
  void Event_PageviewTouch(engine::PageView* pageView);
  /// Back, select and the two arrows (which turn to the page beside the one
  /// shown), on a release over them.
  void Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event);
  /// A released key: the back key goes to the title; others are ignored.
  void Event_KeyReleased(int keyCode);

  int Get_CurrentAct() const { return m_nCurrentAct; }
  /// True when `act` lies beyond the player's progress.
  static bool Get_IsLockedAct(int act);
  const std::vector<std::unique_ptr<ActInfoPage>>& Get_ActPages() const { return m_ActPages; }
  engine::PageView* Get_PageView() const { return m_pPageView; }
  engine::Button* Get_ButtonBack() const { return m_pButtonBack; }
  engine::Button* Get_ButtonSelect() const { return m_pButtonSelect; }
  engine::Button* Get_ArrowLeft() const { return m_pArrowLeft; }
  engine::Button* Get_ArrowRight() const { return m_pArrowRight; }

 private:
  /// Finds and wires the layout's widgets; false when there is no page view.
  bool Setting_Layout();
  /// Fills one act's page.
  void Set_ActPage(engine::Widget* page, int act) const;
  /// Opens the current act (select pressed on an open act).
  void Set_SelectAct();
  /// Shows the arrows that lead somewhere (none before the first page or
  /// after the last) and dims select on a locked act.
  void Set_PageControls();

  engine::Node* m_pLayoutRoot = nullptr;  // children of this layer
  engine::Widget* m_pPanelAct = nullptr;
  engine::Widget* m_pPanelSystemButton = nullptr;
  engine::Button* m_pButtonBack = nullptr;
  engine::Button* m_pButtonSelect = nullptr;
  engine::Button* m_pArrowLeft = nullptr;
  engine::Button* m_pArrowRight = nullptr;
  engine::PageView* m_pPageView = nullptr;
  int m_nCurrentAct = 1;
  std::vector<std::unique_ptr<ActInfoPage>> m_ActPages;
};
