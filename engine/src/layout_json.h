// Reading a parsed JSON tree with messages that name the place of a fault.
//
// The reader keeps the JSON path of the value being read as a stack of
// segments (member names point into the JSON tree, element indexes are
// numbers), so reading a deep document costs memory in proportion to its depth
// and the path is spelled out ("nodes[2].children[0].position") only when a
// message needs it. A fault is thrown as `LayoutParseError` and caught where
// the parse began.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"
#include "engine/math.h"

namespace engine::layout {

using rapidjson::Value;

/// The one message of a document that cannot be used.
struct LayoutParseError {
  std::string message;
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view file) : file_(file) {}
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;

  const std::string& file() const { return file_; }

  /// While alive, the reader's place is one member or element further down.
  class [[nodiscard]] Step {
   public:
    explicit Step(JsonReader& reader) : reader_(reader) {}
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step() { reader_.path_.pop_back(); }

   private:
    JsonReader& reader_;
  };
  /// `key` must outlive the step (a member name of the JSON tree, or a literal).
  Step enter(std::string_view key);
  Step enter(std::size_t index);

  /// The current place: "nodes[2].children[0].position"; "" at the document itself.
  std::string path() const;
  /// Throws "<file>: <path>: <what>" (or "<file>: <what>" at the document itself).
  [[noreturn]] void fail(std::string_view what) const;

  // Typed values; each fails at the current place with what it expected.
  float number(const Value& v) const;  ///< finite
  int integer(const Value& v) const;
  bool boolean(const Value& v) const;
  std::string string(const Value& v) const;
  /// Two numbers; `shape` names them in the message, for example "[x, y]".
  Vec2 pair(const Value& v, const char* shape) const;
  Size size(const Value& v) const;  ///< [w, h], neither negative
  uint8_t byte(const Value& v) const;
  Color3 color3(const Value& v) const;
  Color4 color4(const Value& v) const;  ///< alpha 255 when left out
  /// A string that must be one of `names`; gives its index.
  int choice(const Value& v, std::initializer_list<std::string_view> names) const;

  /// Calls f(key, value) for each member of an object, at that member's place.
  /// Members whose name starts with '_' are notes for authors and are skipped.
  template <class F>
  void eachMember(const Value& object, F&& f) {
    if (!object.IsObject()) fail("expected an object { ... }");
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
      const std::string_view key(it->name.GetString(), it->name.GetStringLength());
      if (!key.empty() && key[0] == '_') continue;
      const Step step = enter(key);
      f(key, it->value);
    }
  }

  /// Calls f(index, value) for each element of an array, at that element's place.
  template <class F>
  void eachElement(const Value& array, F&& f) {
    if (!array.IsArray()) fail("expected an array [ ... ]");
    for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
      const Step step = enter(i);
      f(std::size_t(i), array[i]);
    }
  }

 private:
  struct Segment {
    std::string_view key;  ///< a member name, or empty for an element
    std::size_t index = 0;
    bool element = false;
  };
  std::string file_;
  std::vector<Segment> path_;
};

}  // namespace engine::layout
