// The first scene: it loads the player's profile (building every table on
// the way), shows the logo, and on its tenth frame warms the caches with
// what later scenes share (the city and road pictures, the sound player and
// its effects, the monster's animation, the battle's effect layouts and
// particle pictures) before closing its cover towards the title. The
// profile is loaded once per process: a later logo finds it loaded.
#pragma once

#include "base/Scene_Parent.h"

class Scene_Logo : public Scene_Instance<Scene_Logo> {
 public:
  static constexpr const char* kLayoutPath = "Scene/LogoScene.csb";
  /// Updates the logo stays before the preloads and the cover to the title.
  static constexpr int kLogoFrames = 10;

  /// Loads the profile unless it is loaded, then adds the logo layout and
  /// schedules Update_Logo. A missing logo layout is reported; the scene
  /// still moves on. May throw Table_Error when a table file is broken.
  bool init() override;

  /// Every frame: counts down, and on the tenth call preloads and starts the
  /// closing cover to the title, once.
  void Update_Logo(float seconds);

  /// The logo layout's root (null when it could not be loaded).
  engine::Node* Get_LayoutRoot() const { return m_pLayoutRoot; }
  /// Updates left before the move to the title (0 once it has begun).
  int Get_FrameCount() const { return m_nFrameCount; }

 private:
  /// The resources later scenes share, loaded so they are cached.
  void Set_Preload();

  engine::Node* m_pLayoutRoot = nullptr;  // child of this layer
  int m_nFrameCount = 0;
};
