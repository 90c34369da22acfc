// The scene that plays one of the four cut-scenes: the opening before the
// first battle, the two between the acts and the ending. Each is a layout
// whose timeline tells the story; it plays once at half speed with its music
// and then moves on (the opening into the first battle, the act movies back
// to the act select, the ending to the title). The movie cannot be skipped:
// the scene takes no touch and no key.
//
// Playing the opening marks it as seen in the profile and reports the
// opening achievement; the end of either act movie asks the host for the
// rating prompt, once per profile.
#pragma once

#include "base/Scene_Parent.h"
#include "engine/ref.h"
#include "engine/timeline.h"
#include "scene/Dialog_SceneChange.h"
#include "sound/Effect_Sound.h"

namespace engine {
class Scene;
}

enum Index_Movie : int {
  MOVIE_OPENING = 0,
  MOVIE_ACT2,
  MOVIE_ACT3,
  MOVIE_ENDING,
};

/// What one movie plays and where it leads.
struct Movie_Info {
  const char* layoutPath;
  INDEX_MUSICSOUND music;
  bool loopMusic;
  SCENE_KIND nextScene;
};

class Scene_MoviePlayer : public Scene_Instance<Scene_MoviePlayer> {
 public:
  /// The timeline's time speed: one movie frame every two game frames.
  static constexpr float kTimeSpeed = 0.5f;

  /// The layout, music and next scene of a movie. An index outside the four
  /// gets no layout and no music and leads to the title.
  static Movie_Info Get_MovieInfo(Index_Movie movie);

  /// A new engine scene playing `movie`; the player layer becomes `Get()`.
  static engine::Scene* createScene(Index_Movie movie);

  /// Builds the layer; stops any music at once, so nothing of the scene
  /// before plays over the movie.
  bool init() override;

  /// Loads the movie of the stored index and starts it: the profile and
  /// host calls of the opening, the tree with its timeline playing once from
  /// frame 0 at half speed, the opening cover and the music. A missing or
  /// broken layout is reported and the scene moves on at once.
  void Set_MovieCsbFile();

  /// One update: once the timeline has reached its last frame (and no cover
  /// is still opening) the scene moves on, once.
  void Update_MoviePlayer(float seconds);

  Index_Movie Get_MovieIndex() const { return m_Index; }
  /// The movie's tree (a child of this layer) and its timeline; null before
  /// Set_MovieCsbFile.
  engine::Node* Get_MovieNode() const { return m_pMovieNode; }
  engine::Timeline* Get_Timeline() const { return m_pTimeline.get(); }
  /// True once the end of the movie has asked for the next scene.
  bool Get_IsFinished() const { return m_bFinished; }

 private:
  /// The end of the movie: the rating prompt after an act movie (once per
  /// profile), then the closing cover to the next scene.
  void Set_MovieEnd();

  Index_Movie m_Index = MOVIE_OPENING;
  engine::Node* m_pMovieNode = nullptr;  // a child of this layer
  engine::Ref<engine::Timeline> m_pTimeline;
  bool m_bFinished = false;
};
