// Fuzzes the reader of the key/value store's file with whole files.
//
// Every input must either be refused with one line saying what is wrong, or
// read to entries that, written out again in the store's format, read back
// to themselves.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/store.h"

namespace {

using Values = std::map<std::string, std::string, std::less<>>;

void Fail(const char* what, std::string_view input) {
  std::fprintf(stderr, "store_fuzz: %s for an input of %zu bytes\n", what, input.size());
  std::abort();
}

// The file the store writes for `values` (engine/store.h has the format).
std::string Written(const Values& values) {
  std::string data = "voltaris-store 1\n";
  for (const auto& [key, value] : values) {
    data += std::to_string(key.size()) + " " + std::to_string(value.size()) + "\n";
    data += key + value + "\n";
  }
  return data + "end\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Values values;
  std::string fault;
  if (!engine::KeyValueStore::parseBytes(input, values, &fault)) {
    if (fault.empty() || fault.find('\n') != std::string::npos) Fail("a refusal that is not one line", input);
    if (!values.empty()) Fail("a refused file left entries behind", input);
    return 0;
  }
  if (!fault.empty()) Fail("a fault alongside the entries", input);
  const std::string again = Written(values);
  Values reread;
  if (!engine::KeyValueStore::parseBytes(again, reread, &fault))
    Fail(("its own writing was refused: " + fault).c_str(), input);
  if (reread != values) Fail("its own writing read back differently", input);
  return 0;
}
