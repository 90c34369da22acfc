// Sound through SDL_mixer behind the engine's Audio interface.
//
// Effects play on the free mixer channels. SDL_mixer streams only one music
// at a time, so music tracks are decoded chunks on a few reserved channels:
// each track has its own id, volume and pause state, and two may overlap
// (a cross-fade). Sounds are loaded from the assets through engine::Files,
// each once; a sound that cannot be loaded, or an Ogg file that is cut short
// or damaged (which the mixer would play as far as it goes), is said once on
// standard error.
#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include "engine/audio.h"

struct Mix_Chunk;

namespace engine::sdl {

class SdlAudio : public Audio {
 public:
  /// Opens the sound device; null (and `error` set) when there is none.
  static std::unique_ptr<SdlAudio> open(std::string* error = nullptr);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void preloadEffect(const std::string& path) override;
  /// Pitch is not supported by the mixer and is ignored; pan is -1 (left) to 1 (right).
  int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override;
  int playTrack(const std::string& path, bool loop, float volume) override;
  void stopTrack(int id) override;
  void pauseTrack(int id) override;
  void resumeTrack(int id) override;
  void setTrackVolume(int id, float volume) override;
  float trackVolume(int id) const override;

  /// Whether the track is still sounding (not stopped, finished or paused).
  bool isTrackPlaying(int id) const;

  /// Mixer channels kept for music tracks (the rest play effects).
  static constexpr int kTrackChannels = 4;
  static constexpr int kChannels = 32;

 private:
  SdlAudio() = default;
  Mix_Chunk* chunk(const std::string& path);
  struct Track {
    int channel;
    float volume;
    uint64_t started;
  };
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, bool> failed_;
  std::map<int, Track> tracks_;
  int nextEffectId_ = 1;
  int nextTrackId_ = 1;
  uint64_t starts_ = 0;
};

/// The sound card when there is one; otherwise a recorder, after one message
/// on `err` saying why the game is silent.
std::unique_ptr<Audio> openAudio(std::ostream& err);

}  // namespace engine::sdl
