// The device lifecycle; see Game_Application.h.
#include "app/Game_Application.h"

#include "engine/director.h"
#include "scene/Scene_Game.h"
#include "sound/Effect_Sound.h"

void Game_Application::Set_EnterBackground() {
  engine::Director::instance().stopAnimation();
  if (Effect_Sound* sound = Effect_Sound::Get()) sound->PauseMusic();
  // A battle under the pause scene is not running, and one with a cover on
  // its way is not paused again (Set_PauseGame checks that).
  if (Scene_Game* battle = Scene_Game::Get(); battle && battle->isRunning()) battle->Set_PauseGame();
}

void Game_Application::Set_EnterForeground() {
  engine::Director::instance().startAnimation();
  if (Effect_Sound* sound = Effect_Sound::Get()) sound->ResumeMusic();
}
