// The application object; see Game_Application.h.
#include "app/Game_Application.h"

#include "base/Game_AssetReport.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "property/Property_Global.h"
#include "property/Property_User.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Scene_ActSelect.h"
#include "scene/Scene_Game.h"
#include "scene/Scene_Logo.h"
#include "scene/Scene_MoviePlayer.h"
#include "scene/Scene_Pause.h"
#include "scene/Scene_StageSelect.h"
#include "scene/Scene_Title.h"
#include "sound/Effect_Sound.h"
#include "table/Table_Check.h"
#include "table/Table_Game.h"

engine::Size Game_Application::Get_DesignSizeForFrame(engine::Size frame) {
  if (frame == engine::Size{768, 1024} || frame == engine::Size{1536, 2048}) return {960, 1280};
  if (frame == engine::Size{320, 480}) return {854, 1280};
  return Property_Global::Get()->Get_ScreenSize();
}

void Game_Application::Set_ScreenSetting() {
  engine::Director& director = engine::Director::instance();
  director.setWindowTitle(kTitle);
  // The settings' policy is 2: the whole design area shown, scaled uniformly,
  // with bars where the screen's shape differs.
  director.setDesignResolution(
      Get_DesignSizeForFrame(director.frameSize()),
      static_cast<engine::FitPolicy>(Property_Global::Get()->Get_ResolutionPolicy()));
  director.setFrameInterval(1.0 / 60.0);
}

void Game_Application::Set_SceneFactories() {
  Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_TITLE, [] { return Scene_Title::createScene(); });
  Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_ACTSELECT, [] { return Scene_ActSelect::createScene(); });
  Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_STAGESELECT,
                                       [] { return Scene_StageSelect::createScene(); });
  struct Movie {
    SCENE_KIND kind;
    Index_Movie movie;
  };
  for (const Movie& m :
       {Movie{SCENE_KIND_MOVIE_OPENING, MOVIE_OPENING}, Movie{SCENE_KIND_MOVIE_ACT2, MOVIE_ACT2},
        Movie{SCENE_KIND_MOVIE_ACT3, MOVIE_ACT3}, Movie{SCENE_KIND_MOVIE_ENDING, MOVIE_ENDING}}) {
    Dialog_SceneChange::Set_SceneFactory(m.kind,
                                         [movie = m.movie] { return Scene_MoviePlayer::createScene(movie); });
  }
  // The tutorial battle is the battle: the cover marks it before making it.
  Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_GAME, [] { return Scene_Game::createScene(); });
  Dialog_SceneChange::Set_SceneFactory(SCENE_KIND_PAUSE, [] { return Scene_Pause::createScene(); });
}

void Game_Application::Set_LoadTables() {
  // A picture whose pixels fail only when first drawn is told as any broken asset is.
  engine::Texture::setDecodeProblemHook(&Report_AssetProblem);
  const Table_Game* tables = Get_CheckedTables();
  for (const std::string& problem : tables->Get_CsbDataTable()->Get_LoadProblems())
    Report_AssetProblem(problem);
}

bool Game_Application::Set_Launch() {
  Set_LoadTables();
  Set_ScreenSetting();
  Set_SceneFactories();
  engine::Scene* logo = Scene_Logo::createScene();
  Dialog_SceneChange::Set_LetterboxCover(logo);
  engine::Director::instance().runWithScene(logo);
  return true;
}

void Game_Application::Set_EnterBackground() {
  engine::Director::instance().stopAnimation();
  if (Effect_Sound* sound = Effect_Sound::Get()) sound->PauseMusic();
  // A battle under the pause scene is not running, and one with a cover on
  // its way is not paused again (Set_PauseGame checks that).
  if (Scene_Game* battle = Scene_Game::Get(); battle && battle->isRunning()) battle->Set_PauseGame();
}

void Game_Application::Set_EnterForeground() {
  engine::Director::instance().startAnimation();
  // Music switched off is paused, not stopped: coming back must not bring it back.
  Effect_Sound* sound = Effect_Sound::Get();
  if (sound && Property_User::Get()->Get_IsPlayMusic()) sound->ResumeMusic();
}
