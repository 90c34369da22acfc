// Reading the two content tables that decide which monster and robot part pictures exist. Only the
// members that name pictures are read; every fault stops the build with the file's name.
#include "engine/json.h"

#include <fstream>
#include <sstream>

#include "art.h"

namespace artgen {

// Turns each table into a list of art records. Parse loads the whole file into a document, the two
// readers walk it, and PicturePath fetches and checks the picture paths. The first fault throws
// ArtError, so a caller gets the complete list or none of it. Entries keep the order of their JSON
// array, and repeated ones are kept as they come.
static rapidjson::Document Parse(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ArtError(file, "cannot be opened");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError()) {
    throw ArtError(file, std::string("not valid JSON at byte ") + std::to_string(doc.GetErrorOffset()) +
                             ": " + rapidjson::GetParseError_En(doc.GetParseError()));
  }
  if (!doc.IsObject()) throw ArtError(file, "the top level is not an object");
  return doc;
}

static std::string PicturePath(const std::string& file, const rapidjson::Value& v, const char* key,
                               const std::string& what) {
  // An absent key, a value of another type and an empty string all end in the same message. The
  // type test has to come before GetString, which needs a string value.
  auto it = v.FindMember(key);
  if (it == v.MemberEnd() || !it->value.IsString() || it->value.GetStringLength() == 0)
    throw ArtError(file, what + " has no \"" + key + "\" string");
  std::string path = it->value.GetString();
  if (!IsSafeRelativePath(path)) throw ArtError(file, what + " has an unsafe \"" + key + "\": " + path);
  return path;
}

std::vector<MonsterArt> ReadMonsters(const std::string& file) {
  rapidjson::Document doc = Parse(file);
  auto sec = doc.FindMember("MonsterEdit");
  if (sec == doc.MemberEnd() || !sec->value.IsObject()) throw ArtError(file, "has no \"MonsterEdit\" object");
  auto arr = sec->value.FindMember("monster");
  if (arr == sec->value.MemberEnd() || !arr->value.IsArray())
    throw ArtError(file, "has no \"MonsterEdit\".\"monster\" array");
  std::vector<MonsterArt> out;
  rapidjson::SizeType i = 0;
  for (const auto& m : arr->value.GetArray()) {
    // Names the entry by its position, counted from 0, until its index has been read and can take
    // over in the messages.
    std::string what = "monster #" + std::to_string(i++);
    if (!m.IsObject()) throw ArtError(file, what + " is not an object");
    MonsterArt a;
    auto idx = m.FindMember("index");
    if (idx == m.MemberEnd() || !idx->value.IsInt()) throw ArtError(file, what + " has no integer \"index\"");
    a.index = idx->value.GetInt();
    what = "monster " + std::to_string(a.index);
    auto type = m.FindMember("type");
    // Type and name are optional: a missing or wrongly typed value becomes 0 or an empty string,
    // whereas the index and the three paths are required.
    a.type = type != m.MemberEnd() && type->value.IsInt() ? type->value.GetInt() : 0;
    auto name = m.FindMember("name");
    a.name = name != m.MemberEnd() && name->value.IsString() ? name->value.GetString() : "";
    a.path = PicturePath(file, m, "path", what);
    a.thumb_path = PicturePath(file, m, "thmubpath", what);
    a.clear_thumb_path = PicturePath(file, m, "clearthmubpath", what);
    out.push_back(a);
  }
  return out;
}

std::vector<PartArt> ReadParts(const std::string& file) {
  rapidjson::Document doc = Parse(file);
  auto parts = doc.FindMember("parts");
  if (parts == doc.MemberEnd() || !parts->value.IsObject()) throw ArtError(file, "has no \"parts\" object");
  std::vector<PartArt> out;
  // Each slot name is both the JSON key and the value stored in the record, and this order, not
  // the file's, is the order of the output.
  for (const char* slot : {"head", "body", "frontarm", "backarm", "leg"}) {
    auto arr = parts->value.FindMember(slot);
    if (arr == parts->value.MemberEnd()) continue;  // a missing slot counts as empty
    if (!arr->value.IsArray())
      throw ArtError(file, std::string("\"parts\".\"") + slot + "\" is not an array");
    rapidjson::SizeType i = 0;
    for (const auto& p : arr->value.GetArray()) {
      // The count restarts in each slot, so "part leg #2" is the third leg.
      std::string what = std::string("part ") + slot + " #" + std::to_string(i++);
      if (!p.IsObject()) throw ArtError(file, what + " is not an object");
      PartArt a;
      a.slot = slot;
      auto name = p.FindMember("name");
      // Read before the path so that a path fault can quote it; unlike a monster's name, it is
      // required.
      if (name == p.MemberEnd() || !name->value.IsString())
        throw ArtError(file, what + " has no \"name\" string");
      a.name = name->value.GetString();
      a.folder = PicturePath(file, p, "path", what + " (\"" + a.name + "\")");
      out.push_back(a);
    }
  }
  return out;
}

}  // namespace artgen
