// A yes/no question over a scene: the battle's tutorial question, the pause
// scene's "are you sure?" before leaving a battle. "No" closes it; the caller
// wires its own action to "yes".
//
// More than one can be open at once (the pause scene's question over the
// battle's), so each owner keeps the dialog it made, in an engine::Ref, and
// asks and closes that one (`Is_Open`, `Close`); `Get()` only tells whether
// some question is on screen.
#pragma once

#include <functional>
#include <vector>

#include "base/Dialog_Parent.h"
#include "engine/widgets.h"
#include "table/Table_Types.h"

class Dialog_NormalConfirm : public Dialog_Instance<Dialog_NormalConfirm> {
 public:
  static constexpr engine::Color4 kBackgroundColor{0, 0, 0, 100};
  static constexpr const char* kLayoutPath = "Dialog/NormalConfirmDialog.csb";

  /// A question showing `text` over `parent` (not owned), autoreleased; the
  /// caller adds it to `parent` and keeps it to close it later.
  static Dialog_NormalConfirm* createLayer(Layer_Orvo* parent, C_R_TEXT text);

  /// The newest question open (see Is_Open), or null. Ask it whether any
  /// question is on screen; close only the one you made.
  static Dialog_NormalConfirm* Get();

  /// Builds the dialog (called by createLayer): a touch-swallowing panel, the
  /// layout, the question in the device language, the Korean buttons on a
  /// Korean device, and "no" wired to close.
  void SettingDialog(C_R_TEXT text);

  /// The "button_yes" widget (null when the layout lacks it). Set_YesAction
  /// is the simple way to wire it; a touch listener of the caller's own
  /// replaces the dialog's, button sound included.
  engine::Button* Get_ButtonYes() const { return m_pButtonYes; }
  /// Runs on a tap of "yes", after the button sound. The dialog stays open
  /// until the action (or anyone) closes it.
  void Set_YesAction(std::function<void()> action) { m_YesAction = std::move(action); }

  /// Removes this question from its parent; nothing when already closed.
  void Close();
  /// True while it is on its parent and not closed.
  bool Is_Open() const { return m_bOpen && parent() != nullptr; }

  /// Touch handler of both buttons: on a release over the button, the button
  /// sound, then "no" closes and "yes" runs the caller's action.
  void Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event);

  ~Dialog_NormalConfirm() override;

 private:
  void Forget();

  static inline std::vector<Dialog_NormalConfirm*> openDialogs;  // oldest first; not owned

  engine::Button* m_pButtonYes = nullptr;  // in the layout
  engine::Button* m_pButtonNo = nullptr;
  std::function<void()> m_YesAction;
  bool m_bOpen = false;
};
