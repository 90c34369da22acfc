// The sound options over the title: two check boxes, music and sound effects,
// each selected while its sound is off, and a close button. A touch on a box
// changes the profile's option at once and applies it to the sound player
// (music pauses, resumes or starts the title music); closing the dialog saves
// a changed profile, so the choice outlasts the app.
#pragma once

#include "base/Dialog_Parent.h"
#include "engine/widgets.h"

class Dialog_Option : public Dialog_Instance<Dialog_Option> {
 public:
  static constexpr engine::Color4 kBackgroundColor{0, 0, 0, 100};
  static constexpr const char* kLayoutPath = "Dialog/OptionDialog.csb";

  /// The options over `parent` (not owned), autoreleased; the caller adds it.
  static Dialog_Option* createLayer(Layer_Orvo* parent);

  /// Builds the dialog (called by createLayer): a touch-swallowing panel, the
  /// layout, the boxes set from the profile and wired, the close button wired.
  void SettingDialog();

  /// Close button: on a release over it, the button sound, then the dialog
  /// saves a changed profile and removes itself.
  void Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event);
  /// Check boxes: on a release over one, with the box still showing the state
  /// from before the touch, switches that option (see the file comment).
  void Event_CheckBoxTouch(engine::Widget* sender, engine::TouchEvent event);

  engine::CheckBox* Get_CheckBoxMusic() const { return m_pCheckBoxMusic; }
  engine::CheckBox* Get_CheckBoxSound() const { return m_pCheckBoxSound; }

 private:
  engine::Button* m_pButtonEsc = nullptr;  // in the layout
  engine::CheckBox* m_pCheckBoxMusic = nullptr;
  engine::CheckBox* m_pCheckBoxSound = nullptr;
  bool m_bChanged = false;  // an option was switched since the dialog opened
};
