// The one sound player of the game: plays every effect and music track by
// index through the engine's audio interface, remembers which music is audible
// and which was last asked for, fades music out over battle frames, and obeys
// the two sound options of the player profile.
//
// It is a scene-graph node that is never added to a scene: Create() makes it
// with engine::make and keeps the handle, so it lives until Destroy() (or the
// game's process reset) hands that reference to the release pool.
#pragma once

#include "engine/node.h"
#include "table/Table_Types.h"

class Effect_Sound : public engine::Node {
 public:
  /// The music index audible now; 0 when nothing plays, when music was asked
  /// for with the music option off, and after a stop or a finished fade.
  static inline int INDEX_NOWPLAYMUSIC = 0;
  /// The music index last passed to PlayMusic, played or not.
  static inline int INDEX_NOWSELECTEDMUSIC = 0;

  /// The player, or null before Create().
  static Effect_Sound* Get();
  /// Makes the player (once; later calls return the one there is) and preloads every effect.
  static Effect_Sound* Create();
  /// Lets go of the player's lasting reference; it is gone once the release
  /// pool drains, and Get() is null at once. For tests and shutdown.
  static void Destroy();
  /// Destroys the player and forgets which music was playing and asked for,
  /// so the next player starts as in a fresh process.
  static void Reset();

  ~Effect_Sound() override;

  /// Preloads every effect path, in index order. Music is not preloaded.
  void PreloadSounds();
  /// Plays an effect once (or looped) at pitch 1, pan 0, gain 1; nothing when the effect option is off.
  void PlaySFX(INDEX_SFXSOUND sfx);
  void PlaySFX(INDEX_SFXSOUND sfx, bool loop);
  /// Stops every effect; nothing when the effect option is off.
  void StopAllSFX();
  /// Stops the current track, ends a fade still running, and, with the music
  /// option on, starts this one at full volume; with it off only records the
  /// choice. Two tracks never play together.
  void PlayMusic(INDEX_MUSICSOUND music, bool loop);
  /// With `fade` starts a fade-out that Update_Sound carries (about 100 battle
  /// frames from full volume); without it stops the track and any fade at once.
  void StopMusic(bool fade);
  void PauseMusic();
  /// Resumes the track of the last started music, whatever the music option says.
  void ResumeMusic();
  /// Volume of the current track, 0.0 to 1.0.
  void SetMusicVolume(float volume);
  float GetMusicVolume() const;
  /// One step of a fade-out; the battle scene calls it once per frame.
  void Update_Sound();

  /// A track has been started or resumed and not stopped without fade.
  bool Get_MusicActive() const { return m_bMusicActive; }
  /// A fade-out is in progress.
  bool Get_FadingOut() const { return m_bFadingOut; }
  /// The audio id of the last track started.
  int Get_MusicId() const { return m_nMusicId; }

 private:
  template <class T, class... Args>
  friend engine::Ref<T> engine::make(Args&&... args);
  Effect_Sound() = default;

  bool m_bMusicActive = false;
  bool m_bFadingOut = false;
  int m_nMusicId = 0;
};
