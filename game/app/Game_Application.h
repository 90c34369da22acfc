// The application object: what the device's app framework asks of the game.
//
// At launch it fits the 720 x 1280 portrait design area to the screen (the
// 4:3 tablets and the small 2:3 phone get a widened area whose side strips a
// cover picture hides), runs 60 frames a second, tells the scene change how
// every scene is made, and shows the logo. Going to the background stops the
// frame loop, pauses the music and pauses a running battle; coming back starts
// the loop again, and the music too unless the player has switched it off. The
// battle stays paused: the player leaves the pause scene by hand.
//
// It is the game's top floor with the asset check: the one place that knows
// every scene, to tell the scene change how each is made.
#pragma once

#include "engine/math.h"

namespace engine {
class Scene;
}

class Game_Application {
 public:
  /// The window's title.
  static constexpr const char* kTitle = "VOLTARIS";

  /// The design size for a frame of `frame` device pixels, compared exactly:
  /// 960 x 1280 for 768 x 1024 and 1536 x 2048, 854 x 1280 for 320 x 480, and
  /// the screen size of the settings (720 x 1280) for every other frame,
  /// landscape ones included.
  static engine::Size Get_DesignSizeForFrame(engine::Size frame);

  /// The director's window title, its design resolution for its frame size
  /// (the settings' fit policy: all of it shown) and the 1/60 s frame interval.
  static void Set_ScreenSetting();
  /// Tells the scene change how each scene kind is made.
  static void Set_SceneFactories();
  /// The tables, read and checked before any scene or profile uses them:
  /// throws Table_Error (one line naming the file, and for a value out of
  /// range the row and the field) when the game cannot start on them; a
  /// broken layout template is reported once (Game_AssetReport.h) and the
  /// game goes on without it. From here on a picture that fails only when
  /// first drawn is reported the same way, in a battle of its own too.
  static void Set_LoadTables();
  /// The launch: the tables (Set_LoadTables, which may throw), the screen
  /// setting, the factories, and the logo scene (with the letterbox cover)
  /// run as the first scene. True when it started.
  static bool Set_Launch();

  /// The app left the foreground.
  static void Set_EnterBackground();
  /// The app came back: the loop runs again and, with the music option on, the
  /// paused music resumes.
  static void Set_EnterForeground();
};
