// The recording audio backend; see audio.h.
#include "engine/audio.h"

#include "engine/director.h"

namespace engine {

uint64_t RecordingAudio::frameNow() const {
  return Director::instance().frameCount();
}

void RecordingAudio::preloadEffect(const std::string& path) {
  calls_.push_back({frameNow(), "preload", path, -1, false, 0});
}

int RecordingAudio::playEffect(const std::string& path, bool loop, float, float, float gain) {
  if (path.empty()) return -1;
  const int id = nextId_++;
  calls_.push_back({frameNow(), "play", path, id, loop, gain});
  return id;
}

void RecordingAudio::stopAllEffects() {
  calls_.push_back({frameNow(), "stopall", {}, -1, false, 0});
}

int RecordingAudio::playTrack(const std::string& path, bool loop, float volume) {
  if (path.empty()) return -1;
  const int id = nextId_++;
  tracks_[id] = {path, false, volume};
  calls_.push_back({frameNow(), "track", path, id, loop, volume});
  return id;
}

void RecordingAudio::stopTrack(int id) {
  auto it = tracks_.find(id);
  calls_.push_back({frameNow(), "stop", it == tracks_.end() ? std::string() : it->second.path, id, false, 0});
  if (it != tracks_.end()) tracks_.erase(it);
}

void RecordingAudio::pauseTrack(int id) {
  auto it = tracks_.find(id);
  calls_.push_back(
      {frameNow(), "pause", it == tracks_.end() ? std::string() : it->second.path, id, false, 0});
  if (it != tracks_.end()) it->second.paused = true;
}

void RecordingAudio::resumeTrack(int id) {
  auto it = tracks_.find(id);
  calls_.push_back(
      {frameNow(), "resume", it == tracks_.end() ? std::string() : it->second.path, id, false, 0});
  if (it != tracks_.end()) it->second.paused = false;
}

void RecordingAudio::setTrackVolume(int id, float volume) {
  auto it = tracks_.find(id);
  calls_.push_back(
      {frameNow(), "volume", it == tracks_.end() ? std::string() : it->second.path, id, false, volume});
  if (it != tracks_.end()) it->second.volume = volume;
}

float RecordingAudio::trackVolume(int id) const {
  auto it = tracks_.find(id);
  return it == tracks_.end() ? 1.0f : it->second.volume;
}

std::vector<RecordingAudio::Call> RecordingAudio::callsOf(const std::string& op) const {
  std::vector<Call> out;
  for (const auto& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

void RecordingAudio::clear() {
  calls_.clear();
  tracks_.clear();
}

}  // namespace engine
