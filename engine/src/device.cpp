// Device language; see device.h.
#include "engine/device.h"

#include <cstring>
#include <string>

namespace engine {
namespace {
Language gLanguage = Language::English;
}

Language Device::language() {
  return gLanguage;
}
void Device::setLanguage(Language language) {
  gLanguage = language;
}

Language Device::languageFromCode(const char* code) {
  if (!code) return Language::English;
  std::string prefix(code, strnlen(code, 2));
  struct Entry {
    const char* code;
    Language language;
  };
  static constexpr Entry kCodes[] = {
      {"en", Language::English},  {"zh", Language::Chinese},   {"fr", Language::French},
      {"it", Language::Italian},  {"de", Language::German},    {"es", Language::Spanish},
      {"nl", Language::Dutch},    {"ru", Language::Russian},   {"ko", Language::Korean},
      {"ja", Language::Japanese}, {"hu", Language::Hungarian}, {"pt", Language::Portuguese},
      {"ar", Language::Arabic},
  };
  for (const auto& entry : kCodes) {
    if (prefix == entry.code) return entry.language;
  }
  return Language::English;
}

}  // namespace engine
