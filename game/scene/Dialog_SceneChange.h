// The cover that every change of scene goes through: two shutters close over
// the scene that leaves, the next scene is made behind them, and that scene
// opens its own cover when it has built itself, so the screen stays covered
// across the change. While a cover is on screen it swallows every touch (a
// finger already down when it comes is cancelled), and scenes ignore the back
// key (`Get()` is not null).
//
// The application registers how most scenes are made (`Set_SceneFactory`)
// when the game starts, so the cover names no scene class; a closing cover for
// a kind nobody registered reports it once and opens again over the scene it
// came from.
#pragma once

#include <functional>
#include <string>

#include "base/Dialog_Parent.h"
#include "engine/ref.h"
#include "engine/timeline.h"

namespace engine {
class Scene;
}

/// Which way a cover moves.
enum SCENECHANGE_EFFECT : int {
  SCENECHANGE_CLOSE = 0,  ///< Closes over the current scene, then the next scene is made.
  SCENECHANGE_OPEN = 1,   ///< Opens over a newly built scene.
};

/// What a closing cover shows once it has closed.
enum SCENE_KIND : int {
  SCENE_KIND_TITLE = 0,          ///< Pops every scene above the root, then replaces it with the title.
  SCENE_KIND_ACTSELECT = 1,      ///< Replaces the running scene with the act select scene.
  SCENE_KIND_STAGESELECT = 2,    ///< ... with the stage select scene.
  SCENE_KIND_MOVIE_OPENING = 3,  ///< ... with the opening movie.
  SCENE_KIND_MOVIE_ACT2 = 4,     ///< ... with the movie before act 2.
  SCENE_KIND_MOVIE_ACT3 = 5,     ///< ... with the movie before act 3.
  SCENE_KIND_MOVIE_ENDING = 6,   ///< ... with the ending movie.
  SCENE_KIND_TUTORIALGAME = 7,  ///< Marks the tutorial stage, then replaces with the battle (GAME's factory).
  SCENE_KIND_GAME = 8,          ///< Replaces with the battle scene.
  SCENE_KIND_POPSCENE = 9,      ///< Pops the pause scene; the scene beneath opens its own cover.
  SCENE_KIND_PAUSE = 10,        ///< Pushes the pause scene over the running one.
};

class Dialog_SceneChange : public Dialog_Instance<Dialog_SceneChange> {
 public:
  static constexpr engine::Color4 kBackgroundColor{0, 0, 0, 0};
  static constexpr const char* kLayoutPath = "Dialog/SceneChangeDialog.csb";
  /// The timeline frame at which the shutters have met; closing plays 0 to it,
  /// opening plays from it to the end.
  static constexpr int kClosedFrame = 18;
  /// The update of a closing cover on which the shutters' clang is heard (the
  /// timeline shows frame 10 then, where the halves strike).
  static constexpr int kCloseSoundUpdate = 11;

  /// Makes a new scene for a kind; null when it cannot be made.
  using SceneFactory = std::function<engine::Scene*()>;

  /// A cover over `parent` (not owned), autoreleased; the caller adds it to
  /// `parent`. A closing cover made without a kind shows the title.
  static Dialog_SceneChange* createLayer(Layer_Orvo* parent, SCENECHANGE_EFFECT effect);
  static Dialog_SceneChange* createLayer(Layer_Orvo* parent, SCENECHANGE_EFFECT effect, SCENE_KIND kind);

  /// How the scene of `kind` is made; an empty function forgets it. Each scene
  /// class registers itself once, before the first cover asks for it.
  static void Set_SceneFactory(SCENE_KIND kind, SceneFactory factory);
  /// Called after the pause scene has been popped, so the scene beneath can
  /// open its own cover (the battle does). Empty for none.
  static void Set_PopSceneHandler(std::function<void()> handler);
  /// Forgets every factory and the pop handler.
  static void Clear_SceneFactories();

  /// Centres the 720-point game area of a widened screen: a scene 960 or 854
  /// points wide is moved right by half the extra width and gets the side cover
  /// picture at minus that offset, drawn above everything already in it. Other
  /// widths are left alone. Returns the cover picture used, or "" for none.
  static std::string Set_LetterboxCover(engine::Scene* scene);

  /// Builds the cover (called by createLayer): a touch-swallowing panel of the
  /// dialog's size, the cancel of a touch still down, the shutters held open
  /// (closing) or shut (opening), and the per-frame update.
  void SettingDialog(SCENECHANGE_EFFECT effect);
  /// The same for a closing cover, after storing the kind it shows.
  void SettingDialog(SCENECHANGE_EFFECT effect, SCENE_KIND kind);
  /// One update: plays the shutters on the first, the clang on the 11th, and
  /// acts once they have closed (closing) or opened (opening).
  void Update_SceneChange(float seconds);

  SCENECHANGE_EFFECT Get_Effect() const { return m_Effect; }
  SCENE_KIND Get_SceneKind() const { return m_SceneKind; }
  /// Updates run since the cover was set up.
  int Get_FrameCount() const { return m_nFrameCount; }
  /// The shutters' timeline (never null once set up).
  engine::Timeline* Get_Timeline() const { return m_pTimeline.get(); }

 private:
  /// Performs the kind's change of scene; false when nothing changed.
  bool Set_NextScene();
  /// A new scene of the kind's factory with the letterbox applied, or null
  /// (reported) when the kind has none or it made nothing.
  engine::Scene* Create_Scene(SCENE_KIND factoryKind);
  /// Loads the shutters, or a blank stand-in of the right length (reported)
  /// when the layout is missing or too short, so scene changes still happen.
  void Load_Cover();

  SCENECHANGE_EFFECT m_Effect = SCENECHANGE_CLOSE;
  SCENE_KIND m_SceneKind = SCENE_KIND_TITLE;
  int m_nFrameCount = 0;
  engine::Ref<engine::Timeline> m_pTimeline;
  // Set once a closing cover has changed the scene: it stays up (closed) for
  // the rest of that frame, so the scene that leaves is never drawn uncovered,
  // and goes at its next update (a pushed-over scene that comes back) or with
  // its scene (a replaced or popped one).
  bool m_bChangedScene = false;
};
