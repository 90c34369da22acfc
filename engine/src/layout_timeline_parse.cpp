// Reading a layout document's timeline: tracks of keys and named events,
// shared read-only by every timeline played from the document.
#include <algorithm>

#include "layout_parse.h"

namespace engine::layout {
namespace {

// Leaves `out` untouched when no name matches, so the result must be checked before `out` is used.
bool propertyNamed(std::string_view name, TrackProperty& out) {
  static const std::pair<std::string_view, TrackProperty> names[] = {
      {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
      {"rotation", TrackProperty::Rotation}, {"visible", TrackProperty::Visible},
      {"opacity", TrackProperty::Opacity},   {"color", TrackProperty::Color},
      {"image", TrackProperty::Image}};
  for (const auto& [n, p] : names) {
    if (n == name) {
      out = p;
      return true;
    }
  }
  return false;
}

// The property decides both the accepted JSON shape and which parts of the key are filled: numbers
// go to `v` from index 0, and an image name goes to `image`. Slots the property does not use keep
// their defaults.
void readKeyValue(JsonReader& r, Keyframe& k, TrackProperty p, const Value& v) {
  switch (p) {
    case TrackProperty::Position: {
      const Vec2 xy = r.pair(v, "[x, y]");
      k.v[0] = xy.x, k.v[1] = xy.y;
      break;
    }
    case TrackProperty::Scale:
      // A single number scales both axes alike: 2 is stored as 2, 2.
      if (v.IsNumber()) {
        k.v[0] = k.v[1] = r.number(v);
      } else {
        const Vec2 s = r.pair(v, "a number or [sx, sy]");
        k.v[0] = s.x, k.v[1] = s.y;
      }
      break;
    case TrackProperty::Rotation:
      k.v[0] = r.number(v);
      break;
    case TrackProperty::Opacity:
      // Opacity stays on the 0 to 255 scale, rounded to a whole number, and is not brought to 0 to
      // 1.
      k.v[0] = r.byte(v);
      break;
    case TrackProperty::Color: {
      const Color3 c = r.color3(v);
      k.v[0] = c.r, k.v[1] = c.g, k.v[2] = c.b;
      break;
    }
    case TrackProperty::Visible:
      k.v[0] = r.boolean(v) ? 1.0f : 0.0f;
      break;
    case TrackProperty::Image:
      k.image = r.string(v);
      break;
  }
}

// The two flags record presence because frame 0 is a valid value and could not be told from a
// missing one. Both are tested after the members are read, when the path is back at the key
// itself.
Keyframe readKey(JsonReader& r, TrackProperty p, const Value& v) {
  Keyframe k;
  bool haveFrame = false, haveValue = false;
  r.eachMember(v, [&](std::string_view key, const Value& value) {
    if (key == "frame") {
      k.frame = r.integer(value);
      if (k.frame < 0) r.fail("a frame cannot be negative");
      haveFrame = true;
    } else if (key == "value") {
      readKeyValue(r, k, p, value);
      haveValue = true;
    } else if (key == "ease") {
      static constexpr Ease eases[] = {Ease::Linear, Ease::Step, Ease::In, Ease::Out, Ease::InOut};
      // The names must stay in the same order as `eases`: "out" is index 3, which picks Ease::Out.
      k.ease = eases[r.choice(value, {"linear", "step", "in", "out", "inOut"})];
    } else {
      r.fail("unknown field");
    }
  });
  if (!haveFrame) r.fail("a key needs \"frame\"");
  if (!haveValue) r.fail("a key needs \"value\"");
  return k;
}

// Members of a JSON object may come in any order, so `node` and `property` are looked up first.
// Key values cannot be read until the property is known, even when "keys" is written before it.
Track readTrack(JsonReader& r, const Value& v) {
  Track t;
  if (!v.IsObject()) r.fail("expected a track object { \"node\", \"property\", \"keys\" }");
  auto node = v.FindMember("node");
  if (node == v.MemberEnd()) r.fail("a track needs \"node\"");
  {
    // The block ends the step before the next member is entered; otherwise the path of a fault in
    // `property` would run through `node`.
    const JsonReader::Step step = r.enter("node");
    t.node = r.string(node->value);
  }
  auto property = v.FindMember("property");
  if (property == v.MemberEnd()) r.fail("a track needs \"property\"");
  {
    const JsonReader::Step step = r.enter("property");
    const std::string name = r.string(property->value);
    if (!propertyNamed(name, t.property))
      r.fail("unknown property \"" + name +
             "\" (position, scale, rotation, visible, opacity, color or image)");
  }
  r.eachMember(v, [&](std::string_view key, const Value& value) {
    // Both were read above; they are passed over here so that they do not count as unknown fields.
    if (key == "node" || key == "property") return;
    if (key != "keys") r.fail("unknown field");
    r.eachElement(value, [&](std::size_t i, const Value& k) {
      t.keys.push_back(readKey(r, t.property, k));
      // Equal frames fail too: 0, 10, 10 is refused at the third key. readTimeline counts on this
      // order when it takes a track's last key as its latest.
      if (i > 0 && t.keys[i].frame <= t.keys[i - 1].frame) {
        // Entering "frame" again makes the message point at the key's frame, not at the key as a
        // whole.
        const JsonReader::Step step = r.enter("frame");
        r.fail("keys must be in increasing frame order");
      }
    });
  });
  return t;
}

FrameEvent readEvent(JsonReader& r, const Value& v) {
  FrameEvent event;
  bool haveFrame = false;
  r.eachMember(v, [&](std::string_view key, const Value& value) {
    if (key == "frame")
      event.frame = r.integer(value), haveFrame = true;
    else if (key == "name")
      event.name = r.string(value);
    else
      r.fail("unknown field");
  });
  // A missing and a negative frame share one message, given at the event's place. A name is not
  // required.
  if (!haveFrame || event.frame < 0) r.fail("an event needs a \"frame\" of 0 or more");
  return event;
}

}  // namespace

std::shared_ptr<TimelineData> readTimeline(JsonReader& r, const Value& v) {
  auto data = std::make_shared<TimelineData>();
  bool haveDuration = false;
  r.eachMember(v, [&](std::string_view key, const Value& value) {
    if (key == "duration") {
      data->duration = r.integer(value);
      if (data->duration < 0) r.fail("a duration cannot be negative");
      haveDuration = true;
    } else if (key == "speed") {
      data->speed = r.number(value);
      if (data->speed < 0) r.fail("a speed cannot be negative");
    } else if (key == "tracks") {
      r.eachElement(value, [&](std::size_t, const Value& t) { data->tracks.push_back(readTrack(r, t)); });
    } else if (key == "events") {
      r.eachElement(value, [&](std::size_t, const Value& e) { data->events.push_back(readEvent(r, e)); });
    } else {
      r.fail("unknown field");
    }
  });
  // Worked out only once all members are read, since tracks and events may come in any order. Last
  // keys at 30 and 45 with an event at 60 give 60. A duration that was written is kept, even 0 or
  // one shorter than the last key.
  if (!haveDuration) {
    for (const Track& t : data->tracks)
      if (!t.keys.empty()) data->duration = std::max(data->duration, t.keys.back().frame);
    for (const FrameEvent& e : data->events) data->duration = std::max(data->duration, e.frame);
  }
  // Events may be written in any order and end up sorted by frame; the stable sort keeps those on
  // the same frame in document order.
  std::stable_sort(data->events.begin(), data->events.end(),
                   [](const FrameEvent& a, const FrameEvent& b) { return a.frame < b.frame; });
  return data;
}

}  // namespace engine::layout
