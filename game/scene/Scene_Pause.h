// The scene pushed over a paused battle: resume it, quit to the title after a
// yes/no question, or switch sound effects and music on and off. The battle
// stays alive beneath and gets no frames until this scene is popped.
//
// The back key closes the quit question when it is open and otherwise
// resumes; it does nothing while a scene-change cover is on screen (this
// scene's own opening cover, or the closing one of a resume or quit already
// under way), so one press can never start a second change of scene.
#pragma once

#include <string>
#include <vector>

#include "base/Scene_Parent.h"
#include "engine/ref.h"
#include "engine/widgets.h"
#include "scene/Dialog_NormalConfirm.h"

class Scene_Pause : public Scene_Instance<Scene_Pause> {
 public:
  static constexpr const char* kLayoutPath = "Scene/PauseScene.csb";
  static constexpr const char* kOptionNodePath = "pause_option_node";

  /// Builds the scene: the layout with its buttons (Korean pictures on a
  /// Korean device) and boxes (selected while their sound is off) wired, the
  /// back key, and an opening cover. Fails only when the layer cannot be made.
  bool init() override;

  /// Resume and quit buttons, on a release over them: the button sound, then
  /// a closing cover that pops this scene (resume) or the quit question.
  void Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event);
  /// Sound and music boxes, on a release over them, with the box still showing
  /// the state from before the touch: switches that option in the profile and
  /// applies it (music pauses, resumes, or starts the last music asked for).
  void Event_CheckBoxTouch(engine::Widget* sender, engine::TouchEvent event);
  /// "Yes" of the quit question (its button sound already played): a closing
  /// cover to the title, which drops the paused battle unsaved.
  void Event_ButtonTouchExitConfirm();
  /// A released key: the back key (see the file comment); others are ignored.
  void Event_KeyReleased(int keyCode);

  engine::Button* Get_ButtonBack() const { return m_pButtonBack; }
  engine::Button* Get_ButtonQuit() const { return m_pButtonQuit; }
  engine::CheckBox* Get_CheckBoxSound() const { return m_pCheckBoxSound; }
  engine::CheckBox* Get_CheckBoxMusic() const { return m_pCheckBoxMusic; }
  /// The quit question this scene opened, while it is open; null otherwise.
  Dialog_NormalConfirm* Get_ExitConfirm() const;

  /// The Korean button pictures the scene swaps in, which no layout names
  /// (for the asset check).
  static std::vector<std::string> Get_KoreanImagePaths();

 private:
  /// Wires the layout's widgets; false when the layout cannot be used.
  bool Setting_Layout();
  /// A closing cover that pops this scene; the battle beneath opens its own.
  void Set_Resume();
  /// Saves the profile when the boxes changed an option since the scene opened.
  void Save_ChangedOptions();

  engine::Node* m_pLayoutRoot = nullptr;  // children of this layer
  engine::Button* m_pButtonBack = nullptr;
  engine::Button* m_pButtonQuit = nullptr;
  engine::CheckBox* m_pCheckBoxSound = nullptr;
  engine::CheckBox* m_pCheckBoxMusic = nullptr;
  // The options as the scene opened (or last saved them).
  bool m_bOpenedSfx = true;
  bool m_bOpenedMusic = true;
  // Only the question this scene opened is ever closed by it: another owner's
  // question (the battle's, beneath) is not this scene's to close.
  engine::Ref<Dialog_NormalConfirm> m_pExitConfirm;
};
