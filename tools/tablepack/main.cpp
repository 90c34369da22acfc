// tablepack: turns a readable JSON table source into the scrambled table file
// the game loads.
//
//   tablepack <source.json> <output file>
//
// The source must be one strict JSON document with an object at the root; on
// bad input the tool names the file, the line and column and the fault, writes
// nothing and exits with status 1. The output is the source's bytes XORed with
// the project's scrambling key, written through a temporary file and renamed so
// an interrupted build never leaves half a table behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

// The packaged RapidJSON does arithmetic on a null pointer when its stacks
// first grow; clang's sanitizer would report it on every run.
// The standard headers RapidJSON uses come first, so the exemption below
// reaches RapidJSON's own functions only.
#include <cassert>
#include <cinttypes>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include "engine/json.h"
#if defined(__clang__)
#pragma clang attribute pop
#endif

#include "voltaris/config.h"

namespace {

bool ReadFile(const std::filesystem::path& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *bytes = buffer.str();
  return !in.bad();
}

// 1-based line and column of a byte offset, for messages an editor can jump to.
std::string Position(const std::string& text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tablepack <source.json> <output file>\n";
    return 2;
  }
  const std::filesystem::path source = argv[1];
  const std::filesystem::path output = argv[2];

  std::string text;
  if (!ReadFile(source, &text)) {
    std::cerr << source.string() << ": cannot read the file\n";
    return 1;
  }
  rapidjson::Document document;
  document.Parse<rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (document.HasParseError()) {
    std::cerr << source.string() << ": " << Position(text, document.GetErrorOffset())
              << ": not valid JSON: " << rapidjson::GetParseError_En(document.GetParseError()) << "\n";
    return 1;
  }
  if (!document.IsObject()) {
    std::cerr << source.string() << ": the document is not a JSON object\n";
    return 1;
  }

  constexpr std::string_view key = voltaris::config::kTableKey;
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(text[i] ^ key[i % key.size()]);

  std::error_code ec;
  if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), ec);
  const std::filesystem::path temporary = output.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      std::cerr << output.string() << ": cannot write the file\n";
      std::filesystem::remove(temporary, ec);
      return 1;
    }
  }
  std::filesystem::rename(temporary, output, ec);
  if (ec) {
    std::cerr << output.string() << ": cannot write the file: " << ec.message() << "\n";
    std::filesystem::remove(temporary, ec);
    return 1;
  }
  return 0;
}
