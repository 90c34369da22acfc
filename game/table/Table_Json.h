// A read-only view of one JSON object of a table file, with the member-reading
// rules every table reader follows.
//
// Numbers and arrays are forgiving: an absent or null integer reads as 0, an
// absent or null array has no elements, and a null object reads as empty.
// Strings and named sections are required. A member of the wrong kind (a string
// where a number belongs, a number too large for an int) is a fault, because
// reading it as something else would hide a broken file. Faults throw
// Table_Error with the file, the member's path and what is wrong.
#pragma once

#include <cstddef>
#include <string>

#include "engine/json.h"

class Table_Json {
 public:
  /// `file` names the table file in messages; `value` may be null (an absent or
  /// null object); `where` is the path of the object inside the document ("" for the root).
  Table_Json(std::string file, const rapidjson::Value* value, std::string where);

  /// Integer member: 0 when this object is null or the member is absent or null.
  /// Throws when the member is not an integer that fits an int.
  int Get_Int(const char* key) const;
  /// Number member (integer or not): 0 when absent or null; throws when not a number.
  double Get_Number(const char* key) const;
  /// Required string member; throws when absent or not a string.
  std::string Get_String(const char* key) const;
  /// Required object member (a named section); throws when absent or not an object.
  Table_Json Get_Section(const char* key) const;
  /// Element count of an array member: 0 when absent or null; throws when not an array.
  std::size_t Get_ArraySize(const char* key) const;
  /// Element `index` (< Get_ArraySize) of an array member as an object; a null
  /// element reads as an empty object; throws when it is not an object.
  Table_Json Get_Object(const char* key, std::size_t index) const;
  /// Integer element `index` of an array member: 0 when null; throws when not an int.
  int Get_IntElement(const char* key, std::size_t index) const;
  /// Integer element, reading anything that is not an integer as 0.
  int Get_IntElementOrZero(const char* key, std::size_t index) const;

  /// Raises a Table_Error naming this object's file and path with `what`.
  [[noreturn]] void Fail(const std::string& what) const;
  /// Raises a Table_Error about member `key` (or its element `index` when >= 0).
  [[noreturn]] void Fail(const char* key, long index, const std::string& what) const;

  /// The path of this object, used in messages ("StageEdit.act[0]").
  const std::string& Get_Where() const { return where_; }

 private:
  const rapidjson::Value* Get_Member(const char* key) const;
  const rapidjson::Value* Get_Array(const char* key) const;
  std::string Get_MemberPath(const char* key, long index) const;

  std::string file_;
  const rapidjson::Value* value_;
  std::string where_;
};
