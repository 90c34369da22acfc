// Reading and parsing of table files; see Table_File.h.
#include "table/Table_File.h"

#include <utility>

#include "engine/files.h"
#include "table/Table_Error.h"
#include "table/Table_Text.h"

Table_File::Table_File(std::string name, std::unique_ptr<rapidjson::Document> document)
    : name_(std::move(name)), document_(std::move(document)) {}

Table_File Table_File::Load(const std::string& path) {
  std::string error;
  const auto bytes = engine::Files::read(path, &error);
  if (!bytes) throw Table_Error(error);
  return Parse(path, Table_Text::Get_DecryptData(bytes->data(), bytes->size()));
}

Table_File Table_File::Parse(const std::string& name, const std::string& text) {
  // The parser takes a zero byte for the end of the input, which would let it
  // accept a valid prefix followed by anything; no JSON text contains one.
  const std::size_t zero = text.find('\0');
  if (zero != std::string::npos) {
    throw Table_Error(name + ": not valid JSON after descrambling: a zero byte (at byte " +
                      std::to_string(zero) + ")");
  }
  auto document = std::make_unique<rapidjson::Document>();
  // Strict standard JSON. The iterative parser accepts exactly the same
  // documents but keeps its own stack, so a file of deeply nested brackets
  // cannot overflow the program's stack.
  document->Parse<rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (document->HasParseError()) {
    throw Table_Error(name + ": not valid JSON after descrambling: " +
                      rapidjson::GetParseError_En(document->GetParseError()) + " (at byte " +
                      std::to_string(document->GetErrorOffset()) + ")");
  }
  if (!document->IsObject()) throw Table_Error(name + ": the document is not a JSON object");
  return Table_File(name, std::move(document));
}

Table_Json Table_File::Get_Root() const {
  return Table_Json(name_, document_.get(), "");
}
