// Keyframe timelines; see timeline.h.
#include "engine/timeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/widgets.h"

namespace engine {
namespace {
constexpr double kFramesPerSecond = 60.0;
// Steps of 1/60 s in float land a hair off whole frames; this much short of a
// whole frame still counts as the frame.
constexpr double kFrameTolerance = 1e-4;
// A step never passes more frames than this (a runaway time speed or a huge
// step must not hang the frame).
constexpr long kMostFramesPerStep = 100000;

float ease(Ease e, float t) {
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::Step:
      return 0;
    case Ease::In:
      return t * t;
    case Ease::Out:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOut:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

uint8_t toByte(float v) {
  // In range, a float plus a half is exact as a double, so truncating it is
  // what lround gives, without the library call this runs for every track.
  if (v >= 0 && v < 255) return uint8_t(double(v) + 0.5);
  return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

// The key before (or at) `frame` and the progress towards the next one.
struct Sample {
  const Keyframe* from;
  const Keyframe* to;
  float t;
};

// The components of a track's value that come from the keys' numbers; 0
// for the properties that take the earlier key as it is.
int componentsOf(TrackProperty property) {
  switch (property) {
    case TrackProperty::Position:
    case TrackProperty::Scale:
      return 2;
    case TrackProperty::Rotation:
    case TrackProperty::Opacity:
      return 1;
    case TrackProperty::Color:
      return 3;
    case TrackProperty::Visible:
    case TrackProperty::Image:
      break;
  }
  return 0;
}

// Points `cursor` at keys[after] and the frames it covers: from the key
// before it (or the start) up to, not including, keys[after] (or the end).
// The span is steady when its value cannot depend on the frame: outside the
// keys, after a step key, for a property read straight off the earlier key,
// or between keys of equal finite numbers (a + (a - a) * t is a + 0 for
// every t the eases give).
void placeCursor(const std::vector<Keyframe>& keys, std::size_t after, int components,
                 TimelineKeyCursor& cursor) {
  cursor.after = after;
  cursor.fromFrame = after == 0 ? std::numeric_limits<int>::min() : keys[after - 1].frame;
  cursor.toFrame = after == keys.size() ? std::numeric_limits<int>::max() : keys[after].frame;
  cursor.written = false;
  bool steady = after == 0 || after == keys.size() || components == 0;
  if (!steady) {
    const Keyframe& a = keys[after - 1];
    const Keyframe& b = keys[after];
    steady = a.ease == Ease::Step;
    if (!steady) {
      steady = true;
      for (int i = 0; i < components; ++i) steady = steady && std::isfinite(a.v[i]) && a.v[i] == b.v[i];
    }
  }
  cursor.steady = steady;
}

// `cursor` holds the first key after the last sampled frame; a frame within
// its span, or within the next one, is found without a search.
[[gnu::always_inline]] inline Sample sample(const std::vector<Keyframe>& keys, int frame, int components,
                                            TimelineKeyCursor& cursor) {
  if (frame < cursor.fromFrame || frame >= cursor.toFrame) {
    const std::size_t next = cursor.after + 1;
    if (next <= keys.size() && keys[next - 1].frame <= frame &&
        (next == keys.size() || frame < keys[next].frame)) {
      placeCursor(keys, next, components, cursor);
    } else {
      placeCursor(keys,
                  std::size_t(std::upper_bound(keys.begin(), keys.end(), frame,
                                               [](int f, const Keyframe& k) { return f < k.frame; }) -
                              keys.begin()),
                  components, cursor);
    }
  }
  const std::size_t cursorAfter = cursor.after;
  const auto after = keys.begin() + std::ptrdiff_t(cursorAfter);
  if (after == keys.begin()) return {&keys.front(), &keys.front(), 0};
  if (after == keys.end()) return {&keys.back(), &keys.back(), 0};
  const Keyframe& a = *(after - 1);
  const Keyframe& b = *after;
  const float t = float(frame - a.frame) / float(b.frame - a.frame);
  return {&a, &b, ease(a.ease, t)};
}

// By memcpy rather than std::bit_cast, which the browser build's C++ library lacks.
uint32_t bitsOf(float v) {
  static_assert(sizeof(uint32_t) == sizeof(float));
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Whether the node still holds what the track last wrote in a steady span
// (compared bit for bit, so even a sign of zero counts).
[[gnu::always_inline]] inline bool stillHolds(const Node* node, TrackProperty property,
                                              const TimelineKeyCursor& cursor) {
  switch (property) {
    case TrackProperty::Position: {
      const Vec2 p = node->position();
      return bitsOf(p.x) == bitsOf(cursor.last.f[0]) && bitsOf(p.y) == bitsOf(cursor.last.f[1]);
    }
    case TrackProperty::Scale:
      return bitsOf(node->scaleX()) == bitsOf(cursor.last.f[0]) &&
             bitsOf(node->scaleY()) == bitsOf(cursor.last.f[1]);
    case TrackProperty::Rotation:
      return bitsOf(node->rotation()) == bitsOf(cursor.last.f[0]);
    case TrackProperty::Opacity:
      return node->opacity() == cursor.last.bytes[0];
    case TrackProperty::Color: {
      const Color3 c = node->color();
      return c.r == cursor.last.bytes[0] && c.g == cursor.last.bytes[1] && c.b == cursor.last.bytes[2];
    }
    case TrackProperty::Visible:
      return node->isVisible() == (cursor.last.bytes[0] != 0);
    case TrackProperty::Image:
      break;
  }
  return false;
}

float mix(const Sample& s, int i) {
  return s.from->v[i] + (s.to->v[i] - s.from->v[i]) * s.t;
}

// Shows the image asset at `path` on whatever kind of node can show one.
void setImage(Node* node, const std::string& path) {
  if (auto* sprite = dynamic_cast<Sprite*>(node)) {
    if (!sprite->texture() || sprite->texture()->name() != path) sprite->setTexture(std::string_view(path));
  } else if (auto* image = dynamic_cast<ImageView*>(node)) {
    if (image->imagePath() != path) image->loadTexture(path);
  } else if (auto* button = dynamic_cast<Button*>(node)) {
    if (button->normalImage() != path) button->loadTextureNormal(path);
  } else if (auto* bar = dynamic_cast<LoadingBar*>(node)) {
    if (!bar->texture() || bar->texture()->name() != path) bar->loadTexture(path);
  } else if (auto* progress = dynamic_cast<ProgressBar*>(node)) {
    if (!progress->texture() || progress->texture()->name() != path) progress->loadTexture(path);
  }
}
}  // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
  return autoreleased<Timeline>(std::move(data));
}

Timeline::Timeline(std::shared_ptr<const TimelineData> data)
    : data_(data ? std::move(data) : std::make_shared<const TimelineData>()) {
  end_ = data_->duration;
  speed_ = data_->speed < 0 ? 0 : data_->speed;
}

void Timeline::play(int start, int end, bool loop) {
  const int last = lastFrame();
  start = std::clamp(start, 0, last);
  end = std::clamp(end, 0, last);
  if (end < start) end = start;
  start_ = start;
  end_ = end;
  loop_ = loop;
  playing_ = !(start == end && !loop);
  accumulator_ = 0;
  current_ = start;
  positioned_ = true;
  ++generation_;
  if (started_) applyFrame(current_);
  if (!firing_) fire(current_);
}

void Timeline::gotoFrameAndPause(int frame) {
  frame = std::clamp(frame, 0, lastFrame());
  start_ = frame;
  end_ = lastFrame();
  loop_ = false;
  playing_ = false;
  accumulator_ = 0;
  current_ = frame;
  positioned_ = true;
  ++generation_;
  if (started_) applyFrame(current_);
}

void Timeline::resume() {
  if (current_ < end_ || loop_) playing_ = true;
}

void Timeline::fire(int frame) {
  const uint64_t generation = generation_;
  const bool wasFiring = firing_;
  firing_ = true;
  Ref<Timeline> keep(this);  // a call-back may drop the last other reference
  if (eventCallback_ || lastFrameCallback_) holdTargetForThisFrame();
  if (eventCallback_) {
    auto it = std::lower_bound(data_->events.begin(), data_->events.end(), frame,
                               [](const FrameEvent& e, int f) { return e.frame < f; });
    for (; it != data_->events.end() && it->frame == frame && generation == generation_; ++it)
      eventCallback_(*it);
  }
  if (generation == generation_ && frame == end_ && lastFrameCallback_) {
    auto callback = lastFrameCallback_;  // it may replace itself
    callback();
  }
  firing_ = wasFiring;
}

void Timeline::advanceOneFrame() {
  int next = current_ + 1;
  if (next > end_) next = start_;  // only a loop gets here
  current_ = next;
  if (!loop_ && current_ == end_) playing_ = false;
  fire(current_);
}

void Timeline::step(float seconds) {
  if (!playing_ || !started_) return;
  accumulator_ += double(seconds) * kFramesPerSecond * double(speed_);
  const double whole = std::floor(accumulator_ + kFrameTolerance);
  if (whole < 1) return;
  accumulator_ = std::max(0.0, accumulator_ - whole);
  const long frames = std::min(long(whole), kMostFramesPerStep);
  const uint64_t generation = generation_;
  for (long i = 0; i < frames && playing_ && generation == generation_; ++i) advanceOneFrame();
  // A call-back that started another play has already shown its frame.
  if (generation == generation_ && started_) applyFrame(current_);
}

void Timeline::applyFrame(int frame) {
  if (!started_) return;
  const std::vector<Track>& tracks = data_->tracks;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    Binding& binding = bindings_[i];
    if (!binding.node) continue;
    const TimelineKeyCursor& cursor = binding.cursor;
    if (cursor.written && frame >= cursor.fromFrame && frame < cursor.toFrame &&
        stillHolds(binding.node, binding.property, cursor))
      continue;
    applyTrack(tracks[i], binding, frame);
  }
}

void Timeline::applyTrack(const Track& track, Binding& binding, int frame) {
  Node* node = binding.node;
  TimelineKeyCursor& cursor = binding.cursor;
  const Sample s = sample(track.keys, frame, componentsOf(track.property), cursor);
  const bool keep = cursor.steady;
  switch (track.property) {
    case TrackProperty::Position: {
      const float x = mix(s, 0), y = mix(s, 1);
      node->setPosition(x, y);
      cursor.last.f[0] = x, cursor.last.f[1] = y;
      break;
    }
    case TrackProperty::Scale: {
      const float x = mix(s, 0), y = mix(s, 1);
      node->setScale(x, y);
      cursor.last.f[0] = x, cursor.last.f[1] = y;
      break;
    }
    case TrackProperty::Rotation: {
      const float degrees = mix(s, 0);
      node->setRotation(degrees);
      cursor.last.f[0] = degrees;
      break;
    }
    case TrackProperty::Opacity: {
      const uint8_t opacity = toByte(mix(s, 0));
      node->setOpacity(opacity);
      cursor.last.bytes[0] = opacity;
      break;
    }
    case TrackProperty::Color: {
      const Color3 color{toByte(mix(s, 0)), toByte(mix(s, 1)), toByte(mix(s, 2))};
      node->setColor(color);
      cursor.last.bytes[0] = color.r, cursor.last.bytes[1] = color.g, cursor.last.bytes[2] = color.b;
      break;
    }
    case TrackProperty::Visible: {
      const bool visible = s.from->v[0] != 0;
      node->setVisible(visible);
      cursor.last.bytes[0] = visible ? 1 : 0;
      break;
    }
    case TrackProperty::Image:
      setImage(node, s.from->image);
      cursor.written = false;  // compared by name each time, as setting it does
      return;
  }
  cursor.written = keep;
}

std::optional<bool> Timeline::visibleAt(std::string_view nodeName, int frame) const {
  for (const Track& track : data_->tracks) {
    if (track.property != TrackProperty::Visible || track.node != nodeName || track.keys.empty()) continue;
    TimelineKeyCursor cursor;
    return sample(track.keys, frame, 0, cursor).from->v[0] != 0;
  }
  return std::nullopt;
}

void Timeline::start(Node* target) {
  Action::start(target);
  started_ = target != nullptr;
  bindings_.assign(data_->tracks.size(), Binding{});
  if (!target) return;
  for (std::size_t i = 0; i < data_->tracks.size(); ++i) {
    const Track& track = data_->tracks[i];
    const std::string& name = track.node;
    Binding& binding = bindings_[i];
    binding.property = track.property;
    if (name == "." || name == target->name()) {
      binding.node = target;
    } else {
      binding.held = Ref<Node>(name.find('/') != std::string::npos ? target->findByPath(name)
                                                                   : target->findDescendant(name));
      binding.node = binding.held.get();
    }
    // A track without keys binds (and holds its node) but never writes.
    if (track.keys.empty()) binding.node = nullptr;
  }
  if (positioned_) applyFrame(current_);
}

void Timeline::stop() {
  bindings_.clear();
  started_ = false;
}

}  // namespace engine
