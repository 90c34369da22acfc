// The sound player; see Effect_Sound.h.
#include "sound/Effect_Sound.h"

#include "base/Game_Trace.h"
#include "engine/director.h"
#include "property/Property_User.h"
#include "table/Table_Game.h"

namespace {

// Volume lost per battle frame while fading out.
constexpr float kFadeStep = 0.01f;

// Asks the director for the audio interface on each call, so the player holds no reference of its
// own to it.
engine::Audio& Audio() {
  return engine::Director::instance().audio();
}

const Table_Sound* Sounds() {
  return Table_Game::Get()->Get_SoundTable();
}

// The player belongs to no node: this handle holds it. Made after the
// director, whose action manager a node's end reaches, so it goes before the
// director at the process's end.
engine::Ref<Effect_Sound>& Player() {
  engine::Director::instance();
  static engine::Ref<Effect_Sound> player;
  return player;
}

}  // namespace

Effect_Sound* Effect_Sound::Get() {
  return Player().get();
}

Effect_Sound* Effect_Sound::Create() {
  engine::Ref<Effect_Sound>& player = Player();
  if (player) return player.get();
  player = engine::make<Effect_Sound>();
  player->PreloadSounds();
  return player.get();
}

void Effect_Sound::Destroy() {
  Player().handToPool();
}

void Effect_Sound::Reset() {
  Destroy();
  INDEX_NOWPLAYMUSIC = 0;
  INDEX_NOWSELECTEDMUSIC = 0;
}

Effect_Sound::~Effect_Sound() {
  m_bMusicActive = false;
  m_bFadingOut = false;
  m_nMusicId = 0;
}

void Effect_Sound::PreloadSounds() {
  for (const std::string& path : Sounds()->Get_SfxSoundPathList()) Audio().preloadEffect(path);
}

void Effect_Sound::PlaySFX(INDEX_SFXSOUND sfx) {
  PlaySFX(sfx, false);
}

void Effect_Sound::PlaySFX(INDEX_SFXSOUND sfx, bool loop) {
  // The option is read on each call; a muted effect reaches neither the engine nor the trace.
  if (!Property_User::Get()->Get_IsPlaySfx()) return;
  Audio().playEffect(Sounds()->Get_SfxSoundPath(sfx), loop, 1.0f, 0.0f, 1.0f);
  Game_Trace::Trace_Sfx(sfx, loop);
}

void Effect_Sound::StopAllSFX() {
  if (!Property_User::Get()->Get_IsPlaySfx()) return;
  Audio().stopAllEffects();
}

void Effect_Sound::PlayMusic(INDEX_MUSICSOUND music, bool loop) {
  if (m_bMusicActive) Audio().stopTrack(m_nMusicId);
  // A fade belongs to the track it began on; left running it would carry the
  // new track away (a battle left during the boss warning, say, fading out the
  // next battle's opening music).
  m_bFadingOut = false;
  if (Property_User::Get()->Get_IsPlayMusic()) {
    m_nMusicId = Audio().playTrack(Sounds()->Get_MusicSoundPath(music), loop, 1.0f);
    Game_Trace::Trace_Music(music, loop);
    INDEX_NOWPLAYMUSIC = music;
    m_bMusicActive = true;
  } else {
    INDEX_NOWPLAYMUSIC = 0;
  }
  INDEX_NOWSELECTEDMUSIC = music;
}

void Effect_Sound::StopMusic(bool fade) {
  if (fade) {
    m_bFadingOut = true;
    return;
  }
  INDEX_NOWPLAYMUSIC = 0;
  Audio().stopTrack(m_nMusicId);
  m_bMusicActive = false;
  m_bFadingOut = false;
}

void Effect_Sound::PauseMusic() {
  Audio().pauseTrack(m_nMusicId);
}

void Effect_Sound::ResumeMusic() {
  Audio().resumeTrack(m_nMusicId);
  m_bMusicActive = true;
}

void Effect_Sound::SetMusicVolume(float volume) {
  Audio().setTrackVolume(m_nMusicId, volume);
}

float Effect_Sound::GetMusicVolume() const {
  return Audio().trackVolume(m_nMusicId);
}

void Effect_Sound::Update_Sound() {
  if (!m_bMusicActive) {
    m_bFadingOut = false;
    return;
  }
  if (!m_bFadingOut) return;
  // The volume is read back from the engine at each step, so a fade starts from whatever
  // SetMusicVolume left: from 0.5 it takes about 50 steps.
  const float volume = Audio().trackVolume(m_nMusicId) - kFadeStep;
  if (volume <= 0.0f) {
    m_bFadingOut = false;
    Audio().stopTrack(m_nMusicId);
    Audio().setTrackVolume(m_nMusicId, 1.0f);
    INDEX_NOWPLAYMUSIC = 0;
    return;
  }
  Audio().setTrackVolume(m_nMusicId, volume);
}
