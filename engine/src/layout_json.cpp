// The JSON reader of layout documents: the path stack and the typed values;
// see layout_json.h.
#include "layout_json.h"

#include <cmath>

namespace engine::layout {

// The segment keeps a view of the key, not a copy. The returned Step pops whatever segment is
// last, so steps must end in the reverse order of their entry, as nested scopes do.
JsonReader::Step JsonReader::enter(std::string_view key) {
  path_.push_back({key, 0, false});
  return Step(*this);
}

JsonReader::Step JsonReader::enter(std::size_t index) {
  path_.push_back({{}, index, true});
  return Step(*this);
}

// A dot goes only before a member name that follows something: "nodes", element 2, "position"
// gives nodes[2].position.
std::string JsonReader::path() const {
  std::string out;
  for (const Segment& s : path_) {
    if (s.element) {
      out += '[';
      out += std::to_string(s.index);
      out += ']';
    } else {
      if (!out.empty()) out += '.';
      out += s.key;
    }
  }
  return out;
}

void JsonReader::fail(std::string_view what) const {
  const std::string where = path();
  std::string message = file_ + ": ";
  if (!where.empty()) message += where + ": ";
  message += what;
  throw LayoutParseError{std::move(message)};
}

float JsonReader::number(const Value& v) const {
  if (!v.IsNumber()) fail("expected a number");
  const double d = v.GetDouble();
  if (!std::isfinite(d)) fail("expected a finite number");
  return float(d);
}

// A number written as 2.0 is held as a double and fails here, as does one outside the range of
// int.
int JsonReader::integer(const Value& v) const {
  if (!v.IsInt()) fail("expected a whole number");
  return v.GetInt();
}

bool JsonReader::boolean(const Value& v) const {
  if (!v.IsBool()) fail("expected true or false");
  return v.GetBool();
}

std::string JsonReader::string(const Value& v) const {
  if (!v.IsString()) fail("expected a string");
  return {v.GetString(), v.GetStringLength()};
}

// Element types are checked here so that the message shows the whole shape; number() then adds
// only the finite check.
Vec2 JsonReader::pair(const Value& v, const char* shape) const {
  if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber())
    fail(std::string("expected ") + shape);
  return {number(v[0]), number(v[1])};
}

Size JsonReader::size(const Value& v) const {
  const Vec2 p = pair(v, "[w, h]");
  if (p.x < 0 || p.y < 0) fail("a size cannot be negative");
  return {p.x, p.y};
}

uint8_t JsonReader::byte(const Value& v) const {
  if (!v.IsNumber()) fail("expected a number from 0 to 255");
  const double d = v.GetDouble();
  // The range is tested before rounding: 254.6 becomes 255, but 255.2 and -0.3 fail. The negated
  // form also turns NaN away.
  if (!(d >= 0 && d <= 255)) fail("expected a number from 0 to 255");
  return uint8_t(std::lround(d));
}

Color3 JsonReader::color3(const Value& v) const {
  if (!v.IsArray() || v.Size() != 3) fail("expected [r, g, b] with values 0 to 255");
  return {byte(v[0]), byte(v[1]), byte(v[2])};
}

Color4 JsonReader::color4(const Value& v) const {
  if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4))
    fail("expected [r, g, b] or [r, g, b, a] with values 0 to 255");
  return {byte(v[0]), byte(v[1]), byte(v[2]), v.Size() == 4 ? byte(v[3]) : uint8_t(255)};
}

// Callers use the result as an index, so the order of `names` is part of their contract. Matching
// is exact, including case.
int JsonReader::choice(const Value& v, std::initializer_list<std::string_view> names) const {
  const std::string given = string(v);
  int index = 0;
  for (std::string_view name : names) {
    if (given == name) return index;
    ++index;
  }
  // expected "a", "b" or "c"
  std::string expected = "expected ";
  index = 0;
  for (std::string_view name : names) {
    // With three names, index 1 gets a comma and index 2, the last, gets " or ".
    if (index > 0) expected += index + 1 == int(names.size()) ? " or " : ", ";
    expected += '"';
    expected += name;
    expected += '"';
    ++index;
  }
  fail(expected);
}

}  // namespace engine::layout
