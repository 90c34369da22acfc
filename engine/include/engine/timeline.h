// Keyframe timelines: the animation that comes with a layout document.
//
// A `Timeline` is an action (run it with `node->runAction(timeline)`), stepped
// in phase 1 of every frame like any other. Its frames are whole numbers; 60
// timeline frames pass per second of timeline time, and the time speed scales
// that (at 0.5 one frame passes every second game frame). The keyframe data is
// parsed once per document and shared read-only by every timeline made from
// it; each `Timeline` is its own playback state.
//
// Frame counting, exactly: `play(s, e, loop)` makes s the current frame at
// once and applies it to the tree. Each later step of `seconds` adds
// seconds x 60 x speed to a sub-frame accumulator; every whole frame in it
// moves the current frame one on. So after k game frames at speed 1 the current
// frame is s + k, until it is e. A play that does not loop stops on e (it stays
// there, `isPlaying()` false); a looping play goes from e back to s, so a loop
// shows s, s + 1, ..., e, s, ... (e - s + 1 frames per round). After each step
// the tree shows the current frame: the state at frame n depends only on n, so
// seeking to n and stepping to n leave the same tree.
//
// Events and the last-frame call-back fire when their frame becomes the
// current one by `play` or by stepping, once for every frame passed (a step
// that jumps several frames fires each of them); seeking fires nothing. A
// `play` made from inside one of these call-backs takes effect at once but
// does not fire its own start frame (a call-back that replays the frame it
// was called for would otherwise never return).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Node;

/// How a value moves from one keyframe to the next.
enum class Ease { Linear, Step, In, Out, InOut };

/// The properties a track can animate.
enum class TrackProperty { Position, Scale, Rotation, Visible, Opacity, Color, Image };

/// One keyframe. Numbers live in `v` (position x y, scale x y, rotation,
/// opacity, colour r g b, visible 0/1); an image path lives in `image`.
struct Keyframe {
  int frame = 0;
  float v[3] = {0, 0, 0};
  std::string image;
  Ease ease = Ease::Linear;  ///< Applies from this key to the next.
};

/// The keys of one property of one named node, in frame order.
struct Track {
  std::string node;  ///< The name (or "a/b" chain, or "." for the target) it binds to.
  TrackProperty property = TrackProperty::Position;
  std::vector<Keyframe> keys;
};

/// A named event at a frame.
struct FrameEvent {
  int frame = 0;
  std::string name;
};

/// The parsed, read-only keyframe data of one document.
struct TimelineData {
  int duration = 0;  ///< The last frame; frames run 0 to duration.
  float speed = 1;   ///< The time speed a new timeline starts with.
  std::vector<Track> tracks;
  std::vector<FrameEvent> events;  ///< In frame order.
};

/// A timeline's own bookkeeping for one track: the first key after the frame
/// last sampled and the frames [fromFrame, toFrame) that share it. A fresh
/// one spans no frame, so its first use searches.
///
/// Most spans hold one value (a step key, two equal keys, before the first or
/// after the last key). Once the track has written such a value it keeps a
/// copy; while the frame stays in the span and the node still holds that
/// value, writing again would change nothing, so it is skipped. Anything else
/// that set the property since (the game, another timeline) makes the node
/// differ from the copy, and the track writes again as it always did.
struct TimelineKeyCursor {
  std::size_t after = 0;
  int fromFrame = 0, toFrame = 0;
  bool steady = false;   // every frame of the span gives the same value
  bool written = false;  // steady, and `last` is what the track wrote in it
  union {
    float f[2];
    uint8_t bytes[3];
  } last = {};
};

class Timeline : public Action {
 public:
  /// A timeline over shared data, autoreleased; held still at frame 0.
  static Timeline* create(std::shared_ptr<const TimelineData> data);
  explicit Timeline(std::shared_ptr<const TimelineData> data);

  // --- playing ---
  /// Plays frames `start` to `end` (both included), once or looped. Frames
  /// are clamped to 0..lastFrame(); an end before the start becomes the start.
  void play(int start, int end, bool loop);
  /// Plays from `start` to the last frame.
  void play(int start, bool loop) { play(start, lastFrame(), loop); }
  /// Shows frame n and holds it (not playing); the range becomes n..lastFrame().
  void gotoFrameAndPause(int frame);
  /// Stops advancing / advances again from where it is.
  void pause() { playing_ = false; }
  void resume();
  bool isPlaying() const { return playing_; }
  bool isLooping() const { return loop_; }

  /// The frame shown now.
  int currentFrame() const { return current_; }
  /// First and last frame of the range being played (or held).
  int startFrame() const { return start_; }
  int endFrame() const { return end_; }
  /// The document's last frame.
  int lastFrame() const { return data_->duration; }

  /// Timeline frames per game frame, relative to 60 per second; never below 0.
  void setTimeSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
  float timeSpeed() const { return speed_; }

  /// Called every time the current frame becomes the end frame of the range
  /// (each round of a loop). It may call `play` to go on with another range.
  void setLastFrameCallback(std::function<void()> callback) { lastFrameCallback_ = std::move(callback); }
  /// Called for every document event whose frame becomes the current one.
  void setFrameEventCallback(std::function<void(const FrameEvent&)> callback) {
    eventCallback_ = std::move(callback);
  }

  // --- evaluating without playing ---
  /// Applies the state of frame n to the bound tree (the current frame is untouched).
  void applyFrame(int frame);
  /// Whether the node bound to `nodeName` is visible at frame n according to
  /// its visibility track; nullopt when it has none. Touches nothing.
  std::optional<bool> visibleAt(std::string_view nodeName, int frame) const;
  const TimelineData& data() const { return *data_; }

  // --- Action ---
  /// Binds the tracks to the nodes below `target` by name: a track's node is
  /// the target itself when the name is "." or the target's own name, else the
  /// node a "a/b" chain leads to, else the first descendant of that name
  /// (depth first). Tracks whose node is not found do nothing. A play or seek
  /// made before the timeline ran is applied now.
  void start(Node* target) override;
  void step(float seconds) override;
  void stop() override;
  /// Endless: a timeline is never done and stays with its node between plays.
  float duration() const override { return -1; }

 private:
  // Per track: the node it drives (null when none or when it has no keys;
  // the target itself is not held), and where the frame last applied was
  // among its keys, so stepping on frame by frame finds them without a search.
  struct Binding {
    Node* node = nullptr;
    TrackProperty property = TrackProperty::Position;  // the track's, at hand for the frame loop
    TimelineKeyCursor cursor;
    Ref<Node> held;
  };

  void advanceOneFrame();
  void fire(int frame);
  static void applyTrack(const Track& track, Binding& binding, int frame);

  std::shared_ptr<const TimelineData> data_;
  std::vector<Binding> bindings_;
  int start_ = 0, end_ = 0, current_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  bool positioned_ = false;  // a play or seek has set the current frame
  bool started_ = false;     // bound to a target
  bool firing_ = false;      // inside an event or last-frame call-back
  float speed_ = 1;
  double accumulator_ = 0;   // timeline frames not yet passed
  uint64_t generation_ = 0;  // bumped by play/seek so a call-back can redirect a step
  std::function<void()> lastFrameCallback_;
  std::function<void(const FrameEvent&)> eventCallback_;
};

}  // namespace engine
