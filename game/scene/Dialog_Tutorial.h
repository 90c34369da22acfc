// One page of the first stage's tutorial, shown over the frozen battle.
//
// The battle objects move the tutorial step forward at the moments the player
// must learn something (the first hint, the first touch, the robot's assembly,
// its first attack, the finisher); the battle scene then opens this dialog for
// the new step. The page is a frame range of the tutorial layout's timeline,
// played looped at half speed so it can be read; the steps that show two
// ideas play an opening range once and then loop a second one. The close
// button appears only once the page has been seen through, and the page keeps
// looping under it. While the dialog is open the battle stands still and
// nothing beneath it can be touched.
#pragma once

#include "base/Dialog_Parent.h"
#include "engine/timeline.h"
#include "engine/widgets.h"
#include "property/Property_Game.h"

class Dialog_Tutorial : public Dialog_Instance<Dialog_Tutorial> {
 public:
  static constexpr engine::Color4 kBackgroundColor{0, 0, 0, 0};
  static constexpr const char* kLayoutPath = "UserNode/tutorial.csb";
  /// The close button's node name (the autoplayer taps it).
  static constexpr const char* kCloseButtonName = "button_tutorialclose";
  /// Timeline frames per game frame while a page plays.
  static constexpr float kPageSpeed = 0.5f;

  /// The frames of a page: `first` is played looped until its last frame,
  /// then `second` (when the page has one) looped; the page can be closed
  /// once the last of them has played through.
  struct Page {
    int firstStart = 0, firstEnd = 0;
    int secondStart = -1, secondEnd = -1;  // -1: the page has one range
    bool Has_Second() const { return secondStart >= 0; }
  };
  /// The page of a step; TUTORIALSTEP_NONE and unknown steps have an empty
  /// page at frame 0 (closable as soon as it starts).
  static Page Get_Page(TutorialStep step);

  /// The page of `step` over `parent` (the battle layer, not owned),
  /// autoreleased; the caller adds it to `parent`.
  static Dialog_Tutorial* createLayer(Layer_Orvo* parent, TutorialStep step);

  /// Builds the page (called by createLayer): a touch-swallowing panel, the
  /// layout at the screen centre with its timeline on the page's frames at
  /// half speed, the hidden close button (Korean picture on a Korean
  /// device), and the page's sound.
  void SettingDialog(TutorialStep step);

  /// Removes the dialog when the page has played through; nothing before.
  void CloseDialog();

  TutorialStep Get_Step() const { return m_eStep; }
  bool Get_Closable() const { return m_bClosable; }
  engine::Button* Get_CloseButton() const { return m_pCloseButton; }
  engine::Timeline* Get_Timeline() const { return m_pTutorialTimeline; }

 private:
  void Set_Closable();

  engine::Node* m_pTutorialNode = nullptr;  // the layout's root; a child of the dialog
  engine::Button* m_pCloseButton = nullptr;
  TutorialStep m_eStep = TUTORIALSTEP_NONE;
  engine::Timeline* m_pTutorialTimeline = nullptr;  // runs on the layout's root
  bool m_bClosable = false;
};
