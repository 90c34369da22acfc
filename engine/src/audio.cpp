// The recording audio backend; see audio.h.
#include "engine/audio.h"

#include <climits>

#include "engine/director.h"

namespace engine {

// Audio backend that plays nothing: it notes requests as a list of calls and keeps a small table
// of live tracks. Play requests take an id from one shared counter, but only tracks enter the
// table, where pause, resume, volume and stop find them by id. The table is kept up whether or not
// logging is on, so volume queries work without a call list.
void RecordingAudio::setLogging(bool on) {
  logging_ = on;
  if (!on) std::vector<Call>().swap(calls_);  // give the memory back, not just the size
}

void RecordingAudio::log(const char* op, const std::string& path, int id, bool loop, float value) {
  if (logging_) calls_.push_back({Director::instance().frameCount(), op, path, id, loop, value});
}

std::string RecordingAudio::pathOfTrack(int id) const {
  auto it = tracks_.find(id);
  return it == tracks_.end() ? std::string() : it->second.path;
}

// Ids count up from 1 and start again after INT_MAX, so a run of any length
// never overflows; the few live tracks are long gone by then.
int RecordingAudio::takeId() {
  const int id = nextId_;
  nextId_ = nextId_ == INT_MAX ? 1 : nextId_ + 1;
  return id;
}

void RecordingAudio::preloadEffect(const std::string& path) {
  log("preload", path, -1, false, 0);
}

int RecordingAudio::playEffect(const std::string& path, bool loop, float, float, float gain) {
  // An empty path yields -1, uses up no id and leaves no call.
  if (path.empty()) return -1;
  const int id = takeId();
  log("play", path, id, loop, gain);
  return id;
}

void RecordingAudio::stopAllEffects() {
  log("stopall", {}, -1, false, 0);
}

int RecordingAudio::playTrack(const std::string& path, bool loop, float volume) {
  if (path.empty()) return -1;
  const int id = takeId();
  tracks_[id] = {path, false, volume};
  log("track", path, id, loop, volume);
  return id;
}

void RecordingAudio::stopTrack(int id) {
  // Logged before the erase, because the path comes from the table entry; an unknown id is logged
  // with an empty path.
  log("stop", pathOfTrack(id), id, false, 0);
  tracks_.erase(id);
}

void RecordingAudio::pauseTrack(int id) {
  log("pause", pathOfTrack(id), id, false, 0);
  if (auto it = tracks_.find(id); it != tracks_.end()) it->second.paused = true;
}

void RecordingAudio::resumeTrack(int id) {
  log("resume", pathOfTrack(id), id, false, 0);
  if (auto it = tracks_.find(id); it != tracks_.end()) it->second.paused = false;
}

void RecordingAudio::setTrackVolume(int id, float volume) {
  log("volume", pathOfTrack(id), id, false, volume);
  if (auto it = tracks_.find(id); it != tracks_.end()) it->second.volume = volume;
}

float RecordingAudio::trackVolume(int id) const {
  // An id that isn't in the table reads as 1.0.
  auto it = tracks_.find(id);
  return it == tracks_.end() ? 1.0f : it->second.volume;
}

std::vector<RecordingAudio::Call> RecordingAudio::callsOf(const std::string& op) const {
  std::vector<Call> out;
  for (const auto& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

// The id counter carries on from where it was, so ids handed out earlier aren't reused at once.
void RecordingAudio::clear() {
  calls_.clear();
  tracks_.clear();
}

}  // namespace engine
