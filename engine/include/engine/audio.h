// Sound: short effects and music tracks by id, behind one interface.
//
// The SDL backend plays through the sound card; headless runs and windows
// without a sound device use the recorder, which plays nothing. Asked to, it
// logs every call with the frame it came in, so tests can assert what a player
// would have heard and when; unasked it keeps only the tracks still playing,
// so a long run does not grow.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Audio {
 public:
  virtual ~Audio() = default;

  /// Decodes an effect ahead of its first use.
  virtual void preloadEffect(const std::string& path) = 0;
  /// Plays an effect; returns a play id, or -1 when it cannot be played.
  /// An empty path plays nothing.
  virtual int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopAllEffects() = 0;

  /// Starts a music track; returns its id (used by the calls below), or -1.
  virtual int playTrack(const std::string& path, bool loop, float volume) = 0;
  virtual void stopTrack(int id) = 0;
  virtual void pauseTrack(int id) = 0;
  virtual void resumeTrack(int id) = 0;
  /// 0.0 (silent) to 1.0 (full).
  virtual void setTrackVolume(int id, float volume) = 0;
  /// The volume of a track; 1.0 for an unknown id.
  virtual float trackVolume(int id) const = 0;
};

/// Plays nothing; logs every call while logging is on (off at first).
class RecordingAudio : public Audio {
 public:
  struct Call {
    uint64_t frame;    ///< The director's frame count when the call came.
    std::string op;    ///< "preload", "play", "stopall", "track", "stop", "pause", "resume", "volume".
    std::string path;  ///< The asset, where the call names one (the track's for track calls).
    int id;            ///< The play or track id, where there is one.
    bool loop;
    float value;  ///< Gain or volume, where the call has one.
  };

  void preloadEffect(const std::string& path) override;
  int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override;
  int playTrack(const std::string& path, bool loop, float volume) override;
  void stopTrack(int id) override;
  void pauseTrack(int id) override;
  void resumeTrack(int id) override;
  void setTrackVolume(int id, float volume) override;
  float trackVolume(int id) const override;

  /// Starts or stops the log; stopping drops what it held.
  void setLogging(bool on);
  bool logging() const { return logging_; }
  /// The logged calls, oldest first; empty while logging is off.
  const std::vector<Call>& calls() const { return calls_; }
  /// Calls with one op, in order.
  std::vector<Call> callsOf(const std::string& op) const;
  /// Tracks started and not stopped, with whether each is paused.
  struct TrackState {
    std::string path;
    bool paused;
    float volume;
  };
  const std::map<int, TrackState>& liveTracks() const { return tracks_; }
  void clear();

 private:
  void log(const char* op, const std::string& path, int id, bool loop, float value);
  std::string pathOfTrack(int id) const;
  int takeId();
  bool logging_ = false;
  std::vector<Call> calls_;
  std::map<int, TrackState> tracks_;
  int nextId_ = 1;
};

}  // namespace engine
