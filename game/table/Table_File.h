// One table file read from the assets: read, descrambled and parsed as JSON.
//
// Every file-backed table builds itself from the root object of a Table_File.
// Loading stops with a Table_Error naming the file when the asset is missing or
// its descrambled bytes are not one strict JSON document with an object at the root.
#pragma once

#include <memory>
#include <string>

#include "table/Table_Json.h"

class Table_File {
 public:
  /// Reads the asset at `path` (relative to the asset root), descrambles it and parses it.
  static Table_File Load(const std::string& path);
  /// Parses text that is already plain; `name` stands for the file in messages.
  static Table_File Parse(const std::string& name, const std::string& text);

  /// The root object of the document; valid while this Table_File lives.
  Table_Json Get_Root() const;

 private:
  Table_File(std::string name, std::unique_ptr<rapidjson::Document> document);

  std::string name_;
  std::unique_ptr<rapidjson::Document> document_;
};
