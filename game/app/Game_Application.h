// The application's side of the device lifecycle: going to the background
// stops the frame loop, pauses the music and pauses a running battle;
// coming back starts the loop and the music again. The battle stays paused:
// the player leaves the pause scene by hand.
#pragma once

class Game_Application {
 public:
  /// The app left the foreground.
  static void Set_EnterBackground();
  /// The app came back.
  static void Set_EnterForeground();
};
