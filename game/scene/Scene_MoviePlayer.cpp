// The movie player scene; see Scene_MoviePlayer.h.
#include "scene/Scene_MoviePlayer.h"

#include "base/Game_Host.h"
#include "base/Game_Layout.h"
#include "engine/scene.h"
#include "property/Property_User.h"

Movie_Info Scene_MoviePlayer::Get_MovieInfo(Index_Movie movie) {
  switch (movie) {
    case MOVIE_OPENING:
      return {"UserNode/Movie/Opening.csb", MUSIC_ROBOTBATTLE, true, SCENE_KIND_TUTORIALGAME};
    case MOVIE_ACT2:
      return {"UserNode/Movie/Act2Movie.csb", MUSIC_ROBOTBATTLE, true, SCENE_KIND_ACTSELECT};
    case MOVIE_ACT3:
      return {"UserNode/Movie/Act3Movie.csb", MUSIC_ROBOTBATTLE, true, SCENE_KIND_ACTSELECT};
    case MOVIE_ENDING:
      return {"UserNode/Movie/Ending.csb", MUSIC_ENDING, false, SCENE_KIND_TITLE};
  }
  return {"", MUSIC_NONE, false, SCENE_KIND_TITLE};
}

engine::Scene* Scene_MoviePlayer::createScene(Index_Movie movie) {
  engine::Scene* scene = makeScene(nullptr);
  Scene_MoviePlayer* player = Get();
  // Only a layer made for this scene: a failed one leaves an older instance.
  if (player && player->parent() == scene) {
    player->m_Index = movie;
    player->Set_MovieCsbFile();
  }
  return scene;
}

bool Scene_MoviePlayer::init() {
  if (!Scene_Parent::init()) return false;
  if (Effect_Sound* sound = Effect_Sound::Get()) sound->StopMusic(false);
  return true;
}

void Scene_MoviePlayer::Set_MovieCsbFile() {
  const Movie_Info info = Get_MovieInfo(m_Index);
  if (m_Index == MOVIE_OPENING) {
    Property_User::Get()->Set_PlayOpeningMovie();
    Game_Host::Set_SendAchievementsUnloclk(0);
  }

  // A stand-in has no frames, so a broken movie ends at once and the game
  // carries on to the next scene.
  const Game_Layout movie = Load_LayoutOrStandIn(info.layoutPath);
  m_pMovieNode = movie.node;
  m_pTimeline = movie.timeline;
  addChild(m_pMovieNode);
  m_pMovieNode->runAction(m_pTimeline.get());
  m_pTimeline->play(0, false);

  addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_OPEN));
  m_pTimeline->setTimeSpeed(kTimeSpeed);
  schedule([this](float seconds) { Update_MoviePlayer(seconds); }, "Update_MoviePlayer");

  if (Effect_Sound* sound = Effect_Sound::Get()) sound->PlayMusic(info.music, info.loopMusic);
}

void Scene_MoviePlayer::Update_MoviePlayer(float) {
  if (m_bFinished || !m_pTimeline) return;
  if (m_pTimeline->currentFrame() < m_pTimeline->lastFrame()) return;
  // A movie that ends while its own cover is still opening (a stand-in) waits
  // for it, so two covers never run against each other.
  if (Dialog_SceneChange::Get()) return;
  Set_MovieEnd();
}

void Scene_MoviePlayer::Set_MovieEnd() {
  m_bFinished = true;
  if (m_Index == MOVIE_ACT2 || m_Index == MOVIE_ACT3) {
    Property_User* user = Property_User::Get();
    if (!user->Get_RateCheck()) {
      user->Set_RateCheck(true);
      Game_Host::Set_ShowRateDemandDialog();
    }
  }
  addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_CLOSE, Get_MovieInfo(m_Index).nextScene));
}
