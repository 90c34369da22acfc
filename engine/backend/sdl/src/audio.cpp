// SDL_mixer audio; see audio.h.
#include "engine/sdl/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <iostream>

#include "engine/files.h"
#include "engine/media_probe.h"

namespace engine::sdl {
namespace {
// Plays sound through SDL_mixer: a file is read and decoded on first use, cached by path, then
// played either as an effect or as a track addressed by an id. Tracks live on the lowest channels,
// which are reserved so that effects, which take whatever channel the mixer finds free, cannot
// land there. A track id leads through tracks_ to its channel, and the stop, pause and volume
// calls ignore ids no longer listed. When no device opens, openAudio hands out a RecordingAudio
// instead.
int mixVolume(float volume) {
  return int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  // The mixer reserves from channel 0 upwards, so tracks own 0 to kTrackChannels - 1 and
  // stopAllEffects starts at kTrackChannels.
  Mix_ReserveChannels(kTrackChannels);
  return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
  // Playback stops first, so no channel still reads a chunk when it is freed.
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
  if (path.empty()) return nullptr;
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  if (failed_.count(path)) return nullptr;
  std::string error;
  auto bytes = Files::read(path, &error);
  Mix_Chunk* loaded = nullptr;
  if (bytes) {
    // The stream reads the bytes in place and the 1 makes the mixer close it; the decoded chunk
    // holds its own samples, so bytes may go afterwards.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    loaded = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!loaded) error = path + ": cannot decode the sound (" + Mix_GetError() + ")";
  }
  if (!loaded) {
    // Once per file: a missing sound must not flood the terminal every time it is played.
    std::cerr << "voltaris: sound " << error << "\n";
    failed_[path] = true;
    return nullptr;
  }
  // The mixer plays a cut or damaged Ogg file as far as it decodes without a
  // word, so the pages are checked here: said once (the chunk is kept), and
  // the sound still plays what there is of it.
  if (std::string fault; bytes->compare(0, 4, "OggS") == 0 && !checkOggPages(*bytes, &fault)) {
    std::cerr << "voltaris: sound " << path << ": " << fault << " (playing what decodes)\n";
  }
  chunks_.emplace(path, loaded);
  return loaded;
}

void SdlAudio::preloadEffect(const std::string& path) {
  chunk(path);
}

int SdlAudio::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
  Mix_Chunk* sound = chunk(path);
  if (!sound) return -1;
  const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
  if (channel < 0) return -1;
  Mix_Volume(channel, mixVolume(gain));
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // A side stays at full level until the pan moves away from it: 0.5 gives left 127 and right 255,
  // -1 gives left 255 and right 0.
  const auto left = uint8_t(255 * std::min(1.0f, 1.0f - p)), right = uint8_t(255 * std::min(1.0f, 1.0f + p));
  Mix_SetPanning(channel, left, right);
  return nextEffectId_++;
}

void SdlAudio::stopAllEffects() {
  for (int channel = kTrackChannels; channel < kChannels; ++channel) Mix_HaltChannel(channel);
}

int SdlAudio::playTrack(const std::string& path, bool loop, float volume) {
  Mix_Chunk* sound = chunk(path);
  if (!sound) return -1;
  // A free reserved channel, or else the one of the oldest track.
  int channel = -1;
  for (int c = 0; c < kTrackChannels && channel < 0; ++c) {
    // A track that ended by itself keeps its entry, so the mixer is asked whether the channel is
    // still busy; a paused track counts as busy.
    const bool taken = std::any_of(tracks_.begin(), tracks_.end(), [&](const auto& t) {
      return t.second.channel == c && (Mix_Playing(c) || Mix_Paused(c));
    });
    if (!taken) channel = c;
  }
  if (channel < 0) {
    auto oldest = std::min_element(tracks_.begin(), tracks_.end(), [](const auto& a, const auto& b) {
      return a.second.started < b.second.started;
    });
    channel = oldest->second.channel;
  }
  // Entries of the chosen channel go before it is reused, or an old id could stop or change the
  // new track.
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    it = it->second.channel == channel ? tracks_.erase(it) : std::next(it);
  }
  Mix_HaltChannel(channel);
  Mix_Volume(channel, mixVolume(volume));
  if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) < 0) return -1;
  const int id = nextTrackId_++;
  tracks_[id] = {channel, std::clamp(volume, 0.0f, 1.0f), ++starts_};
  return id;
}

void SdlAudio::stopTrack(int id) {
  auto it = tracks_.find(id);
  if (it == tracks_.end()) return;
  Mix_HaltChannel(it->second.channel);
  tracks_.erase(it);
}

void SdlAudio::pauseTrack(int id) {
  if (auto it = tracks_.find(id); it != tracks_.end()) Mix_Pause(it->second.channel);
}

void SdlAudio::resumeTrack(int id) {
  if (auto it = tracks_.find(id); it != tracks_.end()) Mix_Resume(it->second.channel);
}

void SdlAudio::setTrackVolume(int id, float volume) {
  auto it = tracks_.find(id);
  if (it == tracks_.end()) return;
  it->second.volume = std::clamp(volume, 0.0f, 1.0f);
  Mix_Volume(it->second.channel, mixVolume(volume));
}

float SdlAudio::trackVolume(int id) const {
  auto it = tracks_.find(id);
  return it == tracks_.end() ? 1.0f : it->second.volume;
}

bool SdlAudio::isTrackPlaying(int id) const {
  auto it = tracks_.find(id);
  // Mix_Playing also reports paused channels, so the pause is ruled out separately.
  return it != tracks_.end() && Mix_Playing(it->second.channel) && !Mix_Paused(it->second.channel);
}

std::unique_ptr<Audio> openAudio(std::ostream& err) {
  std::string why;
  if (auto audio = SdlAudio::open(&why)) return audio;
  err << "voltaris: no sound device (" << why << "); playing without sound\n";
  return std::make_unique<RecordingAudio>();
}

}  // namespace engine::sdl
