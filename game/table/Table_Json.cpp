// Member reading for table files; see Table_Json.h.
#include "table/Table_Json.h"

#include <utility>

#include "table/Table_Error.h"

// Looks up members of one JSON object by key and turns them into plain values or Table_Error
// exceptions. Keyed reads go through Get_Member, which folds a null view, an absent key and a JSON
// null into one null pointer; each caller then picks a default or a fault. Get_Section and
// Get_Object return narrower views carrying the extended path. A view only borrows its value from
// the parsed document, so it must not outlive the Table_File that owns it.
Table_Json::Table_Json(std::string file, const rapidjson::Value* value, std::string where)
    : file_(std::move(file)), value_(value), where_(std::move(where)) {
  // A JSON null becomes a null pointer before the kind check, so a null array element passes as an
  // empty object instead of failing.
  if (value_ != nullptr && value_->IsNull()) value_ = nullptr;
  if (value_ != nullptr && !value_->IsObject()) Fail("not an object");
}

void Table_Json::Fail(const std::string& what) const {
  throw Table_Error(file_ + ": " + (where_.empty() ? "" : where_ + ": ") + what);
}

void Table_Json::Fail(const char* key, long index, const std::string& what) const {
  throw Table_Error(file_ + ": " + Get_MemberPath(key, index) + ": " + what);
}

std::string Table_Json::Get_MemberPath(const char* key, long index) const {
  std::string path = where_.empty() ? std::string(key) : where_ + "." + key;
  // Index -1 marks the member itself. Key "monster" with index 2 inside "MonsterEdit" gives
  // "MonsterEdit.monster[2]"; at the root the leading part and its dot are left out.
  if (index >= 0) path += "[" + std::to_string(index) + "]";
  return path;
}

const rapidjson::Value* Table_Json::Get_Member(const char* key) const {
  if (value_ == nullptr) return nullptr;
  const auto it = value_->FindMember(key);
  if (it == value_->MemberEnd() || it->value.IsNull()) return nullptr;
  return &it->value;
}

int Table_Json::Get_Int(const char* key) const {
  const rapidjson::Value* v = Get_Member(key);
  if (v == nullptr) return 0;
  // IsInt is also false for 1.0 and for 3000000000, so both throw here.
  if (!v->IsInt()) Fail(key, -1, "not an integer");
  return v->GetInt();
}

double Table_Json::Get_Number(const char* key) const {
  const rapidjson::Value* v = Get_Member(key);
  if (v == nullptr) return 0;
  if (!v->IsNumber()) Fail(key, -1, "not a number");
  return v->GetDouble();
}

std::string Table_Json::Get_String(const char* key) const {
  const rapidjson::Value* v = Get_Member(key);
  if (v == nullptr || !v->IsString()) {
    throw Table_Error(file_ + ": " + (where_.empty() ? "" : where_ + ": ") + "missing string member \"" +
                      key + "\"");
  }
  // The explicit length keeps a string whole even when it contains an escaped zero character.
  return std::string(v->GetString(), v->GetStringLength());
}

Table_Json Table_Json::Get_Section(const char* key) const {
  const rapidjson::Value* v = Get_Member(key);
  if (v == nullptr || !v->IsObject()) {
    throw Table_Error(file_ + ": " + (where_.empty() ? "" : where_ + ": ") + "missing object member \"" +
                      key + "\"");
  }
  return Table_Json(file_, v, Get_MemberPath(key, -1));
}

const rapidjson::Value* Table_Json::Get_Array(const char* key) const {
  const rapidjson::Value* v = Get_Member(key);
  if (v != nullptr && !v->IsArray()) Fail(key, -1, "not an array");
  return v;
}

std::size_t Table_Json::Get_ArraySize(const char* key) const {
  const rapidjson::Value* v = Get_Array(key);
  return v == nullptr ? 0 : v->Size();
}

Table_Json Table_Json::Get_Object(const char* key, std::size_t index) const {
  const rapidjson::Value* v = Get_Array(key);
  // Fail does not return, so the element access below runs only with an existing array and an
  // index inside it.
  if (v == nullptr || index >= v->Size()) Fail(key, static_cast<long>(index), "no such element");
  const rapidjson::Value& element = (*v)[static_cast<rapidjson::SizeType>(index)];
  return Table_Json(file_, &element, Get_MemberPath(key, static_cast<long>(index)));
}

int Table_Json::Get_IntElement(const char* key, std::size_t index) const {
  const rapidjson::Value* v = Get_Array(key);
  if (v == nullptr || index >= v->Size()) Fail(key, static_cast<long>(index), "no such element");
  const rapidjson::Value& element = (*v)[static_cast<rapidjson::SizeType>(index)];
  if (element.IsNull()) return 0;
  if (!element.IsInt()) Fail(key, static_cast<long>(index), "not an integer");
  return element.GetInt();
}

int Table_Json::Get_IntElementOrZero(const char* key, std::size_t index) const {
  const rapidjson::Value* v = Get_Array(key);
  if (v == nullptr || index >= v->Size()) return 0;
  const rapidjson::Value& element = (*v)[static_cast<rapidjson::SizeType>(index)];
  // Text, fractions and null all read as 0 here, but a member that is not an array has already
  // thrown in Get_Array.
  return element.IsInt() ? element.GetInt() : 0;
}
